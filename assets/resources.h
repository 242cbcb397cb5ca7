// What calc_assets compiles into the program: the face picture, the icons and
// the display font. Linking calc_assets is all it takes for them to load; no
// Q_INIT_RESOURCE is needed.
//
// The pictures are held as runs of pixels (pixelruns.h), stored uncompressed,
// and read in place: an image costs one pass that fills its memory, with no
// image decoder or plugin behind it.
#pragma once

#include <QByteArray>
#include <QImage>

namespace assets {

// The face made for device pixel ratio RATIO, 326 x 521 at ratio 1. It is
// built in only for ratio 1 and the common ratios 1.25, 1.5, 2 and 3; at any
// other ratio the image is null. The image's own ratio is left at 1.
QImage facePicture(double ratio = 1);
// The application icon and the help window's icon, SIZE pixels square, at
// the sizes ui/icons.h offers (assets/CMakeLists.txt has them drawn); null at
// any other size.
QImage mainIcon(int size);
QImage helpIcon(int size);
// The bytes of the display font, Liberation Sans, where the program holds
// them (":/fonts/LiberationSans-Regular.ttf"): the font is stored
// uncompressed, so nothing is copied and only the parts a font engine reads
// are ever loaded from the executable.
QByteArray faceFontData();

// The picture in DATA, in the runs format; null when DATA is not a whole,
// well-formed picture of that format.
QImage pictureFromRuns(const QByteArray& data);

} // namespace assets
