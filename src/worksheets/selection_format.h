#pragma once
// What the editor's format controls show for a selection: a value only where the whole selection
// agrees on it. With nothing selected the caret's format counts (the character before it, or after
// it at the start of a paragraph), since that is what will be typed next.
#include <QColor>
#include <QString>
#include <optional>

class QTextCursor;

struct SelectionFormat {
    std::optional<qreal> pointSize;
    std::optional<QString> fontName;
    std::optional<QColor> colour; // text without a colour of its own is black
    bool allBold = false;
    bool allItalic = false;
    bool allUnderlined = false;
};

// Runs without a font or size of their own take the document's default font.
SelectionFormat DescribeSelection(const QTextCursor& cursor);

// The colour list's entries: "Black", "Blue", "Red", "Green" in that order.
inline const QStringList ColourNames = {QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
                                        QStringLiteral("Green")};
QColor ColourOfName(const QString& name);
// The entry of a colour; empty for a colour the list does not hold.
QString NameOfColour(const QColor& colour);

// The size list: 8 to 72 in steps of 2, sorted as text ("10", "12", ..., "72", "8").
QStringList FontSizeEntries();
