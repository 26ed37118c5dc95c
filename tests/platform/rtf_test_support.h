#pragma once
// Helpers for the RTF tests: read RTF into a fresh document, find the formatting of a piece of
// text, and describe a whole document as text so that two documents compare line by line.
#include <QByteArray>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>

namespace rtftest {

std::unique_ptr<QTextDocument> read(const QByteArray& rtf);

// The character format at the first occurrence of `text`; fails the test when it is missing.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text);
QTextBlockFormat blockFormatOf(const QTextDocument& document, const QString& text);
QString familyOf(const QTextCharFormat& format);

// One line per paragraph (with its table cell, alignment, indents and spacing), listing its runs
// with their font, size, style and colours.
QString describe(const QTextDocument& document);

// A small PNG picture of the given size filled with one colour, and the same as the hex text of
// an RTF \pict.
QByteArray pngBytes(int width, int height, QColor color);
QByteArray pngHex(int width, int height, QColor color);

QByteArray readFixture(const QString& name);

}  // namespace rtftest
