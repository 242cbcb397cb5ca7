/*
 * Holds one line of text and paints it in the layout's display colour. While automatic sizing is
 * on, a new text or font goes through fitToText(), which resets the geometry before the next
 * paint.
 */
#include "ui/labelcontrol.h"

#include "input/facelayout.h"
#include "shell/signlabel.h"

#include <QEvent>
#include <QFontMetrics>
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

// Switching it off keeps the last fitted size.
void LabelControl::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) fitToText();
}

void LabelControl::fitToText() {
    const QFontMetrics metrics(font());
    const std::u16string_view measured = calc::shell::signLabelMeasuredText(
        {reinterpret_cast<const char16_t*>(text_.utf16()), static_cast<std::size_t>(text_.size())});
    const QRect extent = metrics.boundingRect(
        QRect(), Qt::TextSingleLine | Qt::TextExpandTabs,
        QString::fromUtf16(measured.data(), static_cast<qsizetype>(measured.size())));
    // The height comes from the font, not the glyphs, so it stays the same from text to text. The
    // result replaces the constructor's rectangle.
    const calc::Rect fitted = calc::shell::signLabelRect({extent.width(), metrics.height()});
    setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
}

void LabelControl::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter painter(this);
    const calc::Rgb ink = calc::kDisplayTextColour;
    painter.setPen(QColor(ink.red, ink.green, ink.blue));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs,
                     text_);
}

// Without this refit, a font set after the text would leave the old font's size.
void LabelControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && autoSize_) fitToText();
    QWidget::changeEvent(event);
}
