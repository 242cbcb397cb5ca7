// The calculator's pictures, drawn in code: the face that fills the main
// window and the icons. facegen draws them at build time and saves them as
// PNG files (and the icon as SVG), which are compiled in as Qt resources; the
// window draws the face itself only at a device pixel ratio that no prebuilt
// picture was made for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRawFont>

namespace artwork {

// The caption face of the keys, Liberation Sans, from the bytes of its font
// file: the same file at build time and, built into the program, at run time,
// so the captions come out the same whichever draws them. Throws
// std::runtime_error when the bytes are not that font or it lacks a caption
// glyph, so the build stops instead of quietly drawing with some other face.
QRawFont captionFont(const QByteArray& fontFile);

// The face picture: 326 x 521 window pixels, opaque, drawn at a device pixel
// ratio (ratio times as many pixels each way, rounded up, and that ratio set on
// the image).
QImage drawFace(const QRawFont& captionFont, qreal ratio = 1);

// The application icon, a small blue calculator. At 32 pixels it is the
// 16-colour picture with a 1-bit mask that the window shows at ratio 1; at
// every other size the same design is drawn in full colour on that size's
// pixel grid.
QImage drawMainIcon(int size);
// The same design as a scalable SVG document.
QByteArray mainIconSvg();

// The help window's question mark. At 16 and 32 pixels it is in the 16-colour
// palette with a 1-bit mask; larger sizes, for higher device pixel ratios, are
// drawn smooth in the same colours.
QImage drawHelpIcon(int size);

} // namespace artwork
