/*
 * Checks the text and formatting of the class report and the individual student report, both built
 * into a QTextDocument from the lines of student records. The class tests write records to a
 * temporary folder and read them back with readClassRecords, or fill a ClassRecords by hand; the
 * student tests pass the lines straight to the builder. Where formatting matters, described()
 * turns the document into one string per paragraph, and elsewhere the plain text is compared. The
 * report date is handed in as a fixed string, so no result depends on the clock.
 */
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/class_reports.h"
#include "teacher/described_document.h"
#include "teacher/record_fixtures.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QString Today = QStringLiteral("12/15/2026");
// The first line holds the last sign-in, here five asterisks that the reports print as they stand;
// the first and last names follow, and there are no results.
const QByteArray NeverSignedInRecord = "*****\r\nBo\r\nKim\r\n";

// Cuts a record into the list of lines that the report builders take. Skipping empty parts drops
// the piece after the final line end, so "*****\r\nBo\r\nKim\r\n" gives three lines, not four. A
// blank line inside a record would be dropped too and would shift the lines after it.
QStringList linesOf(const QByteArray& record)
{
    return QString::fromLatin1(record).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class ClassReportTest : public ::testing::Test {
protected:
    TempProgramFolder dir;
    // Must stay declared after dir: members are initialised in the order of their declaration, and
    // this one calls dir.folder().
    StudentsFolder students{dir.folder()};
};

TEST_F(ClassReportTest, ListsEveryStudentWithDateAndResultsInRecordOrder)
{
    // Bo's key sorts before Ann's: the report follows the record files, not the names.
    dir.write(QStringLiteral("students/Room 5/b-key.stu"), recordFixture("ann_lee_two_topics.stu"));
    dir.write(QStringLiteral("students/Room 5/a-key.stu"), NeverSignedInRecord);
    QTextDocument report;
    BuildClassReport(report, QStringLiteral("Room 5"), readClassRecords(students, QStringLiteral("Room 5")), Today);

    // A paragraph without text shows as its alignment letter alone. Bo has no results, so his
    // entry is only name, date and a blank paragraph, while Ann's topics are indented by five
    // spaces and her lessons by ten.
    EXPECT_EQ(described(report), QStringList({
                                     "C[20bu]Class Summary Report for Room 5",
                                     "C",
                                     "L[12]Report Date: 12/15/2026",
                                     "L[12]Total Students: 2",
                                     "L",
                                     "L[12bu]Bo Kim",
                                     "L[12i]Date last accessed: *****",
                                     "L",
                                     "L[12bu]Ann Lee",
                                     "L[12i]Date last accessed: 10/2/2006",
                                     "L[12b]     Topic:  Nouns",
                                     "L[12]          Proper nouns  (85%)",
                                     "L[12]          Common nouns  (100%)",
                                     "L[12b]     Topic:  Verbs",
                                     "L[12]          Action verbs  (60%)",
                                     "L",
                                     "L",
                                 }));
}

TEST_F(ClassReportTest, AClassWithoutRecordsHasATotalOfZeroAndNoEntries)
{
    // The folder is created without files, so the class exists and is empty rather than missing.
    QDir().mkpath(dir.path(QStringLiteral("students/Empty")));
    QTextDocument report;
    BuildClassReport(report, QStringLiteral("Empty"), readClassRecords(students, QStringLiteral("Empty")), Today);
    EXPECT_EQ(report.toPlainText(),
              QStringLiteral("Class Summary Report for Empty\n\nReport Date: 12/15/2026\nTotal Students: 0\n\n"));
}

TEST_F(ClassReportTest, TheTotalCountsRecordsThatCouldNotBeRead)
{
    // Filled by hand to get a class with failed records: three files, one of them readable, so
    // unreadable() must give 3 - 1 = 2. The printed total follows fileCount, and so counts the two
    // students who get no entry.
    ClassRecords records;
    records.readable = {linesOf(NeverSignedInRecord)};
    records.fileCount = 3;
    QTextDocument report;
    BuildClassReport(report, QStringLiteral("Room 5"), records, Today);
    EXPECT_TRUE(
        report.toPlainText().contains(QStringLiteral("Total Students: 3\n\nBo Kim\nDate last accessed: *****\n")));
    EXPECT_EQ(records.unreadable(), 2);
}

// Unlike in the class report, topics start at the margin and lessons are indented by five spaces,
// which is why the formatted form is compared here as well.
TEST(StudentReportTest, ShowsTheLastSignInAndEveryResultUnderItsTopic)
{
    QTextDocument report;
    BuildStudentReport(report, QStringLiteral("Ann Lee"), linesOf(recordFixture("ann_lee_two_topics.stu")), Today);
    EXPECT_EQ(described(report), QStringList({
                                     "C[20u]Syntavo Report for Ann Lee",
                                     "C",
                                     "L[12]Report Date: 12/15/2026",
                                     "L[12bi](Student last used Syntavo on 10/2/2006)",
                                     "L",
                                     "L[12bu]Lesson Summary:",
                                     "L",
                                     "L[12b]Topic:  Nouns",
                                     "L[12]     Proper nouns  (85%)",
                                     "L[12]     Common nouns  (100%)",
                                     "L[12b]Topic:  Verbs",
                                     "L[12]     Action verbs  (60%)",
                                     "L",
                                     "L",
                                 }));
}

TEST(StudentReportTest, AStudentWhoNeverSignedInAndHasNoResults)
{
    QTextDocument report;
    BuildStudentReport(report, QStringLiteral("Bo Kim"), linesOf(NeverSignedInRecord), Today);
    EXPECT_EQ(report.toPlainText(), QStringLiteral("Syntavo Report for Bo Kim\n\nReport Date: 12/15/2026\n"
                                                   "(Student last used Syntavo on *****)\n\nLesson Summary:\n\n\n"));
}

struct DamagedResults {
    std::string name;
    QStringList results; // the lines after the names
    QString shown;       // what the individual report shows of them
};

class DamagedResultsTest : public ::testing::TestWithParam<DamagedResults> {};

TEST_P(DamagedResultsTest, ShowsTheLinesAsTheyStandWithoutFailing)
{
    QTextDocument report;
    // Date, first name and last name go in front, so that the damaged lines begin at the fourth
    // line, where results stand in a record.
    BuildStudentReport(report, QStringLiteral("Ann Lee"), QStringList({"*****", "Ann", "Lee"}) + GetParam().results,
                       Today);
    // Matching from the summary heading to the end of the text also proves that nothing follows
    // the last result except the closing blank paragraph.
    EXPECT_TRUE(
        report.toPlainText().endsWith(QStringLiteral("Lesson Summary:\n\n") + GetParam().shown + QStringLiteral("\n")))
        << report.toPlainText().toStdString();
}

// A line starting with an asterisk opens a topic, and the lines after it are taken in pairs of
// lesson and result. A lesson with no line after it gets empty brackets, a topic line at the end
// stands without lessons, and a pair before any topic line is printed without a topic above it.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedResultsTest,
                         ::testing::Values(
                             DamagedResults{
                                 "LessonWithoutResultLine", {"*Nouns", "Plurals"}, "Topic:  Nouns\n     Plurals  ()\n"},
                             DamagedResults{"HeaderAtTheEnd",
                                            {"*Nouns", "Plurals", "75%", "*Verbs"},
                                            "Topic:  Nouns\n     Plurals  (75%)\nTopic:  Verbs\n"},
                             DamagedResults{"EntryWithoutHeader", {"Plurals", "75%"}, "     Plurals  (75%)\n"},
                             DamagedResults{"ResultsOfAShortRecordAreNone", {}, ""}),
                         ParamName());

} // namespace
