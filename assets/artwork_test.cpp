// Checks the generated pictures as the window will load them from the
// resources: the sizes; that at every prebuilt device pixel ratio each key of
// the key table stands where the table puts it, with its style and a caption
// under its key area; the display panel behind the display labels, the plain
// band and margin; that the prebuilt faces are exactly what the window would
// draw itself; and the icons: the window's old sizes in the 16-colour palette
// with a 1-bit mask, the others the same designs in full colour.
#include "assets/artwork.h"
#include "assets/pixelruns.h"
#include "assets/resources.h"
#include "input/keytable.h"

#include <QImage>
#include <QList>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

const QRgb kFaceColour = qRgb(75, 73, 216);
// The ratios the face is prebuilt for.
const QList<double> kRatios{1, 1.25, 1.5, 2, 3};

// The standard 16-colour palette.
const QList<QRgb> kPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

using calc::KeyStyle;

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

bool hasKeyColour(QRgb c, KeyStyle style) {
    switch (style) {
    case KeyStyle::Light: return isGrey(c) && qRed(c) >= 120 && qRed(c) <= 250;
    case KeyStyle::Dark: return maxChannelDifference(c, qRgb(116, 106, 107)) <= 10;
    case KeyStyle::Red: return maxChannelDifference(c, qRgb(208, 73, 9)) <= 10;
    }
    return false;
}

bool hasCaptionColour(QRgb c, KeyStyle style) {
    return style == KeyStyle::Light ? qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60
                                    : qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

template <typename Test> bool all(const QImage& image, const QRect& r, Test test) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!test(image.pixel(x, y))) return false;
        }
    }
    return true;
}

template <typename Test> int count(const QImage& image, const QRect& r, Test test) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// An opaque pixel of about the given colour.
auto near(QRgb target) {
    return [target](QRgb c) { return qAlpha(c) == 255 && maxChannelDifference(c, target) <= 8; };
}

int countCaptionPixels(const QImage& image, const QRect& r, KeyStyle style) {
    return count(image, r, [style](QRgb c) { return hasCaptionColour(c, style); });
}

