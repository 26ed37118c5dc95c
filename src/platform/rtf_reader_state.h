#pragma once
// The character and paragraph properties that RTF groups save and restore, and how they become
// Qt formats. Lengths are kept in twips as the file gives them.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <vector>

namespace rtf {

struct FontEntry {
    QString name;
    int codePage = 0;  // 0: the document's code page
};

struct CharState {
    int font = -1;  // the \f number; -1 before any
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QFont::Capitalization capitalization = QFont::MixedCase;
    int foreground = 0;  // colour table index; 0 is "auto"
    int background = 0;
    QString anchorHref;  // inside the result of a HYPERLINK field

    bool operator==(const CharState&) const = default;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;  // \sl: 0 single, > 0 at least, < 0 exactly; with \slmult1 a multiple of 240
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    std::vector<int> tabs;

    QTextBlockFormat toBlockFormat() const;
};

}  // namespace rtf
