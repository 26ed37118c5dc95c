/*
 * Draws a class's results as a coloured table of students against lessons, for the screen, a
 * printed page or a PDF, SVG or PNG file. layOut measures the texts and fixes every position in
 * 1/96 inch pixels; paintLayout then draws from those numbers without measuring the grid again.
 * The output functions differ only in the device and the scale they set on the painter first, so
 * the chart looks alike everywhere. A Layout holds only for the grid it was made from. save picks
 * the format from the file name and writes the finished bytes.
 */
#include "teacher/progress_chart.h"

#include "platform/atomic_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>

namespace chart {
namespace {

// Sizes in pixels of 1/96 inch. A class of 40 students and 80 lessons comes out about 1800 x 870
// and so fits a landscape page at about six tenths of this, numbers still about 4.5 points high.
constexpr double Margin = 12;
constexpr double TitlePixels = 18;
constexpr double TextPixels = 10;
constexpr double RowHeight = 14;
constexpr double CellPadding = 4;     // beside the widest number, "100"
constexpr double NameWidthMost = 150; // longer names are shortened with an ellipsis
constexpr double LessonHeightMost = 130;
constexpr double TopicWidthMost = 110; // a topic of one lesson is at most this wide
constexpr double Gap = 8;
constexpr double SwatchWidth = 22;
// Keeps the chart of a small class from being blown up to fill the page.
constexpr double LargestOnPage = 1.5;
constexpr double PageMarginMm = 10;

const QColor LineColour(128, 128, 128);
const QColor HeadingColour(235, 235, 235);
const QString AverageHeading = QStringLiteral("Average");
const QString ClassAverageHeading = QStringLiteral("Class Average");
const QString NoResultsText = QStringLiteral("No student of this class has a result yet.");

// The size is in pixels, not points: point sizes would follow the resolution of the device, and
// the widths measured in layOut would no longer fit what is drawn.
QFont chartFont(double pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    // The same widths on the screen, on paper and in files, so that a shortened name fits everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct Legend {
    QColor colour;
    QString text;
};

// Each colour is asked from bandColour with the lowest percentage of its band, so the legend
// follows the cells if the colours change. The texts repeat the limits and must be changed with
// them.
const std::array<Legend, 3> Legends{{{bandColour(0), QStringLiteral("Below 50%")},
                                     {bandColour(50), QStringLiteral("50% to 79%")},
                                     {bandColour(80), QStringLiteral("80% and above")}}};
const QString BlankLegend = QStringLiteral("Blank: no result yet");

// Where everything goes, worked out once from the grid.
struct Layout {
    QFont title = chartFont(TitlePixels, true);
    QFont text = chartFont(TextPixels, false);
    QFont bold = chartFont(TextPixels, true);
    QString titleText;
    double legendTop = 0;
    double topicTop = 0;
    double lessonTop = 0;
    double lessonHeight = 0;
    double rowsTop = 0;
    double nameWidth = 0;
    QList<double> columnLefts; // one per column and one more for the average column
    double averageWidth = 0;
    QStringList names;   // shortened to the name column
    QStringList lessons; // shortened to the lesson heading's height
    struct TopicSpan {
        qsizetype first = 0;
        qsizetype count = 0;
        QString text; // shortened to the span
    };
    QList<TopicSpan> topics;
    QSizeF size;

