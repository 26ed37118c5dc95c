#pragma once
// The generation step between the chooser and the editor: never shown, it loads the chosen lesson,
// builds the worksheet and its answer key, and a moment later hands both to the editor, closes the
// chooser and goes away.
#include "shell/app_context.h"

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

class WorkSheetForm : public QObject {
    Q_OBJECT
public:
    // Generates the worksheet of TopicName and LessonName with DirectionsText and starts the
    // hand-over, which closes `chooser` once the editor shows. Nothing, and `error` says why, when
    // the lesson cannot be read.
    static WorkSheetForm* load(AppContext& context, QString& error, QWidget* chooser);

private:
    explicit WorkSheetForm(AppContext& context);
    void HandOverToEditor();

    AppContext& context_;
    QPointer<QWidget> chooser_;
    QTextDocument SheetBox_;
    QTextDocument AnswerBox_;
    QTimer Timer1_;
};
