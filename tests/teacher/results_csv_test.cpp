// The results file for spreadsheet programs: rows read from records, CSV quoting, inert formulas,
// and the file syntavo-tool export writes, of results or, with --attempts, of the histories.
#include "history/attempts_csv.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/record_fixtures.h"
#include "teacher/results_csv.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Tests the spreadsheet export from the smallest part outwards: one field through csvField, one
// record through resultRows and resultsCsv, whole classes through exportResults and
// exportAttempts, and last the files that syntavo-tool writes. Outputs are compared as exact
// bytes, so the byte order mark, the heading, the row order and the CRLF line ends all count. The
// tool tests lean on the direct ones, as some of them only compare the tool's file with what the
// export functions return.
const QByteArray Bom("\xEF\xBB\xBF");
// Seven columns, so each expected row has six commas outside quotes, even where fields are empty.
const QByteArray Heading("Class,First Name,Last Name,Last Sign-In,Topic,Lesson,Percentage\r\n");

struct FieldCase {
    std::string name;
    QString text;
    QString field;
};

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotesAndDisarms)
{
    // Two steps can apply to one text. A leading =, +, -, @, tab or carriage return first gets an
    // apostrophe; then a comma, quote or line break anywhere makes the field quoted, with the
    // quotes inside doubled. So =HYPERLINK("x") becomes '=HYPERLINK("x") and then
    // "'=HYPERLINK(""x"")". A tab needs the apostrophe but no quotes, while a carriage return
    // needs both.
    EXPECT_EQ(csvField(GetParam().text), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    ::testing::Values(
        FieldCase{"plain", QStringLiteral("Ann"), QStringLiteral("Ann")},
        FieldCase{"accents_unquoted", QStringLiteral("Zoë Müller-Ñúñez"), QStringLiteral("Zoë Müller-Ñúñez")},
        FieldCase{"comma", QStringLiteral("Lee, Jr."), QStringLiteral("\"Lee, Jr.\"")},
        FieldCase{"quotes_doubled", QStringLiteral("Ann \"Annie\""), QStringLiteral("\"Ann \"\"Annie\"\"\"")},
        FieldCase{"line_break", QStringLiteral("Ann\r\nLee"), QStringLiteral("\"Ann\r\nLee\"")},
        FieldCase{"lone_lf", QStringLiteral("Ann\nLee"), QStringLiteral("\"Ann\nLee\"")},
        FieldCase{"formula_equals", QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")},
        FieldCase{"formula_plus", QStringLiteral("+1"), QStringLiteral("'+1")},
        FieldCase{"formula_minus", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        FieldCase{"formula_at", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        FieldCase{"formula_tab", QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        FieldCase{"formula_cr", QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\"")},
        FieldCase{"formula_sign_inside_is_text", QStringLiteral("Ann=Lee"), QStringLiteral("Ann=Lee")},
        FieldCase{"empty", QString(), QString()}),
    ParamName());

TEST(ResultRows, OneRowPerLessonUnderItsTopic)
{
    // The CRLF after the last line would give an empty last entry, which SkipEmptyParts drops.
    const QStringList record =
        QString::fromLatin1(recordFixture("ann_lee_two_topics.stu")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QByteArray csv = resultsCsv(resultRows(QStringLiteral("Room 5"), record));
    // Class, names, date and topic are repeated on each row, so a row still makes sense after the
    // spreadsheet is sorted or filtered.
    EXPECT_EQ(csv, Bom + Heading +
                       "Room 5,Ann,Lee,10/2/2006,Nouns,Proper nouns,85\r\n"
                       "Room 5,Ann,Lee,10/2/2006,Nouns,Common nouns,100\r\n"
                       "Room 5,Ann,Lee,10/2/2006,Verbs,Action verbs,60\r\n");
}

struct RecordCase {
    std::string name;
    QStringList record;
    // Only the rows; the test puts the byte order mark and the heading before them.
    QByteArray rows;
};

class ResultRowsTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ResultRowsTest, KeepsEveryStudentAndResult)
{
    // A record without any lesson still gives one row, so that no student drops out of the file.
    EXPECT_EQ(resultsCsv(resultRows(QStringLiteral("C"), GetParam().record)), Bom + Heading + GetParam().rows);
}

// After the date and the two names, a line starting with * opens a topic, and the lines after it
// come in pairs of lesson and result. With "*T" and "L" but no result line, the row ends in "T,L,"
// and an empty percentage. With "*T" alone there is no lesson to make a row of, so the student
// gets the plain row and the topic name does not appear. "-5 points" is kept as text and, as it
// starts with a minus, gets the apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Records, ResultRowsTest,
    ::testing::Values(RecordCase{"never_signed_in_no_results",
                                 {QStringLiteral("*****"), QStringLiteral("Bo"), QStringLiteral("Kim")},
                                 "C,Bo,Kim,,,,\r\n"},
                      RecordCase{"short_record", {QStringLiteral("1/1/2020")}, "C,,,1/1/2020,,,\r\n"},
                      RecordCase{"lesson_without_result_line",
                                 {QStringLiteral("d"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("*T"),
                                  QStringLiteral("L")},
                                 "C,A,B,d,T,L,\r\n"},
                      RecordCase{"result_that_is_not_a_percentage_stays_text",
                                 {QStringLiteral("d"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("*T"),
                                  QStringLiteral("L"), QStringLiteral("-5 points")},
                                 "C,A,B,d,T,L,'-5 points\r\n"},
                      RecordCase{"topic_header_last_has_no_row",
                                 {QStringLiteral("d"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("*T")},
                                 "C,A,B,d,,,\r\n"}),
    ParamName());

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("data/students/Room 5/b-key.stu"), recordFixture("ann_lee_two_topics.stu"));
        // These names put the quoting and the apostrophe to work on text that has gone through a
        // record file, with a letter outside ASCII to show that records are read as UTF-8.
        dir.write(QStringLiteral("data/students/Room 5/a-key.stu"),
                  QStringLiteral("*****\r\nZoë, \"Z\"\r\n=1+1\r\n").toUtf8());
        dir.write(QStringLiteral("data/students/Art/x.stu"), "3/3/2021\r\nCy\r\nDu\r\n*Commas\r\nSeries\r\n40%\r\n");
        // A class without students is just a folder, so there is no file whose writing could
        // create it.
        QDir().mkpath(dir.path(QStringLiteral("data/students/Empty")));
    }

    // Gives only the exit code, or -1 if the tool crashed or had to be killed after 60 seconds;
    // what the tool prints is not kept.
    int exportTool(QStringList args) const
    {
        args.prepend(QStringLiteral("export"));
        QProcess tool;
        tool.start(QStringLiteral(SYNTAVO_TOOL), args);
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished();
        }
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    // The same "data" folder that the tests pass to the tool, so both read the same classes.
    StudentsFolder students() const { return StudentsFolder(ProgramFolder(dir.path(QStringLiteral("data")))); }

    TempProgramFolder dir;
    // The first name Zoë, "Z" holds a comma and quotes, so it is put in quotes with its own
    // doubled; the last name =1+1 gets an apostrophe. This student has no results and so keeps one
    // row with four empty fields.
    const QByteArray room5 = QStringLiteral("Room 5,\"Zoë, \"\"Z\"\"\",'=1+1,,,,\r\n"
                                            "Room 5,Ann,Lee,10/2/2006,Nouns,Proper nouns,85\r\n"
                                            "Room 5,Ann,Lee,10/2/2006,Nouns,Common nouns,100\r\n"
                                            "Room 5,Ann,Lee,10/2/2006,Verbs,Action verbs,60\r\n")
                                 .toUtf8();
};

TEST_F(ExportTest, AllClassesInTheirOrder)
{
    const ResultsExport all = exportResults(students(), students().ListClasses());
    // Empty adds no row between Art and Room 5, the heading comes once for all classes, and the
    // record's "40%" is written as the bare number 40.
    EXPECT_EQ(all.csv, Bom + Heading + "Art,Cy,Du,3/3/2021,Commas,Series,40\r\n" + room5);
    EXPECT_EQ(all.unreadable, 0);
}

TEST_F(ExportTest, EmptyClassHasOnlyTheHeading)
{
    EXPECT_EQ(exportResults(students(), {QStringLiteral("Empty")}).csv, Bom + Heading);
}

TEST_F(ExportTest, ToolWritesOneClassMatchedWithoutLetterCase)
{
    const QString out = dir.path(QStringLiteral("out.csv"));
    // The argument is in capitals, yet the rows must carry the folder's spelling, "Room 5".
    ASSERT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("ROOM 5"), QStringLiteral("--out"), out}),
              0);
    EXPECT_EQ(dir.read(QStringLiteral("out.csv")), Bom + Heading + room5);
}

