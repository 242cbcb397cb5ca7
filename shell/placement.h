// Where the main window first appears: centred on the desktop that spans all
// monitors, by its outer size (frame and title bar included), with whole-pixel
// halves rounded down, and never left of or above the desktop's edges.
#pragma once

#include "input/keytable.h"
#include "shell/point.h"

namespace calc::shell {

// The outer window's top-left corner; `outer` gives only a width and a height.
Point centredOnDesktop(const Rect& desktop, int outerWidth, int outerHeight);

} // namespace calc::shell
