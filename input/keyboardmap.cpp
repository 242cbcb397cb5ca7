#include "input/keyboardmap.h"

namespace calc {

namespace {
constexpr ShortCut press(std::uint16_t code, Key key) {
    return {code, ShortCut::Action::Press, key};
}
} // namespace

const std::array<ShortCut, 26> kKeyboardMap{{
    press(96, Key::Digit0), // numeric keypad 0 .. 9, Num Lock on
    press(97, Key::Digit1),
    press(98, Key::Digit2),
    press(99, Key::Digit3),
    press(100, Key::Digit4),
    press(101, Key::Digit5),
    press(102, Key::Digit6),
    press(103, Key::Digit7),
    press(104, Key::Digit8),
    press(105, Key::Digit9),
    press(111, Key::Divide),                              // numeric keypad /
    press(106, Key::Multiply),                            // numeric keypad *
    press(188, Key::Comma),                               // comma key of the main keyboard
    press(53, Key::Percent),                              // digit key 5 of the main keyboard
    press(107, Key::Add),                                 // numeric keypad +
    press(109, Key::Subtract),                            // numeric keypad -
    press(187, Key::Equals),                              // equals key of the main keyboard
    press(46, Key::Clear),                                // Delete
    press(71, Key::Store),                                // G
    press(70, Key::Recall),                               // F
    press(72, Key::MemoryClear),                          // H
    press(8, Key::Backspace),                             // Backspace
    press(189, Key::Sign),                                // minus key of the main keyboard
    press(67, Key::Power),                                // C
    press(82, Key::Root),                                 // R
    {112, ShortCut::Action::CloseMainWindow, Key::Clear}, // F1
}};

std::optional<ShortCut> FormShortCut(std::uint16_t virtualKey) {
    for (const ShortCut& row : kKeyboardMap)
        if (row.code == virtualKey) return row;
    return std::nullopt;
}

} // namespace calc
