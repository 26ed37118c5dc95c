/*
 * Works in two steps joined by a timer: load reads the lesson named in the program state and fills
 * the form's own documents, and HandOverToEditor passes them on once control is back in the event
 * loop. The form then deletes itself, so the caller of load need not keep the pointer.
 */
#include "worksheets/work_sheet_form.h"

#include "lessons/lesson.h"
#include "worksheets/worksheet_generation.h"

#include <QCoreApplication>

WorkSheetForm::WorkSheetForm(AppContext& context) : QObject(QCoreApplication::instance()), context_(context)
{
    setObjectName(QStringLiteral("WorkSheetForm"));
    Timer1_.setInterval(1);
    connect(&Timer1_, &QTimer::timeout, this, &WorkSheetForm::HandOverToEditor);
}

WorkSheetForm* WorkSheetForm::load(AppContext& context, QString& error, QWidget* chooser)
{
    const ProgramState& state = context.state;
    const LessonLoad lesson = LoadLesson(context.folder, state.TopicName, state.LessonName);
    if (!lesson.ok()) {
        error = lesson.error;
        return nullptr;
    }
    auto* form = new WorkSheetForm(context);
    form->chooser_ = chooser;
    GenerateWorksheet(context.state, lesson.lesson, form->SheetBox_, form->AnswerBox_);
    form->Timer1_.start();
    return form;
}

void WorkSheetForm::HandOverToEditor()
{
    // A QTimer repeats by default; stopping it first keeps the hand-over from starting again if
    // events run during the call.
    Timer1_.stop();
    context_.navigator.showInEditor(SheetBox_, &AnswerBox_, chooser_);
    deleteLater();
}
