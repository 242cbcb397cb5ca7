// Checks the generated pictures as the window will load them from the
// resources: the sizes, that every key area of the window falls wholly on its
// painted key with the right style and a caption under it, the display panel
// behind the display labels, the plain band and margin, and that the icons use
// nothing but the 16-colour palette and a 1-bit mask.
#include "assets/resources.h"

#include <QImage>
#include <QList>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

const QRgb kFaceColour = qRgb(75, 73, 216);

// The standard 16-colour palette.
const QList<QRgb> kPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

enum class Style { Light, Dark, Red };

int maxChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The face colour is a strong blue; keys, captions and shadows are not, and
// neither is an edge pixel where a key blends into the face.
bool onKey(QRgb c) {
    return qBlue(c) - std::max(qRed(c), qGreen(c)) < 40;
}

bool isGrey(QRgb c) {
    return maxChannelDifference(c, qRgb(qRed(c), qRed(c), qRed(c))) <= 6;
}

bool hasKeyColour(QRgb c, Style style) {
    switch (style) {
    case Style::Light: return isGrey(c) && qRed(c) >= 120 && qRed(c) <= 250;
    case Style::Dark: return maxChannelDifference(c, qRgb(116, 106, 107)) <= 10;
    case Style::Red: return maxChannelDifference(c, qRgb(208, 73, 9)) <= 10;
    }
    return false;
}

bool hasCaptionColour(QRgb c, Style style) {
    return style == Style::Light ? qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60
                                 : qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

bool all(const QImage& image, const QRect& r, bool (*test)(QRgb)) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!test(image.pixel(x, y))) return false;
        }
    }
    return true;
}

int countCaptionPixels(const QImage& image, const QRect& r, Style style) {
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += hasCaptionColour(image.pixel(x, y), style) ? 1 : 0;
    }
    return count;
}

QImage loadFace() {
    QImage face(assets::facePicture());
    return face.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesLoadAtTheirSizes_data();
    void picturesLoadAtTheirSizes();
    void keyAreasLieOnTheirKeys_data();
    void keyAreasLieOnTheirKeys();
    void digitCaptionStandsAbout19PixelsTall();
    void displayLabelsLieOnThePanel();
    void panelGradientRunsFromWhiteToSkyBlue();
    void blankKeyIsLightAndEmpty();
    void bandAndMarginArePlainFace();
    void iconsUseThePaletteAndAMask_data();
    void iconsUseThePaletteAndAMask();
    void helpIconIsAShadedYellowMark_data();
    void helpIconIsAShadedYellowMark();
};

void ArtworkTest::picturesLoadAtTheirSizes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("face") << assets::facePicture() << QSize(326, 521);
    QTest::newRow("main icon") << assets::mainIcon() << QSize(32, 32);
    QTest::newRow("help icon 16") << assets::helpIcon16() << QSize(16, 16);
    QTest::newRow("help icon 32") << assets::helpIcon32() << QSize(32, 32);
}

void ArtworkTest::picturesLoadAtTheirSizes() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

// The window's key areas, as it lays them over the picture.
void ArtworkTest::keyAreasLieOnTheirKeys_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Style>("style");
    const struct {
        const char* caption;
        QRect area;
        Style style;
    } rows[] = {
        {"1", {14, 280, 56, 33}, Style::Light},   {"2", {94, 280, 56, 33}, Style::Light},
        {"3", {170, 280, 56, 33}, Style::Light},  {"4", {14, 334, 56, 33}, Style::Light},
        {"5", {93, 334, 56, 33}, Style::Light},   {"6", {170, 334, 56, 33}, Style::Light},
        {"7", {15, 387, 56, 33}, Style::Light},   {"8", {92, 387, 56, 33}, Style::Light},
        {"9", {170, 387, 56, 33}, Style::Light},  {"0", {15, 440, 56, 33}, Style::Light},
        {",", {91, 440, 56, 33}, Style::Dark},    {"=", {169, 440, 56, 33}, Style::Dark},
        {"-", {250, 440, 56, 33}, Style::Dark},   {"+", {250, 387, 56, 33}, Style::Dark},
        {"*", {250, 334, 56, 33}, Style::Dark},   {"/", {250, 280, 56, 33}, Style::Dark},
        {"%", {249, 227, 56, 33}, Style::Dark},   {"П+", {170, 227, 56, 33}, Style::Dark},
        {"П", {94, 227, 56, 33}, Style::Dark},    {"<-", {16, 227, 56, 33}, Style::Dark},
        {"√", {14, 176, 56, 33}, Style::Dark},    {"x²", {91, 176, 56, 33}, Style::Dark},
        {"+/-", {170, 176, 56, 33}, Style::Dark}, {"C", {249, 174, 56, 33}, Style::Red},
    };
    for (const auto& row : rows)
        QTest::newRow(row.caption) << row.area << row.style;
}

