/*
 * Runs the editor's file, printing and word-processor commands as sequences of dialog, work and
 * message. Each asks through Platform, leaves file work to worksheet_files and drawing to
 * printDocument, and reports failures to the user itself, so a caller needs no message of its own.
 * Opening, saving and printing end at the first cancelled or failed step. PrintWorksheet also
 * steers the editor's view through the callbacks of PrintSource, which must be set for the paths
 * it takes.
 */
#include "worksheets/worksheet_commands.h"

#include "platform/platform.h"
#include "platform/program_folder.h"
#include "worksheets/worksheet_files.h"
#include "worksheets/worksheet_printing.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QTextDocument>

namespace worksheets {
namespace {

// printDocument returns nothing, so success is asked of the platform after the document has gone
// to the device. The printer choice must hold a device; a null selection prints the whole
// document.
bool print(Platform& platform, QWidget* parent, PrinterChoice& printer, const QTextDocument& document,
           const QTextCursor* selection)
{
    printDocument(document, selection, *printer.device);
    if (platform.printSucceeded(printer))
        return true;
    platform.messageBox(QStringLiteral("Could not print on \"%1\".").arg(printer.target), MessageButtons::Ok,
                        ProgramName, parent);
    return false;
}

}  // namespace

std::optional<QString> OpenWorksheetFile(Platform& platform, QWidget* parent, QTextDocument& worksheet)
{
    const std::optional<QString> path = platform.openFileDialog(OpenDialogTitle, WorksheetFileFilter, parent);
    if (!path || path->isEmpty())
        return std::nullopt;
    const FileResult read = readWorksheet(*path, worksheet);
    if (!read.ok) {
        platform.messageBox(read.error, MessageButtons::Ok, ProgramName, parent);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> SaveWorksheetFile(Platform& platform, QWidget* parent, const QTextDocument& worksheet,
                                         const QTextDocument* answerKey)
{
    const std::optional<QString> path = platform.saveFileDialog(SaveDialogTitle, WorksheetFileFilter, parent);
    if (!path || path->isEmpty())
        return std::nullopt;
    const FileResult written = writeWorksheet(*path, worksheet, answerKey);
    if (!written.ok) {
        platform.messageBox(written.error, MessageButtons::Ok, ProgramName, parent);
        return std::nullopt;
    }
    return path;
}

PrintOutcome PrintWorksheet(Platform& platform, QWidget* parent, const PrintSource& source)
{
    // The view is switched before the dialog opens, so it stays switched when the user cancels.
    source.showWorksheetView();
    std::optional<PrinterChoice> printer = platform.printerDialog(OpenDialogTitle, true, parent);
    if (!printer)
        return PrintOutcome::Cancelled;
    if (printer->selectionOnly) {
        if (!print(platform, parent, *printer, *source.worksheet, &source.cursor))
            return PrintOutcome::Failed;
    } else {
        // The source is const, so a copy of the cursor is deselected and handed back; the caret
        // keeps its position. What gets printed does not depend on this: the null selection below
        // already means the whole document.
        QTextCursor caret = source.cursor;
        caret.clearSelection();
        source.setCursor(caret);
        if (!print(platform, parent, *printer, *source.worksheet, nullptr))
            return PrintOutcome::Failed;
    }

    if (source.answerKey && platform.messageBox(QStringLiteral("Also Print Answer Key?"), MessageButtons::YesNo,
                                                QStringLiteral("Print Answer Key?"), parent) == MessageAnswer::Yes) {
        source.showAnswerBoxInPlace(true);
        std::optional<PrinterChoice> keyPrinter = platform.printerDialog(OpenDialogTitle, false, parent);
        // The result is held until the answer box has been put back, so neither a cancel nor a
        // failure leaves it in the worksheet's place. Cancelling this second dialog gives
        // Cancelled even though the worksheet itself has already been printed.
        const bool printed = keyPrinter && print(platform, parent, *keyPrinter, *source.answerKey, nullptr);
        source.showAnswerBoxInPlace(false);
        if (!keyPrinter)
            return PrintOutcome::Cancelled;
        if (!printed)
            return PrintOutcome::Failed;
    }

    platform.messageBox(QStringLiteral("This activity has been sent to your printer."), MessageButtons::Ok,
                        QStringLiteral("Activity Printed"), parent);
    return PrintOutcome::Printed;
}

void OpenInWordProcessor(Platform& platform, QWidget* parent, const ProgramFolder& folder,
                         const QTextDocument& worksheet)
{
    // Earlier versions left the copy in the program folder, where every account of a share could read it.
    QFile::remove(folder.path(QStringLiteral(".rtf")));
    // An empty path is the failure signal here, and the desktop is then not asked to open
    // anything.
    const HandOffFile file = writeHandOffFile(worksheet, handOffFolder());
    if (file.path.isEmpty()) {
        platform.messageBox(file.error, MessageButtons::Ok, ProgramName, parent);
        return;
    }
    if (!platform.openWithDefaultApplication(file.path))
        platform.messageBox(QStringLiteral("No default Word Processor found on this machine."), MessageButtons::Ok,
                            ProgramName, parent);
}

}  // namespace worksheets
