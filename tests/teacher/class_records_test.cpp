// The class report, the results export and the progress chart read a class while its students sign
// in on other computers. A first sign-in renames a record from its plain key to a hashed one; a
// report that listed the old name must still show that student.
#include "teacher/class_records.h"

#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/class_reports.h"
#include "teacher/progress_grid.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"
#include "teacher/results_csv.h"
#include "teacher/sign_in.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString Room = QStringLiteral("Room 5");
const QString SignInDate = QStringLiteral("3/4/2027");

// Ann under a hashed key, Bo under the plain key "BlueFish" as older versions named records; the
// class is read with `afterListing` run between the listing of its folder and the reading of its
// records, the first time only, as a change on another computer falls there once.
class ClassReadWhileChanged : public ::testing::Test {
protected:
    ClassReadWhileChanged()
    {
        dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(QStringLiteral("Tiger7")) + RecordExtension,
                  recordFixture("ann_lee_two_topics.stu"));
        dir.write(QStringLiteral("students/Room 5/BlueFish.stu"), "*****\r\nBo\r\nKim\r\n");
    }
    ~ClassReadWhileChanged() override { setAfterListingForTesting({}); }

    void whenListed(std::function<void()> change)
    {
        setAfterListingForTesting([this, change = std::move(change)] {
            ++listings;
            if (listings == 1)
                change();
        });
    }
    // Bo's first sign-in, as the sign-in screen runs it: his record is stamped and renamed.
    void signInBo() const
    {
        const std::optional<StudentRecordMatch> bo = findStudentRecord(students, Room, QStringLiteral("bluefish"), 1);
        ASSERT_TRUE(bo);
        EXPECT_EQ(completeSignIn(students, *bo, QStringLiteral("bluefish"), SignInDate).written, RecordUpdate::Saved);
    }

    TempProgramFolder dir;
    StudentsFolder students{dir.folder()};
    int listings = 0;
};

// What one of the three readers shows of Bo, and how many records it left out.
struct Shown {
    QString bo;
    qsizetype leftOut = -1;
};

struct ReaderCase {
    std::string name;
    std::function<Shown(const TempProgramFolder&)> read;
};

class EveryClassReader : public ClassReadWhileChanged, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(EveryClassReader, AStudentSigningInWhileTheClassIsReadIsNotLeftOut)
{
    whenListed([this] { signInBo(); });
    const Shown shown = GetParam().read(dir);
    EXPECT_GE(listings, 1) << "the class was read by the one reader";
    EXPECT_EQ(shown.leftOut, 0);
    EXPECT_EQ(shown.bo, GetParam().name == "ProgressChart" ? QStringLiteral("Bo Kim") : SignInDate)
        << "Bo is shown as he is after his sign-in";
    ASSERT_EQ(students.ListRecords(Room).size(), 2);
    EXPECT_TRUE(isHashedKey(recordKeyOf(students.ListRecords(Room).last())) ||
                isHashedKey(recordKeyOf(students.ListRecords(Room).first())));
    EXPECT_FALSE(students.ListRecords(Room).contains(QStringLiteral("BlueFish.stu"))) << "the sign-in renamed him";
}

INSTANTIATE_TEST_SUITE_P(
    Readers, EveryClassReader,
    ::testing::Values(
        ReaderCase{"ClassReport",
                   [](const TempProgramFolder& dir) {
                       const ClassRecords records = readClassRecords(StudentsFolder(dir.folder()), Room);
                       QTextDocument report;
                       BuildClassReport(report, Room, records, QStringLiteral("12/15/2026"));
                       const QString text = report.toPlainText();
                       const QString heading = QStringLiteral("Bo Kim\nDate last accessed: ");
                       const qsizetype bo = text.indexOf(heading);
                       return Shown{bo < 0 ? QString() : text.mid(bo + heading.size(), SignInDate.size()),
                                    records.unreadable()};
                   }},
        ReaderCase{"ResultsExport",
                   [](const TempProgramFolder& dir) {
                       const ResultsExport exported = exportResults(StudentsFolder(dir.folder()), {Room});
                       const QString csv = QString::fromUtf8(exported.csv);
                       const QString row = QStringLiteral("Room 5,Bo,Kim,");
                       const qsizetype bo = csv.indexOf(row);
                       return Shown{bo < 0 ? QString() : csv.mid(bo + row.size(), SignInDate.size()), exported.unreadable};
                   }},
        ReaderCase{"ProgressChart",
                   [](const TempProgramFolder& dir) {
                       const ProgressGrid grid = loadProgressGrid(dir.folder(), Room, QStringLiteral("12/15/2026"));
                       Shown shown{QString(), grid.unreadable};
                       for (const ChartRow& row : grid.rows) {
                           if (row.name.startsWith(QStringLiteral("Bo")))
                               shown.bo = row.name;
                       }
                       return shown;
                   }}),
    ParamName());

