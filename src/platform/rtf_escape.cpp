#include "platform/rtf_escape.h"

#include "platform/text_codec.h"

#include <array>

namespace rtf {
namespace {

const char HexDigits[] = "0123456789abcdef";

void appendHexByte(QByteArray& out, unsigned char byte)
{
    out += "\\'";
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xF];
}

// The Windows-1252 byte of every character from U+0080 to U+FFFF that has one; -1 for the rest.
int windows1252Byte(char16_t ch)
{
    static const std::array<qint16, 0x200> latinAndMore = [] {
        std::array<qint16, 0x200> table{};
        table.fill(-1);
        for (int b = 0x80; b < 0x100; ++b) {
            const QString text = textcodec::decodeWindows1252(QByteArray(1, static_cast<char>(b)));
            const char16_t u = text.at(0).unicode();
            // Bytes that decode to the control character of the same number are left out.
            // Characters from U+0200 up do not fit the table, so the switch below has them: byte
            // 0x8A is entered at U+0160, but 0x80 is U+20AC.
            if (u < table.size() && (u >= 0xA0 || u != b))
                table[u] = static_cast<qint16>(b);
        }
        return table;
    }();
    if (ch < latinAndMore.size())
        return latinAndMore[ch];
    switch (ch) {  // the Windows-1252 characters above U+01FF
    case 0x02C6: return 0x88;
    case 0x02DC: return 0x98;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201A: return 0x82;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x201E: return 0x84;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x2022: return 0x95;
    case 0x2026: return 0x85;
    case 0x2030: return 0x89;
    case 0x2039: return 0x8B;
    case 0x203A: return 0x9B;
    case 0x20AC: return 0x80;
    case 0x2122: return 0x99;
    default: return -1;
    }
}

// Takes the first character of the decomposition: U+0105 is "a" and an ogonek, so it gives 'a'.
// The caller writes the result in hex, so even a brace or backslash could not act as syntax.
unsigned char fallbackByte(QChar ch)
{
    const QString decomposed = ch.decomposition();
    if (!decomposed.isEmpty()) {
        const int base = windows1252Byte(decomposed.at(0).unicode());
        if (decomposed.at(0).unicode() < 0x80)
            return static_cast<unsigned char>(decomposed.at(0).unicode());
        if (base > 0)
            return static_cast<unsigned char>(base);
    }
    return '?';
}

}  // namespace

void appendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case '\\': out += "\\\\"; continue;
        case '{': out += "\\{"; continue;
        case '}': out += "\\}"; continue;
        case '\t': out += "\\tab "; continue;
        case 0x2028: out += "\\line "; continue;
        case 0x00A0: out += "\\~"; continue;
        case 0x00AD: out += "\\-"; continue;
        case 0x2011: out += "\\_"; continue;
        case 0xFFFC: continue;  // an object marker without its object
        default: break;
        }
        // Other control characters, line feeds included, are dropped; the caller has to write
        // paragraph marks itself.
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        const int byte = windows1252Byte(u);
        if (byte > 0) {
            appendHexByte(out, static_cast<unsigned char>(byte));
            continue;
        }
        out += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
        appendHexByte(out, ch.isSurrogate() ? '?' : fallbackByte(ch));
    }
}

}  // namespace rtf
