/*
 * Creates and styles the Qt widgets that the screens are made of. The functions keep no state of
 * their own: the caller hands in the widget or its parent, and whatever is made here with a parent
 * is deleted by Qt along with it. Colours are set by copying the widget's palette, changing a few
 * roles and setting it again. Positions come in as twips and are turned into pixels at the last
 * step.
 */
#include "shell/screen_style.h"

#include "platform/pictures.h"
#include "platform/twips.h"
#include "shell/keyboard_play.h"

#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

QFont timesFont(qreal points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Window is painted only because auto fill is on; Base covers text fields and Button covers push
// buttons. As the other palette roles are kept, this and setTextColour can be called in either
// order.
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

void setUpMainWindow(QWidget* window, const QString& objectName, const QString& caption, const QColor& background)
{
    // Changing the flags of a visible window hides it in Qt, so this belongs before show().
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(objectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    setBackgroundColour(window, background);
}

QLabel* stretchedPicture(QWidget* parent, const QString& objectName, const QString& path)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setScaledContents(true);
    setPicture(label, path);
    return label;
}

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

void shrinkToFit(QLabel* label, qreal smallestPoints)
{
    QFont font = label->font();
    // The label needs its final width before this is called, as the room is taken from it.
    const int room = label->contentsRect().width() - 2 * label->margin() - 4;
    // With a 12 point font and a limit of 10, the sizes tried are 12, 11.25, 10.5 and 10, where
    // 9.75 is raised to the limit. At the limit the loop ends even if the text is still too wide,
    // and a font that starts at or below it is left alone.
    while (font.pointSizeF() > smallestPoints && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(std::max(smallestPoints, font.pointSizeF() - 0.75));
    label->setFont(font);
}

void placeTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(twips::rect(left, top, width, height));
}