// Bo's first sign-in renames his history with his record: read with the histories, the class still
// shows each student's own history beside their record.
TEST_F(ClassReadWhileChanged, AStudentSigningInWhileTheClassIsReadKeepsTheirHistory)
{
    dir.write(QStringLiteral("students/Room 5/BlueFish.his"),
              "2026-10-05T09:00:00\tNouns\tLevel 1\t1\tCats nap.\tquest\tfind\twrong\tnap\r\n");
    whenListed([this] { signInBo(); });
    const ClassRecords records = readClassRecords(students, Room, ClassHistories::Read);
    EXPECT_EQ(records.unreadable(), 0);
    ASSERT_EQ(records.readable.size(), 2);
    ASSERT_EQ(records.paths.size(), 2);
    ASSERT_EQ(records.histories.size(), 2);
    // Bo Kim is listed before Ann Lee.
    EXPECT_EQ(recordLine(records.readable[0], 2), QStringLiteral("Bo"));
    EXPECT_EQ(ReadRecordLines(records.paths[0]), records.readable[0]);
    EXPECT_EQ(ReadRecordLines(records.paths[1]), records.readable[1]);
    ASSERT_EQ(records.histories[0].size(), 1);
    EXPECT_EQ(records.histories[0][0].outcome.wrongPick, QStringLiteral("nap"));
    EXPECT_TRUE(records.histories[1].isEmpty()) << "Ann has no history";
}

TEST_F(ClassReadWhileChanged, WithoutHistoriesNoHistoryIsRead)
{
    dir.write(QStringLiteral("students/Room 5/BlueFish.his"),
              "2026-10-05T09:00:00\tNouns\tLevel 1\t1\tCats nap.\tquest\tfind\twrong\tnap\r\n");
    const ClassRecords records = readClassRecords(students, Room);
    EXPECT_EQ(records.readable.size(), 2);
    EXPECT_EQ(records.paths.size(), 2);
    EXPECT_TRUE(records.histories.isEmpty());
}

TEST_F(ClassReadWhileChanged, AStudentRemovedWhileTheClassIsReadIsNoUnreadableRecord)
{
    whenListed([this] { students.DeleteRecord(Room, QStringLiteral("BlueFish.stu")); });
    const ClassRecords records = readClassRecords(students, Room);
    EXPECT_EQ(records.fileCount, 1);
    EXPECT_EQ(records.unreadable(), 0);
    ASSERT_EQ(records.readable.size(), 1);
    EXPECT_EQ(recordLine(records.readable[0], 2), QStringLiteral("Ann"));
}

// Another computer renames the record and then keeps the class locked past the reader's wait: the
// class is read once more without the lock, and the renamed record is found under its new name.
TEST_F(ClassReadWhileChanged, ARecordRenamedUnderALockKeptBusyIsStillRead)
{
    filelock::setWaitForTesting(std::chrono::milliseconds(50));
    std::optional<ClassLock> keptByAnotherComputer;
    whenListed([&] {
        keptByAnotherComputer.emplace(students.classPath(Room));
        ASSERT_TRUE(keptByAnotherComputer->held());
        ASSERT_TRUE(students.RenameRecord(Room, QStringLiteral("BlueFish.stu"), MakeRecordKey(QStringLiteral("bluefish"))));
    });
    const ClassRecords records = readClassRecords(students, Room);
    filelock::setWaitForTesting(std::nullopt);
    EXPECT_EQ(records.unreadable(), 0);
    EXPECT_EQ(records.readable.size(), 2);
    EXPECT_EQ(listings, 2) << "read once more, without the lock";
}

// The usual case: nothing moves while the class is read. It is read once, and never under its lock,
// so that a report holds up no sign-in.
TEST_F(ClassReadWhileChanged, ASteadyClassIsReadOnceWithoutTakingItsLock)
{
    bool lockFree = false;
    whenListed([&] {
        const ClassLock probe(students.classPath(Room));
        lockFree = probe.held();
    });
    filelock::setWaitForTesting(std::chrono::milliseconds(0));
    const ClassRecords records = readClassRecords(students, Room);
    filelock::setWaitForTesting(std::nullopt);
    EXPECT_TRUE(lockFree);
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(records.readable.size(), 2);
    EXPECT_EQ(records.unreadable(), 0);
}

} // namespace