void ArtworkTest::keyAreasLieOnTheirKeys() {
    QFETCH(QRect, area);
    QFETCH(Style, style);
    const QImage face = loadFace();
    QVERIFY2(all(face, area, onKey), "the key area reaches beyond its painted key");
    // The caption is centred, so the area's top-left corner shows the key itself.
    QVERIFY(hasKeyColour(face.pixel(area.topLeft()), style));
    QVERIFY(hasKeyColour(face.pixel(area.bottomRight() - QPoint(4, 0)), style));
    QVERIFY2(countCaptionPixels(face, area, style) >= 10, "no caption under the key area");
}

void ArtworkTest::digitCaptionStandsAbout19PixelsTall() {
    const QImage face = loadFace();
    const QRect eight(92, 387, 56, 33);
    int top = -1;
    int bottom = -1;
    for (int y = eight.top(); y <= eight.bottom(); ++y) {
        if (countCaptionPixels(face, QRect(eight.left(), y, eight.width(), 1), Style::Light) > 0) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    QVERIFY(top >= 0);
    QVERIFY2(bottom - top + 1 >= 18 && bottom - top + 1 <= 21,
             qPrintable(QString::number(bottom - top + 1)));
}

void ArtworkTest::displayLabelsLieOnThePanel() {
    const QImage face = loadFace();
    const auto onPanel = [](QRgb c) { return qGreen(c) >= 150 && qBlue(c) >= 200; };
    QVERIFY(all(face, QRect(38, 36, 259, 60), onPanel)); // the number
    QVERIFY(all(face, QRect(16, 36, 16, 55), onPanel));  // its minus sign
}

void ArtworkTest::panelGradientRunsFromWhiteToSkyBlue() {
    const QImage face = loadFace();
    QVERIFY(maxChannelDifference(face.pixel(160, 25), qRgb(247, 248, 242)) <= 8);
    QVERIFY(maxChannelDifference(face.pixel(160, 101), qRgb(64, 170, 218)) <= 8);
    QVERIFY(maxChannelDifference(face.pixel(160, 70), qRgb(64, 170, 218)) > 30);
}

void ArtworkTest::blankKeyIsLightAndEmpty() {
    const QImage face = loadFace();
    const QRect inner(247, 123, 55, 33);
    QVERIFY(all(face, inner, [](QRgb c) { return hasKeyColour(c, Style::Light); }));
    QVERIFY(qRed(face.pixel(270, 124)) > qRed(face.pixel(270, 155)) + 60);
}

void ArtworkTest::bandAndMarginArePlainFace() {
    const QImage face = loadFace();
    const auto plain = [](QRgb c) { return qRgb(qRed(c), qGreen(c), qBlue(c)) == kFaceColour; };
    QVERIFY(all(face, QRect(0, 476, 326, 45), plain));
    QVERIFY(all(face, QRect(320, 0, 6, 521), plain));
    QVERIFY(all(face, QRect(0, 0, 326, 20), plain));
}

void ArtworkTest::iconsUseThePaletteAndAMask_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("main") << assets::mainIcon();
    QTest::newRow("help 16") << assets::helpIcon16();
    QTest::newRow("help 32") << assets::helpIcon32();
}

void ArtworkTest::iconsUseThePaletteAndAMask() {
    QFETCH(QString, path);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(all(icon, icon.rect(), [](QRgb c) { return qAlpha(c) == 0 || qAlpha(c) == 255; }));
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            QVERIFY2(qAlpha(c) == 0 || kPalette.contains(c), qPrintable(QString::number(c, 16)));
        }
    }
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(icon.width() - 1, icon.height() - 1)), 0);
}

void ArtworkTest::helpIconIsAShadedYellowMark_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("16") << assets::helpIcon16();
    QTest::newRow("32") << assets::helpIcon32();
}

void ArtworkTest::helpIconIsAShadedYellowMark() {
    QFETCH(QString, path);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    int yellow = 0;
    int olive = 0;
    int whiteTop = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            yellow += c == qRgb(255, 255, 0) ? 1 : 0;
            olive += c == qRgb(128, 128, 0) ? 1 : 0;
            whiteTop += c == qRgb(255, 255, 255) && y < icon.height() / 3 ? 1 : 0;
        }
    }
    QVERIFY(yellow > olive);
    QVERIFY(olive > 0);
    QVERIFY(whiteTop > 0);
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "artwork_test.moc"
