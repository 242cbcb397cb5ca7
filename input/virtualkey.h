// Turns a key event from Qt into the virtual-key code that the keyboard map
// reads. The calculator's keys are physical keys as they sit on a US keyboard,
// whatever layout is active, so on X11 and Wayland the key is told by its XKB
// keycode, which no layout changes; only where no keycode is known (the
// offscreen platform, other systems) does Qt's layout-dependent key() decide.
// The numeric keypad follows Num Lock: its digit keys are digits only while
// Num Lock is on, otherwise the navigation keys printed under them, and its
// decimal key is Delete.
#pragma once

#include <cstdint>

namespace calc {

struct KeyStroke {
    std::uint32_t xkbKeycode = 0; // 0 where the platform gives none
    int qtKey = 0;                // QKeyEvent::key()
    bool keypad = false;          // Qt::KeypadModifier
};

// The virtual-key code of the key, or 0 for a key the calculator never maps.
std::uint16_t virtualKey(const KeyStroke& stroke);

} // namespace calc
