#pragma once
// Where the token labels of an exercise stand inside their frame, in twips, from the labels'
// widths. Two rows of twelve, the first row centred across the given width, each label `gap` after
// the one before (the unlock exercise leaves no gap: the tokens' own trailing spaces part the
// words; the review leaves 10); or, for punctuation, one row with 10 twips between the labels,
// centred in the frame.
#include <QList>
#include <QPointF>

// `widths` holds every label's width (24 labels; empty ones count with their width too).
QList<QPointF> layoutTokensInTwoRows(const QList<double>& widths, double rowWidth, double firstRowTop,
                                     double secondRowTop, double gap = 0);
QList<QPointF> layoutTokensInOneRow(const QList<double>& widths, double frameWidth, double rowTop);
