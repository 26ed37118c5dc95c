#pragma once
// The Lesson Maker's preview: one line pair drawn by the exercises themselves, the unlock exercise
// of a chest and the review, each in a program state of its own so that the running program's
// state is never touched; and the unlock exercise opened to be played.
#include "lessons/lesson_editing.h"
#include "lessons/lesson_model.h"
#include "shell/app_context.h"

#include <QPixmap>

class QWidget;

struct PreviewItem {
    QString topic;
    LessonModel::Line line;
    DirectionsEntry directions;
};

// `context` holds the preview's own program state.
QPixmap chestPreview(AppContext& context, const PreviewItem& item);
QPixmap reviewPreview(AppContext& context, const PreviewItem& item);
// Opens the unlock exercise of the item over `over`, to be played; it closes itself.
void playChest(AppContext& context, const PreviewItem& item, QWidget* over);
