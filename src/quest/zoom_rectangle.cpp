/*
 * Paints a bordered, hatched overlay that leaves what lies behind it visible and lets mouse events
 * through.
 */
#include "quest/zoom_rectangle.h"

#include <QPainter>

ZoomRectangle::ZoomRectangle(const QColor& fill, QWidget* parent) : QWidget(parent), fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ZoomRectangle::paintEvent(QPaintEvent* /*event*/)
{
    constexpr int Border = 3;
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(fill_, Qt::BDiagPattern));
    QPen pen(palette().color(QPalette::WindowText), Border);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // A 3-pixel pen reaches one pixel to each side of its line, and drawRect puts the right and
    // bottom lines one pixel further out. Hence the insets 1 and 2: at width 100 the lines run at
    // x = 1 and 98 and cover 0 to 2 and 97 to 99.
    painter.drawRect(rect().adjusted(Border / 2, Border / 2, -(Border - Border / 2), -(Border - Border / 2)));
}
