#include "ui/facepicture.h"

#include "assets/artwork.h"
#include "assets/resources.h"

#include <QFile>

#include <stdexcept>

namespace {

QPixmap drawnFace(qreal ratio) {
    try {
        static const QRawFont font = artwork::captionFont(assets::faceFontData());
        return QPixmap::fromImage(artwork::drawFace(font, ratio));
    } catch (const std::runtime_error&) {
        // The font is built in, so this does not happen; should it, the
        // enlarged 96-dpi picture is still the face.
        return QPixmap(assets::facePicture());
    }
}

} // namespace

QPixmap facePicture(qreal ratio) {
    // The picture for ratio 1 is always built in: a missing one is a fault of
    // the build, not a reason to draw the face at every start.
    if (ratio == 1) return QPixmap(assets::facePicture());
    const QString prebuilt = assets::facePicture(ratio);
    if (!QFile::exists(prebuilt)) return drawnFace(ratio);
    QPixmap picture(prebuilt);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
