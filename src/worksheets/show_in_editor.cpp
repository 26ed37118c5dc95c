/*
 * Reuses a visible editor of the same context, compared by address, or creates one, and fills it
 * before showing it; if several match, the last in the window list is taken.
 */
#include "worksheets/show_in_editor.h"

#include "worksheets/quiz_form.h"

#include <QApplication>

QuizForm* ShowInEditor(AppContext& context, const QTextDocument& worksheet, const QTextDocument* answerKey)
{
    QuizForm* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<QuizForm*>(window);
        if (open && open->isVisible() && &open->context() == &context)
            editor = open;
    }
    if (!editor)
        editor = new QuizForm(context);
    editor->setContent(worksheet, answerKey);
    editor->showEditor();
    return editor;
}
