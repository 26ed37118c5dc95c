#pragma once
// Cuts RTF bytes into tokens: group braces, control words with their numeric parameter, control
// symbols, \'hh bytes and runs of plain text. It never reads past the data and never fails: a
// truncated file simply ends, and over-long words or numbers are cut to a safe size.
#include <QByteArrayView>

namespace rtf {

enum class TokenKind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };

struct Token {
    TokenKind kind = TokenKind::End;
    QByteArrayView text;  // the control word's name, or the plain text
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0;         // a control symbol's character; '\n' for an escaped line end
    unsigned char byte = 0;  // the value of a \'hh byte
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView data) : data_(data) {}

    Token next();
    // The raw bytes of \binN (up to the end of the data); called right after the \bin token.
    QByteArrayView takeBinary(int count);
    // Skips the rest of the current group, including its closing brace, without looking at its
    // content (destinations that are not read). Raw \bin data inside is stepped over as data.
    void skipGroup();
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    Token readControl();
    int readParameter(bool& hasParameter);

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

}  // namespace rtf
