/*
 * Checks the two halves of a student's sign-in: finding the record in a class whose key matches
 * the typed password, and then stamping the date on that record. The search is tried first on bare
 * keys and with a hand-made check, to pin down list order and the use of threads. The record tests
 * then go through a temporary folder: findStudentRecord gives a match, completeSignIn takes that
 * match with the password and the date, and the file is compared byte for byte.
 */
#include "teacher/sign_in.h"

#include "support/printers.h"
#include "support/temp_program_folder.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(FirstMatchingKeyTest, GivesTheFirstMatchInListOrderOnAnyNumberOfThreads)
{
    // "c3" matches two entries: the plain key at index 2, in other letter case, and the hashed one
    // at index 3. The answer must be 2 even if another thread finishes index 3 first.
    const QStringList keys = {MakeRecordKey(QStringLiteral("a1")), MakeRecordKey(QStringLiteral("b2")), QStringLiteral("C3"),
                              MakeRecordKey(QStringLiteral("c3")), MakeRecordKey(QStringLiteral("d4"))};
    for (int workers : {1, 2, 3, 8}) {
        EXPECT_EQ(firstMatchingKey(keys, QStringLiteral("a1"), workers), 0) << workers;
        EXPECT_EQ(firstMatchingKey(keys, QStringLiteral("c3"), workers), 2) << workers;
        EXPECT_EQ(firstMatchingKey(keys, QStringLiteral("D4"), workers), 4) << workers;
        EXPECT_EQ(firstMatchingKey(keys, QStringLiteral("e5"), workers), std::nullopt) << workers;
        // An empty password matches no key, and an empty class on the next line gives no index at
        // all instead of 0.
        EXPECT_EQ(firstMatchingKey(keys, QString(), workers), std::nullopt) << workers;
        EXPECT_EQ(firstMatchingKey({}, QStringLiteral("a1"), workers), std::nullopt) << workers;
    }
}

// The caller keeps its window painted while a class is checked: no check runs on the calling
// thread, and the caller's `whileChecking` keeps running while the checks go on. Check i ends only
// after the caller has served its window i + 1 times; a check run by the caller, or a caller that
// waits the checks out without serving, never gets there and fails at the deadline.
TEST(FirstMatchingIndexTest, CallerServesItsWindowBetweenChecksAndChecksNothingItself)
{
    // Guards calls, checkers and everyCheckSawTheCallerServe while the checks run, since the
    // worker threads and the serving caller both touch them.
    std::mutex mutex;
    std::condition_variable served;
    int calls = 0;
    std::vector<std::thread::id> checkers;
    bool everyCheckSawTheCallerServe = true;
    const auto matches = [&](qsizetype i) {
        std::unique_lock lock(mutex);
        checkers.push_back(std::this_thread::get_id());
        // The wait lets go of the mutex, so the caller can count on. Check 0 needs calls to reach
        // 1 and check 3 needs it to reach 4. After 20 seconds the check gives up and sets the
        // flag, so a fault shows as a failed test and not as a hang.
        if (!served.wait_for(lock, std::chrono::seconds(20), [&] { return calls > i; }))
            everyCheckSawTheCallerServe = false;
        return i == 3;
    };
    const auto whileChecking = [&] {
        {
            const std::lock_guard lock(mutex);
            ++calls;
        }
        // Wakes every waiting check, because with two workers two checks may wait for different
        // counts. Waking only one could pick the check whose count is not yet reached.
        served.notify_all();
    };

    for (int workers : {1, 2}) {
        // Without this reset, the count left by the first round would let the checks of the second
        // pass at once, proving nothing.
        calls = 0;
        checkers.clear();
        EXPECT_EQ(firstMatchingIndex(6, matches, workers, whileChecking), 3) << workers;
        EXPECT_TRUE(everyCheckSawTheCallerServe) << workers;
        // To know that 3 is the first match, checks 0 to 3 must have run, which makes four. Checks
        // 4 and 5 may or may not have been started, so only a lower bound is tested.
        EXPECT_GE(checkers.size(), 4u) << workers;
        for (const std::thread::id checker : checkers)
            EXPECT_NE(checker, std::this_thread::get_id()) << workers;
    }
}

// Gives each test its own temporary program folder with records in "Room 5", as the sign-in
// functions see them.
class SignInRecordTest : public ::testing::Test {
protected:
    TempProgramFolder dir;
    // Built from dir, so dir must stay declared above it: members are initialized in the order of
    // declaration.
    StudentsFolder students{dir.folder()};
    const QString room = QStringLiteral("Room 5");

