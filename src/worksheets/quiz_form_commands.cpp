// The editor's commands that reach outside its window: files, printing, the word processor and the
// picture chooser.
#include "worksheets/quiz_form.h"

#include "worksheets/add_pic.h"
#include "worksheets/worksheet_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

void QuizForm::openWorksheetFileCommand()
{
    // Asked before a file is chosen. Discard does not reset the modified marks, so if no file is
    // opened afterwards the changes stay and the question comes again later.
    if (!maySetDocumentAside())
        return;
    const std::optional<QString> opened = worksheets::OpenWorksheetFile(context().platform, this, *quizBox()->document());
    if (!opened)
        return;
    documentFile_ = *opened;
    markUnchanged();
    // The loaded worksheet is shown, and the answer box no longer belongs to it.
    showWorksheetView();
    setAnswersEnabled(false);
    QTextCursor caret = quizBox()->textCursor();
    // The caret goes behind the first character; in an empty document it stays at 0.
    caret.setPosition(0);
    caret.movePosition(QTextCursor::NextCharacter);
    quizBox()->setTextCursor(caret);
    resetColourList();
    setWindowTitle(QStringLiteral("Loaded Worksheet"));
}

void QuizForm::saveWorksheetFileCommand()
{
    saveDocument();
}

bool QuizForm::saveDocument()
{
    // After a saved worksheet has been opened the answer box is out of use, so no answer key is
    // passed.
    const std::optional<QString> saved = worksheets::SaveWorksheetFile(
        context().platform, this, *quizBox()->document(), answersEnabled() ? answerBox()->document() : nullptr);
    if (!saved)
        return false;
    documentFile_ = *saved;
    markUnchanged();
    return true;
}

bool QuizForm::maySetDocumentAside()
{
    // A change in either box is enough to ask. Once leaving_ is set, the question has been settled
    // and is skipped.
    if (leaving_ || !(quizBox()->document()->isModified() || answerBox()->document()->isModified()))
        return true;
    const QString named = documentFile_.isEmpty() ? QStringLiteral("this document")
                                                  : QLatin1Char('"') + QFileInfo(documentFile_).fileName() + QLatin1Char('"');
    switch (context().platform.messageBox(QStringLiteral("Do you want to save the changes you made to %1?").arg(named),
                                          MessageButtons::SaveDiscardCancel, QStringLiteral("Save Changes?"), this)) {
    case MessageAnswer::Save:
        // A save that does not succeed returns false, so the caller stops and the document
        // remains.
        return saveDocument();
    case MessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void QuizForm::markUnchanged()
{
    // Both marks are reset together, because maySetDocumentAside checks both.
    quizBox()->document()->setModified(false);
    answerBox()->document()->setModified(false);
}

void QuizForm::printWorksheetCommand()
{
    worksheets::PrintSource source;
    source.worksheet = quizBox()->document();
    source.cursor = quizBox()->textCursor();
    // The key is printable when it belongs to this document and viewing it is allowed; otherwise
    // the pointer is null.
    source.answerKey = answersEnabled() && answerKeyAvailable() ? answerBox()->document() : nullptr;
    // These functions let printing switch the view and move the caret without knowing this class.
    // They hold this window's pointer, so they must not be called after it is gone.
    source.showWorksheetView = [this] { showWorksheetView(); };
    source.showAnswerBoxInPlace = [this](bool shown) { showAnswerBoxInPlace(shown); };
    source.setCursor = [this](const QTextCursor& cursor) { quizBox()->setTextCursor(cursor); };
    worksheets::PrintWorksheet(context().platform, this, source);
}

void QuizForm::openInWordProcessorCommand()
{
    worksheets::OpenInWordProcessor(context().platform, this, context().folder, *quizBox()->document());
}

void QuizForm::addClipartCommand()
{
    // The chooser is given the worksheet box, which is hidden while the key is shown.
    if (showingAnswerKey()) {
        context().platform.messageBox(QStringLiteral("You cannot add clipart to the answer key!"));
        return;
    }
    AddPic::open(context(), quizBox(), QDir::currentPath());
}
