#pragma once
// Where the chests stand on a quest map: one line of the theme's coordinates file per chest, the
// first four characters the left offset and the last four the top offset from the map's corner,
// in twips. A map holds min(sentences, 20) chests; chest k asks sentence k + 1.
#include <QList>
#include <QPointF>
#include <QStringList>
#include <optional>

inline constexpr int MaximumChests = 20;
inline constexpr double MapWidthTwips = 8655;
inline constexpr double MapHeightTwips = 5595;
inline constexpr double ChestWidthTwips = 465;
inline constexpr double ChestHeightTwips = 375;

// The offsets of one coordinates line; nothing when either number cannot be read.
std::optional<QPointF> ParseChestCoordinates(const QString& line);

// The place of every chest, relative to the map's top left corner. A chest whose line is missing,
// malformed or puts it (partly) off the map still gets a place of its own on the map, so that the
// quest can be played to the end.
QList<QPointF> PlaceChests(const QStringList& coordinateLines, qsizetype sentenceCount);

// The chests' indices in reading order, as the keyboard visits them: row by row from the top, left
// to right within a row. Chests whose tops lie within half a chest's height of the first chest of
// a row stand in that row.
QList<int> ChestReadingOrder(const QList<QPointF>& places);
