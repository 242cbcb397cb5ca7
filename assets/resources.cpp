// The built-in pictures and the font; see resources.h.
#include "assets/resources.h"

#include "assets/pixelruns.h"

#include <QResource>

#include <cstdint>
#include <optional>
#include <span>

namespace assets {

namespace {

// A resource's bytes where the executable holds them, or a copy if it was
// ever stored compressed.
QByteArray resourceData(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

QImage builtInPicture(const QString& path) {
    return pictureFromRuns(resourceData(path));
}

} // namespace

QImage pictureFromRuns(const QByteArray& data) {
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(data.constData()),
        static_cast<std::size_t>(data.size()));
    const std::optional<pixelruns::Size> size = pixelruns::readSize(bytes);
    if (!size) return {};
    // Premultiplied 0xAARRGGBB is the pixel layout of both formats; an opaque
    // picture says so, and is then drawn as a plain copy.
    QImage image(static_cast<int>(size->width), static_cast<int>(size->height),
                 size->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // 32-bit rows have no padding: the pixels lie one after another.
    const std::span<std::uint32_t> pixels(reinterpret_cast<std::uint32_t*>(image.bits()),
                                          size->pixels());
    if (!pixelruns::decode(bytes, pixels)) return {};
    return image;
}

QImage facePicture(double ratio) {
    if (ratio == 1) return builtInPicture(QStringLiteral(":/assets/face.px"));
    return builtInPicture(QStringLiteral(":/assets/face@%1x.px").arg(ratio));
}

QImage mainIcon(int size) {
    return builtInPicture(QStringLiteral(":/assets/main-icon-%1.px").arg(size));
}

QImage helpIcon(int size) {
    return builtInPicture(QStringLiteral(":/assets/help-icon-%1.px").arg(size));
}

QByteArray faceFontData() {
    return resourceData(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
}

} // namespace assets
