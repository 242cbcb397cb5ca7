// The face picture: a blue calculator body with a display panel, the small
// blank key that carries the operation sign, and the 24 keys of the key table
// in their three styles. The window lays its invisible key areas and display
// labels over this picture by fixed coordinates, so every rectangle here is in
// window pixels; at a device pixel ratio above 1 the same shapes are simply
// drawn on a finer grid.
#include "assets/artwork.h"

#include "input/keytable.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <stdexcept>

namespace artwork {
namespace {

constexpr int kWidth = 326;
constexpr int kHeight = 521;
const QColor kFaceColour(75, 73, 216);
const QColor kShadow(22, 20, 56);

struct KeyColours {
    QColor top;
    QColor bottom;
    QColor caption;
};

KeyColours coloursOf(calc::KeyStyle style) {
    switch (style) {
    case calc::KeyStyle::Light: return {{245, 245, 243}, {126, 125, 123}, Qt::black};
    case calc::KeyStyle::Dark: return {{116, 106, 107}, {116, 106, 107}, Qt::white};
    case calc::KeyStyle::Red: return {{208, 73, 9}, {208, 73, 9}, Qt::white};
    }
    throw std::logic_error("unknown key style");
}

constexpr int kShadowDepth = 2;
constexpr qreal kKeyRadius = 4;
constexpr qreal kPanelRadius = 8;
const QString kFamily = QStringLiteral("Liberation Sans");
// A digit of the captions stands about 19 px tall.
constexpr int kCaptionPixelSize = 28;

QRectF toRectF(const calc::Rect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

// A raised rounded shape: a dark copy shifted down and right gives the shadow,
// the body lies over it. The outer rectangle includes the shadow.
QRectF paintRaised(QPainter& p, const QRectF& outer, qreal radius, const QBrush& body) {
    const QRectF face = outer.adjusted(0, 0, -kShadowDepth, -kShadowDepth);
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    p.drawRoundedRect(face.translated(kShadowDepth, kShadowDepth), radius, radius);
    p.setBrush(body);
    p.drawRoundedRect(face, radius, radius);
    return face;
}

QBrush verticalGradient(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The caption's outline with its baseline's left end at the origin: the
// glyphs' unhinted outlines, one after the other by their advances.
QPainterPath captionPath(const QRawFont& font, const QString& text) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath path;
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

// Captions are centred by their ink, not their advance box, so that "-", "*"
// and "=" sit in the middle of the key. The comma is the exception: it stands
// on the digits' baseline, drawn a little larger, as on a calculator's
// decimal key.
QPainterPath placedCaption(const QRawFont& font, const QRectF& face, const QString& text) {
    if (text != u",") {
        QPainterPath path = captionPath(font, text);
        path.translate(face.center() - path.boundingRect().center());
        return path;
    }
    const QRectF digit = captionPath(font, QStringLiteral("0")).boundingRect();
    QRawFont larger = font;
    larger.setPixelSize(font.pixelSize() * 3 / 2);
    QPainterPath path = captionPath(larger, text);
    const qreal baseline = face.center().y() - digit.center().y();
    path.translate(face.center().x() - path.boundingRect().center().x(), baseline);
    return path;
}

void paintCaption(QPainter& p, const QRawFont& font, const QRectF& face, const QString& text,
                  const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(placedCaption(font, face, text));
}

// The outer rectangle includes the shadow; returns the key's face above it.
QRectF paintKeyBody(QPainter& p, const QRectF& outer, calc::KeyStyle style) {
    const KeyColours colours = coloursOf(style);
    return paintRaised(p, outer, kKeyRadius, verticalGradient(outer, colours.top, colours.bottom));
}

void paintPanel(QPainter& p) {
    const QRectF outer(11, 24, 297, 81);
    paintRaised(p, outer, kPanelRadius,
                verticalGradient(outer, QColor(247, 248, 242), QColor(64, 170, 218)));
}

void paintKeys(QPainter& p, const QRawFont& font) {
    for (const calc::KeyDescription& key : calc::kKeyTable) {
        const QRectF face = paintKeyBody(p, toRectF(key.painted), key.style);
        const QString caption =
            QString::fromUtf16(key.caption.data(), static_cast<qsizetype>(key.caption.size()));
        paintCaption(p, font, face, caption, coloursOf(key.style).caption);
    }
}

} // namespace

QRawFont captionFont(const QByteArray& fontFile) {
    const QRawFont font(fontFile, kCaptionPixelSize);
    if (!font.isValid()) throw std::runtime_error("the caption font file is no font");
    if (font.familyName() != kFamily)
        throw std::runtime_error("the caption font is " + font.familyName().toStdString() +
                                 ", not Liberation Sans");
    for (const char32_t c : {U'√', U'П', U'²'}) {
        if (!font.supportsCharacter(c))
            throw std::runtime_error("the caption font lacks a caption character");
    }
    return font;
}

QImage drawFace(const QRawFont& font, qreal ratio) {
    QImage image(qCeil(kWidth * ratio), qCeil(kHeight * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(kFaceColour);
    // The painter works in window pixels and lays them on the image's finer grid.
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintPanel(p);
    paintKeyBody(p, QRectF(244, 120, 63, 40), calc::KeyStyle::Light); // the blank key
    paintKeys(p, font);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace artwork
