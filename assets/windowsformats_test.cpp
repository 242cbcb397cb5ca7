// Checks the Windows pictures: the BMP and ICO writers on small pictures whose
// every byte is known, read back through their headers and through Qt's own
// readers; then the files facegen made for the Windows build: the faces at
// each scale, the 100 % face pixel for pixel against the PNG the Linux window
// shows, and the icons' sizes, depths and pictures.
#include "assets/artwork.h"
#include "assets/resources.h"
#include "assets/windowsformats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTest>

#include <cmath>
#include <cstdint>

namespace {

std::uint32_t read32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

std::uint16_t read16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(at)) |
                                      static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
}

std::uint8_t byteAt(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes.at(at));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// One picture of an ICO file as its directory entry gives it.
struct IconEntry {
    int size = 0;
    int colours = 0;
    int bitsPerPixel = 0;
    QByteArray data;
};

QList<IconEntry> iconEntries(const QByteArray& ico) {
    QList<IconEntry> entries;
    if (ico.size() < 6 || read16(ico, 0) != 0 || read16(ico, 2) != 1) return entries;
    for (int i = 0; i < read16(ico, 4); ++i) {
        const qsizetype at = 6 + 16 * i;
        IconEntry entry;
        entry.size = byteAt(ico, at) == 0 ? 256 : byteAt(ico, at);
        entry.colours = byteAt(ico, at + 2);
        entry.bitsPerPixel = read16(ico, at + 6);
        entry.data = ico.mid(read32(ico, at + 12), read32(ico, at + 8));
        entries.append(entry);
    }
    return entries;
}

QList<QImage> readIcons(const QByteArray& ico) {
    QByteArray copy = ico;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        images.append(image.convertToFormat(QImage::Format_ARGB32));
        if (!reader.jumpToNextImage()) break;
    }
    return images;
}

// The same picture, with every fully transparent pixel alike.
bool samePicture(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
            if (p != q) return false;
        }
    }
    return true;
}

// A 3 x 2 picture: each pixel a different colour, so a row or a channel out
// of place shows.
QImage smallPicture() {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                                {qRgb(1, 2, 3), qRgb(250, 251, 252), qRgb(128, 64, 32)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, colours[y][x]);
    return image;
}

// A 16-colour picture in the form the icons come in: index 0 transparent.
QImage paletteIcon(int size) {
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(255, 255, 0), qRgb(0, 0, 128)});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, x < y ? 0 : 1 + (x + y) % 2);
    return image;
}

} // namespace

class WindowsFormatsTest : public QObject {
    Q_OBJECT

  private slots:
    void bmpHeaderAndRowsBottomUp();
    void icoStoresPaletteAndFullColourPictures();
    void icoRefusesPicturesItCannotHold();
    void facesAtEveryScale_data();
    void facesAtEveryScale();
    void faceAt100PercentIsTheLinuxFace();
    void icons_data();
    void icons();
};

void WindowsFormatsTest::bmpHeaderAndRowsBottomUp() {
    const QByteArray bmp = artwork::bmpFile(smallPicture());
    const int stride = 12; // 9 bytes of pixels, padded to a whole word
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(read32(bmp, 2), std::uint32_t(54 + 2 * stride)); // file size
    QCOMPARE(read32(bmp, 10), std::uint32_t(54));             // where the rows start
    QCOMPARE(read32(bmp, 14), std::uint32_t(40));
    QCOMPARE(read32(bmp, 18), std::uint32_t(3));
    QCOMPARE(read32(bmp, 22), std::uint32_t(2)); // positive: bottom-up
    QCOMPARE(read16(bmp, 28), std::uint16_t(24));
    QCOMPARE(read32(bmp, 30), std::uint32_t(0)); // uncompressed
    QCOMPARE(bmp.size(), 54 + 2 * stride);
    // The first row stored is the bottom one, in blue, green, red order.
    QCOMPARE(bmp.mid(54, 9), QByteArray("\x03\x02\x01\xfc\xfb\xfa\x20\x40\x80", 9));
    QCOMPARE(bmp.mid(54 + stride, 9), QByteArray("\0\0\xff\0\xff\0\xff\0\0", 9));
    QVERIFY(samePicture(QImage::fromData(bmp, "BMP"), smallPicture()));
}

