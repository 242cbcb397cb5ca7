// The icons of the two windows, each with every size built into the program,
// so that the window system can show the one that fits where it shows it (the
// title bar, the taskbar, the window switcher) and the screen's device pixel
// ratio. At ratio 1 the title bars show the old 16-colour pictures: the
// calculator at 32 pixels, the question mark at 16 and 32.
#pragma once

#include <QIcon>

QIcon applicationIcon();
QIcon helpIcon();
