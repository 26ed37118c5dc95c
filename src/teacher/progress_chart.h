#pragma once
// The progress chart drawn from a class's grid (teacher/progress_grid.h): a title with the class and
// the date, a legend, then the grid with the topics over their lessons, the lesson names standing
// upright, each cell's number on a colour of its band. One drawing serves the screen, the printer,
// PDF, SVG and PNG, so that what the teacher sees is what is printed and saved.
#include "teacher/progress_grid.h"

#include <QByteArray>
#include <QColor>
#include <QSizeF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace chart {

// Three bands, told apart by people who do not see red and green apart: orange below 50,
// pale yellow from 50 to 79, blue from 80. Black text reads on each.
QColor bandColour(int percentage);

// The chart at its own size, in pixels of 1/96 inch.
QSizeF naturalSize(const ProgressGrid& grid);

// Draws the chart at its own size with its top left corner at the painter's origin.
void paint(QPainter& painter, const ProgressGrid& grid);

// Draws the chart on one landscape page of the device, made smaller to fit (never larger than half
// again its own size) and centred across the page. False when nothing could be drawn.
bool paintOnPage(const ProgressGrid& grid, QPagedPaintDevice& device);

// The chart as a file's bytes.
QByteArray pdf(const ProgressGrid& grid);
QByteArray svg(const ProgressGrid& grid);
QByteArray png(const ProgressGrid& grid);

// The file kinds the chart is saved as, told by the file name's extension (letter case ignored).
enum class FileKind { Pdf, Svg, Png, Unknown };
FileKind fileKindOf(const QString& path);

struct SaveResult {
    bool ok = false;
    QString error; // for the user: what went wrong
};

// Writes the chart as the kind of file its name says, replacing an old file atomically.
SaveResult save(const ProgressGrid& grid, const QString& path);

} // namespace chart
