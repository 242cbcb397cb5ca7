#include "ui/labelcontrol.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

LabelControl::LabelControl(const QString& name, const QRect& rect, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(rect);
}

void LabelControl::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    if (autoSize_) fitToText();
    update();
}

void LabelControl::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) fitToText();
}

void LabelControl::fitToText() {
    const QFontMetrics metrics(font());
    const QString measured = text_.isEmpty() ? QStringLiteral(" ") : text_;
    const QRect extent =
        metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextExpandTabs, measured);
    resize(extent.width(), metrics.height());
}

void LabelControl::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs,
                     text_);
}

void LabelControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true; // the press captures the mouse: the release comes back here
}

void LabelControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void LabelControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = false; // the release that follows is no click
    emit doubleClicked();
}

void LabelControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && autoSize_) fitToText();
    QWidget::changeEvent(event);
}
