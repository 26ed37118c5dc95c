#pragma once
// The directions viewer: shows the lesson text of the topic named in DirectionsFile, over the
// screen that opened it, until "Continue".
#include "shell/app_context.h"

#include <QWidget>

class QTextEdit;

class LessonForm : public QWidget {
    Q_OBJECT
public:
    explicit LessonForm(AppContext& context);

private:
    void loadText(const QString& topic);

    AppContext& context_;
    QTextEdit* box_ = nullptr;
};

// Sets DirectionsFile to the topic and shows its lesson text over the current screen.
LessonForm* showLessonText(AppContext& context, const QString& topic);

// What the viewer says in its box when a topic has no readable lesson text.
QString missingLessonTextMessage(const QString& topic);
