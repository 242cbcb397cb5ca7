#include "ui/shapecontrol.h"

#include "input/facelayout.h"

#include <QPainter>

ShapeControl::ShapeControl(const QString& name, const QRect& rect, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(rect);
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour(calc::kShape1Colour.red, calc::kShape1Colour.green,
                        calc::kShape1Colour.blue);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    if (devicePixelRatioF() > 1) {
        // On a finer screen the circle is smoothed, as the face's edges are,
        // with its outline just inside the square.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        // The outline's pixels lie on the square's last row and column too.
        painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
    }
}