    double gridLeft() const { return Margin; }
    double columnLeft(qsizetype column) const { return columnLefts[column]; }
    // The last lesson column has a right neighbour too, because columnLefts ends with the left
    // edge of the average column.
    double columnWidth(qsizetype column) const { return columnLefts[column + 1] - columnLefts[column]; }
    // Row grid.rows.size(), one past the last student, is the row of class averages.
    double rowTop(qsizetype row) const { return rowsTop + static_cast<double>(row) * RowHeight; }
};

// Works from the inside out: text widths give the column widths, these give the grid's width, and
// only then can the title be shortened and the total size be known.
Layout layOut(const ProgressGrid& grid)
{
    Layout layout;
    const QFontMetricsF text(layout.text);
    const QFontMetricsF bold(layout.bold);
    // Measured in bold because the averages are drawn bold and need more room than the plain
    // numbers.
    const double cellWidth = bold.horizontalAdvance(QStringLiteral("100")) + CellPadding;

    double widestName = bold.horizontalAdvance(ClassAverageHeading);
    for (const ChartRow& row : grid.rows)
        widestName = std::max(widestName, text.horizontalAdvance(row.name));
    // The limit applies to the text and the padding comes on top: a name 180 wide gets a column of
    // 154 and is shortened to 150.
    layout.nameWidth = std::min(widestName, NameWidthMost) + CellPadding;
    for (const ChartRow& row : grid.rows)
        layout.names << text.elidedText(row.name, Qt::ElideRight, layout.nameWidth - CellPadding);

    double longestLesson = bold.horizontalAdvance(AverageHeading);
    for (const ChartColumn& column : grid.columns)
        longestLesson = std::max(longestLesson, text.horizontalAdvance(column.lesson));
    // Lesson names stand upright, so their length sets the height of the heading row: a longest
    // name of 90 gives 94, one of 200 gives 134.
    layout.lessonHeight = std::min(longestLesson, LessonHeightMost) + CellPadding;
    for (const ChartColumn& column : grid.columns)
        layout.lessons << text.elidedText(column.lesson, Qt::ElideRight, layout.lessonHeight - CellPadding);
    // The upright heading takes one line height across, which can be more than a number needs.
    layout.averageWidth = std::max(cellWidth, bold.height() + CellPadding);

    for (qsizetype c = 0; c < grid.columns.size(); ++c) {
        // Only neighbouring columns are joined: "Nouns", "nouns", "Verbs" gives spans of 2 and 1,
        // but a topic that returns after another one gets a second heading. The isEmpty test comes
        // first so that column -1 is not read.
        if (layout.topics.isEmpty() ||
            grid.columns[c].topic.compare(grid.columns[c - 1].topic, Qt::CaseInsensitive) != 0)
            layout.topics.append({c, 0, {}});
        ++layout.topics.last().count;
    }
    // A topic with few lessons widens them so that its name shows, up to a point.
    QList<double> widths;
    for (Layout::TopicSpan& span : layout.topics) {
        const double count = static_cast<double>(span.count);
        const double wanted = std::min(bold.horizontalAdvance(grid.columns[span.first].topic), TopicWidthMost);
        // With a topic text 80 wide over two lessons, each column gets (80 + 4) / 2 = 42, if that
        // exceeds cellWidth. Over ten lessons the share is 8.4, so cellWidth wins and the name has
        // room to spare.
        const double width = std::max(cellWidth, (wanted + CellPadding) / count);
        // Shortened to the real width of the span, so a topic with many lessons can show more than
        // TopicWidthMost.
        span.text = bold.elidedText(grid.columns[span.first].topic, Qt::ElideRight, width * count - CellPadding);
        for (qsizetype c = 0; c < span.count; ++c)
            widths.append(width);
    }
    double left = Margin + layout.nameWidth;
    for (const double width : widths) {
        layout.columnLefts.append(left);
        left += width;
    }
    layout.columnLefts.append(left);

    // left already includes the name column, as it started behind it.
    const double gridWidth = left - Margin + layout.averageWidth;
    double legendWidth = 0;
    // These steps must match the ones paintLegend takes, or the legend runs past the chart's edge.
    for (const Legend& legend : Legends)
        legendWidth += SwatchWidth + 4 + text.horizontalAdvance(legend.text) + 2 * Gap;
    legendWidth += text.horizontalAdvance(grid.columns.isEmpty() ? NoResultsText : BlankLegend);
    const QFontMetricsF title(layout.title);
    // A small grid still allows the title 600 pixels before it is shortened.
    const double titleMost = std::max({gridWidth, legendWidth, 600.0});
    // The arg call with several texts replaces them all at once, so a "%1" inside a class name
    // stays as typed.
    layout.titleText =
        title.elidedText(QStringLiteral("%1 for %2  (%3)").arg(ProgressChartCaption, grid.className, grid.date),
                         Qt::ElideRight, titleMost);
    // Uses the title's own width, not the 600 allowed: a grid of 300, a legend of 420 and a title
    // of 500 give 500, plus both margins 524.
    const double width = std::max({gridWidth, legendWidth, title.horizontalAdvance(layout.titleText)});

    layout.legendTop = Margin + title.height() + Gap;
    layout.topicTop = layout.legendTop + RowHeight + Gap;
    layout.lessonTop = layout.topicTop + RowHeight;
    layout.rowsTop = layout.lessonTop + layout.lessonHeight;
    // One row more than there are students, for the class averages: 40 students take 41 rows, 574
    // pixels.
    layout.size = QSizeF(2 * Margin + width, layout.rowTop(grid.rows.size() + 1) + Margin);
    return layout;
}

// Cell borders in grey, so that the numbers stand out.
void outline(QPainter& painter, const QRectF& box)
{
    // The pen is put back because the text drawn next uses it.
    const QPen pen = painter.pen();
    painter.setPen(QPen(LineColour, 0.6));
    painter.drawRect(box);
    painter.setPen(pen);
}

QString numberText(const ChartCell& cell)
{
    return cell ? QString::number(*cell) : QString();
}

void paintCell(QPainter& painter, const QRectF& box, const ChartCell& cell)
{
    // Tests whether there is a result, not its value: 0 is coloured and numbered, a missing result
    // leaves an empty frame. The fill comes first, as it would cover the border and number.
    if (cell)
        painter.fillRect(box, bandColour(*cell));
    outline(painter, box);
    if (cell)
        painter.drawText(box, Qt::AlignCenter, numberText(cell));
}

// Text standing upright, read from the bottom, in the box.
void paintUpright(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.save();
    // With the origin at the bottom left corner and a quarter turn to the left, x runs up the page
    // and y to the right. That is why the rectangle below takes the box's height as its width: a
    // box 20 wide and 100 high gives 98 by 20, starting 2 above the bottom.
    painter.translate(box.left(), box.bottom());
    painter.rotate(-90);
    painter.drawText(QRectF(CellPadding / 2, 0, box.height() - CellPadding / 2, box.width()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void paintHeadings(QPainter& painter, const ProgressGrid& grid, const Layout& layout)
{
    const double averageLeft = layout.columnLeft(grid.columns.size());
    painter.setFont(layout.bold);
    for (const Layout::TopicSpan& span : layout.topics) {
        // For the last topic, first + count is the number of columns, whose entry is the left edge
        // of the average column.
        const QRectF box(layout.columnLeft(span.first), layout.topicTop,
                         layout.columnLeft(span.first + span.count) - layout.columnLeft(span.first), RowHeight);
        painter.fillRect(box, HeadingColour);
        outline(painter, box);
        painter.drawText(box, Qt::AlignCenter, span.text);
    }
    // This heading covers both the topic row and the lesson row.
    const QRectF averageBox(averageLeft, layout.topicTop, layout.averageWidth, RowHeight + layout.lessonHeight);
    painter.fillRect(averageBox, HeadingColour);
    outline(painter, averageBox);
    paintUpright(painter, averageBox, AverageHeading);

    painter.setFont(layout.text);
    for (qsizetype c = 0; c < grid.columns.size(); ++c) {
        const QRectF box(layout.columnLeft(c), layout.lessonTop, layout.columnWidth(c), layout.lessonHeight);
        painter.fillRect(box, HeadingColour);
        outline(painter, box);
        paintUpright(painter, box, layout.lessons[c]);
    }
}

void paintRows(QPainter& painter, const ProgressGrid& grid, const Layout& layout)
{
    const double averageLeft = layout.columnLeft(grid.columns.size());
    // The extra pass draws the class averages. Each choice on averages below keeps rows[r] and
    // names[r] from being read there, where they do not exist. Every row needs one cell per
    // column, and so does lessonAverages.
    for (qsizetype r = 0; r <= grid.rows.size(); ++r) {
        const bool averages = r == grid.rows.size();
        const double top = layout.rowTop(r);
        const QRectF nameBox(layout.gridLeft(), top, layout.nameWidth, RowHeight);
        painter.fillRect(nameBox, HeadingColour);
        outline(painter, nameBox);
        painter.setFont(averages ? layout.bold : layout.text);
        painter.drawText(nameBox.adjusted(CellPadding / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         averages ? ClassAverageHeading : layout.names[r]);
        for (qsizetype c = 0; c < grid.columns.size(); ++c) {
            paintCell(painter, QRectF(layout.columnLeft(c), top, layout.columnWidth(c), RowHeight),
                      averages ? grid.lessonAverages[c] : grid.rows[r].cells[c]);
        }
        // Averages are bold in every row; the next pass sets the font anew for its name and
        // numbers.
        painter.setFont(layout.bold);
        paintCell(painter, QRectF(averageLeft, top, layout.averageWidth, RowHeight),
                  averages ? grid.classAverage : grid.rows[r].average);
    }
}

void paintLegend(QPainter& painter, const ProgressGrid& grid, const Layout& layout)
{
    painter.setFont(layout.text);
    const QFontMetricsF text(layout.text);
    double left = Margin;
    for (const Legend& legend : Legends) {
        const QRectF swatch(left, layout.legendTop, SwatchWidth, RowHeight);
        painter.fillRect(swatch, legend.colour);
        outline(painter, swatch);
        left += SwatchWidth + 4;
        const double width = text.horizontalAdvance(legend.text);
        // One pixel wider than measured, so that rounding does not cut off the last letter.
        painter.drawText(QRectF(left, layout.legendTop, width + 1, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         legend.text);
        left += width + 2 * Gap;
    }
    // The same choice as in layOut, where its width was counted.
    const QString last = grid.columns.isEmpty() ? NoResultsText : BlankLegend;
    painter.drawText(QRectF(left, layout.legendTop, text.horizontalAdvance(last) + 1, RowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, last);
}

// Draws from the painter's origin, so callers move and scale the painter beforehand; save and
// restore give it back unchanged. The white ground comes first, under everything else.
void paintLayout(QPainter& painter, const ProgressGrid& grid, const Layout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), layout.size), Qt::white);
    painter.setPen(QPen(Qt::black));
    painter.setFont(layout.title);
    painter.drawText(QRectF(Margin, Margin, layout.size.width() - 2 * Margin, layout.legendTop - Margin),
                     Qt::AlignLeft | Qt::AlignTop, layout.titleText);
    paintLegend(painter, grid, layout);
    paintHeadings(painter, grid, layout);
    paintRows(painter, grid, layout);
    painter.restore();
}

// A null image writes nothing, and save takes empty bytes as a failed drawing.
QByteArray imageBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPageSize localPageSize()
{
    // Only the US system gets Letter; the British imperial setting gets A4 like the metric one.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

} // namespace

// The limits belong to the upper band: 49 is still in the first, 50 and 79 in the second, 80 in
// the third.
QColor bandColour(int percentage)
{
    if (percentage < 50)
        return QColor(0xFC, 0x8D, 0x59);
    if (percentage < 80)
        return QColor(0xFF, 0xFF, 0xBF);
    return QColor(0x91, 0xBF, 0xDB);
}

// Makes the same layout as paint, so a surface of this size holds the whole chart at scale 1.
QSizeF naturalSize(const ProgressGrid& grid)
{
    return layOut(grid).size;
}

void paint(QPainter& painter, const ProgressGrid& grid)
{
    paintLayout(painter, grid, layOut(grid));
}

bool paintOnPage(const ProgressGrid& grid, QPagedPaintDevice& device)
{
    // Page and margins are set before painting begins, so that width() and height() below are
    // those of the landscape area inside the margins.
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const Layout layout = layOut(grid);
    // Device dots per chart pixel: 12.5 at 1200 dots per inch.
    const double perPixel = device.logicalDpiX() / 96.0;
    // The tighter side decides. A4 across inside the margins is about 1047 x 718 chart pixels, so
    // a chart of 1800 x 870 gets min(0.58, 0.83, 1.5) = 0.58. One of 500 x 300 would fit about
    // twice over and stops at 1.5.
    const double fit = std::min({device.width() / (layout.size.width() * perPixel),
                                 device.height() / (layout.size.height() * perPixel), LargestOnPage});
    const double scale = fit * perPixel;
    // Centred across, but kept at the top of the page. The shift is in device dots and so comes
    // before the scaling.
    painter.translate((device.width() - layout.size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    paintLayout(painter, grid, layout);
    return painter.end();
}

QByteArray pdf(const ProgressGrid& grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer before the bytes are handed back, so nothing is left to be
        // written to the buffer.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("%1 for %2").arg(ProgressChartCaption, grid.className));
        writer.setCreator(QStringLiteral("Syntavo"));
        writer.setPageSize(localPageSize());
        if (!paintOnPage(grid, writer))
            return {};
    }
    return bytes;
}

QByteArray svg(const ProgressGrid& grid)
{
    const Layout layout = layOut(grid);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 96 dots per inch one SVG unit is one pixel of the layout.
    generator.setResolution(96);
    generator.setSize(layout.size.toSize());
    // The size is rounded to whole pixels, while the view box keeps the exact measure the chart is
    // drawn in.
    generator.setViewBox(QRectF(QPointF(0, 0), layout.size));
    generator.setTitle(QStringLiteral("%1 for %2").arg(ProgressChartCaption, grid.className));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    paintLayout(painter, grid, layout);
    // The generator writes the document when painting ends, so this must come before the bytes are
    // returned.
    painter.end();
    return bytes;
}

QByteArray png(const ProgressGrid& grid)
{
    // Twice the screen's size, sharp enough to print or to paste into a letter.
    constexpr double Scale = 2;
    const Layout layout = layOut(grid);
    QImage image((layout.size * Scale).toSize(), QImage::Format_RGB32);
    // 96 * 2 / 0.0254 gives 7559 dots per metre, or 192 per inch. A program that heeds this shows
    // the doubled image at the chart's natural size.
    image.setDotsPerMeterX(static_cast<int>(96 * Scale / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(96 * Scale / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(Scale, Scale);
    paintLayout(painter, grid, layout);
    painter.end();
    return imageBytes(image);
}

FileKind fileKindOf(const QString& path)
{
    // Only what follows the last dot counts, in any case: "Class 3.v2.PDF" is a PDF. A name
    // without a dot is Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return FileKind::Pdf;
    if (suffix == QLatin1String("svg"))
        return FileKind::Svg;
    if (suffix == QLatin1String("png"))
        return FileKind::Png;
    return FileKind::Unknown;
}

SaveResult save(const ProgressGrid& grid, const QString& path)
{
    QByteArray bytes;
    switch (fileKindOf(path)) {
    case FileKind::Pdf:
        bytes = pdf(grid);
        break;
    case FileKind::Svg:
        bytes = svg(grid);
        break;
    case FileKind::Png:
        bytes = png(grid);
        break;
    case FileKind::Unknown:
        return {false, QStringLiteral("The chart is saved as a PDF, SVG or PNG file; the file name must end in "
                                      ".pdf, .svg or .png.")};
    }
    // Checked before anything is written, so a failed drawing does not replace an existing file
    // with an empty one.
    if (bytes.isEmpty())
        return {false, QStringLiteral("The chart could not be drawn.")};
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(path, bytes);
    return {written.ok, written.error};
}

} // namespace chart
