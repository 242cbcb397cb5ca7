/*
 * Builds each window icon by asking an asset function for one picture per listed size.
 */
#include "ui/icons.h"

#include "assets/resources.h"

#include <QPixmap>

#include <initializer_list>

namespace {

QIcon iconOfSizes(QImage (*picture)(int size), std::initializer_list<int> sizes) {
    QIcon icon;
    // Qt picks among these pixmaps for the size asked.
    for (const int size : sizes)
        icon.addPixmap(QPixmap::fromImage(picture(size)));
    return icon;
}

} // namespace

QIcon applicationIcon() {
    return iconOfSizes(&assets::mainIcon, {16, 22, 24, 32, 48, 64});
}

QIcon helpIcon() {
    return iconOfSizes(&assets::helpIcon, {16, 24, 32, 48, 64, 96});
}
