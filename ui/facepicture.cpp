#include "ui/facepicture.h"

#include "assets/artwork.h"
#include "assets/resources.h"

#include <stdexcept>
#include <utility>

namespace {

QPixmap drawnFace(qreal ratio) {
    try {
        static const QRawFont font = artwork::captionFont(assets::faceFontData());
        return QPixmap::fromImage(artwork::drawFace(font, ratio));
    } catch (const std::runtime_error&) {
        // The font is built in, so this does not happen; should it, the
        // enlarged 96-dpi picture is still the face.
        return QPixmap::fromImage(assets::facePicture());
    }
}

} // namespace

QPixmap facePicture(qreal ratio) {
    // The picture for ratio 1 is always built in: a missing one is a fault of
    // the build, not a reason to draw the face at every start.
    if (ratio == 1) return QPixmap::fromImage(assets::facePicture());
    QImage prebuilt = assets::facePicture(ratio);
    if (prebuilt.isNull()) return drawnFace(ratio);
    prebuilt.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(prebuilt));
}
