// The two icons in the old 16-colour style: the application icon, a small
// blue calculator, and the help window's yellow question mark. Both are drawn
// without antialiasing and then mapped onto the standard 16-colour palette
// with a 1-bit mask, so every pixel is either a palette colour or transparent.
#include "assets/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <array>

namespace artwork {
namespace {

// The standard 16-colour palette, in its usual order.
const std::array<QRgb, 16> kPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);

int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

uint nearestPaletteIndex(QRgb colour) {
    uint best = 0;
    for (uint i = 1; i < kPalette.size(); ++i) {
        if (distance(colour, kPalette[i]) < distance(colour, kPalette[best])) best = i;
    }
    return best;
}

// Index 0 is transparent; 1 to 16 are the palette. Colours are matched by
// nearest distance, alpha is cut at one half into the mask.
QImage quantise(const QImage& drawn) {
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_Indexed8);
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    table.append(QList<QRgb>(kPalette.begin(), kPalette.end()));
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = src.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) < 128 ? 0 : 1 + nearestPaletteIndex(c));
        }
    }
    return out;
}

QImage transparentCanvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The question mark's outline in a 32-unit square: a thick hook and a dot.
// Small sizes get heavier strokes so that the hook stays two pixels wide.
QPainterPath questionMark(qreal stroke) {
    QPainterPath hook;
    hook.moveTo(8.5, 10.5);
    hook.cubicTo(8.5, 3.0, 23.5, 2.5, 23.5, 10.0);
    hook.cubicTo(23.5, 15.0, 16.0, 15.0, 16.0, 20.5);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = stroker.createStroke(hook).simplified();
    QPainterPath dot;
    dot.addRect(16 - stroke / 2, 23.5, stroke, stroke);
    return mark.united(dot);
}

// A pixel mask of the question mark at the given size, with a one-pixel
// border so that neighbours can be looked up without bounds checks.
QImage questionMask(int size) {
    QImage mask(size + 2, size + 2, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.translate(1, 1);
    p.scale(size / 32.0, size / 32.0);
    p.fillPath(questionMark(size >= 32 ? 5.5 : 7.0), Qt::black);
    return mask;
}

} // namespace

QImage drawHelpIcon(int size) {
    const QImage mask = questionMask(size);
    const auto inside = [&mask](int x, int y) { return qAlpha(mask.pixel(x + 1, y + 1)) >= 128; };
    const int shade = size >= 32 ? 2 : 1;
    const int highlightRows = size / 3;
    QImage image = transparentCanvas(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QColor c = Qt::transparent;
            if (inside(x, y)) {
                // Lit from the top left: a white rim on the top of the hook,
                // as thick as the dark yellow shadow on the lower right.
                c = kYellow;
                const bool rim = !inside(x, y - 1) || (shade > 1 && y > 0 && !inside(x, y - 2));
                if (y < highlightRows && x < size * 2 / 3 && rim) c = Qt::white;
            } else if (x >= shade && y >= shade && inside(x - shade, y - shade)) {
                c = kOlive;
            }
            image.setPixelColor(x, y, c);
        }
    }
    return quantise(image);
}

QImage drawMainIcon() {
    QImage image = transparentCanvas(32);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    // Body with a dark outline and clipped corners.
    p.fillRect(4, 1, 24, 30, Qt::black);
    p.fillRect(5, 2, 22, 28, QColor(0, 0, 255));
    p.fillRect(6, 29, 21, 1, QColor(0, 0, 128));
    p.fillRect(26, 3, 1, 27, QColor(0, 0, 128));
    // Display panel showing a 0.
    p.fillRect(7, 4, 18, 8, QColor(0, 128, 128));
    p.fillRect(7, 4, 17, 7, QColor(0, 255, 255));
    for (const QRect stroke :
         {QRect(19, 5, 3, 1), QRect(19, 9, 3, 1), QRect(19, 5, 1, 5), QRect(21, 5, 1, 5)})
        p.fillRect(stroke, Qt::black);
    // Four rows of keys: digits light, operators grey, clear red.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int x = 7 + col * 5;
            const int y = 14 + row * 4;
            QColor key = col == 3 ? QColor(128, 128, 128) : QColor(255, 255, 255);
            if (row == 0 && col == 3) key = QColor(255, 0, 0);
            p.fillRect(x, y, 4, 3, QColor(0, 0, 0));
            p.fillRect(x, y, 3, 2, key);
        }
    }
    p.end();
    for (const QPoint corner : {QPoint(4, 1), QPoint(27, 1), QPoint(4, 30), QPoint(27, 30)})
        image.setPixel(corner, qRgba(0, 0, 0, 0));
    return quantise(image);
}

} // namespace artwork
