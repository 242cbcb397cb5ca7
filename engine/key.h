// The calculator's keys, one per handler a click or a key press can reach.
// Their names in keytrace and the test tables are in input/keytable.h.
#pragma once

namespace calc {

enum class Key {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Comma,
    Backspace,
    Sign,
    Clear,
    Add,
    Subtract,
    Divide,
    Multiply,
    Equals,
    Percent,
    Power,
    Root,
    Store,
    MemoryClear,
    Recall,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Recall) + 1;

} // namespace calc
