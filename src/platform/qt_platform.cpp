#include "platform/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {

std::function<void()> printerLookupProbe;

// The user's documents folder, or the home folder where there is none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// On desktops that answer through xdg-mime: whether any application is set to open this type.
// Opening with xdg-open would otherwise "succeed" by starting a helper that then finds nothing.
bool hasDefaultApplication(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;  // no way to ask; let the desktop service decide
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                          QMimeDatabase().mimeTypeForFile(path).name()});
    // No answer within five seconds, or a query that would not start, counts as yes: a slow tool
    // must not keep a document from being opened.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    // xdg-mime prints the name of the application's desktop entry, or nothing when none is set;
    // trimming keeps a lone line break from passing for a name.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

MessageAnswer QtPlatform::messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MessageButtons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    const int answer = box.exec();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Save:
        return MessageAnswer::Save;
    case QMessageBox::Discard:
        return MessageAnswer::Discard;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closed without a button: the answer that changes nothing.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok
               : buttons == MessageButtons::SaveDiscardCancel ? MessageAnswer::Cancel
                                                               : MessageAnswer::No;
    }
}

std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                            QWidget* parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initialText, &ok);
    // getText returns an empty string both on cancel and when an empty field is confirmed. Only
    // the flag tells them apart: confirmed gives "", cancelled gives nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPlatform::chooseFromList(const QString& prompt, const QString& caption, const QStringList& items,
                                                  QWidget* parent)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // A list shows every choice at once, and a screen reader reads it as one.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    // The list is read out by the prompt's words, as a labelled control is.
    for (QListView* list : dialog.findChildren<QListView*>())
        list->setAccessibleName(prompt);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QDateTime QtPlatform::currentDateTime()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

std::optional<QString> QtPlatform::passwordBox(const QString& prompt, const QString& caption, QWidget* parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtPlatform::setPrinterLookupProbeForTesting(std::function<void()> probe) { printerLookupProbe = std::move(probe); }

std::optional<QString> QtPlatform::runFileDialog(QFileDialog& dialog)
{
    if (dialogFolder_.isEmpty() || !QFileInfo(dialogFolder_).isDir())
        dialogFolder_ = documentsFolder();
    dialog.setDirectory(dialogFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    dialogFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

std::optional<QString> QtPlatform::openFileDialog(const QString& title, const QString& filter, QWidget* parent)
{
    QFileDialog dialog(parent, title, {}, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

std::optional<QString> QtPlatform::saveFileDialog(const QString& title, const QString& filter, QWidget* parent)
{
    QFileDialog dialog(parent, title, {}, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The path of an existing file comes back without a question, so a caller that must not
    // replace it has to check for itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog);
}

std::optional<PrinterChoice> QtPlatform::printerDialog(const QString& title, bool offerSelection, QWidget* parent)
{
    // The first dialog of a run looks the printers up, which can take seconds on a network: the
    // wait cursor shows at once (painted before the lookup starts), until the dialog is there.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(1);
    if (!lastPrintFile_.isEmpty())
        printer->setOutputFileName(lastPrintFile_);  // the last print went to this file: offered again
    else if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer->setOutputFileName(documentsFolder() + QStringLiteral("/print.pdf"));  // a file is the only choice
    QPrintDialog dialog(printer.get(), parent);
    if (printerLookupProbe)
        printerLookupProbe();
    QGuiApplication::restoreOverrideCursor();
    dialog.setWindowTitle(title);
    // Printing to a PDF file stays offered: on a machine without a printer it is the only choice.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, offerSelection);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrinterChoice choice;
    choice.selectionOnly = offerSelection && printer->printRange() == QPrinter::Selection;
    choice.target = printer->outputFileName().isEmpty() ? printer->printerName()
                                                         : QDir::toNativeSeparators(printer->outputFileName());
    lastPrintFile_ = printer->outputFileName();
    choice.device = std::move(printer);
    return choice;
}

bool QtPlatform::printSucceeded(PrinterChoice& choice)
{
    // A PDF file that cannot be created puts the printer in its error state too.
    const auto* printer = dynamic_cast<const QPrinter*>(choice.device.get());
    // A choice without a device, or with one that is not a QPrinter, counts as failed.
    return printer && printer->printerState() != QPrinter::Error;
}

bool QtPlatform::openWithDefaultApplication(const QString& path)
{
    // A folder or a missing file is refused here, before any process is started for it.
    if (!QFileInfo(path).isFile() || !hasDefaultApplication(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatform::beep() { QApplication::beep(); }

// Follows the regional settings of the system, whatever default locale the program may have set.
QString QtPlatform::shortDateText() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

twips::Size QtPlatform::screenSize()
{
    // Without a screen the size is zero; otherwise a width of 1920 logical pixels gives 28800
    // twips.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twips::fromPixels(screen->size()) : twips::Size{};
}

int QtPlatform::colourBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void QtPlatform::quitProgram()
{
    // Leaves every event loop at once; no screen's closing steps run and nothing is saved.
    QCoreApplication::exit(0);
}
