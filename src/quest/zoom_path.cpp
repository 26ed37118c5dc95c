/*
 * Computes the zoom as plain data: each rectangle's corner lies a seventh of the way further along
 * the line, while sizes and colours come from a fixed table ordered from small to large.
 */
#include "quest/zoom_path.h"

#include <cmath>

namespace {
struct RectangleSpec {
    double width;
    double height;
    QColor fill;
};
const std::array<RectangleSpec, ZoomRectangles> Rectangles = {{
    {555, 465, QColor(255, 128, 128)},
    {1125, 855, QColor(0, 0, 255)},
    {1575, 1335, QColor(0, 255, 0)},
    {1995, 2265, QColor(255, 255, 0)},
    {2775, 2715, QColor(192, 0, 192)},
    {3345, 3195, QColor(255, 128, 0)},
    {3915, 4515, QColor(0, 255, 255)},
}};
}  // namespace

std::array<ZoomFrame, ZoomRectangles> zoomPath(QPointF chest, QPointF exercise)
{
    const double dy = std::nearbyint((exercise.y() - chest.y()) / 7);  // default rounding: half to even
    const float dx = static_cast<float>((exercise.x() - chest.x()) / 7);
    std::array<ZoomFrame, ZoomRectangles> path{};
    // m = 0 lies on the chest and m = 6 at six sevenths of the way: for a height difference of
    // 3535, dy is 505 and the last rectangle lies 3030 below the chest.
    for (int m = 0; m < ZoomRectangles; ++m) {
        const RectangleSpec& spec = Rectangles[static_cast<std::size_t>(m)];
        path[static_cast<std::size_t>(m)] = {
            QRectF(chest.x() + static_cast<double>(static_cast<float>(m) * dx), chest.y() + m * dy, spec.width, spec.height),
            spec.fill};
    }
    return path;
}
