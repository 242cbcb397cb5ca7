// The icons of the two windows, each in several sizes, so that the window
// system can show the one that fits where it shows it (the title bar, the
// taskbar, the window switcher) at the screen's device pixel ratio. At ratio 1
// the title bars show the old 16-colour pictures: the calculator at 32 pixels,
// the question mark at 16 and 32. The window icon stops at 64 pixels: the
// window system gets every size at start-up, and launchers and software
// centres take the larger ones from the installed icon theme.
#pragma once

#include <QIcon>

QIcon applicationIcon();
QIcon helpIcon();
