// The browser's key events to the keyboard map's key codes. A key is taken by
// its place on the keyboard (KeyboardEvent.code), as the desktop takes it by
// its scan code, so the layout and the modifiers play no part. Num Lock shows
// only in what the keypad's digit and decimal keys type (KeyboardEvent.key):
// a digit or a decimal sign while it is on, a navigation key while it is off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace calc::web {

// The virtual-key code of the key at `code`, or nothing for a key the
// calculator has no code for. `key` is the event's key, read for the keypad.
std::optional<std::uint16_t> virtualKeyFromDom(std::string_view code, std::string_view key);

} // namespace calc::web
