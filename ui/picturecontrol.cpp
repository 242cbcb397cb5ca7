#include "ui/picturecontrol.h"

#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(const QString& name, const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setObjectName(name);
    // A picture with no transparent pixels covers what lies below it, so
    // nothing there needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && !picture_.hasAlphaChannel());
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(event->rect(), picture_, event->rect());
}
