#pragma once
// Writes a document the way a rich-text box is written to: text is appended at the end with a
// current character format and a current paragraph alignment. A line feed in the text ends the
// paragraph; a change of alignment applies to the paragraph in which the end lies; each new
// paragraph starts with the alignment of the one before.
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

class RichTextAppender {
public:
    // Empties the document; the current format starts as "Times New Roman" 12 point regular.
    explicit RichTextAppender(QTextDocument& document);

    void setFontName(const QString& name);
    void setSize(qreal points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setAlignment(Qt::Alignment alignment);

    void append(const QString& text);

private:
    QTextCursor end_;
    QTextCharFormat format_;
};
