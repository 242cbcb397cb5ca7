/*
 * Derives a title from the executable's file name.
 */
#include "ui/applicationtitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitle(const QString& executablePath) {
    const QString fileName = QFileInfo(executablePath).fileName();
    // Without a full stop indexOf gives -1, and left(-1) keeps the whole name.
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    if (stem.isEmpty()) return stem;
    return stem.front() + stem.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitle(QCoreApplication::applicationFilePath());
}
