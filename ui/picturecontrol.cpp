#include "ui/picturecontrol.h"

#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(const QString& name, PictureSource source, bool opaque,
                               QWidget* parent)
    : QWidget(parent), source_(source) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void PictureControl::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = source_(ratio);
        // A picture with no transparent pixels covers what lies below it, so
        // from now on nothing there needs painting first.
        setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel());
    }
    if (picture_.isNull()) return;
    // At the picture's own ratio every pixel of it lands on one device pixel.
    QPainter(this).drawPixmap(QPointF(0, 0), picture_);
}
