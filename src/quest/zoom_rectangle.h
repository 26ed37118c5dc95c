#pragma once
// One rectangle of the zoom: a transparent inside crossed by diagonal hatch lines in its colour,
// with a 3-pixel border in the window-text colour.
#include <QWidget>

class ZoomRectangle : public QWidget {
    Q_OBJECT
public:
    ZoomRectangle(const QColor& fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};
