/*
 * Checks the history of attempts kept beside a student's record, from the single text line up to
 * the file on disk. The first tests turn an attempt into a line and back and feed the parser
 * damaged lines. The others share a class with one student, Ann Lee, and append through the
 * record's path, then read the history back or compare its raw bytes. They cover a torn last line,
 * the size cap, a missing record, a link in the history's place, and renaming or deleting the
 * record, where the history has to stay with its record.
 */
#include "history/attempt_history.h"

#include "support/temp_program_folder.h"
#include "teacher/student_records.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString Class = QStringLiteral("Room 5");

// Builds an attempt whose line number tells it apart from the others in a test. The time is the
// same unless given, so the order the tests see comes from the file and not from the clock.
Attempt attemptAt(int line, ItemOutcome::Result result = ItemOutcome::Result::Right, const QString& pick = {},
                  const QDateTime& when = QDateTime(QDate(2026, 10, 5), QTime(9, 15, 30), Qt::UTC))
{
    return Attempt{when, QStringLiteral("Nouns"), QStringLiteral("Level 1 - Finding Nouns"), line,
                   QStringLiteral("The dog ran."), AttemptMode::Quest, QStringLiteral("find"), ItemOutcome{result, pick}};
}

}  // namespace

class AttemptHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(students.CreateClass(Class), CreateClassResult::Created);
        ASSERT_TRUE(students.CreateRecord(Class, QStringLiteral("pw"), QStringLiteral("Ann"), QStringLiteral("Lee")));
        // The record's file name is the password with .stu, here pw.stu; the tests write its
        // history directly as pw.his in the same folder.
        record = students.recordPath(Class, QStringLiteral("pw.stu"));
    }
    // Worked out from `record`, which no test changes, so after a rename this still gives the path
    // under the old name.
    QString history() const { return historyPathOf(record); }
    // Gives no bytes when the file cannot be opened, so a missing history looks the same as an
    // empty one here.
    QByteArray historyBytes() const
    {
        QFile file(history());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Has to stand above `students`, which is initialised from its folder: members are built in
    // the order they are declared.
    TempProgramFolder dir;
    StudentsFolder students{dir.folder()};
    QString record;
};

TEST(AttemptLineTest, ReadsBackWhatItWritesWhateverTheTextHolds)
{
    Attempt a = attemptAt(7, ItemOutcome::Result::Wrong, QStringLiteral("tab\there \\ back\\slash"));
    a.topic = QStringLiteral("Caf\u00e9 \u201cquotes\u201d");
    // Holds a real line feed and carriage return, then a backslash followed by the letter t.
    // Unless backslashes are escaped too, that last pair would come back as a tab.
    a.sentence = QStringLiteral("Line one\nline two\r\\t is no tab");
    a.mode = AttemptMode::Practice;
    const QByteArray line = attemptLine(a);
    // Attempts are stored one to a line, so a raw line end inside a field would split one attempt
    // into two broken ones.
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(line.contains('\r'));
    const std::optional<Attempt> back = parseAttemptLine(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->when, a.when);
    EXPECT_EQ(back->topic, a.topic);
    EXPECT_EQ(back->lesson, a.lesson);
    EXPECT_EQ(back->line, 7);
    EXPECT_EQ(back->sentence, a.sentence);
    EXPECT_EQ(back->mode, AttemptMode::Practice);
    EXPECT_EQ(back->kind, a.kind);
    EXPECT_EQ(back->outcome.result, ItemOutcome::Result::Wrong);
    EXPECT_EQ(back->outcome.wrongPick, a.outcome.wrongPick);
}

TEST(AttemptLineTest, DamagedLinesAreNoAttempts)
{
    const QByteArray good = attemptLine(attemptAt(3));
    // The undamaged line has to parse first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(parseAttemptLine(good).has_value());
    // Each replacement relies on its search text being in the good line. If the line format
    // changes and a search finds nothing, the line stays good and the loop below fails.
    const QList<QByteArray> damaged = {
        good.left(good.size() / 2),               // cut short
        good + "\textra",                          // a field too many
        QByteArray(good).replace("2026-10-05", "2026-13-45"),
        QByteArray(good).replace("\t3\t", "\t0\t"),       // no line 0
        QByteArray(good).replace("\tquest\t", "\tplay\t"),
        QByteArray(good).replace("\tright\t", "\tmaybe\t"),
        QByteArray(good).replace("The dog", "The \\q dog"),  // an escape that means nothing
        QByteArray(),
    };
    for (const QByteArray& line : damaged)
        EXPECT_FALSE(parseAttemptLine(line).has_value()) << line.toStdString();
}

TEST_F(AttemptHistoryTest, AppendsAttemptsInOrderBesideTheRecordAndNeverListsThemAsStudents)
{
    for (int line = 1; line <= 3; ++line)
        ASSERT_EQ(AppendAttemptLocked(record, attemptAt(line)), RecordUpdate::Saved);
    const QList<Attempt> read = ReadHistory(history());
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].line, 1);
    EXPECT_EQ(read[2].line, 3);
    EXPECT_TRUE(historyBytes().endsWith("\r\n"));
    // pw.his lies in the same folder as pw.stu, yet the list of records must hold the student
    // once.
    EXPECT_EQ(students.ListRecords(Class), QStringList{QStringLiteral("pw.stu")});
}