    // Writes a record under a key made from the password and returns the file name, since a test
    // cannot spell out the hashed name itself.
    QString addHashed(const char* password, const QByteArray& bytes) const
    {
        const QString file = MakeRecordKey(QLatin1String(password)) + RecordExtension;
        dir.write(QStringLiteral("students/Room 5/") + file, bytes);
        return file;
    }
};

TEST_F(SignInRecordTest, StampsTheDateAndKeepsEveryOtherLineByteForByte)
{
    const QString file = addHashed("Tiger7", recordFixture("ann_lee_two_topics.stu"));
    addHashed("zebra", "*****\r\nBo\r\nKim\r\n");
    const QString relative = QStringLiteral("students/Room 5/") + file;
    // The fixture without its old date. It begins with the line break after the date, so a new
    // date put in front gives the whole expected file.
    const QByteArray results = recordFixture("ann_lee_two_topics.stu").mid(QByteArray("10/2/2006").size());

    // The second round starts from a record that already bears the date, which shows that stamping
    // replaces the first line and does not add one.
    for (int time = 0; time < 2; ++time) {  // twice on the same day
        const auto match = findStudentRecord(students, room, QStringLiteral("tIGER7"));
        ASSERT_TRUE(match);
        EXPECT_EQ(match->fileName, file);
        EXPECT_EQ(recordLine(match->lines, 2), QStringLiteral("Ann"));
        const SignedInStudent signedIn = completeSignIn(students, *match, QStringLiteral("tIGER7"), QStringLiteral("3/4/2027"));
        EXPECT_EQ(signedIn.studentFile, dir.path(relative));
        EXPECT_EQ(signedIn.studentName, QStringLiteral("Ann Lee"));
        EXPECT_EQ(dir.read(relative), "3/4/2027" + results);
    }
}

TEST_F(SignInRecordTest, WrongOrEmptyPasswordOrEmptyClassFindsNothing)
{
    addHashed("Tiger7", "*****\r\nAnn\r\nLee\r\n");
    // "tiger" is only the beginning of "Tiger7", and a partial password must not match.
    EXPECT_FALSE(findStudentRecord(students, room, QStringLiteral("tiger")));
    EXPECT_FALSE(findStudentRecord(students, room, QString()));
    EXPECT_FALSE(findStudentRecord(students, QStringLiteral("Room 6"), QStringLiteral("Tiger7")));
}

TEST_F(SignInRecordTest, PlainKeyIsReplacedByAHashedKeyAtSignIn)
{
    const QByteArray before = recordFixture("names_windows_1252.stu");
    // Here the file name is the password itself in plain text, the form that a sign-in replaces.
    dir.write(QStringLiteral("students/Room 5/BlueFish.stu"), before);
    const auto match = findStudentRecord(students, room, QStringLiteral("bluefish"));
    ASSERT_TRUE(match);
    const SignedInStudent signedIn = completeSignIn(students, *match, QStringLiteral("bluefish"), QStringLiteral("d"));

    const QStringList files = students.ListRecords(room);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(isHashedKey(recordKeyOf(files[0]))) << files[0].toStdString();
    EXPECT_EQ(signedIn.studentFile, students.recordPath(room, files[0]));
    EXPECT_EQ(signedIn.studentName, QStringLiteral(u"Jos\u00e9 M\u00fcller"));
    // The "d" stands in for the first five bytes, and the rest is compared as raw bytes. A record
    // read and written back in another encoding would change the accented names and fail here.
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + files[0]), "d" + before.mid(5));
    EXPECT_TRUE(findStudentRecord(students, room, QStringLiteral("BLUEFISH"))) << "the new key keeps the password";
}

TEST_F(SignInRecordTest, ShortRecordGetsItsMissingNamesAsEmptyLines)
{
    const QString file = addHashed("x1", recordFixture("short_date_only.stu"));
    const auto match = findStudentRecord(students, room, QStringLiteral("x1"));
    ASSERT_TRUE(match);
    const SignedInStudent signedIn = completeSignIn(students, *match, QStringLiteral("x1"), QStringLiteral("d"));
    // The full name is first name, space, last name. With both missing, only the space is left.
    EXPECT_EQ(signedIn.studentName, QStringLiteral(" "));
    // Three lines: the date and two empty names. Filling up the names keeps later lines of a
    // record at their fixed places.
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/") + file), QByteArray("d\r\n\r\n\r\n"));
}

}  // namespace
