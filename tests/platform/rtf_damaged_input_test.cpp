// Files in the forms older word processors write, and damaged files: each loads what it can.
#include "platform/rtf_reader.h"

#include "platform/rtf_test_support.h"
#include "support/param_name.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using rtftest::blockFormatOf;
using rtftest::familyOf;
using rtftest::formatOf;

TEST(RtfWordPadFileTest, ReadsTextFormattingAndBulletOfAWordPadFile)
{
    const auto document = rtftest::read(rtftest::readFixture(QStringLiteral("wordpad.rtf")));
    EXPECT_EQ(document->toPlainText(), QStringLiteral(u"Nouns\nLe caf\u00e9 na\u00efve co\u00fbte \u20ac5.\n"
                                                      u"\u2022\tRed item\nItalic and under."));
    const QTextCharFormat title = formatOf(*document, QStringLiteral("Nouns"));
    EXPECT_EQ(familyOf(title), QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Nouns")).alignment(), Qt::AlignHCenter);
    EXPECT_EQ(familyOf(formatOf(*document, QStringLiteral("caf"))), QStringLiteral("Arial"));
    EXPECT_EQ(formatOf(*document, QStringLiteral("Red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Red")).leftMargin(), 48);
    // Margin 48 with indent -48 is a hanging indent: the first line starts at 0, where the bullet
    // stands, and the following lines start at 48.
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Red")).textIndent(), -48);
    EXPECT_TRUE(formatOf(*document, QStringLiteral("Italic")).fontItalic());
    // Searched with its leading space, so the run straight after the italic word is the one
    // checked.
    EXPECT_FALSE(formatOf(*document, QStringLiteral(" and")).fontItalic());
    EXPECT_EQ(formatOf(*document, QStringLiteral("under")).underlineStyle(), QTextCharFormat::SingleUnderline);
    // The list item's indent must not carry over into the paragraph after it.
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Italic")).leftMargin(), 0);
}

struct DamagedCase {
    const char* name;
    QByteArray data;
    QString text;
};
void PrintTo(const DamagedCase& row, std::ostream* os) { *os << row.name; }

class RtfDamagedInputTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RtfDamagedInputTest, LoadsWhatCanBeRead)
{
    const auto document = rtftest::read(GetParam().data);
    EXPECT_EQ(document->toPlainText(), GetParam().text);
}

// Opens and closes the same number of groups, so " after" is back in the outer group. At depth
// 100000 a reader that called itself for each group would risk running out of stack.
QByteArray deeplyNested(int depth)
{
    return "{\\rtf1\\ansi " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " after}";
}

// NulBytesAndControlCodes passes its length, 14, because a QByteArray built from a plain char
// pointer stops at the first NUL. Its literal is split after \x02 so that the c is not taken as
// another hex digit. U+FFFC is the character that stands for a picture in a QTextDocument, so a
// picture cut short still leaves its place in the text.
INSTANTIATE_TEST_SUITE_P(
    Files, RtfDamagedInputTest,
    ::testing::Values(
        DamagedCase{"TruncatedInAWord", rtftest::readFixture(QStringLiteral("truncated.rtf")),
                    QStringLiteral(u"Nouns\nLe caf\u00e9 na\u00efve co\u00fbte \u20ac5.\n\u2022\tRed i")},
        DamagedCase{"ExtraClosingBraceEndsTheDocument", rtftest::readFixture(QStringLiteral("unbalanced.rtf")),
                    QStringLiteral("bold")},
        DamagedCase{"GroupsNeverClosed", rtftest::readFixture(QStringLiteral("unclosed.rtf")),
                    QStringLiteral("open deeper text")},
        DamagedCase{"HugeBinaryLength", rtftest::readFixture(QStringLiteral("huge-bin.rtf")),
                    QStringLiteral(u"before\ufffc")},
        DamagedCase{"NestingFarDeeperThanAnyWriterGoes", deeplyNested(100000), QStringLiteral("deep after")},
        DamagedCase{"WhiteSpaceBeforeTheDocument", " \t\r\n{\\rtf1 x}", QStringLiteral("x")},
        DamagedCase{"TruncatedEscapeKeepsItsText", "{\\rtf1 a\\'e", QStringLiteral("ae")},
        DamagedCase{"TruncatedControlWord", "{\\rtf1 a\\u12", QStringLiteral("a")},
        DamagedCase{"EndsWithABackslash", "{\\rtf1 a\\", QStringLiteral("a")},
        DamagedCase{"NulBytesAndControlCodes", QByteArray("{\\rtf1 a\0b\x01\x02" "c}", 14), QStringLiteral("abc")},
        DamagedCase{"HugeNumbersClamped", "{\\rtf1 \\fs99999999999999\\li-99999999999\\u99999999999?x}",
                    QStringLiteral("x")},
        DamagedCase{"TruncatedPicture", "{\\rtf1 a{\\pict\\pngblip\\picwgoal300\\pichgoal300 89504e47",
                    QStringLiteral(u"a\ufffc")},
        DamagedCase{"OverlongControlWord", "{\\rtf1 \\" + QByteArray(5000, 'b') + " x}", QStringLiteral("x")}),
    ParamName());

TEST(RtfDamagedInputTest, BinaryJunkNeverBreaksTheReader)
{
    // A fixed seed gives the same junk on each run, so a failing round can be repeated. The
    // generator is not reseeded between rounds, so they differ from one another.
    QRandomGenerator random(42);
    for (int round = 0; round < 50; ++round) {
        QByteArray junk = "{\\rtf1\\ansi ";
        for (int i = 0; i < 4000; ++i) {
            const char piece[] = {'{', '}', '\\', '\'', 'b', 'u', '1', '-', ' ', 'x', '\n', '\xe9'};
            // About a third of the bytes come from the syntax characters above. Purely random
            // bytes would seldom form groups, escapes or control words.
            junk += random.bounded(3) == 0 ? piece[random.bounded(int(sizeof piece))]
                                            : static_cast<char>(random.bounded(256));
        }
        QTextDocument document;
        // The junk follows a valid RTF opening, so the reader must accept it however broken the
        // rest is.
        ASSERT_TRUE(rtf::readDocument(junk, document));
        // An input byte may give at most one character. The extra 1 is the paragraph end that even
        // an empty document counts: 12 header bytes and 4000 junk bytes allow 4013.
        EXPECT_LE(document.characterCount(), junk.size() + 1);
    }
}

}  // namespace
