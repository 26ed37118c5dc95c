#pragma once
// Whether the colours of a lesson text can be read: body text needs a contrast of at least 4.5:1
// with its background (the usual rule for readable text), and the lesson viewer shows the text on
// white.
#include <QColor>
#include <QList>

class QTextDocument;

inline constexpr double ReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Every text colour of the document, in the order first used, whose contrast with white is below
// ReadableContrast. Text without a colour of its own (black) is never among them.
QList<QColor> unreadableColoursOnWhite(const QTextDocument& document);