TEST_F(AttemptHistoryTest, ATornLastLineReadsAsTheLinesBeforeItAndTheNextAttemptStandsAlone)
{
    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(1)), RecordUpdate::Saved);
    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(2)), RecordUpdate::Saved);
    // A crash in the middle of the third append.
    const QByteArray third = attemptLine(attemptAt(3));
    // The third line loses its last five bytes and has no line end, so the file stops in the
    // middle of an attempt.
    dir.write(QStringLiteral("students/Room 5/pw.his"), historyBytes() + third.left(third.size() - 5));
    QList<Attempt> read = ReadHistory(history());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].line, 2);

    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(4)), RecordUpdate::Saved);
    read = ReadHistory(history());
    // Attempts 1, 2 and 4 remain. Had the new line simply been joined to the torn one, attempt 4
    // would have been lost with it.
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[2].line, 4);
}

TEST_F(AttemptHistoryTest, AHistoryAtItsCapDropsItsOldestAttemptsAndKeepsTheNewest)
{
    QByteArray full;
    int line = 1;
    // Fills the history with whole lines until it is within 200 bytes of the cap, numbering the
    // attempts 1, 2, 3 and so on.
    while (full.size() < HistoryCapBytes - 200)
        full += attemptLine(attemptAt(line++)) + "\r\n";
    dir.write(QStringLiteral("students/Room 5/pw.his"), full);
    // The loop has already moved `line` past the last attempt it wrote.
    const int written = line - 1;

    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(9999)), RecordUpdate::Saved);
    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(10000)), RecordUpdate::Saved);
    const QByteArray after = historyBytes();
    EXPECT_LE(after.size(), HistoryCapBytes);
    const QList<Attempt> read = ReadHistory(history());
    ASSERT_GE(read.size(), 2);
    EXPECT_EQ(read.last().line, 10000);
    EXPECT_EQ(read[read.size() - 2].line, 9999);
    EXPECT_EQ(read[read.size() - 3].line, written) << "the newest of the old attempts is kept";
    EXPECT_GT(read.first().line, 1) << "the oldest went";
    // Compares neighbours among the old attempts only, leaving out the last two, because 9999 does
    // not follow `written`. With five attempts read, `i` takes 1 and 2 and so covers the first
    // three.
    for (qsizetype i = 1; i + 2 < read.size(); ++i)
        EXPECT_EQ(read[i].line, read[i - 1].line + 1) << "none is lost in between";
}

TEST_F(AttemptHistoryTest, NothingIsWrittenForARecordThatIsGone)
{
    QFile::remove(record);
    // A deleted record must not leave a new history behind that belongs to no student.
    EXPECT_EQ(AppendAttemptLocked(record, attemptAt(1)), RecordUpdate::Gone);
    EXPECT_FALSE(QFile::exists(history()));
}

TEST_F(AttemptHistoryTest, AHistoryThatIsASymbolicLinkIsNeverWrittenThrough)
{
    const QString elsewhere = dir.path(QStringLiteral("elsewhere.txt"));
    dir.write(QStringLiteral("elsewhere.txt"), "keep me\n");
    // Puts a link to another file where the history should be. The append has to fail and the file
    // behind the link must keep its bytes.
    ASSERT_TRUE(QFile::link(elsewhere, history()));
    EXPECT_EQ(AppendAttemptLocked(record, attemptAt(1)), RecordUpdate::Failed);
    EXPECT_EQ(dir.read(QStringLiteral("elsewhere.txt")), QByteArray("keep me\n"));
}

TEST_F(AttemptHistoryTest, TheHistoryGoesWhereverTheRecordGoes)
{
    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(1)), RecordUpdate::Saved);
    // A new password: the roster renames the record under the lock, and its history with it.
    std::optional<QString> renamed;
    {
        // The inner block ends the lock's life before the calls that follow.
        const ClassLock lock(students.classPath(Class));
        ASSERT_TRUE(lock.held());
        renamed = students.RenameRecord(Class, QStringLiteral("pw.stu"), QStringLiteral("new"));
    }
    ASSERT_TRUE(renamed.has_value());
    const QString newRecord = students.recordPath(Class, *renamed);
    EXPECT_FALSE(QFile::exists(history()));
    EXPECT_EQ(ReadHistory(historyPathOf(newRecord)).size(), 1);

    // Another computer still holds the old name from the sign-in: the attempt follows the names.
    ResultOwner owner{record, QStringLiteral("Ann"), QStringLiteral("Lee")};
    // The owner still carries the path of pw.stu. The record is found again by Ann Lee's names,
    // and the owner's path is corrected so that later attempts go straight to it.
    ASSERT_EQ(RecordAttempt(owner, attemptAt(2)), RecordUpdate::Saved);
    EXPECT_EQ(owner.recordPath, newRecord);
    EXPECT_EQ(ReadHistory(historyPathOf(newRecord)).size(), 2);
    EXPECT_FALSE(QFile::exists(history())) << "no history is made under the old name";

    students.DeleteRecord(Class, *renamed);
    EXPECT_FALSE(QFile::exists(newRecord));
    EXPECT_FALSE(QFile::exists(historyPathOf(newRecord)));
}

TEST_F(AttemptHistoryTest, ARecordWhoseHistoryCannotMoveKeepsItsName)
{
    ASSERT_EQ(AppendAttemptLocked(record, attemptAt(1)), RecordUpdate::Saved);
    // Something stands under the history's new name already: the rename would leave it behind.
    dir.write(QStringLiteral("students/Room 5/new.his"), "someone else's\r\n");
    const ClassLock lock(students.classPath(Class));
    ASSERT_TRUE(lock.held());
    // Record and history move together or not at all: the refused rename leaves pw.stu in place
    // with its one attempt still readable.
    EXPECT_FALSE(students.RenameRecord(Class, QStringLiteral("pw.stu"), QStringLiteral("new")).has_value());
    EXPECT_TRUE(QFile::exists(record));
    EXPECT_EQ(ReadHistory(history()).size(), 1);
}
