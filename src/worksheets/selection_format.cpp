/*
 * Reduces the formats of the selected text runs to one description and translates between colours
 * and their list names. DescribeSelection feeds the format of each run that overlaps the selection
 * to a Collector, which fills in defaults for unset properties before comparing. Its Agreement
 * members drop a value for good at the first difference.
 */
#include "worksheets/selection_format.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Agrees with every value offered, until one differs.
template <typename T>
class Agreement {
public:
    // first_ tells "nothing offered yet" from "values differed", since value_ is empty in both
    // cases. Offering 12, 14, 12 gives 12, then empty, and the last 12 does not bring it back.
    void offer(const T& value)
    {
        if (first_) {
            value_ = value;
            first_ = false;
        } else if (value_ && *value_ != value) {
            value_.reset();
        }
    }
    std::optional<T> value() const { return value_; }

private:
    std::optional<T> value_;
    bool first_ = true;
};

struct Collector {
    explicit Collector(const QFont& defaultFont) : defaultFont_(defaultFont) {}

    void offer(const QTextCharFormat& format)
    {
        const qreal size = format.fontPointSize();
        // An unset size reads as 0; replacing it lets a run in the default font agree with one
        // that states the same size.
        size_.offer(size > 0 ? size : defaultFont_.pointSizeF());
        const QString family = format.fontFamilies().toStringList().value(0);
        name_.offer(family.isEmpty() ? defaultFont_.family() : family);
        const QBrush brush = format.foreground();
        colour_.offer(brush.style() == Qt::NoBrush ? qRgb(0, 0, 0) : brush.color().rgb());
        allBold_ = allBold_ && format.fontWeight() >= QFont::Bold;
        allItalic_ = allItalic_ && format.fontItalic();
        allUnderlined_ = allUnderlined_ && format.fontUnderline();
    }

    SelectionFormat result() const
    {
        std::optional<QColor> colour;
        if (const auto rgb = colour_.value())
            colour = QColor(*rgb);
        return {size_.value(), name_.value(), colour, allBold_, allItalic_, allUnderlined_};
    }

    QFont defaultFont_;
    Agreement<qreal> size_;
    Agreement<QString> name_;
    Agreement<QRgb> colour_;
    // These start true and can only fall, so a format must be offered before result() means
    // anything; DescribeSelection falls back to the caret's format for that reason.
    bool allBold_ = true;
    bool allItalic_ = true;
    bool allUnderlined_ = true;
};

}  // namespace

SelectionFormat DescribeSelection(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    Collector collector(document ? document->defaultFont() : QFont());
    if (!cursor.hasSelection() || !document) {
        collector.offer(cursor.charFormat());
        return collector.result();
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool anyText = false;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The selection is half open. With runs at 0 to 5 and 5 to 10 and a selection from 5
            // to 8, the first is skipped because 0 + 5 <= 5, and the second counts.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            collector.offer(fragment.charFormat());
            anyText = true;
        }
    }
    if (!anyText)  // only paragraph marks selected
        collector.offer(cursor.charFormat());
    return collector.result();
}

QColor ColourOfName(const QString& name)
{
    // The order must match ColourNames. An unknown name has index -1, for which value() returns
    // the black fallback.
    static const QList<QColor> colours = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0)};
    return colours.value(ColourNames.indexOf(name), QColor(0, 0, 0));
}

QString NameOfColour(const QColor& colour)
{
    for (const QString& name : ColourNames) {
        if (ColourOfName(name).rgb() == colour.rgb())
            return name;
    }
    return {};
}

QStringList FontSizeEntries()
{
    QStringList sizes;
    for (int size = 8; size <= 72; size += 2)
        sizes.append(QString::number(size));
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}
