// The one typeface of the calculator. The classic Windows sans-serif faces the
// layout was made for are not on a Linux desktop; Liberation Sans has their
// metrics. It is built into the program, so the display looks the same on
// every machine whatever fonts are installed or preferred there.
#pragma once

#include <QFont>

// Liberation Sans with an em of pixelSize pixels.
QFont faceFont(int pixelSize);
