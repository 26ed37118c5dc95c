/*
 * Builds the font and colour tables of an RTF document from the pieces a parser feeds in. Each
 * table gathers one entry in member fields, and a ';' stores it and resets those fields for the
 * next. Lookups then go by font number or colour position.
 */
#include "platform/rtf_tables.h"

#include "platform/rtf_code_page.h"

#include <algorithm>

namespace rtf {
namespace {

// Limits that keep damaged tables from using unbounded memory.
constexpr int MaxEntries = 4096;
constexpr qsizetype MaxNameLength = 256;

}  // namespace

void FontTable::beginEntry(int number)
{
    // Stores an entry that had no closing ';' and drops stray text gathered after the previous
    // one.
    endEntry();
    number_ = number;
}

void FontTable::setCharset(int charset)
{
    charset_ = charset;
    entry_.codePage = codePageForCharset(charset);
}

void FontTable::appendName(QChar ch)
{
    if (entry_.name.size() < MaxNameLength)
        entry_.name.append(ch);
}

void FontTable::appendBytes(QByteArrayView bytes, const NameDecoder& decode)
{
    for (const char b : bytes) {
        if (b == ';') {
            endEntry();
            continue;
        }
        if (entry_.name.size() >= MaxNameLength)
            continue;
        // A symbol font's own name is plain text, not symbols.
        int page = entry_.codePage;
        if (page == SymbolCodePage || page == WingdingsCodePage)
            page = 1252;
        decode(page, QByteArrayView(&b, 1), entry_.name);
    }
}

void FontTable::endEntry()
{
    if (number_ >= 0) {
        entry_.name = entry_.name.trimmed();
        // Charset 2 only says that this is a symbol font, so the page is chosen from the finished
        // name and replaces one set earlier.
        if (charset_ == 2) {
            if (entry_.name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
                entry_.codePage = WingdingsCodePage;
            else if (entry_.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                entry_.codePage = SymbolCodePage;
            else
                entry_.codePage = 1252;
        }
        // A full table still lets a known number be replaced.
        if (fonts_.size() < MaxEntries || fonts_.contains(number_))
            fonts_.insert(number_, entry_);
    }
    number_ = -1;
    charset_ = -1;
    entry_ = FontEntry{};
}

const FontEntry* FontTable::find(int number) const
{
    const auto found = fonts_.constFind(number);
    return found == fonts_.constEnd() ? nullptr : &*found;
}

void ColorTable::clear()
{
    colors_.clear();
    red_ = green_ = blue_ = 0;
    set_ = false;
}

void ColorTable::setComponent(int& component, int value)
{
    component = std::clamp(value, 0, 255);
    set_ = true;
}

void ColorTable::appendBytes(QByteArrayView bytes)
{
    for (const char b : bytes) {
        if (b != ';')
            continue;
        // An entry without components keeps its place as an invalid colour, because a colour's
        // index is the number of ';' before its own.
        if (colors_.size() < MaxEntries)
            colors_.append(set_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        set_ = false;
    }
}

QColor ColorTable::at(int index) const { return index > 0 && index < colors_.size() ? colors_.at(index) : QColor(); }

}  // namespace rtf
