/*
 * Registers the built-in font data with Qt on the first request and reuses the resulting family
 * name for each later font.
 */
#include "ui/facefont.h"

#include "assets/resources.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QString faceFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(assets::faceFontData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed load yields no families, leaving the name to system lookup.
        return families.isEmpty() ? QStringLiteral("Liberation Sans") : families.first();
    }();
    return family;
}

} // namespace

QFont faceFont(int pixelSize) {
    QFont font(faceFamily());
    font.setPixelSize(pixelSize);
    return font;
}
