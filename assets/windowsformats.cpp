// Writers for BMP and ICO, little-endian as Windows reads them. A BMP holds a
// BITMAPFILEHEADER and a BITMAPINFOHEADER before its rows; an ICO holds an
// ICONDIR, one ICONDIRENTRY a picture, then each picture as a BITMAPINFOHEADER
// of twice its height (colour rows, then the mask rows), or as a PNG file.
// Rows run bottom-up and are padded to whole 32-bit words.
#include "assets/windowsformats.h"

#include <QBuffer>
#include <QColor>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// Turns pictures in memory into the bytes of a BMP or an ICO file. Both writers only append to a
// QByteArray through put16, put32 and putInfoHeader, so the order of the calls is the layout of
// the file. bmpFile knows its sizes beforehand and writes header and rows in one go. icoFile first
// encodes each picture, letting smallPalette choose between fourBitEntry and the full-colour
// forms, because the directory in front of the pictures has to give their lengths and offsets.
constexpr int kInfoHeaderSize = 40;
constexpr int kFileHeaderSize = 14;
constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;

// Shifting makes the byte order independent of the machine: 3780, which is 0x0EC4, goes out as C4
// 0E.
void put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xff));
}

// Adding 31 before the division rounds the bits up to whole words: 3 pixels of 24 bits are 72
// bits, (72 + 31) / 32 = 3 words, so 12 bytes.
int rowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The fields add up to kInfoHeaderSize, 40 bytes, which the offsets in both file formats count on.
// A positive height means bottom-up rows, and coloursUsed is 0 for pictures without a colour
// table.
void putInfoHeader(QByteArray& out, int width, int height, int bitsPerPixel, int imageBytes,
                   int coloursUsed) {
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1); // planes
    put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    put32(out, 0); // no compression
    put32(out, static_cast<std::uint32_t>(imageBytes));
    put32(out, kPixelsPerMetre96Dpi);
    put32(out, kPixelsPerMetre96Dpi);
    put32(out, static_cast<std::uint32_t>(coloursUsed));
    put32(out, 0); // every colour is important
}

// The 1-bit AND mask: set where the picture is transparent.
void putMask(QByteArray& out, int size, const auto& transparent) {
    const int stride = rowBytes(size, 1);
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
            if (transparent(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

// The colour table of a 16-colour picture: its opaque colours, and for each
// entry of the image's table the index it gets there (-1 for transparent).
struct SmallPalette {
    QList<QRgb> colours;
    std::vector<int> indexOf;
};

// On false the palette may be half filled and must not be used. Any partly transparent entry rules
// the picture out, since a 1-bit mask cannot hold it.
bool smallPalette(const QImage& picture, SmallPalette& palette) {
    if (picture.format() != QImage::Format_Indexed8) return false;
    palette = {};
    for (const QRgb entry : picture.colorTable()) {
        if (qAlpha(entry) == 0) {
            palette.indexOf.push_back(-1);
            continue;
        }
        if (qAlpha(entry) != 255) return false;
        // Equal colours share one index, so the limit of 16 applies to distinct colours: a table
        // of transparent, yellow, navy, yellow gives -1, 0, 1, 0.
        qsizetype found = palette.colours.indexOf(entry);
        if (found < 0) {
            found = palette.colours.size();
            palette.colours.append(entry);
        }
        palette.indexOf.push_back(static_cast<int>(found));
    }
    return palette.colours.size() <= 16;
}

QByteArray fourBitEntry(const QImage& picture, const SmallPalette& palette) {
    const int size = picture.width();
    const int colourStride = rowBytes(size, 4);
    QByteArray out;
    // The image size counts colour and mask rows but not the table: (8 + 4) * 16 = 192 bytes for a
    // 16-pixel picture.
    putInfoHeader(out, size, 2 * size, 4, (colourStride + rowBytes(size, 1)) * size, 16);
    // All 16 entries are written, however few are in use, because the header announces 16 and the
    // rows are expected right after them.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < palette.colours.size() ? palette.colours[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    const auto index = [&](int x, int y) { return palette.indexOf.at(picture.pixelIndex(x, y)); };
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < size; ++x) {
            // Transparent pixels are black under the mask, so they vanish.
            const int i = std::max(index(x, y), 0);
            // The left pixel of a pair takes the high half of the byte: indices 1 and 2 make 0x12.
            // Each index fits 4 bits because smallPalette allows no more than 16 colours.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? i : i << 4));
        }
        out.append(row);
    }
    putMask(out, size, [&](int x, int y) { return index(x, y) < 0; });
    return out;
}

QByteArray fullColourEntry(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    QByteArray out;
    // Pixels of 4 bytes fill whole words by themselves, so only the mask rows need rowBytes.
    putInfoHeader(out, size, 2 * size, 32, (size * 4 + rowBytes(size, 1)) * size, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = argb.pixel(x, y);
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append(static_cast<char>(qAlpha(c)));
        }
    }
    // Alpha 127 is masked out and 128 is not; the colour rows keep the exact alpha either way.
    putMask(out, size, [&](int x, int y) { return qAlpha(argb.pixel(x, y)) < 128; });
    return out;
}

