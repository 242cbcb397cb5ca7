// Build-time tool that draws the face picture and the icons and writes them
// as PNG files into the directory given as its one argument. Run on the
// offscreen platform; any failure, a missing font above all, ends it with
// status 1 and a message, so the build stops.
#include "assets/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

void generate(const QDir& dir) {
    save(artwork::drawFace(artwork::captionFont()), dir, QStringLiteral("face.png"));
    save(artwork::drawMainIcon(), dir, QStringLiteral("main-icon.png"));
    save(artwork::drawHelpIcon(32), dir, QStringLiteral("help-icon-32.png"));
    save(artwork::drawHelpIcon(16), dir, QStringLiteral("help-icon-16.png"));
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: facegen OUTPUT-DIRECTORY\n");
        return 1;
    }
    try {
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        if (!dir.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create the output directory");
        generate(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "facegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
