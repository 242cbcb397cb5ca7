// The file formats of the Windows resource compiler for our pictures: the
// face as a 24-bit BMP and the icons as multi-size ICO files. facegen writes
// them from the same images it saves as PNG for Linux, so the Windows program
// shows exactly the pictures the Linux one does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace artwork {

// A 24-bit, uncompressed, bottom-up BMP file of an opaque image (any alpha is
// dropped), at 96 dots per inch.
QByteArray bmpFile(const QImage& image);

// An ICO file holding every picture in the given order. A picture in
// QImage::Format_Indexed8 whose colour table has at most 16 opaque colours
// (fully transparent entries become the mask) is stored with 4 bits a pixel
// and a 1-bit mask; any other picture as 32-bit BGRA with a mask cut at half
// alpha, except a 256-pixel one, which is stored as PNG. Throws
// std::invalid_argument for a picture that is not square or larger than 256.
QByteArray icoFile(const QList<QImage>& pictures);

} // namespace artwork
