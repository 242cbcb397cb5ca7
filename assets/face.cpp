// The face picture: a blue calculator body with a display panel, the small
// blank key that carries the operation sign, and 24 keys in three styles.
// The window lays its invisible key areas and display labels over this picture
// by fixed coordinates, so every rectangle here is in window pixels.
#include "assets/artwork.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <stdexcept>

namespace artwork {
namespace {

constexpr int kWidth = 326;
constexpr int kHeight = 521;
const QColor kFaceColour(75, 73, 216);
const QColor kShadow(22, 20, 56);

struct KeyStyle {
    QColor top;
    QColor bottom;
    QColor caption;
};

const KeyStyle kLight{{245, 245, 243}, {126, 125, 123}, Qt::black};
const KeyStyle kDark{{116, 106, 107}, {116, 106, 107}, Qt::white};
const KeyStyle kRed{{208, 73, 9}, {208, 73, 9}, Qt::white};

struct Span {
    int first;
    int last;
};

// Outer extents of the keys, shadow included, first and last pixel.
constexpr std::array<Span, 4> kColumns{{{11, 74}, {89, 152}, {167, 230}, {246, 308}}};
constexpr std::array<Span, 6> kRows{
    {{172, 211}, {225, 264}, {277, 316}, {330, 369}, {383, 422}, {436, 475}}};

struct KeyFace {
    const char16_t* caption;
    const KeyStyle* style;
};

const std::array<std::array<KeyFace, 4>, 6> kKeys{{
    {{{u"√", &kDark}, {u"x²", &kDark}, {u"+/-", &kDark}, {u"C", &kRed}}},
    {{{u"<-", &kDark}, {u"П", &kDark}, {u"П+", &kDark}, {u"%", &kDark}}},
    {{{u"1", &kLight}, {u"2", &kLight}, {u"3", &kLight}, {u"/", &kDark}}},
    {{{u"4", &kLight}, {u"5", &kLight}, {u"6", &kLight}, {u"*", &kDark}}},
    {{{u"7", &kLight}, {u"8", &kLight}, {u"9", &kLight}, {u"+", &kDark}}},
    {{{u"0", &kLight}, {u",", &kDark}, {u"=", &kDark}, {u"-", &kDark}}},
}};

constexpr int kShadowDepth = 2;
constexpr qreal kKeyRadius = 4;
constexpr qreal kPanelRadius = 8;
const QString kFamily = QStringLiteral("Liberation Sans");
// A digit of the captions stands about 19 px tall.
constexpr int kCaptionPixelSize = 28;

QRectF spanRect(Span x, Span y) {
    return QRectF(x.first, y.first, x.last - x.first + 1, y.last - y.first + 1);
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

QPainterPath captionPath(const QFont& font, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// Captions are centred by their ink, not their advance box, so that "-", "*"
// and "=" sit in the middle of the key. The comma is the exception: it stands
// on the digits' baseline, drawn a little larger, as on a calculator's
// decimal key.
QPainterPath placedCaption(const QFont& font, const QRectF& face, const QString& text) {
    if (text != u",") {
        QPainterPath path = captionPath(font, text);
        path.translate(face.center() - path.boundingRect().center());
        return path;
    }
    const QRectF digit = captionPath(font, QStringLiteral("0")).boundingRect();
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() * 3 / 2);
    QPainterPath path = captionPath(larger, text);
    const qreal baseline = face.center().y() - digit.center().y();
    path.translate(face.center().x() - path.boundingRect().center().x(), baseline);
    return path;
}

void paintCaption(QPainter& p, const QRectF& face, const QString& text, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(placedCaption(p.font(), face, text));
}

void paintKey(QPainter& p, const QRectF& outer, const KeyStyle& style, const QString& caption) {
    const QRectF face =
        paintRaised(p, outer, kKeyRadius, verticalGradient(outer, style.top, style.bottom));
    if (!caption.isEmpty()) paintCaption(p, face, caption, style.caption);
}

void paintPanel(QPainter& p) {
    const QRectF outer = spanRect({11, 307}, {24, 104});
    paintRaised(p, outer, kPanelRadius,
                verticalGradient(outer, QColor(247, 248, 242), QColor(64, 170, 218)));
}

void paintKeys(QPainter& p) {
    for (size_t row = 0; row < kRows.size(); ++row) {
        for (size_t col = 0; col < kColumns.size(); ++col) {
            const KeyFace& key = kKeys[row][col];
            paintKey(p, spanRect(kColumns[col], kRows[row]), *key.style,
                     QString::fromUtf16(key.caption));
        }
    }
}

} // namespace

QFont captionFont() {
    if (!QFontDatabase::families().contains(kFamily))
        throw std::runtime_error(
            "font family \"Liberation Sans\" is not installed (Debian: fonts-liberation)");
    QFont font(kFamily);
    font.setPixelSize(kCaptionPixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.familyName() != kFamily)
        throw std::runtime_error("\"Liberation Sans\" resolved to " +
                                 raw.familyName().toStdString());
    for (const char32_t c : {U'√', U'П', U'²'}) {
        if (!raw.supportsCharacter(c))
            throw std::runtime_error("\"Liberation Sans\" lacks a caption character");
    }
    return font;
}

QImage drawFace(const QFont& font) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kFaceColour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    paintPanel(p);
    paintKey(p, spanRect({244, 306}, {120, 159}), kLight, QString());
    paintKeys(p);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace artwork
