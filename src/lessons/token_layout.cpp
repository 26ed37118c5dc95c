/*
 * Places labels from left to right, each from the place and width of the one before, after
 * centring the row by its total width; an empty list gives no places.
 */
#include "lessons/token_layout.h"

#include <numeric>

namespace {
constexpr qsizetype RowLength = 12;
constexpr double PunctuationGap = 10;
}  // namespace

QList<QPointF> layoutTokensInTwoRows(const QList<double>& widths, double rowWidth, double firstRowTop,
                                     double secondRowTop, double gap)
{
    const qsizetype firstRowCount = std::min(RowLength, widths.size());
    // A gap is counted after the last label too, so the row sits half a gap left of centre: widths
    // 100 and 200 with gap 10 in 1000 start at 340 and end at 650.
    const double firstRowWidth =
        std::accumulate(widths.begin(), widths.begin() + firstRowCount, 0.0) + static_cast<double>(firstRowCount) * gap;
    // Both rows start here; the second is not centred by its own width.
    const double rowLeft = (rowWidth - firstRowWidth) / 2;
    QList<QPointF> places;
    places.reserve(widths.size());
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (i == 0)
            places.append({rowLeft, firstRowTop});
        else if (i == RowLength)
            places.append({rowLeft, secondRowTop});
        else
            places.append({places.last().x() + widths.at(i - 1) + gap, places.last().y()});
    }
    return places;
}

QList<QPointF> layoutTokensInOneRow(const QList<double>& widths, double frameWidth, double rowTop)
{
    double total = 0;
    for (const double w : widths)
        total += w + PunctuationGap;
    QList<QPointF> places;
    places.reserve(widths.size());
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const double left = i == 0 ? (frameWidth - total) / 2 : places.last().x() + widths.at(i - 1) + PunctuationGap;
        places.append({left, rowTop});
    }
    return places;
}
