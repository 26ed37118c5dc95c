/*
 * Turns the paragraph properties gathered from RTF into a Qt block format, converting twips to
 * pixels and leaving zero lengths unset, so that a plain paragraph carries little more than its
 * alignment.
 */
#include "platform/rtf_reader_state.h"

#include "platform/twips.h"

#include <QTextOption>

namespace rtf {
namespace {

double toPixels(int twipsValue) { return twipsValue / double(twips::PerPixel); }

}  // namespace

QTextBlockFormat ParagraphState::toBlockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    if (leftIndent != 0)
        format.setLeftMargin(toPixels(leftIndent));
    if (rightIndent != 0)
        format.setRightMargin(toPixels(rightIndent));
    if (firstLineIndent != 0)
        format.setTextIndent(toPixels(firstLineIndent));
    if (spaceBefore != 0)
        format.setTopMargin(toPixels(spaceBefore));
    if (spaceAfter != 0)
        format.setBottomMargin(toPixels(spaceAfter));
    // A multiple counts in 240ths of a line, so 360 gives 360 * 100 / 240 = 150 percent, and 240
    // is plain single spacing that sets nothing. Without a multiple the sign decides: 300 is a
    // minimum height, -300 a fixed one.
    if (lineMultiple && lineSpacing > 0 && lineSpacing != 240)
        format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (!lineMultiple && lineSpacing > 0)
        format.setLineHeight(toPixels(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (!lineMultiple && lineSpacing < 0)
        format.setLineHeight(toPixels(-lineSpacing), QTextBlockFormat::FixedHeight);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!tabs.empty()) {
        QList<QTextOption::Tab> stops;
        for (const int position : tabs)
            stops.append(QTextOption::Tab(toPixels(position), QTextOption::LeftTab));
        format.setTabPositions(stops);
    }
    return format;
}

}  // namespace rtf
