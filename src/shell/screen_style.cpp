/*
 * Makes the fonts, colours, labels and buttons that screens are put together from, holds main
 * windows in their maximised state and fits text into controls. A window passed to setUpMainWindow
 * also gets the event filter installed by keepOnScreen, which lives as long as the window does.
 * The fitting functions measure text against the size a control has at that moment, so a control
 * must be placed before its text is fitted. Resizing it later does not fit the text again.
 */
#include "shell/screen_style.h"

#include "platform/pictures.h"
#include "platform/twips.h"
#include "shell/keyboard_play.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

QFont timesFont(qreal points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Qt leaves a child widget's background unpainted unless autoFillBackground is on, so the colour
// alone would not show. The palette is copied, changed and set back, which keeps its text colours:
// this and setTextColour can be called in either order.
void setBackgroundColour(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Button, colour);
    widget->setPalette(pal);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    widget->setPalette(pal);
}

namespace {

// A main screen covers the screen for as long as it is open. Window managers offer "minimise" and
// "maximise" whatever the window asks (openbox keeps both for a window that can be resized), and a
// minimised full-screen menu leaves a child on an empty desktop with no taskbar: a main screen that
// is minimised, or taken out of its maximised state, goes back at once.
class StaysOnScreen : public QObject {
public:
    // The window is the parent, so it owns the filter and deletes it; window_ cannot outlive its
    // target.
    explicit StaysOnScreen(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only "maximised and not minimised" passes as in order. A maximised window that is
        // minimised carries both bits, and a restored one carries neither; both differ from
        // WindowMaximized and are put back. Changes made before the window is first shown are left
        // alone.
        if (watched == window_ && event->type() == QEvent::WindowStateChange && window_->isVisible() &&
            (window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != Qt::WindowMaximized) {
            // Runs from the event loop, after the current state change has been handled. With
            // window_ as the context object, the call is dropped if the window is destroyed first.
            // The state change it causes satisfies the test above, so it does not start another
            // round.
            QTimer::singleShot(0, window_, [window = window_] {
                window->setWindowState(Qt::WindowMaximized);
                window->show();
                window->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void setUpMainWindow(QWidget* window, const QString& objectName, const QString& caption, const QColor& background)
{
    // CustomizeWindowHint turns off the default title bar hints, so just the title and the close
    // button are asked for. Qt hides a visible window when its flags change, so this belongs
    // before show().
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(objectName);
    // Closing frees the window, so it must be created with new, and pointers kept to it dangle
    // afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    setBackgroundColour(window, background);
    keepOnScreen(window);
}

void keepOnScreen(QWidget* window) { new StaysOnScreen(window); }

QLabel* stretchedPicture(QWidget* parent, const QString& objectName, const QString& path)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setScaledContents(true);
    setPicture(label, path);
    return label;
}

// Can be called again to change the picture: the scaling set by stretchedPicture belongs to the
// label and stays.
void setPicture(QLabel* label, const QString& path) { label->setPixmap(pictures::load(path)); }

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text, const QFont& font, bool handPointer)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(font);
    if (handPointer)
        button->setCursor(Qt::PointingHandCursor);
    clickOnEnter(button);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    return label;
}

// Starts from the font the label has now and can only go down, so a label reused for a shorter
// text needs its full font set again first.
void shrinkToFit(QLabel* label, qreal smallestPoints)
{
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2 * label->margin() - 4;
    // The clamp makes the last step land on the limit: from 12 points with a limit of 10 the sizes
    // are 12, 11.25, 10.5 and 10. Text still too wide at the limit keeps that size.
    while (font.pointSizeF() > smallestPoints && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(std::max(smallestPoints, font.pointSizeF() - 0.75));
    label->setFont(font);
}

namespace {

// The room a button's caption has: its width less the frame and margins a push button draws.
QSize captionRoom(const QPushButton* button) { return button->size() - QSize(14, 6); }

// Height is tested as line count times line spacing. A button of 120 by 40 pixels leaves 106 by
// 34, so two lines with a spacing of 18 need 36 and do not fit.
bool fitsIn(const QSize& room, const QFont& font, const QStringList& lines)
{
    const QFontMetrics metrics(font);
    if (static_cast<int>(lines.size()) * metrics.lineSpacing() > room.height())
        return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return metrics.horizontalAdvance(line) <= room.width(); });
}

// The caption on two lines, broken at the space that makes the longer line shortest.
QStringList twoLines(const QString& caption, const QFont& font)
{
    const QFontMetrics metrics(font);
    // The unbroken caption is the first candidate, so one without a space comes back as a single
    // line. A later break must be strictly shorter to win: if every character were 10 pixels wide,
    // "Edit Class List" would give 100 at both spaces, and the first break would stay.
    QStringList best{caption};
    int bestWidth = metrics.horizontalAdvance(caption);
    for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at > 0; at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        const QStringList lines{caption.left(at).trimmed(), caption.mid(at + 1).trimmed()};
        const int width = std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        if (width < bestWidth) {
            bestWidth = width;
            best = lines;
        }
    }
    return best;
}

}  // namespace

void setFittedCaption(QPushButton* button, const QString& caption, const QFont& font)
{
    button->setAccessibleName(caption);
    const QSize room = captionRoom(button);
    const qreal smallest = font.pointSizeF() * 0.7;
    QFont tried = font;
    // One line as large as it fits, then two lines as large as they fit.
    for (int lineCount = 1; lineCount <= 2; ++lineCount) {
        // Each pass starts again at full size, so two lines are tried only once a single line has
        // failed at every step. For 16 points the limit is 11.2 and the sizes tried are 16, 15.25
        // and so on down to 11.5.
        for (tried.setPointSizeF(font.pointSizeF()); tried.pointSizeF() >= smallest;
             tried.setPointSizeF(tried.pointSizeF() - 0.75)) {
            const QStringList lines = lineCount == 1 ? QStringList{caption} : twoLines(caption, tried);
            if (fitsIn(room, tried, lines)) {
                button->setFont(tried);
                button->setText(lines.join(QLatin1Char('\n')));
                return;
            }
        }
    }
    // Nothing fitted at the sizes tried. The exact limit, which the steps may have skipped, is
    // used with two lines, and the caption may still overflow; captionFits tells whether it does.
    tried.setPointSizeF(smallest);
    button->setFont(tried);
    button->setText(twoLines(caption, tried).join(QLatin1Char('\n')));
}

// Splits at the line break that setFittedCaption inserts and uses the same measure of room, so the
// two agree on what fits.
bool captionFits(const QPushButton* button)
{
    return fitsIn(captionRoom(button), button->font(), button->text().split(QLatin1Char('\n')));
}

void placeTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twips::rect(left, top, width, height));
}
