// The attempts export, read back as a spreadsheet program reads a CSV file: the fields come back
// whole (commas, quotes, line breaks), formulas stay text, skips and wrong picks are told apart.
#include "history/attempts_csv.h"

#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace attempts_csv_test {

// The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding, so that a name
// such as Zoë comes through whole.
const QByteArray Bom("\xEF\xBB\xBF");
// Twelve columns, and the tests below pick them by position: 0 is the class, 1 the first name, 3
// the time, and 7 the sentence, where the last five begin.
const QStringList Heading{"Class", "First Name", "Last Name", "Date and Time", "Topic", "Lesson", "Line",
                          "Sentence", "Mode", "Kind", "First Try Right", "Wrong Pick"};

// The rows of a CSV file by the usual rules: fields separated by commas, rows by CR LF, a quoted
// field may hold commas, line breaks and doubled quotes. Fails the test on a stray quote or LF.
QList<QStringList> parsedCsv(const QString& text)
{
    // Looks ahead without running off the end: past the last character it gives a null character,
    // which matches neither a quote nor a line feed.
    const auto at = [&text](qsizetype i) { return i < text.size() ? text[i] : QChar(); };
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one. In "Zoë, ""Z""" the last
            // three quotes are such a pair followed by the closing quote, and the comma stays part
            // of the field.
            if (c == QLatin1Char('"') && at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote may only open a field. One that turns up later means the writer failed to
            // quote a field that needed it.
            EXPECT_TRUE(field.isEmpty() && !wasQuoted) << "a quote inside an unquoted field at " << i;
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            // Cleared with the field, so that the next one may open with a quote of its own.
            wasQuoted = false;
        } else if (c == QLatin1Char('\r') && at(i + 1) == QLatin1Char('\n')) {
            // Outside quotes only CR and LF together end a row; the extra step of `i` below passes
            // over the LF.
            row << field;
            rows << row;
            row.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            // Only unquoted text comes here, so a line break within a quoted sentence is no error.
            EXPECT_NE(c, QLatin1Char('\n')) << "a line end without CR at " << i;
            EXPECT_NE(c, QLatin1Char('\r')) << "a lone CR at " << i;
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "an unclosed quote";
    // A finished CR LF empties both. Anything left over is a last row without its line end, and
    // that row is not among those returned.
    EXPECT_TRUE(row.isEmpty() && field.isEmpty()) << "the last row has no line end";
    return rows;
}

QList<QStringList> parsedFile(const QByteArray& csv)
{
    // The mark is cut off before parsing, or it would stick to the first heading and "Class" would
    // not match.
    EXPECT_TRUE(csv.startsWith(Bom));
    return parsedCsv(QString::fromUtf8(csv.mid(Bom.size())));
}

Attempt attempt(ItemOutcome outcome, const QString& sentence = QStringLiteral("Cats nap."),
                AttemptMode mode = AttemptMode::Quest)
{
    return Attempt{QDateTime(QDate(2026, 10, 5), QTime(9, 30, 15), Qt::UTC), QStringLiteral("Adventure Verbs"),
                   QStringLiteral("Lesson One"), 3, sentence, mode, QStringLiteral("find"), outcome};
}

TEST(AttemptsCsv, EachAttemptReadsBackAsItsRow)
{
    // The second student's first name needs quoting for its comma and quotes. The cells that begin
    // with =, @, - or + would be taken for formulas, and they are expected back with an apostrophe
    // in front.
    const QList<AttemptRow> rows{
        {QStringLiteral("Room 5"), QStringLiteral("Ann"), QStringLiteral("Lee"),
         attempt({ItemOutcome::Result::Right, {}})},
        {QStringLiteral("Room 5"), QStringLiteral("Zoë, \"Z\""), QStringLiteral("=1+1"),
         attempt({ItemOutcome::Result::Wrong, QStringLiteral("_ after \"nap\"")}, QStringLiteral("Wait, I am coming!"),
                 AttemptMode::Review)},
        {QStringLiteral("Art"), QStringLiteral("@Bo"), QStringLiteral("-Kim"),
         attempt({ItemOutcome::Result::Skipped, {}}, QStringLiteral("Line one\r\nline two"), AttemptMode::Practice)},
        {QStringLiteral("Art"), QStringLiteral("Cy"), QStringLiteral("Du"),
         attempt({ItemOutcome::Result::Wrong, QStringLiteral("+2")})},
    };
    const QList<QStringList> parsed = parsedFile(attemptsCsv(rows));
    // The heading and one row for each of the four attempts.
    ASSERT_EQ(parsed.size(), 5);
    EXPECT_EQ(parsed[0], Heading);
    EXPECT_EQ(parsed[1], QStringList({"Room 5", "Ann", "Lee", "2026-10-05 09:30:15", "Adventure Verbs", "Lesson One",
                                      "3", "Cats nap.", "quest", "find", "yes", ""}));
    EXPECT_EQ(parsed[2], QStringList({"Room 5", "Zoë, \"Z\"", "'=1+1", "2026-10-05 09:30:15", "Adventure Verbs",
                                      "Lesson One", "3", "Wait, I am coming!", "review", "find", "no",
                                      "_ after \"nap\""}));
    // A skip says "no" like a wrong answer; the text "(skipped)" in the last column is what tells
    // the two apart.
    EXPECT_EQ(parsed[3], QStringList({"Art", "'@Bo", "'-Kim", "2026-10-05 09:30:15", "Adventure Verbs", "Lesson One",
                                      "3", "Line one\r\nline two", "practice", "find", "no", "(skipped)"}));
    EXPECT_EQ(parsed[4].last(), QStringLiteral("'+2")) << "a pick that begins like a formula stays text";
}

TEST(AttemptsCsv, NoAttemptsIsTheHeadingAlone)
{
    // Even with no attempts the file has its mark, and the heading row has its line end.
    EXPECT_EQ(attemptsCsv({}), Bom + Heading.join(QLatin1Char(',')).toUtf8() + "\r\n");
}

// tests/fixtures/class_histories: each class in the order asked, its students by last name (Diaz,
// Fox, Kim, Lee), each one's attempts oldest first; Bo Kim has none.
TEST(AttemptsExportTest, EveryClassInTheOrderAskedEachStudentsAttemptsOldestFirst)
{
    TempProgramFolder dir;
    dir.copyFixture(QStringLiteral("class_histories"));
    dir.write(QStringLiteral("students/Art/x.stu"), "*****\r\nEd\r\nYu\r\n");
    // One attempt as the history file holds it, its fields separated by tabs. The T between date
    // and time becomes a space in the export.
    dir.write(QStringLiteral("students/Art/x.his"),
              "2026-11-01T08:00:00\tNouns\tLevel 1\t2\tThe dog ran.\treview\tfind\twrong\tran\r\n");
    // Room 5 is asked for before Art, so sorting the classes by name would show up as a failure.
    const AttemptsExport exported =
        exportAttempts(StudentsFolder(dir.folder()), {QStringLiteral("Room 5"), QStringLiteral("Art")});
    EXPECT_EQ(exported.unreadable, 0);
    const QList<QStringList> parsed = parsedFile(exported.csv);
    // The heading, then four attempts of Cy, one of Dee, seven of Ann and one of Ed: 14 rows.
    ASSERT_EQ(parsed.size(), 1 + 4 + 1 + 7 + 1);
    QStringList students;
    for (qsizetype i = 1; i < parsed.size(); ++i) {
        // Stops on a row of the wrong width before its columns are read by position.
        ASSERT_EQ(parsed[i].size(), Heading.size()) << i;
        students << parsed[i][0] + QLatin1Char('/') + parsed[i][1];
        // Row 1 has only the heading above it, so the comparison starts at row 2, and only between
        // rows with the same first name.
        if (i > 1 && parsed[i][1] == parsed[i - 1][1]) {
            // Times written as year, month, day, hour, minute, second sort as text in the order of
            // time.
            EXPECT_LE(parsed[i - 1][3], parsed[i][3]) << "oldest first, row " << i;
        }
    }
    // `students` leaves out the heading, so position 0 here is row 1 of the file. Cy takes 0 to 3,
    // Dee 4 and Ann 5 to 11.
    EXPECT_EQ(students.indexOf(QStringLiteral("Room 5/Cy")), 0);
    EXPECT_EQ(students.lastIndexOf(QStringLiteral("Room 5/Cy")), 3);
    EXPECT_EQ(students.indexOf(QStringLiteral("Room 5/Dee")), 4);
    EXPECT_EQ(students.indexOf(QStringLiteral("Room 5/Ann")), 5);
    EXPECT_EQ(students.lastIndexOf(QStringLiteral("Room 5/Ann")), 11);
    EXPECT_EQ(parsed.last(), QStringList({"Art", "Ed", "Yu", "2026-11-01 08:00:00", "Nouns", "Level 1", "2",
                                          "The dog ran.", "review", "find", "no", "ran"}));
    // Cy skipped "Dogs run.": his second attempt.
    EXPECT_EQ(parsed[2].mid(7), QStringList({"Dogs run.", "quest", "find", "no", "(skipped)"}));
}

}  // namespace attempts_csv_test
