// The calculator's pictures, drawn in code: the face that fills the main
// window and the two icons. facegen calls these once at build time and saves
// the results as PNG files, which are then compiled in as Qt resources; the
// program itself never draws them.
#pragma once

#include <QFont>
#include <QImage>

namespace artwork {

// The caption face of the keys. Throws std::runtime_error when the font is not
// installed or lacks a caption glyph, so the build stops instead of quietly
// drawing with some other face.
QFont captionFont();

// The face picture, 326 x 521, opaque.
QImage drawFace(const QFont& captionFont);

// The icons, in the 16-colour palette with a 1-bit transparency mask.
QImage drawMainIcon();
QImage drawHelpIcon(int size);

} // namespace artwork
