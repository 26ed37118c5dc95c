#pragma once
// The generation step between the chooser and the editor: never shown, it loads the chosen lesson,
// builds the worksheet and its answer key, and a moment later (once the chooser has closed) hands
// both to the editor and goes away.
#include "shell/app_context.h"

#include <QObject>
#include <QTextDocument>
#include <QTimer>

class WorkSheetForm : public QObject {
    Q_OBJECT
public:
    // Generates the worksheet of TopicName and LessonName with DirectionsText and starts the
    // hand-over. Nothing, and `error` says why, when the lesson cannot be read.
    static WorkSheetForm* load(AppContext& context, QString& error);

private:
    explicit WorkSheetForm(AppContext& context);
    void HandOverToEditor();

    AppContext& context_;
    QTextDocument SheetBox_;
    QTextDocument AnswerBox_;
    QTimer Timer1_;
};
