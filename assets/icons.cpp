// The two icons: the application icon, a small blue calculator, and the help
// window's yellow question mark. The window's own sizes (the calculator at 32,
// the question mark at 16 and 32) are in the old 16-colour style: drawn
// without antialiasing and then mapped onto the standard 16-colour palette
// with a 1-bit mask, so every pixel is either a palette colour or transparent.
// Every other size is for a desktop's menus or a finer screen, and is drawn
// smooth in full colour from the same design.
#include "assets/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>

#include <array>
#include <vector>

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

// The question mark drawn smooth at any size: the dark yellow shadow down and
// right, the yellow mark, and a white rim along the top of the hook.
QImage drawSmoothHelpIcon(int size) {
    const qreal unit = size / 32.0;
    const QPainterPath mark = questionMark(5.5);
    const QPainterPath rim = mark.subtracted(mark.translated(0, 2)).intersected([] {
        QPainterPath topLeft;
        topLeft.addRect(0, 0, 32 * 2 / 3.0, 32 / 3.0);
        return topLeft;
    }());
    QImage image = transparentCanvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);
    p.fillPath(mark.translated(2, 2), kOlive);
    p.fillPath(mark, kYellow);
    p.fillPath(rim, Qt::white);
    return image;
}

// A rounded rectangle of the calculator icon, in pixels.
struct IconShape {
    QRect rect;
    qreal radius;
    QColor colour;
};

// The calculator icon's design at any size, laid out on whole pixels so that
// it stays sharp: the 32-pixel picture's proportions (a blue body with a
// black outline and a dark blue shadow, a cyan display showing a 0, four rows
// of four keys: digits white, operators grey, clear red) with every gap and
// pitch rounded to pixels, the keys filling the body's width.
std::vector<IconShape> calculatorShapes(int size) {
    const qreal unit = size / 32.0;
    const auto px = [unit](qreal units, int least) { return qMax(least, qRound(units * unit)); };
    const int line = px(0.75, 1);
    const int side = qRound(4 * unit);
    const int end = qRound(unit);
    const QRect body(side, end, size - 2 * side, size - 2 * end);
    const QRect inner = body.adjusted(line, line, -line, -line);
    const int margin = qMax(1, qFloor(2 * unit));
    const QRect area = inner.adjusted(margin, margin, -margin, -margin);
    const int gap = margin;
    const int pitchX = (area.width() + gap) / 4;
    // The keys take about 14 of the 24 rows of the 32-pixel picture's inside.
    const int pitchY = qMax(2, qRound((area.height() * 14.0 / 24 + gap) / 4));
    const int shadow = gap >= 2 ? line : 0;
    const QSize key(pitchX - gap, pitchY - gap);
    const int keysTop = area.bottom() + 1 - (3 * pitchY + key.height());
    const QRect display(area.left(), area.top(), 4 * pitchX - gap, keysTop - gap - area.top());
    const qreal round = size >= 48 ? unit : 0; // small sizes stay square-edged

    std::vector<IconShape> shapes;
    shapes.push_back({body, 2 * round, Qt::black});
    shapes.push_back({inner, 1.5 * round, QColor(0, 0, 128)});
    shapes.push_back({inner.adjusted(0, 0, -line, -line), 1.5 * round, QColor(0, 0, 255)});
    shapes.push_back({display, round, QColor(0, 128, 128)});
    shapes.push_back({display.adjusted(0, 0, -line, -line), round, QColor(0, 255, 255)});
    const QSize zero(px(3, 3), px(5, 3));
    if (display.height() >= zero.height() + 2) {
        const QRect ring(display.right() - px(3, 1) - zero.width() + 1, display.top() + px(1, 1),
                         zero.width(), zero.height());
        shapes.push_back({ring, 0, Qt::black});
        shapes.push_back({ring.adjusted(line, line, -line, -line), 0, QColor(0, 255, 255)});
    }
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            QColor colour = col == 3 ? QColor(128, 128, 128) : QColor(255, 255, 255);
            if (row == 0 && col == 3) colour = QColor(255, 0, 0);
            const QRect face(QPoint(area.left() + col * pitchX, keysTop + row * pitchY), key);
            if (shadow > 0)
                shapes.push_back({face.translated(shadow, shadow), round / 2, Qt::black});
            shapes.push_back({face, round / 2, colour});
        }
    }
    return shapes;
}

} // namespace

QImage drawHelpIcon(int size) {
    if (size != 16 && size != 32) return drawSmoothHelpIcon(size);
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

QImage drawMainIcon(int size) {
    if (size != 32) {
        QImage image = transparentCanvas(size);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const std::vector<IconShape> shapes = calculatorShapes(size);
        for (const IconShape& shape : shapes) {
            p.setBrush(shape.colour);
            p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
        }
        p.end();
        // Square-edged small sizes clip the body's corners, as the 32-pixel one does.
        if (const QRect body = shapes.front().rect; shapes.front().radius == 0) {
            for (const QPoint corner :
                 {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
                image.setPixel(corner, qRgba(0, 0, 0, 0));
        }
        return image;
    }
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

QByteArray mainIconSvg() {
    // Laid out on the 256-pixel grid, the largest drawn size.
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                     "viewBox=\"0 0 256 256\">\n";
    for (const IconShape& shape : calculatorShapes(256)) {
        const QRect& r = shape.rect;
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                              "fill=\"%6\"/>\n")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(shape.radius)
                   .arg(shape.colour.name())
                   .toUtf8();
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace artwork
