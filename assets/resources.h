// Where the window finds its pictures: the resource paths of the face picture
// and the icons that calc_assets compiles in. Linking calc_assets is all it
// takes for them to load; no Q_INIT_RESOURCE is needed.
#pragma once

#include <QString>

namespace assets {

QString facePicture(); // ":/assets/face.png", 326 x 521
QString mainIcon();    // ":/assets/main-icon.png", 32 x 32
QString helpIcon16();  // ":/assets/help-icon-16.png"
QString helpIcon32();  // ":/assets/help-icon-32.png"

} // namespace assets