// The device pixels wholly inside a rectangle of window pixels.
QRect devicePixelsOf(const calc::Rect& r, double ratio) {
    const int left = static_cast<int>(std::ceil(r.left * ratio));
    const int top = static_cast<int>(std::ceil(r.top * ratio));
    const int right = static_cast<int>(std::floor((r.left + r.width) * ratio)) - 1;
    const int bottom = static_cast<int>(std::floor((r.top + r.height) * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The device pixels a rectangle of window pixels touches.
QRect devicePixelsTouching(const calc::Rect& r, double ratio) {
    const int left = static_cast<int>(std::floor(r.left * ratio));
    const int top = static_cast<int>(std::floor(r.top * ratio));
    const int right = static_cast<int>(std::ceil((r.left + r.width) * ratio)) - 1;
    const int bottom = static_cast<int>(std::ceil((r.top + r.height) * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage loadFace(double ratio = 1) {
    return assets::facePicture(ratio).convertToFormat(QImage::Format_RGB32);
}

// The PNG files facegen draws beside the built-in pictures: what the icon
// theme installs, at every size.
QString drawnPng(const QString& name) {
    return QStringLiteral(ARTWORK_DIR "/%1.png").arg(name);
}

QImage loadIcon(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QString mainIconPng(int size) {
    return drawnPng(QStringLiteral("main-icon-%1").arg(size));
}

QString helpIconPng(int size) {
    return drawnPng(QStringLiteral("help-icon-%1").arg(size));
}

std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (const int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

QByteArray asByteArray(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// A 3 x 2 picture's runs after the header: three of 0xff000001, one of
// 0x80402010, two of 0xff000001.
std::vector<std::uint8_t> smallRuns() {
    return bytes({'P', 'X',  'R', 'N', 3,    0, 0,    0,    2,    0,    0, 0,    0, //
                  3,   0x01, 0,   0,   0xff, 1, 0x10, 0x20, 0x40, 0x80, 2, 0x01, 0, 0, 0xff});
}

QRawFont builtInFont() {
    return artwork::captionFont(assets::faceFontData());
}

} // namespace

Q_DECLARE_METATYPE(const calc::KeyDescription*)

class ArtworkTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesLoadAtTheirSizes_data();
    void picturesLoadAtTheirSizes();
    void builtInPicturesAreTheDrawnOnes_data();
    void builtInPicturesAreTheDrawnOnes();
    void runsGiveBackThePixels();
    void sidesAreBounded();
    void malformedRunsAreRefused_data();
    void malformedRunsAreRefused();
    void keysStandWhereTheTablePutsThem_data();
    void keysStandWhereTheTablePutsThem();
    void prebuiltFacesAreWhatTheWindowWouldDraw();
    void digitCaptionStandsAbout19PixelsTall();
    void displayLabelsLieOnThePanel();
    void panelGradientRunsFromWhiteToSkyBlue();
    void blankKeyIsLightAndEmpty();
    void bandAndMarginArePlainFace();
    void windowIconsUseThePaletteAndAMask_data();
    void windowIconsUseThePaletteAndAMask();
    void helpIconIsAShadedYellowMark_data();
    void helpIconIsAShadedYellowMark();
    void mainIconShowsTheCalculator_data();
    void mainIconShowsTheCalculator();
    void scalableIconIsTheSameDesign();
    void builtInFontIsUnderTheOpenFontLicense();
};

void ArtworkTest::picturesLoadAtTheirSizes_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QSize>("size");
    QTest::newRow("face") << assets::facePicture() << QSize(326, 521);
    QTest::newRow("face at 1.25") << assets::facePicture(1.25) << QSize(408, 652);
    QTest::newRow("face at 1.5") << assets::facePicture(1.5) << QSize(489, 782);
    QTest::newRow("face at 2") << assets::facePicture(2) << QSize(652, 1042);
    QTest::newRow("face at 3") << assets::facePicture(3) << QSize(978, 1563);
    for (int size : {16, 22, 24, 32, 48, 64})
        QTest::addRow("main icon %d", size) << assets::mainIcon(size) << QSize(size, size);
    for (int size : {128, 256})
        QTest::addRow("installed main icon %d", size)
            << QImage(mainIconPng(size)) << QSize(size, size);
    for (int size : {16, 24, 32, 48, 64, 96})
        QTest::addRow("help icon %d", size) << assets::helpIcon(size) << QSize(size, size);
    QTest::newRow("no face at 1.75") << assets::facePicture(1.75) << QSize();
    QTest::newRow("no main icon 128 built in") << assets::mainIcon(128) << QSize();
}

void ArtworkTest::picturesLoadAtTheirSizes() {
    QFETCH(QImage, image);
    QFETCH(QSize, size);
    QCOMPARE(image.isNull(), size.isEmpty());
    if (!size.isEmpty()) QCOMPARE(image.size(), size);
}

void ArtworkTest::builtInPicturesAreTheDrawnOnes_data() {
    QTest::addColumn<QImage>("builtIn");
    QTest::addColumn<QString>("png");
    QTest::newRow("face") << assets::facePicture() << drawnPng(QStringLiteral("face"));
    for (const double ratio : {1.25, 1.5, 2.0, 3.0})
        QTest::addRow("face at %g", ratio)
            << assets::facePicture(ratio) << drawnPng(QStringLiteral("face@%1x").arg(ratio));
    for (int size : {16, 22, 24, 32, 48, 64})
        QTest::addRow("main icon %d", size) << assets::mainIcon(size) << mainIconPng(size);
    for (int size : {16, 24, 32, 48, 64, 96})
        QTest::addRow("help icon %d", size) << assets::helpIcon(size) << helpIconPng(size);
}

// The program's pictures, read from runs, are pixel for pixel the ones drawn
// as PNG files, transparency included; the face is opaque.
void ArtworkTest::builtInPicturesAreTheDrawnOnes() {
    QFETCH(QImage, builtIn);
    QFETCH(QString, png);
    QImage drawn(png);
    QVERIFY2(!drawn.isNull(), qPrintable(png));
    drawn.setDevicePixelRatio(1); // read from the "@2x" in the name
    QVERIFY(!builtIn.isNull());
    QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
    if (png.contains(u"face")) QCOMPARE(builtIn.format(), QImage::Format_RGB32);
}

void ArtworkTest::runsGiveBackThePixels() {
    const QImage small = assets::pictureFromRuns(asByteArray(smallRuns()));
    QCOMPARE(small.size(), QSize(3, 2));
    QCOMPARE(small.format(), QImage::Format_ARGB32_Premultiplied);
    const std::array<QRgb, 6> expected{0xff000001, 0xff000001, 0xff000001,
                                       0x80402010, 0xff000001, 0xff000001};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(small.pixel(i % 3, i / 3), expected[static_cast<std::size_t>(i)]);

    // A run longer than 127 pixels takes a second length byte; rows do not
    // break runs; the last run may be a single pixel.
    std::vector<std::uint32_t> pixels(300 * 3, 0xff112233);
    pixels[450] = 0xff445566;
    pixels.back() = 0xff778899;
    const pixelruns::Size size{300, 3, true};
    const std::vector<std::uint8_t> runs = pixelruns::encode(size, pixels);
    QCOMPARE(runs.size(), std::size_t{13 + (2 + 4) + (1 + 4) + (2 + 4) + (1 + 4)});
    std::vector<std::uint32_t> back(pixels.size());
    QVERIFY(pixelruns::decode(runs, back));
    QVERIFY(back == pixels);
    QCOMPARE(pixelruns::readSize(runs)->opaque, true);

    // 127 is the longest length of one byte, 128 the shortest of two.
    std::vector<std::uint32_t> edges(128, 0xff000001);
    edges.insert(edges.end(), 127, 0xff000002);
    edges.insert(edges.end(), 129, 0xff000003);
    const std::vector<std::uint8_t> edgeRuns = pixelruns::encode({384, 1, true}, edges);
    const std::vector<std::uint8_t> lengths{edgeRuns[13], edgeRuns[14], edgeRuns[19], edgeRuns[24],
                                            edgeRuns[25]};
    QCOMPARE(lengths, (std::vector<std::uint8_t>{0x80, 0x01, 0x7f, 0x81, 0x01}));
    QCOMPARE(edgeRuns.size(), std::size_t{13 + (2 + 4) + (1 + 4) + (2 + 4)});
    std::vector<std::uint32_t> edgesBack(edges.size());
    QVERIFY(pixelruns::decode(edgeRuns, edgesBack));
    QVERIFY(edgesBack == edges);
}

// The largest side is taken, one pixel more is not, in either direction.
void ArtworkTest::sidesAreBounded() {
    std::vector<std::uint8_t> header = smallRuns();
    header.resize(13);
    const auto withSize = [&header](std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> v = header;
        for (int i = 0; i < 4; ++i) {
            v[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(width >> (8 * i));
            v[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(height >> (8 * i));
        }
        return pixelruns::readSize(v);
    };
    constexpr std::uint32_t most = pixelruns::kMaxSide;
    QVERIFY(withSize(most, most).has_value());
    QCOMPARE(withSize(most, 1)->width, most);
    QCOMPARE(withSize(1, most)->height, most);
    QVERIFY(!withSize(most + 1, 1));
    QVERIFY(!withSize(1, most + 1));
    QVERIFY(!withSize(0, 1));
    QVERIFY(!withSize(1, 0));
}

void ArtworkTest::malformedRunsAreRefused_data() {
    QTest::addColumn<QByteArray>("data");
    const std::vector<std::uint8_t> good = smallRuns();
    std::vector<std::uint8_t> v = good;
    v[0] = 'Q';
    QTest::newRow("not our magic") << asByteArray(v);
    v = good;
    v[4] = 0;
    QTest::newRow("no width") << asByteArray(v);
    v = good;
    v[11] = 1; // a height of 2^24 + 2
    QTest::newRow("too tall") << asByteArray(v);
    v = good;
    v.pop_back();
    QTest::newRow("last pixel cut short") << asByteArray(v);
    v = good;
    v.resize(v.size() - 5);
    QTest::newRow("a run missing") << asByteArray(v);
    v = good;
    v.push_back(0);
    QTest::newRow("a byte after the last run") << asByteArray(v);
    v = good;
    v[13] = 4; // 4 + 1 + 2 pixels for 6
    QTest::newRow("runs overflow the picture") << asByteArray(v);
    v = good;
    v[18] = 0;
    QTest::newRow("a run of no pixels") << asByteArray(v);
    v = good;
    v.resize(13);
    for (int i = 0; i < 6; ++i)
        v.push_back(0x80); // a length that never ends
    QTest::newRow("endless length") << asByteArray(v);
    QTest::newRow("header only") << asByteArray(
        std::vector<std::uint8_t>(good.begin(), good.begin() + 13));
    QTest::newRow("empty") << QByteArray();
}

void ArtworkTest::malformedRunsAreRefused() {
    QFETCH(QByteArray, data);
    QVERIFY(assets::pictureFromRuns(data).isNull());
}

// Each key as the key table describes it, at every prebuilt ratio: the key
// area falls wholly on the painted key, the painted key fills its rectangle
// and the face colour lies just outside it, and a caption shows under the
// area.
void ArtworkTest::keysStandWhereTheTablePutsThem_data() {
    QTest::addColumn<const calc::KeyDescription*>("key");
    for (const calc::KeyDescription& key : calc::kKeyTable)
        QTest::newRow(key.name) << &key;
}

void ArtworkTest::keysStandWhereTheTablePutsThem() {
    QFETCH(const calc::KeyDescription*, key);
    for (const double ratio : kRatios) {
        const QImage face = loadFace(ratio);
        QVERIFY(!face.isNull());
        const QByteArray at = "at ratio " + QByteArray::number(ratio);
        const QRect area = devicePixelsOf(key->area, ratio);
        QVERIFY2(all(face, area, onKey), "the key area reaches beyond its painted key " + at);
        // The caption is centred, so the area's corners show the key itself.
        QVERIFY2(hasKeyColour(face.pixel(area.topLeft()), key->style), at);
        QVERIFY2(
            hasKeyColour(face.pixel(area.bottomRight() - QPoint(int(4 * ratio), 0)), key->style),
            at);
        QVERIFY2(countCaptionPixels(face, area, key->style) >= 10 * ratio * ratio,
                 "no caption under the key area " + at);
        // The painted key: its edges, clear of the rounded corners, are key or
        // shadow; one pixel outside them is the face.
        const QRect painted = devicePixelsOf(key->painted, ratio);
        const int corner = int(std::ceil(5 * ratio));
        for (const QPoint& inside : {QPoint(painted.left(), painted.center().y()),
                                     QPoint(painted.center().x(), painted.top()),
                                     QPoint(painted.right(), painted.center().y()),
                                     QPoint(painted.center().x(), painted.bottom()),
                                     QPoint(painted.left() + corner, painted.top() + corner)})
            QVERIFY2(onKey(face.pixel(inside)),
                     "the painted key does not fill its rectangle " + at);
        const QRect touched = devicePixelsTouching(key->painted, ratio);
        for (const QPoint& outside : {QPoint(touched.left() - 1, touched.center().y()),
                                      QPoint(touched.center().x(), touched.top() - 1),
                                      QPoint(touched.right() + 1, touched.center().y()),
                                      QPoint(touched.center().x(), touched.bottom() + 1)})
            QVERIFY2(face.pixel(outside) == kFaceColour,
                     "the painted key reaches beyond its rectangle " + at);
    }
}

// The window draws the face itself at any other ratio, from the same table and
// the font built into it: a prebuilt face must be exactly that drawing.
void ArtworkTest::prebuiltFacesAreWhatTheWindowWouldDraw() {
    const QRawFont font = builtInFont();
    for (const double ratio : kRatios) {
        const QImage drawn = artwork::drawFace(font, ratio);
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QVERIFY2(loadFace(ratio) == drawn.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QString::number(ratio)));
    }
}

// The font goes into the program, so its licence has to allow that beside
// ours: Liberation Sans 2 is under the SIL Open Font License, the older 1.x
// files under a GPL-2 licence that does not mix with GPL-3. The licence is
// named in the font's own name table, in UTF-16 big-endian.
void ArtworkTest::builtInFontIsUnderTheOpenFontLicense() {
    const QByteArray font = assets::faceFontData();
    QByteArray licence;
    for (const char c : QByteArrayLiteral("SIL Open Font License"))
        if (c) licence.append('\0').append(c);
    QVERIFY(font.contains(licence));
}

void ArtworkTest::digitCaptionStandsAbout19PixelsTall() {
    const QImage face = loadFace();
    const calc::KeyDescription* eightKey = calc::findKeyArea("L8");
    QVERIFY(eightKey);
    const QRect eight = devicePixelsOf(eightKey->area, 1);
    int top = -1;
    int bottom = -1;
    for (int y = eight.top(); y <= eight.bottom(); ++y) {
        if (countCaptionPixels(face, QRect(eight.left(), y, eight.width(), 1), KeyStyle::Light) >
            0) {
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
    QVERIFY(all(face, inner, [](QRgb c) { return hasKeyColour(c, KeyStyle::Light); }));
    QVERIFY(qRed(face.pixel(270, 124)) > qRed(face.pixel(270, 155)) + 60);
}

void ArtworkTest::bandAndMarginArePlainFace() {
    const QImage face = loadFace();
    const auto plain = [](QRgb c) { return qRgb(qRed(c), qGreen(c), qBlue(c)) == kFaceColour; };
    QVERIFY(all(face, QRect(0, 476, 326, 45), plain));
    QVERIFY(all(face, QRect(320, 0, 6, 521), plain));
    QVERIFY(all(face, QRect(0, 0, 326, 20), plain));
}

void ArtworkTest::windowIconsUseThePaletteAndAMask_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("main 32") << mainIconPng(32);
    QTest::newRow("help 16") << helpIconPng(16);
    QTest::newRow("help 32") << helpIconPng(32);
}

void ArtworkTest::windowIconsUseThePaletteAndAMask() {
    QFETCH(QString, path);
    const QImage icon = loadIcon(path);
    QVERIFY(!icon.isNull());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            QVERIFY2(qAlpha(c) == 0 || (qAlpha(c) == 255 && kPalette.contains(c)),
                     qPrintable(QString::number(c, 16)));
        }
    }
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(icon.width() - 1, icon.height() - 1)), 0);
}

void ArtworkTest::helpIconIsAShadedYellowMark_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 96})
        QTest::addRow("%d", size) << size;
}

// A yellow mark with a dark yellow shadow and a white rim at its top, on a
// transparent ground; the sizes beyond the window's own have smooth edges.
void ArtworkTest::helpIconIsAShadedYellowMark() {
    QFETCH(int, size);
    const QImage icon = loadIcon(helpIconPng(size));
    QVERIFY(!icon.isNull());
    const QRect all(0, 0, size, size);
    const int yellow = count(icon, all, near(qRgb(255, 255, 0)));
    const int olive = count(icon, all, near(qRgb(128, 128, 0)));
    const int whiteTop = count(icon, QRect(0, 0, size, size / 3), near(qRgb(255, 255, 255)));
    const int partlyTransparent =
        count(icon, all, [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 255; });
    QVERIFY(yellow > olive);
    QVERIFY(olive > 0);
    QVERIFY(whiteTop > 0);
    QVERIFY(yellow + olive > size * size / 8);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    QCOMPARE(partlyTransparent > 0, size != 16 && size != 32);
}

void ArtworkTest::mainIconShowsTheCalculator_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// A blue body on a transparent ground, a cyan display (with a black 0 where
// there is room), light keys, grey operator keys and one red key, at every
// size.
void ArtworkTest::mainIconShowsTheCalculator() {
    QFETCH(int, size);
    const QImage icon = loadIcon(mainIconPng(size));
    QVERIFY(!icon.isNull());
    const QRect all(0, 0, size, size);
    const int blue = count(icon, all, near(qRgb(0, 0, 255)));
    QVERIFY(blue > size * size / 5);
    for (const QRgb part : {qRgb(0, 255, 255), qRgb(255, 255, 255), qRgb(128, 128, 128),
                            qRgb(255, 0, 0), qRgb(0, 0, 0)})
        QVERIFY2(count(icon, all, near(part)) > 0, qPrintable(QString::number(part, 16)));
    QVERIFY(count(icon, all, near(qRgb(0, 255, 255))) < blue);
    QVERIFY(count(icon, all, near(qRgb(255, 0, 0))) < count(icon, all, near(qRgb(255, 255, 255))));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

// The SVG for the desktop's scalable icon: a 256-unit square of rounded
// rectangles in the design's colours, as many as the 256-pixel picture has.
void ArtworkTest::scalableIconIsTheSameDesign() {
    QXmlStreamReader svg(artwork::mainIconSvg());
    QStringList fills;
    bool square = false;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (svg.name() == u"svg")
            square = svg.attributes().value(QLatin1String("viewBox")) == u"0 0 256 256";
        if (svg.name() == u"rect")
            fills << svg.attributes().value(QLatin1String("fill")).toString();
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(square);
    QCOMPARE(fills.first(), QStringLiteral("#000000"));
    for (const char* colour : {"#0000ff", "#00ffff", "#ff0000", "#808080", "#ffffff"})
        QVERIFY2(fills.contains(QLatin1String(colour)), colour);
}

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