TEST_F(ExportTest, ToolWritesEveryClassWithoutAClassArgument)
{
    const QString out = dir.path(QStringLiteral("out.csv"));
    ASSERT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("--out"), out}), 0);
    // The text itself is checked in AllClassesInTheirOrder, so here it is enough that the tool
    // writes the same bytes.
    EXPECT_EQ(dir.read(QStringLiteral("out.csv")), exportResults(students(), students().ListClasses()).csv);
}

TEST_F(ExportTest, ToolWritesTheAttemptsOfOneClassOrOfEveryClass)
{
    // A history has the name of its record with another extension, so b-key.his is Ann's. The
    // other student of Room 5 has none and gets no row in the attempts, unlike in the results.
    dir.write(QStringLiteral("data/students/Room 5/b-key.his"),
              "2026-10-05T09:00:00\tNouns\tProper nouns\t1\tParis is big.\tquest\tfind\twrong\t=big\r\n"
              "2026-10-05T09:01:00\tNouns\tProper nouns\t2\tI like Rome.\tquest\tfind\tskipped\t\r\n");
    dir.write(QStringLiteral("data/students/Art/x.his"),
              "2026-10-06T10:00:00\tCommas\tSeries\t4\tRed, blue and green.\treview\tpunctuation\tright\t\r\n");
    const QString out = dir.path(QStringLiteral("attempts.csv"));
    const QString heading = QStringLiteral("Class,First Name,Last Name,Date and Time,Topic,Lesson,Line,Sentence,Mode,"
                                           "Kind,First Try Right,Wrong Pick\r\n");
    // In the export the T of the time becomes a space and "wrong" becomes "no". A skipped sentence
    // is also "no", with (skipped) as the pick, and the pick =big gets the same apostrophe as in
    // the results.
    const QString annsAttempts = QStringLiteral("Room 5,Ann,Lee,2026-10-05 09:00:00,Nouns,Proper nouns,1,Paris is big.,quest,"
                                         "find,no,'=big\r\n"
                                         "Room 5,Ann,Lee,2026-10-05 09:01:00,Nouns,Proper nouns,2,I like Rome.,quest,"
                                         "find,no,(skipped)\r\n");
    ASSERT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("room 5"), QStringLiteral("--attempts"),
                          QStringLiteral("--out"), out}),
              0);
    EXPECT_EQ(dir.read(QStringLiteral("attempts.csv")), Bom + (heading + annsAttempts).toUtf8());
    // Without a class name every class is exported. The options stand in the other order than
    // above, and the file of the first run is replaced.
    ASSERT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("--out"), out, QStringLiteral("--attempts")}),
              0);
    EXPECT_EQ(dir.read(QStringLiteral("attempts.csv")),
              Bom + (heading +
                     "Art,Cy,Du,2026-10-06 10:00:00,Commas,Series,4,\"Red, blue and green.\",review,punctuation,yes,\r\n" +
                     annsAttempts)
                        .toUtf8());
    EXPECT_EQ(dir.read(QStringLiteral("attempts.csv")), exportAttempts(students(), students().ListClasses()).csv);
    // A new file name, because attempts.csv is already there from the runs above and could not
    // show that nothing was written.
    EXPECT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("Nobody"), QStringLiteral("--attempts"),
                          QStringLiteral("--out"), dir.path(QStringLiteral("none.csv"))}),
              1);
    EXPECT_FALSE(dir.exists(QStringLiteral("none.csv")));
}

TEST_F(ExportTest, ToolRefusesUnknownClassAndBadArguments)
{
    const QString out = dir.path(QStringLiteral("out.csv"));
    EXPECT_EQ(exportTool({dir.path(QStringLiteral("data")), QStringLiteral("Nobody"), QStringLiteral("--out"), out}),
              1);
    EXPECT_FALSE(QFile::exists(out));
    // Without --out, and below without the program folder, the command line is incomplete: code 2,
    // against 1 for a class that does not exist.
    EXPECT_EQ(exportTool({dir.path(QStringLiteral("data"))}), 2);
    EXPECT_EQ(exportTool({QStringLiteral("--out"), out}), 2);
}

} // namespace