void WindowsFormatsTest::icoStoresPaletteAndFullColourPictures() {
    QImage smooth(24, 24, QImage::Format_ARGB32);
    smooth.fill(qRgba(0, 0, 0, 0));
    smooth.setPixel(5, 7, qRgba(10, 20, 30, 255));
    smooth.setPixel(6, 7, qRgba(40, 50, 60, 200));
    QImage large(256, 256, QImage::Format_ARGB32);
    large.fill(qRgba(200, 100, 50, 255));
    const QList<QImage> pictures{paletteIcon(16), smooth, large};
    const QByteArray ico = artwork::icoFile(pictures);

    const QList<IconEntry> entries = iconEntries(ico);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].size, 16);
    QCOMPARE(entries[0].bitsPerPixel, 4);
    QCOMPARE(entries[0].colours, 16);
    QCOMPARE(entries[1].size, 24);
    QCOMPARE(entries[1].bitsPerPixel, 32);
    QCOMPARE(entries[2].size, 256);
    QVERIFY(entries[2].data.startsWith("\x89PNG"));

    // The 16-colour entry: a header of twice the height, 16 colours, then
    // 16 rows of 8 bytes and 16 mask rows of 4 bytes.
    const QByteArray& small = entries[0].data;
    QCOMPARE(read32(small, 4), std::uint32_t(16));
    QCOMPARE(read32(small, 8), std::uint32_t(32));
    QCOMPARE(read16(small, 14), std::uint16_t(4));
    QCOMPARE(small.size(), 40 + 16 * 4 + 16 * 8 + 16 * 4);
    QCOMPARE(small.mid(40, 8), QByteArray("\0\xff\xff\0\x80\0\0\0", 8)); // yellow, navy
    // The bottom row (y = 15) is transparent but for its last pixel.
    const qsizetype mask = 40 + 64 + 128;
    QCOMPARE(small.mid(mask, 4), QByteArray("\xff\xfe\0\0", 4));
    QCOMPARE(small.mid(mask + 15 * 4, 4), QByteArray("\0\0\0\0", 4)); // the top row

    const QList<QImage> back = readIcons(ico);
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(samePicture(back[i], pictures[i]), qPrintable(QString::number(i)));
}

void WindowsFormatsTest::icoRefusesPicturesItCannotHold() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             artwork::icoFile({QImage(16, 20, QImage::Format_ARGB32)}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             artwork::icoFile({QImage(512, 512, QImage::Format_ARGB32)}));
}

void WindowsFormatsTest::facesAtEveryScale_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("ratio");
    for (const int percent : {100, 125, 150, 200, 300})
        QTest::addRow("%d %%", percent) << QString("face%1.px").arg(percent) << percent / 100.0;
}

// The Windows program holds the faces as the same runs the Linux one does.
void WindowsFormatsTest::facesAtEveryScale() {
    QFETCH(QString, name);
    QFETCH(double, ratio);
    const QImage face = assets::pictureFromRuns(readFile(QDir(WINDOWS_ARTWORK_DIR).filePath(name)));
    QCOMPARE(face.size(), QSize(static_cast<int>(std::ceil(326 * ratio)),
                                static_cast<int>(std::ceil(521 * ratio))));
    QCOMPARE(face, assets::facePicture(ratio));
}

void WindowsFormatsTest::faceAt100PercentIsTheLinuxFace() {
    const QImage bmp =
        QImage::fromData(readFile(QDir(WINDOWS_ARTWORK_DIR).filePath("face100.bmp")), "BMP");
    const QImage png(assets::facePicture());
    QVERIFY(!png.isNull());
    QVERIFY(samePicture(bmp, png));
}

void WindowsFormatsTest::icons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("depths");
    QTest::addColumn<bool>("help");
    QTest::newRow("main") << "main.ico" << QList<int>{16, 24, 32, 48, 64, 256}
                          << QList<int>{32, 32, 4, 32, 32, 32} << false;
    QTest::newRow("help") << "help.ico" << QList<int>{16, 32} << QList<int>{4, 4} << true;
}

void WindowsFormatsTest::icons() {
    QFETCH(QString, name);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, depths);
    QFETCH(bool, help);
    const QByteArray ico = readFile(QDir(WINDOWS_ARTWORK_DIR).filePath(name));
    const QList<IconEntry> entries = iconEntries(ico);
    const QList<QImage> pictures = readIcons(ico);
    QCOMPARE(entries.size(), sizes.size());
    QCOMPARE(pictures.size(), sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QString what = QString("%1 at %2").arg(name).arg(sizes[i]);
        QVERIFY2(entries[i].size == sizes[i], qPrintable(what));
        QVERIFY2(entries[i].bitsPerPixel == depths[i], qPrintable(what));
        const QImage drawn =
            help ? artwork::drawHelpIcon(sizes[i]) : artwork::drawMainIcon(sizes[i]);
        QVERIFY2(samePicture(pictures[i], drawn), qPrintable(what));
    }
}

QTEST_MAIN(WindowsFormatsTest)
#include "windowsformats_test.moc"