// The PNG stands alone as the entry's data, with no BITMAPINFOHEADER and no mask, as it carries
// its own size and alpha.
QByteArray pngEntry(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode an icon picture as PNG");
    return png;
}

} // namespace

QByteArray bmpFile(const QImage& image) {
    // RGB32 gives one QRgb per pixel, which the cast of the scan lines below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int stride = rowBytes(rgb.width(), 24);
    const int imageBytes = stride * rgb.height();
    QByteArray out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + imageBytes);
    out.append("BM");
    put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + imageBytes));
    put32(out, 0); // two reserved words
    put32(out, kFileHeaderSize + kInfoHeaderSize);
    putInfoHeader(out, rgb.width(), rgb.height(), 24, imageBytes, 0);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        // Starting from zeros leaves the padding after the last pixel defined.
        QByteArray row(stride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        out.append(row);
    }
    return out;
}

QByteArray icoFile(const QList<QImage>& pictures) {
    std::vector<QByteArray> entries;
    std::vector<int> bitsPerPixel;
    for (const QImage& picture : pictures) {
        // The encoders take the width for both sides, so this check must come first. It also turns
        // away a null image, whose width is 0.
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256)
            throw std::invalid_argument("an icon picture must be square, 1 to 256 pixels");
        SmallPalette palette;
        // The palette is tried before the size, so a 256-pixel picture with few colours is stored
        // with 4 bits and not as PNG.
        if (smallPalette(picture, palette)) {
            entries.push_back(fourBitEntry(picture, palette));
            bitsPerPixel.push_back(4);
        } else {
            entries.push_back(picture.width() == 256 ? pngEntry(picture)
                                                     : fullColourEntry(picture));
            bitsPerPixel.push_back(32);
        }
    }
    const auto count = static_cast<std::uint16_t>(entries.size());
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, count);
    // Picture data starts after the 6-byte ICONDIR and 16 bytes for each directory entry: at 54
    // for three pictures.
    std::uint32_t offset = 6 + 16 * count;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        const int bits = bitsPerPixel[static_cast<std::size_t>(i)];
        out.append(static_cast<char>(size == 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append(static_cast<char>(bits == 4 ? 16 : 0)); // colours in the table
        out.append('\0');
        put16(out, 1); // planes
        put16(out, static_cast<std::uint16_t>(bits));
        const auto bytes = static_cast<std::uint32_t>(entries[static_cast<std::size_t>(i)].size());
        put32(out, bytes);
        put32(out, offset);
        // The next picture follows without a gap: after a 4-bit one of 16 pixels, 40 + 64 + 128 +
        // 64 = 296 bytes long, it starts at 54 + 296 = 350.
        offset += bytes;
    }
    // The data must follow in the order of the directory, or the offsets written above would point
    // at the wrong pictures.
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace artwork
