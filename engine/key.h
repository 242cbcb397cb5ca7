// The calculator's keys, one per handler a click or a key press can reach.
#pragma once

#include <optional>
#include <string_view>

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

// The short names used by keytrace and the test tables: "0".."9", ",", "back",
// "sign", "C", "+", "-", "*", "/", "=", "%", "pow", "root", "store", "mclear",
// "recall".
std::string_view keyToken(Key key);
std::optional<Key> keyFromToken(std::string_view token);

} // namespace calc
