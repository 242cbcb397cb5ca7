// Where the program finds what calc_assets compiles in: the face picture, the
// icons and the display font. Linking calc_assets is all it takes for them to
// load; no Q_INIT_RESOURCE is needed.
#pragma once

#include <QByteArray>
#include <QString>

namespace assets {

// ":/assets/face.png", 326 x 521, at ratio 1; at another device pixel ratio R
// ":/assets/face@Rx.png", which is there only for the common ratios 1.25, 1.5,
// 2 and 3.
QString facePicture(double ratio = 1);
// ":/assets/main-icon-N.png" and ":/assets/help-icon-N.png", N pixels square,
// at the sizes assets/CMakeLists.txt has facegen draw.
QString mainIcon(int size);
QString helpIcon(int size);
// The bytes of the display font, Liberation Sans, where the program holds
// them (":/fonts/LiberationSans-Regular.ttf"): the font is stored
// uncompressed, so nothing is copied and only the parts a font engine reads
// are ever loaded from the executable.
QByteArray faceFontData();

} // namespace assets
