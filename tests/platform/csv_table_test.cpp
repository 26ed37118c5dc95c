// The shared CSV reader: separators, quotes, line counting, blank lines and the options its callers
// choose (tabs, a "sep=" line, an unclosed quote).
#include "platform/csv_table.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// Mirrors the parts of a CsvRecord that the cases compare, so that whole lists can be checked with
// one ==. The member order matters, as the cases fill it by position, and unclosedQuote has a
// default so that they can leave it out.
struct Record {
    qsizetype line;
    QStringList fields;
    bool unclosedQuote = false;
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* out)
{
    *out << "line " << record.line << (record.unclosedQuote ? " (unclosed)" : "") << ":";
    for (const QString& field : record.fields)
        *out << " [" << field.toStdString() << "]";
}

constexpr CsvOptions Plain{
    .tabSeparates = false, .statedSeparator = false, .unclosedQuote = UnclosedQuote::StaysOnItsLine};
constexpr CsvOptions Spreadsheet{
    .tabSeparates = true, .statedSeparator = true, .unclosedQuote = UnclosedQuote::StaysOnItsLine};
// Differs from Plain only in the unclosed quote. Here the quoted field runs to the end of the
// text, line breaks included, and its record is flagged; with Plain the quote becomes ordinary
// text and the next line is a record again.
constexpr CsvOptions Strict{
    .tabSeparates = false, .statedSeparator = false, .unclosedQuote = UnclosedQuote::TakesTheRest};

struct CsvCase {
    std::string name;
    CsvOptions options;
    QString text;
    QChar separator;
    QList<Record> records;
};

class CsvTableTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTableTest, GivesEachRecordWithTheLineItBeginsOn)
{
    const CsvTable table = readCsvTable(GetParam().text, GetParam().options);
    // Checked apart from the records, because a text without any, such as the empty one, shows its
    // separator only here.
    EXPECT_EQ(table.separator, GetParam().separator);
    QList<Record> records;
    for (const CsvRecord& record : table.records)
        records.append({record.line, record.fields, record.unclosedQuote});
    EXPECT_EQ(records, GetParam().records);
}

// The separator is settled on the first filled line, counting outside quotes: "a;b;c,d" has two
// semicolons against one comma, and the tie in "a;b,c" goes to the comma. The count ends with the
// line even inside an open quote, so TheFirstLineAloneCounts sees one semicolon and no comma,
// although two commas follow in the same record.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvTableTest,
    ::testing::Values(
        CsvCase{"CommasLinesEndingAnyWay",
                Plain,
                "a,b\r\nc,d\ne\rf",
                u',',
                {{1, {"a", "b"}}, {2, {"c", "d"}}, {3, {"e"}}, {4, {"f"}}}},
        CsvCase{"SemicolonsWhenTheFirstFilledLineHasMore", Plain, "\n  \na;b;c,d\n", u';', {{3, {"a", "b", "c,d"}}}},
        CsvCase{"TheFirstLineAloneCounts", Plain, "a;\"b\nc\",d,e\n", u';', {{1, {"a", "b\nc,d,e"}}}},
        CsvCase{"ACommaOnATie", Plain, "a;b,c\n", u',', {{1, {"a;b", "c"}}}},
        CsvCase{"SeparatorsInQuotesDoNotCount", Plain, "\"a;b;c\",d\n", u',', {{1, {"a;b;c", "d"}}}},
        CsvCase{"TabIsAFieldsTextUnlessChosen", Plain, "a\tb\n", u',', {{1, {"a\tb"}}}},
        CsvCase{"TabWhenChosen", Spreadsheet, "a\tb c\t d\n", u'\t', {{1, {"a", "b c", "d"}}}},
        CsvCase{"StatedSeparatorLineIsNoRecord", Spreadsheet, "SEP=;\r\na;b,c\r\n", u';', {{2, {"a", "b,c"}}}},
        CsvCase{"StatedSeparatorOnlyWhenChosen", Plain, "sep=;\na;b\n", u';', {{1, {"sep=", ""}}, {2, {"a", "b"}}}},
        CsvCase{"QuotesHoldSeparatorsBreaksAndDoubledQuotes",
                Plain,
                "\"a,\"\"b\"\"\r\nc\",d\re\n",
                u',',
                {{1, {"a,\"b\"\r\nc", "d"}}, {3, {"e"}}}},
        CsvCase{"ALoneCrInQuotesIsALine", Plain, "\"a\rb\",c\nd\n", u',', {{1, {"a\rb", "c"}}, {3, {"d"}}}},
        CsvCase{"BlanksGoUnlessQuoted", Plain, "  a ,  \" b \"  ,c\n", u',', {{1, {"a", " b ", "c"}}}},
        CsvCase{"TextAfterTheClosingQuoteStays", Plain, "\"a\" b ,c\n", u',', {{1, {"a b", "c"}}}},
        CsvCase{"AQuoteInsideAFieldIsText", Plain, "a\"b,c\n", u',', {{1, {"a\"b", "c"}}}},
        CsvCase{"BlankLinesAreNoRecordsButEmptyFieldsAre", Plain, "\n \t\n,\n\"\"\n", u',', {{3, {"", ""}}, {4, {""}}}},
        CsvCase{"UnclosedQuoteStaysOnItsLine", Plain, "a,\"b,c\nd\n", u',', {{1, {"a", "\"b", "c"}}, {2, {"d"}}}},
        CsvCase{"UnclosedQuoteTakesTheRest", Strict, "a\n\"b,c\nd\n", u',', {{1, {"a"}}, {2, {"b,c\nd\n"}, true}}},
        CsvCase{"Empty", Plain, "", u',', {}}),
    ParamName());

} // namespace
