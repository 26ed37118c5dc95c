#include "platform/text_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace textcodec {
namespace {

// Bytes 0x80-0x9F of Windows-1252; 0 marks the five bytes that have no character.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t charForByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = HighControlBlock[byte - 0x80];
        return mapped != 0 ? mapped : char16_t(byte);  // undefined bytes pass through as C1 controls
    }
    return char16_t(byte);
}

int byteForChar(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
        if (HighControlBlock[i] == ch)
            return static_cast<int>(0x80 + i);
    }
    if (ch >= 0x80 && ch <= 0x9F && HighControlBlock[ch - 0x80] == 0)
        return ch;  // the round trip of an undefined byte
    return -1;
}

}  // namespace

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int extra = 0;
        char32_t min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;  // a sequence cut off by the end of the data
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(QChar(charForByte(static_cast<unsigned char>(b))));
    return text;
}

bool fitsWindows1252(const QString& text)
{
    for (const QChar ch : text) {
        if (byteForChar(ch.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const int b = byteForChar(ch.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    if (isValidUtf8(bytes)) {
        // Exactly one leading byte-order mark is dropped (fromUtf8 would drop one more itself).
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf8.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeWindows1252(bytes);
}

QByteArray encode(const QString& text)
{
    if (fitsWindows1252(text)) {
        QByteArray bytes = encodeWindows1252(text);
        // Windows-1252 bytes that also form UTF-8 (such as "Õ“", bytes D5 93) would read back as
        // other characters; only UTF-8 reads such a text back as it was.
        const bool plainAscii =
            std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
        if (plainAscii || !isValidUtf8(bytes))
            return bytes;
    }
    QByteArray utf8 = text.toUtf8();
    if (text.startsWith(QChar(0xFEFF)))
        utf8.prepend("\xEF\xBB\xBF");  // decode() drops one leading byte-order mark: keep the text's own
    return utf8;
}

}  // namespace textcodec
