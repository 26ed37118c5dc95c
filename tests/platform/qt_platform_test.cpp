// The real dialogs, driven while they are open: where the file dialogs start, and the wait cursor
// of the printer dialog's first lookup of the printers.
#include "platform/qt_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `answer` on the dialog once it is open (its event loop running).
template <typename Dialog>
void whenOpen(std::function<void(Dialog*)> answer)
{
    // Call this before the call that opens the dialog, which blocks: the timer fires inside the
    // dialog's own event loop. It has no parent and deletes itself once it has answered.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // The cast gives null both when no modal window is open and when it is of another type, so
        // the poll goes on until the expected dialog is there.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so that an event loop started by the answer cannot
            // bring a second one. The deletion is deferred because this code runs inside the
            // timer's own signal.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}

TEST(QtPlatformTest, FileDialogsStartInTheDocumentsFolderThenWhereTheLastFileWasChosen)
{
    QtPlatform platform;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A computer without a documents folder, as a build machine may be, is expected to start in
    // the home folder.
    const QString expectedFirst = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.path() + QStringLiteral("/Nouns.rtf");

    QString firstFolder;
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        // Read before selectFile, which can move the dialog to the chosen file's folder.
        firstFolder = dialog->directory().absolutePath();
        dialog->selectFile(chosen);
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(platform.saveFileDialog(QStringLiteral("Save Worksheet"), QStringLiteral("Worksheets (*.rtf)"), nullptr),
              chosen);
    EXPECT_EQ(firstFolder, QDir(expectedFirst).absolutePath());

    QString secondFolder;
    // An open dialog after a save dialog: the remembered folder is shared by both kinds. Rejecting
    // it must give no file.
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        secondFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(platform.openFileDialog(QStringLiteral("Open"), QStringLiteral("Worksheets (*.rtf)"), nullptr), std::nullopt);
    EXPECT_EQ(secondFolder, QDir(elsewhere.path()).absolutePath()) << "the folder of the last file chosen";
}

TEST(QtPlatformTest, ThePrinterDialogShowsTheWaitCursorWhileThePrintersAreLookedUp)
{
    QtPlatform platform;
    bool waitCursorShown = false;
    // The probe is static and holds references to this test's locals, so it is cleared again below
    // before they go out of scope.
    QtPlatform::setPrinterLookupProbeForTesting([&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // overrideCursor gives null while no override is set, hence the check before the shape is
        // read.
        waitCursorShown = cursor && cursor->shape() == Qt::WaitCursor;
    });
    const QCursor* whileOpen = nullptr;
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        whileOpen = QGuiApplication::overrideCursor();
        dialog->reject();
    });
    EXPECT_FALSE(platform.printerDialog(QStringLiteral("Print"), false, nullptr).has_value());
    QtPlatform::setPrinterLookupProbeForTesting({});
    EXPECT_TRUE(waitCursorShown);
    EXPECT_EQ(whileOpen, nullptr) << "the usual cursor once the dialog is there";
    // Checked again after the call, since an override left on the stack would keep the wait cursor
    // over the whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
