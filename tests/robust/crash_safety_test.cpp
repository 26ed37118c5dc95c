// The program is killed while it saves (it crashed, or was ended from outside): every record and the
// settings file must afterwards be its old or its new version, never half of one and never missing,
// and the temporary file of an interrupted write must never be taken for a student's record. A
// killed process shows what the program itself leaves behind; what the disk keeps after a power cut
// is not shown here. The same test, run over a writer that rewrites the records in place, must find
// half-written records: so the test is shown able to fail.
#include "crash_versions.h"
#include "platform/text_file.h"
#include "shell/settings_file.h"
#include "support/param_name.h"
#include "support/printers.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace {

// Which version the lines are: 0, 1, or -1 for neither.
int versionOf(const std::optional<QStringList>& lines, const QStringList& version0, const QStringList& version1)
{
    if (lines == version0)
        return 0;
    if (lines == version1)
        return 1;
    return -1;
}

struct CrashCase {
    std::string name;
    QStringList writerOptions;
    bool writesInPlace;
};

void PrintTo(const CrashCase& row, std::ostream* out) { *out << row.name; }

class CrashSafetyTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashSafetyTest, KilledWhileRewritingEveryFileIsTheOldOrTheNewVersion)
{
    const CrashCase& row = GetParam();
    TempProgramFolder dir;
    const ProgramFolder folder = dir.folder();
    ASSERT_EQ(StudentsFolder(folder).CreateClass(crashtest::ClassName), CreateClassResult::Created);
    for (const QString& name : crashtest::RecordNames)
        ASSERT_TRUE(WriteRecordLines(crashtest::recordPath(folder, name), crashtest::recordVersion(name, 0)));
    ASSERT_TRUE(textfile::writeLines(folder.path(SettingsFileName), crashtest::settingsVersion(0)).ok);

    constexpr int Kills = 25;
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    int halfWritten = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(SYNTAVO_CRASH_WRITER), QStringList{folder.root()} + row.writerOptions);
        ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the crash writer did not start";
        QThread::usleep(static_cast<unsigned long>(delayMicroseconds(random)));
        writer.kill();  // SIGKILL: no clean-up of any kind runs
        ASSERT_TRUE(writer.waitForFinished(20000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped by itself: "
                                                            << writer.readAllStandardError().toStdString();

        for (const QString& name : crashtest::RecordNames) {
            const std::optional<QStringList> lines = ReadRecordLines(crashtest::recordPath(folder, name));
            const int version = versionOf(lines, crashtest::recordVersion(name, 0), crashtest::recordVersion(name, 1));
            halfWritten += version == -1 ? 1 : 0;
            EXPECT_TRUE(version != -1 || row.writesInPlace)
                << name.toStdString() << " after kill " << kill << ": " << (lines ? lines->size() : -1) << " lines";
        }
        EXPECT_NE(versionOf(ReadSettingsLines(folder), crashtest::settingsVersion(0), crashtest::settingsVersion(1)), -1)
            << "settings after kill " << kill;
        // An interrupted write may leave its hidden temporary file (where the system cannot write it
        // unnamed), and a killed writer its lock file; neither is ever a record.
        EXPECT_EQ(StudentsFolder(folder).ListRecords(crashtest::ClassName), crashtest::RecordNames) << "after kill " << kill;
    }
    if (row.writesInPlace) {
        EXPECT_GT(halfWritten, 0) << "no kill caught the in-place writer half way: the test could not fail";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, CrashSafetyTest,
                         ::testing::Values(CrashCase{"ProgramWriters", {}, false},
                                           CrashCase{"InPlaceControl", {QStringLiteral("--in-place")}, true}),
                         ParamName());

}  // namespace
