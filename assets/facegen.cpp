// Build-time tool that draws the face picture and the icons and writes them
// into the directory given as its first argument. The file names that follow
// say what to draw:
//
//   face.png, face@Rx.png     the face at device pixel ratio 1 or R
//   main-icon-N.png           the application icon, N pixels square
//   main-icon.svg             the application icon, scalable
//   help-icon-N.png           the help window's icon, N pixels square
//   the same names in .px     the same pictures as runs of pixels (pixelruns.h),
//                             the form the program holds them in
//   faceNNN.bmp, faceNNN.px   the face at NNN percent, for the Windows program
//                             (runs) and its start-up baseline (BMP)
//   main.ico, help.ico        both icons at the sizes a Windows program offers
//
// The face's captions come from the font file given as the second argument,
// the same file that is built into the program. Run on the offscreen
// platform; any failure, a wrong font above all, ends it with status 1 and a
// message, so the build stops.
#include "assets/artwork.h"
#include "assets/pixelruns.h"
#include "assets/windowsformats.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray pixelRuns(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto* first = reinterpret_cast<const std::uint32_t*>(image.constBits());
    const std::span<const std::uint32_t> pixels(
        first, static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    const bool opaque = std::all_of(pixels.begin(), pixels.end(),
                                    [](std::uint32_t pixel) { return pixel >> 24 == 0xff; });
    const pixelruns::Size size{static_cast<std::uint32_t>(image.width()),
                               static_cast<std::uint32_t>(image.height()), opaque};
    const std::vector<std::uint8_t> runs = pixelruns::encode(size, pixels);
    return QByteArray(reinterpret_cast<const char*>(runs.data()),
                      static_cast<qsizetype>(runs.size()));
}

// Writes the picture as PNG or as runs of pixels, by the name's suffix.
void savePicture(const QImage& image, const QString& path) {
    if (path.endsWith(u".px")) {
        writeFile(path, pixelRuns(image));
        return;
    }
    if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

// The Windows icons: the 16-colour pictures the windows show at 96 dpi, and
// the application icon at the sizes Explorer and the taskbar ask for.
QByteArray windowsIcon(const QString& name) {
    QList<QImage> pictures;
    if (name == u"main.ico") {
        for (const int size : {16, 24, 32, 48, 64, 256})
            pictures.append(artwork::drawMainIcon(size));
    } else {
        for (const int size : {16, 32})
            pictures.append(artwork::drawHelpIcon(size));
    }
    return artwork::icoFile(pictures);
}

void generate(const QDir& dir, const QRawFont& captionFont, const QString& name) {
    static const QRegularExpression kFace(QStringLiteral(R"(^face(?:@([0-9.]+)x)?\.(?:png|px)$)"));
    static const QRegularExpression kWindowsFace(QStringLiteral(R"(^face([0-9]{3})\.(bmp|px)$)"));
    static const QRegularExpression kIcon(
        QStringLiteral(R"(^(main|help)-icon-([0-9]+)\.(?:png|px)$)"));
    const QString path = dir.filePath(name);
    if (const auto face = kFace.match(name); face.hasMatch()) {
        bool ok = true;
        const qreal ratio = face.hasCaptured(1) ? face.captured(1).toDouble(&ok) : 1.0;
        if (!ok || ratio < 1 || ratio > 8)
            throw std::runtime_error("bad ratio in " + name.toStdString());
        savePicture(artwork::drawFace(captionFont, ratio), path);
    } else if (const auto icon = kIcon.match(name); icon.hasMatch()) {
        const int size = icon.captured(2).toInt();
        if (size < 16 || size > 512) throw std::runtime_error("bad size in " + name.toStdString());
        savePicture(icon.captured(1) == u"main" ? artwork::drawMainIcon(size)
                                                : artwork::drawHelpIcon(size),
                    path);
    } else if (const auto windowsFace = kWindowsFace.match(name); windowsFace.hasMatch()) {
        const qreal ratio = windowsFace.captured(1).toInt() / 100.0;
        if (ratio < 1 || ratio > 8) throw std::runtime_error("bad scale in " + name.toStdString());
        const QImage picture = artwork::drawFace(captionFont, ratio);
        if (windowsFace.captured(2) == u"px")
            savePicture(picture, path);
        else
            writeFile(path, artwork::bmpFile(picture));
    } else if (name == u"main.ico" || name == u"help.ico") {
        writeFile(path, windowsIcon(name));
    } else if (name == u"main-icon.svg") {
        writeFile(path, artwork::mainIconSvg());
    } else {
        throw std::runtime_error("no picture is called " + name.toStdString());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: facegen OUTPUT-DIRECTORY FONT-FILE PICTURE...\n");
        return 1;
    }
    try {
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        if (!dir.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create the output directory");
        const QRawFont font = artwork::captionFont(readFile(QString::fromLocal8Bit(argv[2])));
        for (int i = 3; i < argc; ++i)
            generate(dir, font, QString::fromLocal8Bit(argv[i]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "facegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
