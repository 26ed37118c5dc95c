/*
 * Checks that a text can be changed without losing the form it was found in: its encoding, its
 * kind of line end, and whether the last line has one. parse turns bytes into lines plus that
 * form, and bytesOf turns both back into bytes. One table asks for the same bytes when nothing
 * changed. The other swaps the lines and keeps the form, which gives way where the new lines could
 * not be read back.
 */
#include "platform/text_form.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace text_form_test {
namespace {

using Encoding = textform::Form::Encoding;

struct FormCase {
    std::string name;
    QByteArray bytes;
    QStringList lines;
    textform::Form form;
};

class TextFormReadTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(TextFormReadTest, ReadsTheLinesAndTheFormAndWritesTheSameBytes)
{
    const textform::Text text = textform::parse(GetParam().bytes);
    EXPECT_EQ(text.lines, GetParam().lines);
    EXPECT_EQ(text.form.encoding, GetParam().form.encoding);
    EXPECT_EQ(text.form.crlf, GetParam().form.crlf);
    EXPECT_EQ(text.form.finalLineEnd, GetParam().form.finalLineEnd);
    EXPECT_EQ(textform::bytesOf(text), GetParam().bytes);
}

// Pure ASCII counts as Windows-1252, and a text without any line end as CRLF. E9 before a CR is
// not valid UTF-8 while C3 A9 is, so the two Café rows get different encodings for the same line.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFormReadTest,
    ::testing::Values(
        FormCase{"CrLfWithoutLastLineEnd", "Nouns\r\nVerbs", {"Nouns", "Verbs"}, {Encoding::Windows1252, true, false}},
        FormCase{"CrLfWithLastLineEnd", "Nouns\r\nVerbs\r\n", {"Nouns", "Verbs"}, {Encoding::Windows1252, true, true}},
        FormCase{"LfWithoutLastLineEnd", "Nouns\nVerbs", {"Nouns", "Verbs"}, {Encoding::Windows1252, false, false}},
        FormCase{"LfWithLastLineEnd", "Nouns\nVerbs\n", {"Nouns", "Verbs"}, {Encoding::Windows1252, false, true}},
        FormCase{"OneLineWithoutLineEnd", "Nouns", {"Nouns"}, {Encoding::Windows1252, true, false}},
        FormCase{"Windows1252", "Caf\xE9\r\n", {QStringLiteral(u"Caf\u00e9")}, {Encoding::Windows1252, true, true}},
        FormCase{"Utf8", "Caf\xC3\xA9\n", {QStringLiteral(u"Caf\u00e9")}, {Encoding::Utf8, false, true}},
        FormCase{"Utf8WithMark", "\xEF\xBB\xBFNouns\r\n", {"Nouns"}, {Encoding::Utf8WithMark, true, true}},
        FormCase{"EmptyLastLine", "Nouns\r\n\r\n", {"Nouns", ""}, {Encoding::Windows1252, true, true}},
        FormCase{"TwoEmptyLines", "\r\n\r\n", {"", ""}, {Encoding::Windows1252, true, true}},
        FormCase{"Empty", "", {}, {Encoding::Windows1252, true, false}}),
    ParamName());

struct ChangeCase {
    std::string name;
    QByteArray before;
    QStringList lines;  // the lines written in the form of `before`
    QByteArray after;
};

class TextFormWriteTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TextFormWriteTest, WritesChangedLinesInTheFormTheyCanBeReadBackIn)
{
    textform::Text text = textform::parse(GetParam().before);
    text.lines = GetParam().lines;
    const QByteArray written = textform::bytesOf(text);
    EXPECT_EQ(written, GetParam().after);
    EXPECT_EQ(textform::parse(written).lines, GetParam().lines);
}

// In Windows-1252 the characters Õ“ are the bytes D5 93, which also form one valid UTF-8
// character, so they would come back as a different letter; UTF-8 is written instead. Nouns plus
// an empty line needs two line ends although the form has no last one, because Nouns\r\n alone
// reads back as a single line.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextFormWriteTest,
    ::testing::Values(
        ChangeCase{"AppendedLineKeepsLfAndNoLastLineEnd", "Nouns\nVerbs", {"Nouns", "Verbs", "Articles"},
                   "Nouns\nVerbs\nArticles"},
        ChangeCase{"CharacterOutsideTheCodePageMakesUtf8", "Nouns\r\n", {"Nouns", QStringLiteral(u"\u03a9")},
                   "Nouns\r\n\xCE\xA9\r\n"},
        ChangeCase{"CodePageBytesThatReadAsUtf8MakeUtf8", "Nouns", {"Nouns", QStringLiteral(u"\u00d5\u201c")},
                   "Nouns\r\n\xC3\x95\xE2\x80\x9C"},
        ChangeCase{"EmptyLastLineGetsItsLineEnd", "Nouns", {"Nouns", ""}, "Nouns\r\n\r\n"},
        ChangeCase{"Utf8StaysUtf8ForAsciiLines", "Caf\xC3\xA9", {QStringLiteral(u"Caf\u00e9"), "Verbs"},
                   "Caf\xC3\xA9\r\nVerbs"}),
    ParamName());

}  // namespace
}  // namespace text_form_test
