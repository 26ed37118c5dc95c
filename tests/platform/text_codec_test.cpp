/*
 * Checks the choice between UTF-8 and Windows-1252 in both directions. Decoding takes bytes as
 * UTF-8 when they are valid and as Windows-1252 otherwise; encoding prefers Windows-1252 and turns
 * to UTF-8 when a character does not fit. The round-trip cases cover texts for which these two
 * rules would clash.
 */
#include "platform/text_codec.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesAsUtf8OrWindows1252)
{
    EXPECT_EQ(textcodec::decode(GetParam().bytes), GetParam().text);
}

// One invalid sequence makes the whole input Windows-1252: ED A0 80 would be a surrogate, which
// UTF-8 forbids, so it becomes three characters, the last one the euro sign for 80. The literal
// after the byte-order mark is split because "abc" are hex digits and would be read as part of
// \xbf.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeTest,
    ::testing::Values(
        DecodeCase{"Ascii", "Sound On", QStringLiteral("Sound On")},
        DecodeCase{"Utf8Accent", "caf\xc3\xa9", QStringLiteral(u"caf\u00e9")},
        DecodeCase{"Utf8ByteOrderMarkDropped", "\xef\xbb\xbf" "abc", QStringLiteral("abc")},
        DecodeCase{"Utf8Cjk", "\xe6\x97\xa5", QStringLiteral(u"\u65e5")},
        DecodeCase{"AnsiAccent", "caf\xe9", QStringLiteral(u"caf\u00e9")},
        DecodeCase{"AnsiEuroAndQuotes", "\x80 \x93hi\x94", QStringLiteral(u"\u20ac \u201chi\u201d")},
        DecodeCase{"AnsiUndefinedBytePassesThrough", "a\x81", QStringLiteral(u"a\u0081")},
        DecodeCase{"CutOffUtf8IsAnsi", "caf\xc3", QStringLiteral(u"caf\u00c3")},
        DecodeCase{"OverlongUtf8IsAnsi", "\xc0\xaf", QStringLiteral(u"\u00c0\u00af")},
        DecodeCase{"EncodedSurrogateIsAnsi", "\xed\xa0\x80", QStringLiteral(u"\u00ed\u00a0\u20ac")}),
    ParamName());

TEST(EncodeTest, UsesWindows1252WhenEveryCharacterFits)
{
    EXPECT_EQ(textcodec::encode(QStringLiteral(u"Jos\u00e9 \u2013 \u20ac5")), QByteArray("Jos\xe9 \x96 \x80" "5"));
}

TEST(EncodeTest, UsesUtf8WhenAnyCharacterDoesNotFit)
{
    // The ë alone would fit Windows-1252, but a single character that does not fit moves the whole
    // text to UTF-8.
    const QString name = QStringLiteral(u"Zo\u00eb \u0141ukasz \u65e5");
    EXPECT_EQ(textcodec::encode(name), name.toUtf8());
    EXPECT_EQ(textcodec::decode(textcodec::encode(name)), name);
}

TEST(EncodeTest, EveryWindows1252CharacterRoundTrips)
{
    QByteArray all;
    // Takes in bytes such as 81 that Windows-1252 leaves undefined; they pass through as U+0081
    // and must come back as the same byte. Zero is left out.
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = textcodec::decodeWindows1252(all);
    ASSERT_TRUE(textcodec::fitsWindows1252(text));
    EXPECT_EQ(textcodec::encodeWindows1252(text), all);
}

// Whatever is written must read back as the same text, even when its Windows-1252 bytes happen to
// be valid UTF-8 or the text begins with a byte-order mark.
struct RoundTripCase {
    std::string name;
    QString text;
};

class EncodeRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EncodeRoundTripTest, DecodeReadsBackWhatEncodeWrote)
{
    EXPECT_EQ(textcodec::decode(textcodec::encode(GetParam().text)), GetParam().text);
}

// Written as Windows-1252, Õ“ would be D5 93, which is also valid UTF-8 for one other character,
// and ï»¿ would be EF BB BF, which decoding drops as a byte-order mark. The encoder has to notice
// such texts although every character fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeRoundTripTest,
    ::testing::Values(RoundTripCase{"Windows1252BytesThatFormUtf8", QStringLiteral(u"Zo + Da\u00d5\u201c")},
                      RoundTripCase{"LooksLikeUtf8ReadAsWindows1252", QStringLiteral(u"Jos\u00c3\u00a9")},
                      RoundTripCase{"Windows1252ByteOrderMarkLookalike", QStringLiteral(u"\u00ef\u00bb\u00bfAnn")},
                      RoundTripCase{"LeadingByteOrderMark", QStringLiteral(u"\ufeffAnn \u0141")},
                      RoundTripCase{"PlainAscii", QStringLiteral("Ann Lee")}),
    ParamName());

}  // namespace
