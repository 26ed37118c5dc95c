#pragma once
// Bytes in RTF text (plain 8-bit characters and \'hh escapes) are characters of a code page: the
// document's (\ansicpg), or the one the current font's character set (\fcharset, \cpg) names.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <array>

namespace rtf {

// The code page of a Windows font character set; 0 when the charset means "the document's".
int codePageForCharset(int charset);

// Symbol fonts place their glyphs at byte positions; these code pages stand for them.
inline constexpr int SymbolCodePage = 42;
inline constexpr int WingdingsCodePage = 43;

// Decodes bytes of one code page to text. Single-byte Windows-1252 and the symbol fonts use
// tables; every other code page (Cyrillic, Greek, the East Asian double-byte ones) goes through
// the system's converters, and an unknown code page falls back to Windows-1252.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage = 1252);
    int codePage() const { return codePage_; }
    void decodeTo(QByteArrayView bytes, QString& out);

private:
    int codePage_;
    bool useTable_ = true;
    std::array<char16_t, 256> table_{};
    QStringDecoder converter_;
};

}  // namespace rtf
