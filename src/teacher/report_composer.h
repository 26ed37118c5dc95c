#pragma once
// How the teacher's reports are written into their document, so that they all look alike.
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

inline const QString ReportFont = QStringLiteral("Times New Roman");
inline constexpr qreal ReportTitlePoints = 20;
inline constexpr qreal ReportBodyPoints = 12;

// Writes a report as a word processor's text box takes typing: the formatting is set first and holds
// for the text that follows until it is set anew; a line feed starts a new paragraph, which keeps the
// paragraph's alignment.
class ReportComposer {
public:
    // Empties the document first.
    explicit ReportComposer(QTextDocument& document);

    void align(Qt::Alignment alignment);
    void font(qreal points);
    void bold(bool on) { format_.setFontWeight(on ? QFont::Bold : QFont::Normal); }
    void italic(bool on) { format_.setFontItalic(on); }
    void underline(bool on) { format_.setFontUnderline(on); }

    void append(const QString& text);

private:
    QTextCursor cursor_;
    QTextCharFormat format_;
};
