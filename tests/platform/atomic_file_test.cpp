// The atomic replacement as a file server needs it: the temporary file is closed before it is
// renamed (an SMB client deletes the target of a rename whose source is still open), and the
// leftovers of interrupted writes do not pile up.
#include "platform/atomic_file.h"

#include "support/temp_program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every open descriptor of this process that names `path`.
int descriptorsOpenOn(const QString& path)
{
    int open = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            ++open;
    }
    return open;
}

TEST(AtomicFileTest, TheTemporaryFileIsClosedWhenItIsRenamed)
{
    if (!QDir(QStringLiteral("/proc/self/fd")).exists())
        GTEST_SKIP() << "no /proc/self/fd to see open files in";
    TempProgramFolder dir;
    dir.write(QStringLiteral("pw0.stu"), "old\r\n");
    QString renamed;
    int openAtRename = -1;
    atomicfile::setBeforeRenameHookForTesting([&](const QString& temp) {
        renamed = temp;
        openAtRename = descriptorsOpenOn(temp);
    });
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(dir.path(QStringLiteral("pw0.stu")), "new\r\n");
    atomicfile::setBeforeRenameHookForTesting({});

    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_TRUE(renamed.startsWith(dir.path(QStringLiteral(".pw0.stu.syntavo-")))) << renamed.toStdString();
    EXPECT_EQ(openAtRename, 0);
    EXPECT_EQ(dir.read(QStringLiteral("pw0.stu")), QByteArray("new\r\n"));
}

void age(const QString& path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

TEST(AtomicFileTest, AWriteRemovesTheOldLeftoversOfItsFileOnly)
{
    TempProgramFolder dir;
    const QStringList oldLeftovers = {QStringLiteral(".pw0.stu.fphZZc"), QStringLiteral(".pw0.stu.syntavo-Ab12Cd")};
    // Another computer's write in progress, another file's leftover, and files that only look alike.
    const QStringList kept = {QStringLiteral(".pw0.stu.syntavo-Xy98Zw"), QStringLiteral(".pw1.stu.fphZZc"),
                              QStringLiteral(".pw0.stu.notes.txt"), QStringLiteral("pw0.stu.fphZZc")};
    for (const QString& name : oldLeftovers + kept)
        dir.write(name, "x");
    for (const QString& name : oldLeftovers + QStringList{kept[1], kept[2], kept[3]})
        age(dir.path(name), 2 * 3600);

    ASSERT_TRUE(atomicfile::writeFileAtomically(dir.path(QStringLiteral("pw0.stu")), "new\r\n").ok);

    QStringList expected = kept + QStringList{QStringLiteral("pw0.stu")};
    expected.sort();
    QStringList left = QDir(dir.root()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, expected);
}

}  // namespace
