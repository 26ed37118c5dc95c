/*
 * Finds text colours that are too faint on a white page by computing relative luminance and
 * contrast as the web accessibility guidelines define them, for each coloured run of text in a
 * document.
 */
#include "lessons/text_contrast.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    const double c = value / 255.0;
    // Very dark values follow a straight line, the rest a power curve: 10 of 255 is about 0.0392
    // and takes the first branch, 11 takes the second.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so argument order does not matter. White against black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QList<QColor> unreadableColoursOnWhite(const QTextDocument& document)
{
    QList<QColor> unreadable;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            const QColor colour = format.foreground().color();
            if (contrastRatio(colour, Qt::white) < ReadableContrast && !unreadable.contains(colour))
                unreadable.append(colour);
        }
    }
    return unreadable;
}
