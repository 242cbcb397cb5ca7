// The face picture for the device pixel ratio of the screen the window is on,
// so that the face is sharp on any screen: at ratio 1 and at the common higher
// ratios (1.25, 1.5, 2, 3) the picture drawn at build time, at any other ratio
// the same picture drawn now, from the key table and the built-in font. It is
// never an enlargement of the 96-dpi picture.
#pragma once

#include <QPixmap>

// The picture with its device pixel ratio set; null only if the picture built
// into the program is missing.
QPixmap facePicture(qreal ratio);
