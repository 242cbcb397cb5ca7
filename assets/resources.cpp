// The resource paths of the pictures; see resources.h.
#include "assets/resources.h"

namespace assets {

QString facePicture() {
    return QStringLiteral(":/assets/face.png");
}
QString mainIcon() {
    return QStringLiteral(":/assets/main-icon.png");
}
QString helpIcon16() {
    return QStringLiteral(":/assets/help-icon-16.png");
}
QString helpIcon32() {
    return QStringLiteral(":/assets/help-icon-32.png");
}

} // namespace assets
