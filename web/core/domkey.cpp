/*
 * Maps a browser's key name to a virtual-key code through a chain of lookups, each giving nothing
 * for a name that is not its own, so that the next one is tried. Letters, digits, the keypad and
 * F10 to F12 are worked out from the name; the rest comes from a table. Names must match exactly,
 * and only the keypad step looks at what the key typed.
 */
#include "web/core/domkey.h"

#include "input/virtualkeycodes.h"

#include <array>
#include <utility>

namespace calc::web {

namespace {

// Keys whose code never depends on Num Lock, by their physical name.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 41> kFixedKeys{{
    {"Backspace", vk::Back},
    {"Tab", vk::Tab},
    {"Enter", vk::Return},
    {"NumpadEnter", vk::Return},
    {"Escape", vk::Escape},
    {"Space", vk::Space},
    {"PageUp", vk::Prior},
    {"PageDown", vk::Next},
    {"End", vk::End},
    {"Home", vk::Home},
    {"ArrowLeft", vk::Left},
    {"ArrowUp", vk::Up},
    {"ArrowRight", vk::Right},
    {"ArrowDown", vk::Down},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"NumpadMultiply", vk::Multiply},
    {"NumpadAdd", vk::Add},
    {"NumpadSubtract", vk::Subtract},
    {"NumpadDivide", vk::Divide},
    {"Semicolon", vk::Oem1},
    {"Equal", vk::OemPlus},
    {"Comma", vk::OemComma},
    {"Minus", vk::OemMinus},
    {"Period", vk::OemPeriod},
    {"Slash", vk::Oem2},
    {"Backquote", vk::Oem3},
    {"BracketLeft", vk::Oem4},
    {"Backslash", vk::Oem5},
    {"BracketRight", vk::Oem6},
    {"Quote", vk::Oem7},
    {"IntlBackslash", vk::Oem102},
    {"F1", vk::F1},
    {"F2", vk::F1 + 1},
    {"F3", vk::F1 + 2},
    {"F4", vk::F1 + 3},
    {"F5", vk::F1 + 4},
    {"F6", vk::F1 + 5},
    {"F7", vk::F1 + 6},
    {"F8", vk::F1 + 7},
    {"F9", vk::F1 + 8},
}};

// The navigation keys printed under the keypad's digits 0 to 9.
constexpr std::array<std::uint16_t, 10> kKeypadNavigation{
    vk::Insert, vk::End,   vk::Down, vk::Next, vk::Left,
    vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "Digit7" and "KeyQ" end in the character whose code is the key's code.
std::optional<std::uint16_t> characterKey(std::string_view code, std::string_view prefix,
                                          char first, char last) {
    // The exact length keeps longer names such as "NumpadAdd" from passing as a keypad digit, and
    // makes back() valid, as the code then has at least one character.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
    const char c = code.back();
    if (c < first || c > last) return std::nullopt;
    return static_cast<std::uint16_t>(c);
}

std::optional<std::uint16_t> keypadKey(std::string_view code, std::string_view key) {
    // Only a typed "Delete" means Num Lock is off here; whatever else the key types, a point or a
    // comma, counts as the decimal key.
    if (code == "NumpadDecimal") return key == "Delete" ? vk::Delete : vk::Decimal;
    const auto digit = characterKey(code, "Numpad", '0', '9');
    if (!digit) return std::nullopt;
    // characterKey has let through '0' to '9' only, so the index stays within the ten navigation
    // keys. "Numpad7" typing "7" gives Numpad0 + 7; typing "Home" it gives entry 7, vk::Home.
    const int index = *digit - '0';
    const bool numLock = key.size() == 1 && isDigit(key.front());
    return numLock ? static_cast<std::uint16_t>(vk::Numpad0 + index) : kKeypadNavigation[index];
}

std::optional<std::uint16_t> functionKey(std::string_view code) {
    // F1 to F9 stand in the table. The last digit counts on from F10, which is F1 + 9: "F12" gives
    // F1 + 9 + 2.
    if (code == "F10" || code == "F11" || code == "F12")
        return static_cast<std::uint16_t>(vk::F1 + 9 + (code.back() - '0'));
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> virtualKeyFromDom(std::string_view code, std::string_view key) {
    if (auto letter = characterKey(code, "Key", 'A', 'Z')) return letter;
    if (auto digit = characterKey(code, "Digit", '0', '9')) return digit;
    if (auto keypad = keypadKey(code, key)) return keypad;
    if (auto function = functionKey(code)) return function;
    // Keypad keys that are not digits, such as "NumpadEnter", fall through the steps above and are
    // found here.
    for (const auto& [name, virtualKey] : kFixedKeys)
        if (name == code) return virtualKey;
    return std::nullopt;
}

} // namespace calc::web
