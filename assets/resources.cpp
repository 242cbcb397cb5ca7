// The resource paths of the pictures and the font; see resources.h.
#include "assets/resources.h"

#include <QResource>

namespace assets {

QString facePicture(double ratio) {
    if (ratio == 1) return QStringLiteral(":/assets/face.png");
    return QStringLiteral(":/assets/face@%1x.png").arg(ratio);
}

QString mainIcon(int size) {
    return QStringLiteral(":/assets/main-icon-%1.png").arg(size);
}

QString helpIcon(int size) {
    return QStringLiteral(":/assets/help-icon-%1.png").arg(size);
}

QByteArray faceFontData() {
    const QResource resource(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

} // namespace assets
