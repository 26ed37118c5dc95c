#pragma once
// Where the token labels of an exercise stand inside their frame, in twips, from the labels'
// widths. Two rows of twelve, the first row centred across the window, each label right after the
// one before (the tokens' own trailing spaces part the words); or, for punctuation, one row with
// 10 twips between the labels, centred in the frame.
#include <QList>
#include <QPointF>

// `widths` holds every label's width (24 labels; empty ones count with their width too).
QList<QPointF> layoutTokensInTwoRows(const QList<double>& widths, double windowWidth, double firstRowTop,
                                     double secondRowTop);
QList<QPointF> layoutTokensInOneRow(const QList<double>& widths, double frameWidth, double rowTop);
