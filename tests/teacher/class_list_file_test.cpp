// The class list file: its fields, lines, header, code pages, and the files that give no students.
#include "teacher/class_list_file.h"

#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A flat copy of what the parser returns for a student, with memberwise equality, so whole lists
// can be compared in one check. Line numbers count from 1.
struct ListedRow {
    qsizetype line;
    QString first;
    QString last;
    QString password;
    bool operator==(const ListedRow&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ListedRow. The brackets make blanks at the ends of a field visible in a failure.
void PrintTo(const ListedRow& row, std::ostream* out)
{
    *out << "line " << row.line << ": [" << row.first.toStdString() << "] [" << row.last.toStdString() << "] ["
         << row.password.toStdString() << "]";
}

QList<ListedRow> listedRows(const QList<ClassListRow>& parsed)
{
    QList<ListedRow> rows;
    for (const ClassListRow& row : parsed)
        rows.append({row.line, row.entry.firstName, row.entry.lastName, row.entry.password});
    return rows;
}

// An empty `rows` means that the text must give no students at all.
struct ClassListParseCase {
    std::string name;
    QString text;
    QList<ListedRow> rows;
};

class ParseClassListTest : public ::testing::TestWithParam<ClassListParseCase> {};

TEST_P(ParseClassListTest, GivesEachStudentWithTheLineItBeginsOn)
{
    // The whole list is compared, so an extra, missing or reordered student fails as well as a
    // wrong field.
    EXPECT_EQ(listedRows(parseClassList(GetParam().text)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseClassListTest,
    ::testing::Values(
        ClassListParseCase{"CommasAndLf", "Ann,Lee,tiger\nBo,Kim,lion\n", {{1, "Ann", "Lee", "tiger"}, {2, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"SemicolonsAndCrLf", "Ann;Lee;tiger\r\nBo;Kim;lion\r\n",
                  {{1, "Ann", "Lee", "tiger"}, {2, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"Tabs", "Ann\tLee\ttiger 7\n", {{1, "Ann", "Lee", "tiger 7"}}},
        ClassListParseCase{"CrAlone", "Ann,Lee,tiger\rBo,Kim,lion", {{1, "Ann", "Lee", "tiger"}, {2, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"SemicolonsWithACommaInAQuotedName", "Ann;\"Lee, Jr.\";tiger,7\n", {{1, "Ann", "Lee, Jr.", "tiger,7"}}},
        ClassListParseCase{"StatedSeparator", "sep=;\r\nAnn;Lee;tiger,7\r\n", {{2, "Ann", "Lee", "tiger,7"}}},
        ClassListParseCase{"HeaderInAnyLetterCase", "FIRST NAME,last name,PassWord\nAnn,Lee,tiger\n", {{2, "Ann", "Lee", "tiger"}}},
        ClassListParseCase{"HeaderGivesTheColumnOrder", "Last Name;First Name;Password\nLee;Ann;tiger\n",
                  {{2, "Ann", "Lee", "tiger"}}},
        ClassListParseCase{"HeaderNamingTwoColumns", "Surname,First_name,Code\nLee,Ann,tiger\n", {{2, "Ann", "Lee", "tiger"}}},
        ClassListParseCase{"OneColumnWordIsAStudent", "Last,Ann,tiger\n", {{1, "Last", "Ann", "tiger"}}},
        ClassListParseCase{"OnlyAHeader", "First name,Last name,Password\r\n", {}},
        ClassListParseCase{"DoubledQuotesAndQuotedSeparators", "\"Ann \"\"Annie\"\"\",\"Lee, Jr.\",\"a,b\"\n",
                  {{1, "Ann \"Annie\"", "Lee, Jr.", "a,b"}}},
        ClassListParseCase{"QuotedLineBreakCountsItsLines", "\"Ann\r\nMarie\",Lee,tiger\r\nBo,Kim,lion\r\n",
                  {{1, "Ann\r\nMarie", "Lee", "tiger"}, {3, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"BlanksRoundFieldsGoUnlessQuoted", "  Ann ,  Lee  , \" tiger \" \n", {{1, "Ann", "Lee", " tiger "}}},
        ClassListParseCase{"BlankLinesAndEmptyRowsSkipped", "\n\nAnn,Lee,tiger\n\n,,,\n   \nBo,Kim,lion",
                  {{3, "Ann", "Lee", "tiger"}, {7, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"ShortRowsAndExtraColumns", "Ann,Lee\nBo\nCy,Lo,moon,5B,extra\n",
                  {{1, "Ann", "Lee", ""}, {2, "Bo", "", ""}, {3, "Cy", "Lo", "moon"}}},
        ClassListParseCase{"AnUnclosedQuoteStaysOnItsLine", "Ann,\"Lee,tiger\nBo,Kim,lion\n",
                  {{1, "Ann", "\"Lee", "tiger"}, {2, "Bo", "Kim", "lion"}}},
        ClassListParseCase{"Empty", "", {}}),
    ParamName());

struct ClassListDecodeCase {
    std::string name;
    QByteArray bytes;
    ListedRow row;  // the first row
};

// Writes the byte order mark in front of the text; a test below shows that UTF-16 without it is
// refused.
QByteArray utf16WithMark(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

class DecodeClassListTest : public ::testing::TestWithParam<ClassListDecodeCase> {};

// Decoding and parsing run together, as the names can be checked only after both. The two
// assertions guard the dereference and the call to first() that follow them.
TEST_P(DecodeClassListTest, ReadsTheNamesAsTheyWereWritten)
{
    const std::optional<QString> text = decodeClassList(GetParam().bytes);
    ASSERT_TRUE(text.has_value());
    const QList<ListedRow> rows = listedRows(parseClassList(*text));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), GetParam().row);
}

const QString ZoeText = QStringLiteral(u"Zo\u00eb");
const QString MullerText = QStringLiteral(u"M\u00fcller");

INSTANTIATE_TEST_SUITE_P(
    CodePages, DecodeClassListTest,
    ::testing::Values(
        ClassListDecodeCase{"Utf8", "Zo\xc3\xab,M\xc3\xbcller,caf\xc3\xa9\r\n", {1, ZoeText, MullerText, QStringLiteral(u"caf\u00e9")}},
        ClassListDecodeCase{"Utf8WithByteOrderMark", "\xef\xbb\xbf" "First name;Last name;Password\r\nZo\xc3\xab;M\xc3\xbcller;x\r\n",
                   {2, ZoeText, MullerText, "x"}},
        ClassListDecodeCase{"Windows1252", "Zo\xeb;M\xfcller;\x80uro\r\n", {1, ZoeText, MullerText, QStringLiteral(u"\u20acuro")}},
        ClassListDecodeCase{"Utf16WithByteOrderMark",
                   utf16WithMark(QStringLiteral(u"First name\tLast name\tPassword\r\nZo\u00eb\tM\u00fcller\tx\r\n"),
                         QStringConverter::Utf16LE),
                   {2, ZoeText, MullerText, "x"}}),
    ParamName());

// The lengths are given because the bytes contain zeros, and a QByteArray made from the bare
// literal would end at the first one.
TEST(DecodeClassList, BytesThatAreNoTextAreRefused)
{
    EXPECT_FALSE(decodeClassList(QByteArray("PK\x03\x04\0\0\x08\0", 8)).has_value()) << "a spreadsheet's own file";
    EXPECT_FALSE(decodeClassList(QByteArray("A\0n\0n\0", 6)).has_value()) << "UTF-16 without its mark";
}

// The file is made by a function rather than stored as a path, because the table cannot know the
// temporary folder, which is created afresh for each test.
struct ClassListReadCase {
    std::string name;
    std::function<QString(const TempProgramFolder&)> make;  // makes the file; its path
    QString problem;
};

class ReadClassListTest : public ::testing::TestWithParam<ClassListReadCase> {
protected:
    TempProgramFolder dir;
};

TEST_P(ReadClassListTest, AFileWithoutStudentsSaysWhy)
{
    // The file is made first, inside the fixture's folder, and its path is handed straight to the
    // reader.
    const ClassListRead read = readClassList(GetParam().make(dir));
    EXPECT_TRUE(read.rows.isEmpty());
    EXPECT_EQ(read.problem, GetParam().problem);
}

// The name is fixed, which is why the expected messages below speak of "list.csv" whatever the
// content.
QString writtenList(const TempProgramFolder& dir, const QByteArray& bytes)
{
    dir.write(QStringLiteral("list.csv"), bytes);
    return dir.path(QStringLiteral("list.csv"));
}

const QString ClassListFormText = QStringLiteral(
    "A class list has one student a line: first name, last name and password, separated by commas or semicolons.");

// Both limits are tested one step beyond: a single byte over MaxClassListBytes, and
// MaxClassListRows + 1 copies of a valid row, so 1001 for the 1000 in the message. Too many rows
// reject the whole file instead of cutting it short. A readable list without students is worded
// without "Error:", unlike a file that cannot be read or is no class list.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadClassListTest,
    ::testing::Values(
        ClassListReadCase{"Missing", [](const TempProgramFolder& d) { return d.path(QStringLiteral("gone.csv")); },
                 "Error: The file \"gone.csv\" could not be read, so no students were added."},
        ClassListReadCase{"AFolder",
                 [](const TempProgramFolder& d) {
                     // A folder bearing a file's name exists but cannot be read as a file, and it
                     // gives the same message as a missing one.
                     QDir().mkpath(d.path(QStringLiteral("lists.csv")));
                     return d.path(QStringLiteral("lists.csv"));
                 },
                 "Error: The file \"lists.csv\" could not be read, so no students were added."},
        ClassListReadCase{"NotText", [](const TempProgramFolder& d) { return writtenList(d, QByteArray("PK\x03\x04\0\0", 6)); },
                 "Error: The file \"list.csv\" is not a class list, so no students were added. " + ClassListFormText},
        ClassListReadCase{"TooLarge",
                 [](const TempProgramFolder& d) { return writtenList(d, QByteArray(MaxClassListBytes + 1, 'a')); },
                 "Error: The file \"list.csv\" is not a class list, so no students were added. " + ClassListFormText},
        ClassListReadCase{"Empty", [](const TempProgramFolder& d) { return writtenList(d, "\r\n\r\n"); },
                 "The file \"list.csv\" lists no students, so none were added. " + ClassListFormText},
        ClassListReadCase{"OnlyAHeader", [](const TempProgramFolder& d) { return writtenList(d, "First Name;Last Name;Password\r\n"); },
                 "The file \"list.csv\" lists no students, so none were added. " + ClassListFormText},
        ClassListReadCase{"MoreThanAClass",
                 [](const TempProgramFolder& d) { return writtenList(d, QByteArray("a,b,c\n").repeated(MaxClassListRows + 1)); },
                 "Error: The file \"list.csv\" lists more than 1000 students, so no students were added. "
                 "A class list holds one class."}),
    ParamName());

TEST(ReadClassList, ReadsTheRowsOfAFile)
{
    const TempProgramFolder dir;
    const ClassListRead read = readClassList(writtenList(dir, "\xef\xbb\xbf" "Ann;Lee;tiger\r\n"));
    EXPECT_TRUE(read.problem.isEmpty());
    EXPECT_EQ(listedRows(read.rows), QList<ListedRow>({{1, "Ann", "Lee", "tiger"}}));
}

}  // namespace
