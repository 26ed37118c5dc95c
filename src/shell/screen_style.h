#pragma once
// The small pieces every screen is built from: the fonts, colours and stretched pictures of the
// layout rules, and placing a control by twips.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class ProgramFolder;

// "Times New Roman" at the given point size, bold unless told otherwise.
QFont timesFont(qreal points, bool bold = true, bool italic = false);

void setBackgroundColour(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

// A main screen's window: caption, background colour, a fixed border without minimise or maximise
// buttons, deleted when closed.
void setUpMainWindow(QWidget* window, const QString& objectName, const QString& caption, const QColor& background);
// A main screen that is minimised or taken out of its maximised state goes back at once (see
// setUpMainWindow, which does this for the screens it sets up).
void keepOnScreen(QWidget* window);

// A picture stretched over its box; an unreadable picture leaves the box empty.
QLabel* stretchedPicture(QWidget* parent, const QString& objectName, const QString& path);
void setPicture(QLabel* label, const QString& path);

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
                        bool handPointer = true);
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, const QFont& font);

// Makes the label's font smaller, down to `smallestPoints`, until its text fits on one line: our
// fonts stand in for wider or narrower originals, and names of any length come from the data.
void shrinkToFit(QLabel* label, qreal smallestPoints);

// Gives the button its caption so that the whole caption shows: in its font, or in a smaller one
// (down to 70% of it), or on two lines broken between words. The font is `font` again for every
// caption, and the accessible name is the caption as given (without the line break).
void setFittedCaption(QPushButton* button, const QString& caption, const QFont& font);
// Whether every line of the button's caption fits inside it in its font.
bool captionFits(const QPushButton* button);

// Places a control by its left, top, width and height in twips.
void placeTwips(QWidget* widget, double left, double top, double width, double height);
