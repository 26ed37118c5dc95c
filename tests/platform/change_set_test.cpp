/*
 * Applies one fixed set of file changes to a scratch folder and checks that it is carried out
 * whole or taken back. ChangeSetFolder supplies the starting files, the changes and a snapshot of
 * the tree to compare before and after apply(). Failures are provoked through testing hooks in
 * atomicfile, which live outside the change set and therefore have to be reset by the test that
 * set them.
 */
#include "platform/change_set.h"

#include "platform/atomic_file.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace change_set_test {
namespace {

class ChangeSetFolder {
public:
    ChangeSetFolder()
    {
        dir.write(QStringLiteral("topic/a.que"), "sentences");
        dir.write(QStringLiteral("topic/topic.dir"), "old directions");
    }

    QString path(const QString& relative) const { return dir.path(relative); }

    // Every file and folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        // Temporary files begin with a dot, so without QDir::Hidden a leftover would go unnoticed.
        // Folders get a marker instead of bytes, which makes a stray empty folder count as a
        // difference too.
        QMap<QString, QByteArray> files;
        QDirIterator it(dir.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(dir.root()).relativeFilePath(it.next());
            files.insert(relative, it.fileInfo().isDir() ? QByteArray("<folder>") : dir.read(relative));
        }
        return files;
    }

    // A new folder with a file in it, a file moved, one replaced, one made.
    filechanges::ChangeSet changes() const
    {
        // The order matters: trash must exist before anything goes into it, and with topic.dir
        // last, a failure there leaves three finished steps to undo.
        filechanges::ChangeSet set;
        set.makeFolder(path(QStringLiteral("trash")));
        set.write(path(QStringLiteral("trash/a.dir")), "lines");
        set.move(path(QStringLiteral("topic/a.que")), path(QStringLiteral("trash/a.que")));
        set.write(path(QStringLiteral("topic/topic.dir")), "new directions");
        return set;
    }

    TempProgramFolder dir;
};

TEST(ChangeSetTest, CarriesOutEveryStep)
{
    ChangeSetFolder folder;
    filechanges::ChangeSet set = folder.changes();
    const filechanges::Outcome outcome = set.apply();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // Comparing whole maps also proves that topic/a.que has left its old place and that no extra
    // file remains.
    EXPECT_EQ(folder.snapshot(), (QMap<QString, QByteArray>{{"topic", "<folder>"},
                                                            {"topic/topic.dir", "new directions"},
                                                            {"trash", "<folder>"},
                                                            {"trash/a.dir", "lines"},
                                                            {"trash/a.que", "sentences"}}));
}

TEST(ChangeSetTest, AFailedWriteChangesNothing)
{
    ChangeSetFolder folder;
    const QMap<QString, QByteArray> before = folder.snapshot();
    filechanges::ChangeSet set = folder.changes();
    // Breaks off the first write, trash/a.dir, after two of its five bytes. The -1 below withdraws
    // the setting so that it cannot reach later writes.
    atomicfile::failNextWriteAfterBytesForTesting(2);
    const filechanges::Outcome outcome = set.apply();
    atomicfile::failNextWriteAfterBytesForTesting(-1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("a.dir"))) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.endsWith(QStringLiteral("Nothing was changed."))) << outcome.error.toStdString();
    EXPECT_EQ(folder.snapshot(), before);  // the new folder is gone again, and no temporary file is left
}

TEST(ChangeSetTest, AFailedStepUndoesTheStepsBeforeItOrSaysWhatIsLeft)
{
    ChangeSetFolder folder;
    const QMap<QString, QByteArray> before = folder.snapshot();
    // The hook outlives this call, so it copies the flag; the folder is held by reference and must
    // outlive the hook.
    const auto failTheLastRename = [&folder](bool alsoBlockTheWayBack) {
        atomicfile::setBeforeRenameHookForTesting([&folder, alsoBlockTheWayBack](const QString& temporary) {
            // The temporary file of trash/a.dir is let through, so that only the last step fails.
            if (!QFileInfo(temporary).fileName().startsWith(QStringLiteral(".topic.dir.")))
                return;
            // Without its source the rename cannot succeed.
            QFile::remove(temporary);
            // By now a.que lies in trash, and a new file at its old path blocks the undo of that
            // move.
            if (alsoBlockTheWayBack)
                folder.dir.write(QStringLiteral("topic/a.que"), "made meanwhile");
        });
    };

    failTheLastRename(false);
    filechanges::ChangeSet undone = folder.changes();
    const filechanges::Outcome first = undone.apply();
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.error.contains(QStringLiteral("topic.dir"))) << first.error.toStdString();
    EXPECT_TRUE(first.error.endsWith(QStringLiteral("Nothing was changed."))) << first.error.toStdString();
    EXPECT_EQ(folder.snapshot(), before);

    // The first round restored the folder, so it can serve again; this call replaces the earlier
    // hook.
    failTheLastRename(true);
    filechanges::ChangeSet blocked = folder.changes();
    const filechanges::Outcome second = blocked.apply();
    atomicfile::setBeforeRenameHookForTesting({});
    EXPECT_FALSE(second.ok);
    const QString left = QStringLiteral("Not everything could be put back as it was: \"%1\" is now \"%2\"")
                             .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("topic/a.que"))),
                                  QDir::toNativeSeparators(folder.path(QStringLiteral("trash/a.que"))));
    EXPECT_TRUE(second.error.contains(left)) << second.error.toStdString();
    EXPECT_EQ(folder.dir.read(QStringLiteral("trash/a.que")), QByteArray("sentences"));  // kept, never lost
    // One step that cannot be undone does not stop the others: a.dir is still removed.
    EXPECT_FALSE(folder.dir.exists(QStringLiteral("trash/a.dir")));
    EXPECT_EQ(folder.dir.read(QStringLiteral("topic/topic.dir")), QByteArray("old directions"));
}

}  // namespace
}  // namespace change_set_test
