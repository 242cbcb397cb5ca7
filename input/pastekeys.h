// Copy and paste of the display, toolkit-free so that every window system's
// shell shares the same rule. Copy gives the number exactly as the display
// shows it, minus first. Paste turns a clipboard text into the calculator keys
// that type it, so that a pasted number goes through the same entry rules as a
// typed one; a text that is no number, or one the entry could not take in
// full, gives no keys at all.
#pragma once

#include "engine/display.h"
#include "engine/key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The shown number with its shown minus: LZ followed by LP.
std::u16string copyText(const Display& display);

// The keys that type the number in `text`: an optional minus, digits and at
// most one decimal comma or full stop; spaces anywhere and one leading plus
// are ignored. Nothing when the text is anything else, or when a fresh entry
// could not take every digit of it.
std::optional<std::vector<Key>> pasteKeys(std::u16string_view text);

} // namespace calc
