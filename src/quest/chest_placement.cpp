/*
 * Turns the lines of a coordinates file into chest places on the map and works out the order in
 * which the keyboard visits them. PlaceChests() parses a line for each chest and falls back to a
 * grid cell where the line is of no use. ChestReadingOrder() takes the finished places and returns
 * indices, leaving the places as they are.
 */
#include "quest/chest_placement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FieldWidth = 4;

std::optional<double> integerPart(const QString& field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::trunc(value);
}

// A place for a chest whose line cannot be read: a grid over the map, one cell per chest, so
// that no two fallback chests overlap.
QPointF fallbackPlace(int chest)
{
    // Four rows of five cells, 1731 by 1398.75 twips, with the chest centred in its cell. Chest 7
    // is in column 2, row 1, at x = 3462 + 633 = 4095.
    constexpr int Columns = 5;
    constexpr double CellWidth = MapWidthTwips / Columns;
    constexpr double CellHeight = MapHeightTwips / (MaximumChests / Columns);
    return {(chest % Columns) * CellWidth + (CellWidth - ChestWidthTwips) / 2,
            (chest / Columns) * CellHeight + (CellHeight - ChestHeightTwips) / 2};
}

bool onTheMap(const QPointF& place)
{
    return place.x() >= 0 && place.x() + ChestWidthTwips <= MapWidthTwips && place.y() >= 0 &&
           place.y() + ChestHeightTwips <= MapHeightTwips;
}

}  // namespace

std::optional<QPointF> ParseChestCoordinates(const QString& line)
{
    if (line.size() < FieldWidth)
        return std::nullopt;
    const std::optional<double> x = integerPart(line.left(FieldWidth));
    const std::optional<double> y = integerPart(line.right(FieldWidth));
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

QList<int> ChestReadingOrder(const QList<QPointF>& places)
{
    QList<int> order;
    for (int k = 0; k < static_cast<int>(places.size()); ++k)
        order.append(k);
    const auto top = [&places](int k) { return places.at(k).y(); };
    // Sorting by top first makes each row a contiguous run for the loop below.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return top(a) < top(b); });
    for (auto rowStart = order.begin(); rowStart != order.end();) {
        // Rows are measured from their first chest, not from the previous one: tops 0, 150 and 300
        // give the rows 0, 150 and 300, as the limit is 187.5.
        const double rowTop = top(*rowStart);
        const auto rowEnd =
            std::find_if(rowStart, order.end(), [&](int k) { return top(k) - rowTop > ChestHeightTwips / 2; });
        std::stable_sort(rowStart, rowEnd, [&places](int a, int b) { return places.at(a).x() < places.at(b).x(); });
        rowStart = rowEnd;
    }
    return order;
}

QList<QPointF> PlaceChests(const QStringList& coordinateLines, qsizetype sentenceCount)
{
    // Clamped before narrowing, so a huge count cannot overflow the int.
    const int chests = static_cast<int>(std::clamp<qsizetype>(sentenceCount, 0, MaximumChests));
    QList<QPointF> places;
    places.reserve(chests);
    for (int k = 0; k < chests; ++k) {
        std::optional<QPointF> place =
            k < coordinateLines.size() ? ParseChestCoordinates(coordinateLines.at(k)) : std::nullopt;
        if (place && !onTheMap(*place))
            place.reset();  // a chest off the map could never be clicked, and the quest never end
        places.append(place.value_or(fallbackPlace(k)));
    }
    return places;
}
