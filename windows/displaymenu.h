// The display panel's context menu: «Копировать» and «Вставить», nothing else.
// It is the system's own popup menu, so the arrow keys, Return and Escape work
// in it and screen readers read it.
#pragma once

#include <windows.h>

namespace calc::win {

enum class DisplayMenuChoice { nothing, copy, paste };

// Shows the menu at `screen` and waits until it closes.
DisplayMenuChoice showDisplayMenu(HWND window, POINT screen);

} // namespace calc::win
