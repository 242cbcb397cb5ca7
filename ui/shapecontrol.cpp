#include "ui/shapecontrol.h"

#include <QPainter>

ShapeControl::ShapeControl(const QString& name, const QRect& rect, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(rect);
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::red);
    // The outline's pixels lie on the square's last row and column too.
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}
