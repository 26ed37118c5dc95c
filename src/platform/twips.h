#pragma once
// Layout rules are written in twips (1440 per inch). Screens keep the documented numbers and
// formulas in twips and convert here, at one place, to Qt's logical pixels.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace twips {

inline constexpr int PerPixel = 15;  // at 96 dots per inch

// Twips to logical pixels, rounded to the nearest pixel.
inline int toPixels(double twipsValue) { return static_cast<int>(std::lround(twipsValue / PerPixel)); }
inline constexpr double fromPixels(int pixels) { return static_cast<double>(pixels) * PerPixel; }

inline QRect rect(double left, double top, double width, double height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
inline QSize size(double width, double height) { return {toPixels(width), toPixels(height)}; }

// A size measured in twips, as the layout formulas use it.
struct Size {
    double width = 0;
    double height = 0;
};
inline Size fromPixels(QSize pixels) { return {fromPixels(pixels.width()), fromPixels(pixels.height())}; }

}  // namespace twips
