/*
 * Turns RTF bytes into edits on a QTextDocument through a text cursor. Tokens are handled one at a
 * time: some change the formatting on top of a stack of groups, others add content to whatever
 * destination the current group feeds. Body text waits in two buffers, first as undecoded bytes
 * and then as a run of characters with one format, and both have to be emptied in that order
 * before a paragraph, cell, row or picture is added. Pictures and field instructions are collected
 * in members of the parser and used when their group closes. The public functions check the
 * opening of the data first, then wrap the whole parse in one edit block.
 */
#include "platform/rtf_reader.h"

#include "platform/rtf_code_page.h"
#include "platform/rtf_document_builder.h"
#include "platform/rtf_keywords.h"
#include "platform/rtf_picture.h"
#include "platform/rtf_reader_state.h"
#include "platform/rtf_tables.h"
#include "platform/rtf_tokenizer.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <unordered_map>

namespace rtf {
namespace {

// Limits that keep damaged or hostile input from using unbounded memory.
constexpr std::size_t MaxGroupDepth = 200;  // deeper groups share the state of the deepest
// Counted in UTF-16 units; a piece that would pass the limit is dropped whole.
constexpr qsizetype MaxInstructionLength = 2048;
constexpr std::size_t MaxTabStops = 64;
constexpr std::size_t MaxCells = 256;
// The cache is searched from front to back, so it has to stay short to be worth having.
constexpr std::size_t MaxCachedFormats = 32;

// Says where the bytes of a group go. Nested groups copy it with the rest of the state, so braces
// inside a picture still feed that picture.
enum class Destination { Text, FontTable, ColorTable, Picture, FieldInstruction };

// What a closing brace restores. A new group starts with a copy of its parent's state, and its own
// changes are dropped with the copy.
struct GroupState {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Characters that would break the document's structure (frame and object markers, paragraph
// separators) or are not text (control codes, unpaired surrogates) are dropped or replaced.
void sanitize(QString& text)
{
    // Compacts the string in place. The write position never passes the read position, so no
    // unread character is overwritten: in a, 0x01, b the b moves from index 2 to index 1 and the
    // length becomes 2.
    qsizetype out = 0;
    const qsizetype n = text.size();
    QChar* chars = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        QChar ch = chars[i];
        const char16_t u = ch.unicode();
        if (u < 0x20 && u != '\t')
            continue;
        // QTextDocument marks the start and end of a frame with U+FDD0 and U+FDD1, and an inline
        // object with U+FFFC. Taken from plain text, they would have no frame or object behind
        // them.
        if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFF || u == 0xFFFE)
            continue;
        // A paragraph separator would split the block behind the builder's back; a line separator
        // keeps the visible break inside the paragraph.
        if (u == 0x2029)
            ch = QChar::LineSeparator;
        // A valid pair is copied as a unit and the index moves past its second half, so that half
        // is not taken for an unpaired one on the next turn.
        if (ch.isHighSurrogate()) {
            if (i + 1 < n && chars[i + 1].isLowSurrogate()) {
                chars[out++] = ch;
                chars[out++] = chars[++i];
                continue;
            }
            ch = QChar::ReplacementCharacter;
        } else if (ch.isLowSurrogate()) {
            ch = QChar::ReplacementCharacter;
        }
        chars[out++] = ch;
    }
    text.truncate(out);
}

// Gives the first quoted text after HYPERLINK, passing over backslash switches in front of it.
// Other kinds of field give an empty string, which formatFor treats as no link.
QString hyperlinkTarget(const QString& instruction)
{
    // The last quote is written with a backslash because a closing bracket directly followed by a
    // quote would end the raw string. The regular expression still reads it as a plain quote.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*HYPERLINK\s+(?:\\\S+\s+)*"([^"]*)\")"));
    const QRegularExpressionMatch match = pattern.match(instruction);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Reads one document and is then thrown away. The handlers rely on an open group, which handle()
// ensures by dropping whatever comes before the first brace.
class Parser {
public:
    Parser(QByteArrayView data, QTextCursor& cursor, bool wholeDocument)
        : tokens_(data), builder_(cursor, wholeDocument)
    {
    }

    void run()
    {
        // Handlers may move the tokenizer on by themselves, with takeBinary or skipGroup, so no
        // token may be fetched ahead of its turn.
        for (Token token = tokens_.next(); token.kind != TokenKind::End; token = tokens_.next()) {
            if (!handle(token))
                break;
        }
        // Has to come before the groups are closed: the waiting bytes take their format from the
        // group that is still on top.
        flushBytes();
        // A truncated file closes its open groups here, so a picture or table cut off still counts.
        while (stack_.size() > 1)
            popGroup();
        // The run carries its own copy of its format, so closing the groups above did not change
        // how it looks.
        flushRun();
        if (stack_.empty())
            return;  // no group at all: nothing was read
        // Only the outermost group is left, so the last paragraph is finished with the document's
        // own state.
        const GroupState& s = top();
        builder_.finish(s.paragraph.toBlockFormat(), formatFor(s.chars), s.paragraph.inTable);
    }

private:
    // Needs an open group. The reference is no longer valid once a group is pushed or popped.
    GroupState& top() { return stack_.back(); }

    // False once the outermost group has closed.
    bool handle(const Token& token)
    {
        if (stack_.empty() && token.kind != TokenKind::GroupStart)
            return true;  // white space before the document's group
        // Neighbouring text and hex bytes are gathered before decoding, so a double-byte character
        // written as \'82\'a0 reaches the decoder whole. Any other token may change the font or
        // the group, so the bytes are decoded first.
        if (token.kind != TokenKind::Text && token.kind != TokenKind::HexByte)
            flushBytes();
        // A brace ends the fallback early; without this, a count left over from one group would
        // eat text in the next.
        if (token.kind == TokenKind::GroupStart || token.kind == TokenKind::GroupEnd)
            skipChars_ = 0;
        else if (skipChars_ > 0 && token.kind != TokenKind::Text) {
            --skipChars_;  // a fallback for the \u before it
            // Even when \bin is skipped its raw bytes have to be consumed, or they would be read
            // as RTF.
            if (token.kind == TokenKind::ControlWord && lookupKeyword(token.text) == Keyword::Bin)
                tokens_.takeBinary(token.parameter);
            return true;
        }
        // The mark left by \* is meant for the control word right after it, so any token in
        // between cancels it.
        const bool starSymbol = token.kind == TokenKind::ControlSymbol && token.symbol == '*';
        if (token.kind != TokenKind::ControlWord && !starSymbol)
            ignorableNext_ = false;
        switch (token.kind) {
        case TokenKind::GroupStart:
            pushGroup();
            return true;
        case TokenKind::GroupEnd:
            return popGroup();
        case TokenKind::ControlWord:
            handleWord(token);
            return true;
        case TokenKind::ControlSymbol:
            handleSymbol(token.symbol);
            return true;
        case TokenKind::HexByte:
            handleBytes(QByteArrayView(&token.byte, 1));
            return true;
        case TokenKind::Text: {
            QByteArrayView text = token.text;
            if (skipChars_ > 0) {
                const qsizetype skipped = std::min<qsizetype>(skipChars_, text.size());
                skipChars_ -= int(skipped);
                text = text.sliced(skipped);
            }
            if (!text.isEmpty())
                handleBytes(text);
            return true;
        }
        case TokenKind::End:
            return false;
        }
        return true;
    }

    void pushGroup()
    {
        // The first group has no parent to copy and starts from the defaults.
        if (stack_.empty()) {
            stack_.emplace_back();
            return;
        }
        // Groups past the limit are only counted, so their closing braces still match. With 200 on
        // the stack, two more opening braces raise the count to 2, and two closing ones bring it
        // back to 0 before a real entry is popped.
        if (stack_.size() >= MaxGroupDepth) {
            ++overflowDepth_;
            return;
        }
        // The standard requires push_back to work with an element of the same vector, even when
        // the vector has to grow.
        stack_.push_back(stack_.back());
    }

    bool popGroup()
    {
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return true;
        }
        // The last entry stays on the stack because run() still reads it to finish the document.
        if (stack_.size() <= 1)
            return false;  // the document's own group has closed; anything after it is not RTF
        // The destination counts as finished only when the parent has a different one, so an inner
        // pair of braces in a picture or field instruction does not end it. By then top() is the
        // group around the destination.
        const Destination ending = top().destination;
        stack_.pop_back();
        if (ending != top().destination)
            finishDestination(ending);
        return true;
    }

    // Skips the group just opened, whose first word named a destination we do not show.
    void skipDestination()
    {
        if (stack_.size() <= 1 && overflowDepth_ == 0)
            return;  // never skip the document itself
        // The tokenizer passes the rest of the group, so popGroup will not see its closing brace
        // and the level is taken off here by hand. That leaves references into the stack invalid,
        // and callers have to return at once.
        tokens_.skipGroup();
        if (overflowDepth_ > 0)
            --overflowDepth_;
        else
            stack_.pop_back();
    }

    void finishDestination(Destination ending)
    {
        switch (ending) {
        case Destination::FontTable:
            // Closes the last font of the table. Cached formats hold font names already looked up,
            // so they have to be built again.
            fonts_.endEntry();
            formatCache_.clear();
            break;
        case Destination::ColorTable:
            // Cached formats hold colours, not indexes, and would keep those of the earlier table.
            formatCache_.clear();
            break;
        case Destination::Picture:
            // A picture inside another destination or in hidden text is dropped. Otherwise the
            // waiting run goes in first, since that text stands before the picture.
            if (top().destination == Destination::Text && !top().chars.hidden) {
                flushRun();
                const DecodedPicture picture = decodePicture(picture_, pictureData_);
                builder_.insertImage(picture.image, picture.displaySize, top().paragraph.inTable);
            }
            pictureData_.clear();
            break;
        // Groups opened later in the field copy the target from here, and it disappears when the
        // field's group closes.
        case Destination::FieldInstruction:
            // The result that follows shows the link; the field's group holds the target.
            top().chars.anchorHref = hyperlinkTarget(instruction_);
            instruction_.clear();
            break;
        case Destination::Text:
            break;
        }
    }

    void handleSymbol(char symbol)
    {
        switch (symbol) {
        case '*':
            ignorableNext_ = true;
            return;
        case '\\':
        case '{':
        case '}':
            // Sent as bytes so that they reach any destination. In a field instruction an escaped
            // backslash becomes a single one, which is how hyperlinkTarget recognises a switch.
            handleBytes(QByteArrayView(&symbol, 1));
            return;
        // Non-breaking space, soft hyphen and non-breaking hyphen.
        case '~': return appendChar(QChar(0x00A0));
        case '-': return appendChar(QChar(0x00AD));
        case '_': return appendChar(QChar(0x2011));
        // A backslash at the end of a line means the same as \par.
        case '\n': return endParagraph();
        case '\t': return appendChar(QLatin1Char('\t'));
        default: return;  // \: \| and malformed escapes
        }
    }

    void handleWord(const Token& token)
    {
        const Keyword keyword = lookupKeyword(token.text);
        // Read and cleared in one step, so a \* affects one word only, whichever branch is taken
        // below.
        const bool ignorable = std::exchange(ignorableNext_, false);
        const int value = token.parameter;
        // \b and \b1 switch a property on, \b0 switches it off.
        const bool on = !token.hasParameter || value != 0;
        // These references point into the stack, so nothing may use them after skipDestination.
        GroupState& s = top();
        CharState& c = s.chars;
        ParagraphState& p = s.paragraph;

        // A starred group is skipped even when its word is known, apart from these three, whose
        // content is needed.
        if (ignorable && keyword != Keyword::ShapePicture && keyword != Keyword::FieldInstruction &&
            keyword != Keyword::Picture) {
            return skipDestination();
        }
        if (s.destination == Destination::FontTable && handleFontTableWord(keyword, value))
            return;
        if (s.destination == Destination::ColorTable) {
            handleColorTableWord(keyword, value);
            return;
        }
        // Has to come before the switch below, where \bin throws its bytes away instead of adding
        // them to the picture.
        if (s.destination == Destination::Picture) {
            handlePictureWord(keyword, token);
            return;
        }

        switch (keyword) {
        case Keyword::Unknown:
        case Keyword::Rtf:
        case Keyword::Field:
        case Keyword::FieldResult:
        case Keyword::ShapePicture:
            return;
        case Keyword::SkippedDestination: return skipDestination();
        case Keyword::Ansi: codePage_ = 1252; return;
        case Keyword::Mac: codePage_ = 10000; return;
        case Keyword::Pc: codePage_ = 437; return;
        case Keyword::Pca: codePage_ = 850; return;
        case Keyword::AnsiCodePage: codePage_ = value > 0 ? value : 1252; return;
        // Formats cached for characters without a font of their own were built with the previous
        // default.
        case Keyword::DefaultFont:
            defaultFont_ = value;
            formatCache_.clear();
            return;
        case Keyword::UnicodeSkip: s.unicodeSkip = std::clamp(value, 0, 16); return;
        case Keyword::Unicode: {
            // RTF writes the value as a signed 16-bit number, so units above 32767 arrive
            // negative: -10179 + 65536 = 55357, which is 0xD83D, the first half of a surrogate
            // pair.
            const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
            if (s.destination == Destination::FieldInstruction)
                appendInstruction(QStringView(&unit, 1));
            else
                appendChar(QChar(unit));
            // Set even when the character itself was hidden or dropped, because its fallback
            // follows all the same.
            skipChars_ = s.unicodeSkip;
            return;
        }
        // No picture is open here, so the bytes are read only to keep the tokenizer in step.
        case Keyword::Bin: tokens_.takeBinary(value); return;
        case Keyword::FontTable: s.destination = Destination::FontTable; return;
        case Keyword::ColorTable:
            s.destination = Destination::ColorTable;
            colors_.clear();
            return;
        // There is one set of picture members, so whatever an earlier picture left is cleared
        // here, including half a byte of hex.
        case Keyword::Picture:
            s.destination = Destination::Picture;
            picture_ = PictureInfo{};
            pictureData_.clear();
            pictureNibble_ = -1;
            return;
        case Keyword::FieldInstruction:
            s.destination = Destination::FieldInstruction;
            instruction_.clear();
            return;
        case Keyword::Font: c.font = value; return;
        case Keyword::Plain: {
            QString href = std::move(c.anchorHref);  // the field's target is not a character property
            c = CharState{};
            c.font = defaultFont_;
            c.anchorHref = std::move(href);
            return;
        }
        case Keyword::Bold: c.bold = on; return;
        case Keyword::Italic: c.italic = on; return;
        case Keyword::Strike:
        case Keyword::StrikeDouble: c.strike = on; return;
        case Keyword::Underline:
        // These styles are all shown as a single line.
        case Keyword::UnderlineDouble:
        case Keyword::UnderlineThick:
        case Keyword::UnderlineWords:
            c.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
            return;
        case Keyword::UnderlineDotted: c.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline; return;
        case Keyword::UnderlineDash: c.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline; return;
        case Keyword::UnderlineDashDot:
            c.underline = on ? QTextCharFormat::DashDotLine : QTextCharFormat::NoUnderline;
            return;
        case Keyword::UnderlineDashDotDot:
            c.underline = on ? QTextCharFormat::DashDotDotLine : QTextCharFormat::NoUnderline;
            return;
        case Keyword::UnderlineWave: c.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline; return;
        case Keyword::UnderlineNone: c.underline = QTextCharFormat::NoUnderline; return;
        // Sizes are in half points: 24 is 12 points, and the range runs from 1 to 1638 points.
        case Keyword::FontSize: c.halfPoints = token.hasParameter ? std::clamp(value, 2, 3276) : 24; return;
        case Keyword::Foreground: c.foreground = value; return;
        case Keyword::Background:
        case Keyword::Highlight: c.background = value; return;
        case Keyword::Super: c.vertical = QTextCharFormat::AlignSuperScript; return;
        case Keyword::Sub: c.vertical = QTextCharFormat::AlignSubScript; return;
        case Keyword::NoSuperSub: c.vertical = QTextCharFormat::AlignNormal; return;
        // The distance is not kept; any value other than zero selects superscript, or subscript
        // for \dn.
        case Keyword::Up:
            c.vertical = value != 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
            return;
        case Keyword::Down:
            c.vertical = value != 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
            return;
        case Keyword::Caps: c.capitalization = on ? QFont::AllUppercase : QFont::MixedCase; return;
        case Keyword::SmallCaps: c.capitalization = on ? QFont::SmallCaps : QFont::MixedCase; return;
        case Keyword::Hidden: c.hidden = on; return;
        // Every paragraph property returns to its default, tab stops and the table flag included.
        case Keyword::ParagraphDefault: p = ParagraphState{}; return;
        case Keyword::AlignLeft: p.alignment = Qt::AlignLeft; return;
        case Keyword::AlignCentre: p.alignment = Qt::AlignHCenter; return;
        case Keyword::AlignRight: p.alignment = Qt::AlignRight; return;
        case Keyword::AlignJustify: p.alignment = Qt::AlignJustify; return;
        case Keyword::LeftIndent: p.leftIndent = clampLength(value); return;
        case Keyword::RightIndent: p.rightIndent = clampLength(value); return;
        case Keyword::FirstIndent: p.firstLineIndent = clampLength(value); return;
        // Spacing starts at 0, while indents may be negative, as a hanging first line needs.
        case Keyword::SpaceBefore: p.spaceBefore = std::clamp(value, 0, 31680); return;
        case Keyword::SpaceAfter: p.spaceAfter = std::clamp(value, 0, 31680); return;
        case Keyword::LineSpacing: p.lineSpacing = clampLength(value); return;
        case Keyword::LineMultiple: p.lineMultiple = on; return;
        case Keyword::InTable: p.inTable = on; return;
        case Keyword::PageBreakBefore: p.pageBreakBefore = on; return;
        case Keyword::TabStop:
            if (p.tabs.size() < MaxTabStops)
                p.tabs.push_back(std::clamp(value, 0, 31680));
            return;
        case Keyword::Paragraph:
        case Keyword::Section: return endParagraph();
        case Keyword::Page:
            // The run belongs before the break, so it has to be inserted first; cells and rows
            // below follow the same order.
            flushRun();
            return builder_.endPage(p.toBlockFormat(), formatFor(c), p.inTable);
        case Keyword::Line: return appendChar(QChar::LineSeparator);
        case Keyword::Tab:
        // Cells of a nested table are flattened into the outer cell, separated by tabs.
        case Keyword::NestedCell: return appendChar(QLatin1Char('\t'));
        case Keyword::Cell:
            flushRun();
            return builder_.endCell(p.toBlockFormat(), formatFor(c));
        case Keyword::Row:
            flushRun();
            return builder_.endRow();
        // A new row definition starts empty. The builder gets the whole list again after each
        // edge, so its definition is current whenever the next cell or row ends.
        case Keyword::TableRowDefaults:
            cellEdges_.clear();
            builder_.setRowDefinition(cellEdges_);
            return;
        case Keyword::CellRightEdge:
            if (cellEdges_.size() < MaxCells) {
                cellEdges_.push_back(clampLength(value));
                builder_.setRowDefinition(cellEdges_);
            }
            return;
        case Keyword::EmDash: return appendChar(QChar(0x2014));
        case Keyword::EnDash: return appendChar(QChar(0x2013));
        case Keyword::EmSpace: return appendChar(QChar(0x2003));
        case Keyword::EnSpace: return appendChar(QChar(0x2002));
        case Keyword::QuarterEmSpace: return appendChar(QChar(0x2005));
        case Keyword::Bullet: return appendChar(QChar(0x2022));
        case Keyword::LeftQuote: return appendChar(QChar(0x2018));
        case Keyword::RightQuote: return appendChar(QChar(0x2019));
        case Keyword::LeftDoubleQuote: return appendChar(QChar(0x201C));
        case Keyword::RightDoubleQuote: return appendChar(QChar(0x201D));
        case Keyword::ZeroWidthJoiner: return appendChar(QChar(0x200D));
        case Keyword::ZeroWidthNonJoiner: return appendChar(QChar(0x200C));
        case Keyword::ZeroWidthBreak: return appendChar(QChar(0x200B));
        default: return;  // table words and picture words outside their destinations
        }
    }

    // A twip is 1/1440 inch, so 31680 twips are 22 inches; the sign is kept.
    static int clampLength(int twipsValue) { return std::clamp(twipsValue, -31680, 31680); }  // 22 inches

    // Returns false when the word should go on to the general switch. Formatting words are
    // swallowed here, so they do not change the group's character state.
    bool handleFontTableWord(Keyword keyword, int value)
    {
        switch (keyword) {
        case Keyword::Font: fonts_.beginEntry(value); return true;
        case Keyword::FontCharset: fonts_.setCharset(value); return true;
        case Keyword::CodePage: fonts_.setCodePage(value); return true;
        case Keyword::Unicode:
            fonts_.appendName(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value)));
            skipChars_ = top().unicodeSkip;
            return true;
        case Keyword::UnicodeSkip: return false;
        default: return true;  // font family, pitch, and other words of the entry
        }
    }

    // Only the colour components come as words; the separators between colours arrive as text,
    // through handleBytes.
    void handleColorTableWord(Keyword keyword, int value)
    {
        switch (keyword) {
        case Keyword::Red: colors_.setRed(value); return;
        case Keyword::Green: colors_.setGreen(value); return;
        case Keyword::Blue: colors_.setBlue(value); return;
        default: return;
        }
    }

    void handlePictureWord(Keyword keyword, const Token& token)
    {
        const int value = token.parameter;
        switch (keyword) {
        case Keyword::PngBlip: picture_.type = PictureType::Png; return;
        case Keyword::JpegBlip: picture_.type = PictureType::Jpeg; return;
        case Keyword::EmfBlip: picture_.type = PictureType::Emf; return;
        case Keyword::WindowsMetafile: picture_.type = PictureType::Wmf; return;
        case Keyword::Dib: picture_.type = PictureType::Dib; return;
        case Keyword::DeviceBitmap: picture_.type = PictureType::DeviceBitmap; return;
        case Keyword::MacPicture: picture_.type = PictureType::MacPict; return;
        case Keyword::PictureWidth: picture_.width = value; return;
        case Keyword::PictureHeight: picture_.height = value; return;
        case Keyword::PictureGoalWidth: picture_.goalWidth = value; return;
        case Keyword::PictureGoalHeight: picture_.goalHeight = value; return;
        case Keyword::PictureScaleX: picture_.scaleX = value; return;
        case Keyword::PictureScaleY: picture_.scaleY = value; return;
        case Keyword::Bin: {
            const QByteArrayView bytes = tokens_.takeBinary(value);
            // An oversized picture is cut or filled to 33554433 bytes, one more than allowed.
            // Later \bin data leaves it at that size, and appendPictureHex adds nothing more.
            if (pictureData_.size() + bytes.size() <= MaxPictureBytes)
                pictureData_.append(bytes);
            else
                pictureData_.resize(MaxPictureBytes + 1);  // marks the picture as too large
            return;
        }
        default: return;
        }
    }

    void handleBytes(QByteArrayView bytes)
    {
        GroupState& s = top();
        switch (s.destination) {
        case Destination::Text:
            if (s.chars.hidden)
                return;
            // The code page is fixed by the first waiting byte. It cannot change while more are
            // gathered, because handle() empties the buffer before any token that could change the
            // font.
            if (pendingBytes_.isEmpty())
                pendingCodePage_ = currentCodePage();
            pendingBytes_.append(bytes);
            return;
        case Destination::FontTable:
            // Page 0 means that the font names no code page, so the document's own is used.
            fonts_.appendBytes(bytes, [this](int page, QByteArrayView name, QString& out) {
                decoder(page != 0 ? page : codePage_).decodeTo(name, out);
            });
            return;
        case Destination::ColorTable:
            colors_.appendBytes(bytes);
            return;
        case Destination::Picture:
            appendPictureHex(bytes);
            return;
        case Destination::FieldInstruction: {
            QString text;
            decoder(currentCodePage()).decodeTo(bytes, text);
            appendInstruction(text);
            return;
        }
        }
    }

    void appendPictureHex(QByteArrayView hex)
    {
        if (pictureData_.size() > MaxPictureBytes)
            return;
        for (const char ch : hex) {
            int digit = -1;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            // Line breaks and other characters between the digits are passed over without
            // disturbing a half-read byte.
            if (digit < 0)
                continue;
            // The first digit waits in a member, so a byte may be split between two tokens: 4 and
            // then D give 4 * 16 + 13 = 77, or 0x4D.
            if (pictureNibble_ < 0) {
                pictureNibble_ = digit;
                continue;
            }
            pictureData_.append(static_cast<char>(pictureNibble_ * 16 + digit));
            pictureNibble_ = -1;
            // Stops one byte past the limit, the size that marks a picture as too large.
            if (pictureData_.size() > MaxPictureBytes)
                return;
        }
    }

    void appendInstruction(QStringView text)
    {
        if (instruction_.size() + text.size() <= MaxInstructionLength)
            instruction_.append(text);
    }

    // Tries the font of the current group, then the default font if none is set. When that font is
    // unknown or has no code page, the document's code page applies.
    int currentCodePage()
    {
        const int font = top().chars.font >= 0 ? top().chars.font : defaultFont_;
        const FontEntry* entry = fonts_.find(font);
        if (entry != nullptr && entry->codePage != 0)
            return entry->codePage;
        return codePage_;
    }

    CodePageDecoder& decoder(int codePage)
    {
        // Each decoder is built once for its page. References into an unordered_map stay valid as
        // it grows, so the result can be used while others are added.
        auto found = decoders_.find(codePage);
        if (found == decoders_.end())
            found = decoders_.emplace(codePage, CodePageDecoder(codePage)).first;
        return found->second;
    }

    void flushBytes()
    {
        if (pendingBytes_.isEmpty())
            return;
        // The group on top is still the one the bytes were read in, so appendText gives them the
        // right format.
        QString text;
        decoder(pendingCodePage_).decodeTo(pendingBytes_, text);
        pendingBytes_.clear();
        appendText(text);
    }

    void appendChar(QChar ch)
    {
        // Special characters count only in body text; in a field instruction, for example, they
        // are dropped.
        if (top().destination == Destination::Text)
            appendText(QStringView(&ch, 1));
    }

    void appendText(QStringView text)
    {
        const GroupState& s = top();
        if (s.destination != Destination::Text || s.chars.hidden)
            return;
        // The state is compared when text arrives, not when it changes, so {\b x}{\b y} gives the
        // single run "xy" although the group closed in between.
        if (!runText_.isEmpty() && (!(runChars_ == s.chars) || runInTable_ != s.paragraph.inTable))
            flushRun();
        if (runText_.isEmpty()) {
            runChars_ = s.chars;
            runInTable_ = s.paragraph.inTable;
        }
        runText_.append(text);
    }

    void flushRun()
    {
        if (runText_.isEmpty())
            return;
        sanitize(runText_);
        // Cleaning may have removed everything.
        if (!runText_.isEmpty())
            builder_.insertText(runText_, formatFor(runChars_), runInTable_);
        runText_.clear();
    }

    void endParagraph()
    {
        flushRun();
        // The paragraph takes the state in force at its end mark, so alignment or indents set
        // after its text still apply to it.
        const GroupState& s = top();
        builder_.endParagraph(s.paragraph.toBlockFormat(), formatFor(s.chars), s.paragraph.inTable);
    }

    QTextCharFormat formatFor(const CharState& c)
    {
        // Documents switch among a few formats over and over; building one costs more than finding it.
        for (const auto& [state, cached] : formatCache_) {
            // Only the character state is compared. Whatever else goes into a format, namely the
            // fonts, colours and default font, has to clear the cache when it changes.
            if (state == c)
                return cached;
        }
        QTextCharFormat format;
        const FontEntry* font = fonts_.find(c.font >= 0 ? c.font : defaultFont_);
        // Without a known name the family stays unset, and the document's default font applies.
        if (font != nullptr && !font->name.isEmpty())
            format.setFontFamilies(QStringList{font->name});
        // An odd size keeps its half: 25 becomes 12.5 points.
        format.setFontPointSize(c.halfPoints / 2.0);
        if (c.bold)
            format.setFontWeight(QFont::Bold);
        if (c.italic)
            format.setFontItalic(true);
        if (c.strike)
            format.setFontStrikeOut(true);
        if (c.underline != QTextCharFormat::NoUnderline)
            format.setUnderlineStyle(c.underline);
        if (c.vertical != QTextCharFormat::AlignNormal)
            format.setVerticalAlignment(c.vertical);
        if (c.capitalization != QFont::MixedCase)
            format.setFontCapitalization(c.capitalization);
        // An index that gives no valid colour leaves the property unset, so the default colour
        // shows.
        if (const QColor fg = colors_.at(c.foreground); fg.isValid())
            format.setForeground(fg);
        if (const QColor bg = colors_.at(c.background); bg.isValid())
            format.setBackground(bg);
        if (!c.anchorHref.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(c.anchorHref);
        }
        // The 33rd format empties the cache and starts it again. Callers hold copies, so none of
        // them is affected.
        if (formatCache_.size() >= MaxCachedFormats)
            formatCache_.clear();
        formatCache_.emplace_back(c, format);
        return format;
    }

    Tokenizer tokens_;
    DocumentBuilder builder_;
    // Empty until the first opening brace; after that the bottom entry stays to the end.
    std::vector<GroupState> stack_;
    // Groups open beyond MaxGroupDepth; while this is above zero, closing braces lower it and
    // leave the stack alone.
    int overflowDepth_ = 0;
    bool ignorableNext_ = false;
    int skipChars_ = 0;

    int codePage_ = 1252;
    int defaultFont_ = 0;
    FontTable fonts_;
    ColorTable colors_;
    std::unordered_map<int, CodePageDecoder> decoders_;

    // Body text not yet decoded, with the code page chosen at its first byte.
    QByteArray pendingBytes_;
    int pendingCodePage_ = 1252;
    // Decoded text not yet inserted; the two members after it have a meaning only while it is not
    // empty.
    QString runText_;
    CharState runChars_;
    bool runInTable_ = false;

    PictureInfo picture_;
    QByteArray pictureData_;
    // The first hex digit of an unfinished byte, or -1 when there is none.
    int pictureNibble_ = -1;
    QString instruction_;
    // Right edges of the cells in the current row definition, in twips.
    std::vector<int> cellEdges_;

    std::vector<std::pair<CharState, QTextCharFormat>> formatCache_;
};

