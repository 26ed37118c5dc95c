/*
 * Walks once through a byte view and hands out one RTF token per call of next(), with pos_ as the
 * only moving state. next() deals with braces, text runs and line ends itself and passes a
 * backslash on to readControl(), which uses readParameter() for the number. Token text points into
 * the caller's bytes, so those must outlive the tokens. takeBinary() and skipGroup() move the same
 * position, starting where the last token ended.
 */
#include "platform/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace rtf {
namespace {

constexpr qsizetype MaxWordLength = 32;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token tokenOf(TokenKind kind)
{
    Token token;
    token.kind = kind;
    return token;
}

}  // namespace

Token Tokenizer::next()
{
    while (pos_ < data_.size()) {
        const char c = data_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            return tokenOf(TokenKind::GroupStart);
        case '}':
            ++pos_;
            return tokenOf(TokenKind::GroupEnd);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
        case '\0':
            ++pos_;  // line ends in the file are not text
            continue;
        default: {
            const qsizetype start = pos_;
            while (pos_ < data_.size()) {
                const char t = data_[pos_];
                // A run stops at a line end too, so text broken over two lines in the file arrives
                // as two Text tokens.
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                    break;
                ++pos_;
            }
            Token token = tokenOf(TokenKind::Text);
            token.text = data_.sliced(start, pos_ - start);
            return token;
        }
        }
    }
    return {};
}

Token Tokenizer::readControl()
{
    ++pos_;  // the backslash
    // A lone backslash at the end of the data gives an End token.
    if (pos_ >= data_.size())
        return {};
    const char c = data_[pos_];
    if (!isLetter(c)) {
        ++pos_;
        if (c == '\'') {
            if (pos_ + 1 < data_.size()) {
                const int high = hexValue(data_[pos_]);
                const int low = hexValue(data_[pos_ + 1]);
                if (high >= 0 && low >= 0) {
                    pos_ += 2;
                    Token token = tokenOf(TokenKind::HexByte);
                    token.byte = static_cast<unsigned char>(high * 16 + low);
                    return token;
                }
            }
            // Only the \' is consumed here, so in \'zz the zz comes back as text.
            Token broken = tokenOf(TokenKind::ControlSymbol);
            broken.symbol = '\'';  // a malformed escape: ignored by the reader
            return broken;
        }
        Token token = tokenOf(TokenKind::ControlSymbol);
        // For an escaped CR LF the CR gives the symbol and next() then skips the LF, so the pair
        // counts once.
        token.symbol = (c == '\r') ? '\n' : c;
        return token;
    }
    const qsizetype start = pos_;
    while (pos_ < data_.size() && isLetter(data_[pos_]))
        ++pos_;
    Token token = tokenOf(TokenKind::ControlWord);
    token.text = data_.sliced(start, std::min(pos_ - start, MaxWordLength));
    // pos_ is already past the whole word, so its tail cannot turn up as text.
    if (pos_ - start > MaxWordLength)
        token.text = QByteArrayView("?");  // no real control word is this long
    token.parameter = readParameter(token.hasParameter);
    if (pos_ < data_.size() && data_[pos_] == ' ')
        ++pos_;  // the delimiting space belongs to the control word
    return token;
}

int Tokenizer::readParameter(bool& hasParameter)
{
    bool negative = false;
    // A minus counts only before a digit; otherwise it stays in the data.
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    hasParameter = pos_ < data_.size() && isDigit(data_[pos_]);
    long long value = 0;
    while (pos_ < data_.size() && isDigit(data_[pos_])) {
        // Past the int limit further digits are consumed but not added, so the sum cannot
        // overflow: 99999999999 ends as 2147483647.
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (data_[pos_] - '0');
        ++pos_;
    }
    value = std::min<long long>(value, std::numeric_limits<int>::max());
    return static_cast<int>(negative ? -value : value);
}

QByteArrayView Tokenizer::takeBinary(int count)
{
    // A negative count gives an empty view, and one beyond the end gives what is left.
    const qsizetype length = std::clamp<qsizetype>(count, 0, data_.size() - pos_);
    const QByteArrayView bytes = data_.sliced(pos_, length);
    pos_ += length;
    return bytes;
}

void Tokenizer::skipGroup()
{
    // The opening brace has already been read, so one level is open.
    int depth = 1;
    while (pos_ < data_.size()) {
        const char c = data_[pos_++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return;
        } else if (c == '\\' && pos_ < data_.size()) {
            // Raw bytes may contain braces that must not change the depth. The digit test keeps
            // longer words that begin with bin out of this branch.
            if (data_.sliced(pos_).startsWith("bin") && pos_ + 3 < data_.size() && isDigit(data_[pos_ + 3])) {
                pos_ += 3;
                bool hasParameter = false;
                const int count = readParameter(hasParameter);
                if (pos_ < data_.size() && data_[pos_] == ' ')
                    ++pos_;
                takeBinary(count);
            } else {
                ++pos_;  // an escaped brace or backslash is not structure
            }
        }
    }
}

}  // namespace rtf
