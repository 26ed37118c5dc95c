#pragma once
// The font table (\fonttbl) and colour table (\colortbl) at the head of an RTF document, read
// entry by entry as the parser meets their words and text.
#include "platform/rtf_reader_state.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <functional>

namespace rtf {

class FontTable {
public:
    // Decodes a name's bytes in a code page (the font's own, or the document's when 0).
    using NameDecoder = std::function<void(int codePage, QByteArrayView bytes, QString& out)>;

    void beginEntry(int number);
    void setCharset(int charset);
    void setCodePage(int codePage) { entry_.codePage = codePage; }
    void appendName(QChar ch);
    // Name bytes; a ';' ends the entry.
    void appendBytes(QByteArrayView bytes, const NameDecoder& decode);
    void endEntry();

    const FontEntry* find(int number) const;

private:
    QHash<int, FontEntry> fonts_;
    int number_ = -1;
    int charset_ = -1;
    FontEntry entry_;
};

class ColorTable {
public:
    void clear();
    void setRed(int value) { setComponent(red_, value); }
    void setGreen(int value) { setComponent(green_, value); }
    void setBlue(int value) { setComponent(blue_, value); }
    // Text of the table; each ';' ends an entry, which is "auto" when it set no component.
    void appendBytes(QByteArrayView bytes);
    // An invalid colour for "auto" (index 0) and for indexes the table does not have.
    QColor at(int index) const;

private:
    void setComponent(int& component, int value);

    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool set_ = false;
};

}  // namespace rtf
