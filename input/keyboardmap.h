// The keyboard map: which calculator key a keyboard key presses. Keys are
// identified by their virtual-key code (the code of the capital Latin letter or
// digit for letter and digit keys, whatever layout is active); modifiers play
// no part. Every code outside the map does nothing on the calculator.
#pragma once

#include "engine/key.h"

#include <array>
#include <cstdint>
#include <optional>

namespace calc {

struct ShortCut {
    enum class Action { Press, CloseMainWindow };

    std::uint16_t code;
    Action action;
    Key key; // for Action::Press
};

// The map in the order in which the codes are tested.
extern const std::array<ShortCut, 26> kKeyboardMap;

// The main window's short-cut handler: the row for a key code, or nothing when
// the key is not handled and goes its ordinary way.
std::optional<ShortCut> FormShortCut(std::uint16_t virtualKey);

} // namespace calc
