// The application title: the executable's file name without its directory and
// without everything from its first full stop on, every character after the
// first in lower case. It is the title of the error box and nothing else.
#pragma once

#include <QString>

QString applicationTitle(const QString& executablePath);

// The title of the running process.
QString applicationTitle();
