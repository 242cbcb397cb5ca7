/*
 * Paints an error icon at the screen's own resolution and puts it in a message box in place of the
 * one there. All measures are fractions of the side, so the drawing scales with size and ratio.
 */
#include "ui/erroricon.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>

#include <cmath>

QPixmap drawErrorIcon(int size, qreal ratio) {
    const int side = static_cast<int>(std::lround(size * ratio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in device pixels, so every edge falls on the fine grid.
    const qreal s = side;
    QRadialGradient disc(QPointF(s * 0.4, s * 0.35), s * 0.6);
    disc.setColorAt(0, QColor(255, 110, 100));
    disc.setColorAt(1, QColor(200, 20, 20));
    painter.setPen(QPen(QColor(130, 0, 0), s / 32));
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(s / 32, s / 32, s * 30 / 32, s * 30 / 32));
    painter.setPen(QPen(Qt::white, s * 3.5 / 32, Qt::SolidLine, Qt::RoundCap));
    // With size 32 and ratio 1.5 the side is 48, so the cross runs from 15.75 to 32.25.
    const qreal near = s * 10.5 / 32;
    const qreal far = s - near;
    painter.drawLine(QPointF(near, near), QPointF(far, far));
    painter.drawLine(QPointF(far, near), QPointF(near, far));
    painter.end();
    // Set only after painting: a painter on a pixmap with a ratio would scale the coordinates
    // again.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void sharpenErrorIcon(QMessageBox& box, qreal ratio) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    // Without Qt's internal icon label the box stays as it is.
    if (!label) return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    label->setPixmap(drawErrorIcon(size, ratio));
}