// A new parser for each call, so fonts, colours and cached formats do not carry over from one
// document to the next.
void parse(QByteArrayView data, QTextCursor& cursor, bool wholeDocument)
{
    Parser parser(data, cursor, wholeDocument);
    parser.run();
}

}  // namespace

bool looksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    // With nothing but white space the index ends at the size of the data; the slice is then empty
    // and both tests fail.
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf") || data.sliced(i).startsWith("{\\urtf");
}

bool readDocument(QByteArrayView data, QTextDocument& document)
{
    if (!looksLikeRtf(data))
        return false;
    // Switching undo off also empties the history, so loading cannot be undone back to the earlier
    // content; the caller's setting is restored at the end.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    parse(data, cursor, true);
    // The edit block has to end before the undo setting returns and the modified flag is cleared,
    // so that loading does not count as a change by the user.
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return true;
}

bool insertAtCursor(QByteArrayView data, QTextCursor& cursor)
{
    // Both checks come before the first edit, so a refusal leaves the selection as it was.
    if (!looksLikeRtf(data) || cursor.isNull())
        return false;
    cursor.beginEditBlock();
    // Done inside the edit block, so a single undo brings back the replaced text as well.
    cursor.removeSelectedText();
    parse(data, cursor, false);
    cursor.endEditBlock();
    return true;
}

}  // namespace rtf
