#pragma once
// The zoom between a chest and the unlock exercise: seven hatched rectangles, each larger than the
// one before, in a line from the chest towards the exercise's top left corner.
#include <QColor>
#include <QRectF>
#include <array>

inline constexpr int ZoomRectangles = 7;

struct ZoomFrame {
    QRectF place;  // twips, on the map window
    QColor fill;
};

// `chest` is the chest's top left corner and `exercise` the exercise's position on the screen,
// taken as it stands as a position on the map window. The vertical step is rounded to a whole
// twip (a half to the even neighbour); the horizontal step keeps its fraction.
std::array<ZoomFrame, ZoomRectangles> zoomPath(QPointF chest, QPointF exercise);
