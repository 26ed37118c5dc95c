// The check of a data folder names the keys that no password can match: the program refuses them
// without hashing, so without the check a student or teacher locked out that way learns nothing.
#include "teacher/key_check.h"

#include "support/temp_program_folder.h"
#include "teacher/stated_cost_keys.h"
#include "teacher/student_records.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QByteArray Record = "*****\r\nAnn\r\nLee\r\n";
const QString HostileTeacherHash = QStringLiteral(
    "$argon2id$v=19$m=262144,t=10,p=1$EMEzc9VrV24rDvOEDmWlYQ$oq+J/jzpH+uYoE/JjGhQe/C2qir9CZYfPSnMjoOBtS8");

// A class holding what the program writes (a key at the cost of the running program, a plain key)
// beside a key stating 256 MiB and ten passes and a key whose cost fields hold nothing; a settings
// file whose teacher hash states the same huge cost.
struct FolderWithHostileKeys {
    FolderWithHostileKeys()
    {
        const QString students = QStringLiteral("students/Room 5/");
        dir.write(students + MakeRecordKey(QStringLiteral("Pupil7")) + RecordExtension, Record);
        dir.write(students + QStringLiteral("BlueFish.stu"), Record);
        dir.write(students + hostile + RecordExtension, Record);
        dir.write(students + damaged + RecordExtension, Record);
        dir.write(QStringLiteral("stvdata.dat"), HostileTeacherHash.toLatin1() + "\r\n\r\nSound On\r\n");
    }

    TempProgramFolder dir;
    const QString hostile = keyStating({10, 256 * MiB, 1}, false);
    const QString damaged = keyStating({2, 0, 0}, false);
};

QString recordMessage(const char* what)
{
    return QStringLiteral("the key of this record of the class \"Room 5\" ") + QLatin1String(what) +
           QStringLiteral(", so the record can never be signed in to; give the student a new password in the "
                          "class roster");
}

const QString TeacherHashMessage =
    QStringLiteral("the teacher password hash states costs the program never writes (m = 256 MiB, t = 10, p = 1), "
                   "so no password opens the teacher area");

TEST(CheckKeysTest, NamesEveryKeyNoPasswordCanMatchAndNothingElse)
{
    const FolderWithHostileKeys folder;
    const Findings findings = CheckKeys(folder.dir.folder());
    const Findings expected = {
        {Finding::Severity::Error, QStringLiteral("students/Room 5/") + folder.hostile + RecordExtension, 0,
         recordMessage("states costs the program never writes (m = 256 MiB, t = 10, p = 1)")},
        {Finding::Severity::Error, QStringLiteral("students/Room 5/") + folder.damaged + RecordExtension, 0,
         recordMessage("is damaged")},
        {Finding::Severity::Error, QStringLiteral("stvdata.dat"), 1, TeacherHashMessage},
    };
    // The order of the class's files follows their random names.
    EXPECT_EQ(findings.size(), expected.size());
    for (const Finding& finding : expected)
        EXPECT_TRUE(findings.contains(finding)) << FormatFinding(finding).toStdString();
}

TEST(CheckKeysTest, AFolderOfTheProgramsOwnKeysHasNoFindings)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Pupil7")) + RecordExtension, Record);
    dir.write(QStringLiteral("students/Room 5/BlueFish.stu"), Record);
    dir.writeSettings();
    EXPECT_EQ(CheckKeys(dir.folder()), Findings());
}

// As a teacher runs it, over clean content: every such key is named by its file, the settings line by
// its line, and the exit status says there is an error. The tool runs without the tests' cheap
// hashing, so the key made here at that cost is one it names too.
TEST(CheckKeysTest, TheCheckCommandNamesTheRecordAndTheSettingsLine)
{
    const FolderWithHostileKeys folder;
    folder.dir.copyFixture(QStringLiteral("content/clean"));
    QProcess tool;
    tool.start(QStringLiteral(SYNTAVO_TOOL), {QStringLiteral("check"), folder.dir.root()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("students/Room 5/") + folder.hostile +
                             QStringLiteral(".stu: error: ") +
                             recordMessage("states costs the program never writes (m = 256 MiB, t = 10, p = 1)") +
                             QLatin1Char('\n')))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("stvdata.dat:1: error: ") + TeacherHashMessage + QLatin1Char('\n')))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("(m = 8 KiB, t = 1, p = 1)"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("BlueFish"))) << out.toStdString();
    EXPECT_TRUE(out.endsWith(QStringLiteral(": 4 errors, 0 warnings\n"))) << out.toStdString();
}

} // namespace
