#include "ui/icons.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Every "<prefix>-N.png" among the built-in pictures, at its size N.
QIcon iconFromSizes(const QString& prefix) {
    const QRegularExpression name(QStringLiteral("^%1-([0-9]+)\\.png$").arg(prefix));
    const QDir pictures(QStringLiteral(":/assets"));
    QIcon icon;
    for (const QString& file : pictures.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch()) continue;
        const int size = match.captured(1).toInt();
        icon.addFile(pictures.filePath(file), QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon applicationIcon() {
    return iconFromSizes(QStringLiteral("main-icon"));
}

QIcon helpIcon() {
    return iconFromSizes(QStringLiteral("help-icon"));
}
