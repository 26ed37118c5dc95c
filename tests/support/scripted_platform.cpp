/*
 * Each dialog request is written to a list first, and only then is an answer taken from the front
 * of a queue, so a test can check what was asked even when the dialog ended in a cancel. Input,
 * password and list dialogs draw on one queue, and open and save dialogs on another, so their
 * answers must be scripted in the order the screen asks across those kinds. The destructor closes
 * the account by failing the test for each queue that still holds an answer.
 */
#include "support/scripted_platform.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

ScriptedPlatform::~ScriptedPlatform()
{
    // An answer the test scripted but nobody asked for means a question stopped being asked.
    EXPECT_TRUE(nextAnswers.empty()) << nextAnswers.size() << " scripted Yes/No answer(s) never used";
    EXPECT_TRUE(nextInputs.empty()) << nextInputs.size() << " scripted input(s) never used";
    EXPECT_TRUE(nextFileNames.empty()) << nextFileNames.size() << " scripted file dialog answer(s) never used";
    EXPECT_TRUE(nextPrinters.empty()) << nextPrinters.size() << " scripted printer dialog answer(s) never used";
}

MessageAnswer ScriptedPlatform::messageBox(const QString& text, MessageButtons buttons, const QString& caption,
                                           QWidget* /*parent*/)
{
    messages.push_back({text, buttons, caption});
    // A box with only an OK button returns before the queue is touched, so notices need no script
    // and cannot use up the answer meant for a later question.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (nextAnswers.empty()) {
        // A question the test did not expect is a change of behaviour, not a silent Yes.
        ADD_FAILURE() << "unscripted question: \"" << text.toStdString() << "\" (" << caption.toStdString() << ")";
        return MessageAnswer::No;
    }
    const MessageAnswer answer = nextAnswers.front();
    nextAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::inputBox(const QString& prompt, const QString& /*caption*/,
                                                  const QString& /*initialText*/, QWidget* /*parent*/)
{
    inputPrompts.append(prompt);
    return nextInput();
}

std::optional<QString> ScriptedPlatform::chooseFromList(const QString& prompt, const QString& /*caption*/,
                                                        const QStringList& items, QWidget* /*parent*/)
{
    listPrompts.append(prompt);
    std::optional<QString> chosen = nextInput();
    // The message is built only when the check fails, which requires a chosen value, so the
    // dereference never meets a cancelled dialog.
    EXPECT_TRUE(!chosen || items.contains(*chosen)) << "not a choice of the list: " << chosen->toStdString();
    return chosen;
}

std::optional<QString> ScriptedPlatform::passwordBox(const QString& prompt, const QString& /*caption*/,
                                                     QWidget* /*parent*/)
{
    passwordPrompts.append(prompt);
    return nextInput();
}

std::optional<QString> ScriptedPlatform::nextInput()
{
    if (nextInputs.empty())
        return std::nullopt;
    std::optional<QString> answer = nextInputs.front();
    nextInputs.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::nextFileName(const QString& title, const QString& filter)
{
    fileDialogs.push_back({title, filter});
    if (nextFileNames.empty())
        return std::nullopt;
    std::optional<QString> answer = nextFileNames.front();
    nextFileNames.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::openFileDialog(const QString& title, const QString& filter,
                                                        QWidget* /*parent*/)
{
    return nextFileName(title, filter);
}

std::optional<QString> ScriptedPlatform::saveFileDialog(const QString& title, const QString& filter,
                                                        QWidget* /*parent*/)
{
    return nextFileName(title, filter);
}

std::optional<PrinterChoice> ScriptedPlatform::printerDialog(const QString& title, bool offerSelection,
                                                             QWidget* /*parent*/)
{
    printerDialogs.push_back({title, offerSelection});
    // A scripted cancel is an entry without a value, and it has to be removed like any other; left
    // in front, it would cancel every later printer dialog as well.
    if (nextPrinters.empty() || !nextPrinters.front()) {
        if (!nextPrinters.empty())
            nextPrinters.pop_front();
        return std::nullopt;
    }
    // Copied, because removing the front entry destroys it.
    const PrinterAnswer answer = *nextPrinters.front();
    nextPrinters.pop_front();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(answer.pdfPath);
    PrinterChoice choice;
    // A scripted selection choice counts only if the dialog offered one, as a user could not have
    // ticked it otherwise.
    choice.selectionOnly = offerSelection && answer.selectionOnly;
    choice.target = answer.pdfPath;
    choice.device = std::move(printer);
    return choice;
}

bool ScriptedPlatform::printSucceeded(PrinterChoice& printer)
{
    // The cast gives null for a missing device or one that is not a QPrinter, and both count as a
    // failed print. A file that does not exist has size 0 and fails too.
    const auto* pdf = dynamic_cast<const QPrinter*>(printer.device.get());
    return pdf && pdf->printerState() != QPrinter::Error && QFileInfo(printer.target).size() > 0;
}

bool ScriptedPlatform::openWithDefaultApplication(const QString& path)
{
    openedDocuments.append(path);
    return defaultApplicationOpens;
}
