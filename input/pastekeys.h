// Copy and paste of the display, toolkit-free so that every window system's
// shell shares the same rule. Copy gives the number exactly as the display
// shows it, minus first. Paste enters a clipboard number as the number being
// typed, in place of any entry already open (after an operator it is the
// second operand): the calculator then shows exactly what typing that number
// on a fresh entry shows, because it is typed by the same keys after the open
// entry has been dropped. A text that is no number, or one a fresh entry
// could not take in full, pastes nothing at all.
#pragma once

#include "engine/calculator.h"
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

// Enters the number in `text` in place of the open entry. False, with the
// calculator untouched, when pasteKeys gives nothing.
bool pasteNumber(Calculator& calculator, std::u16string_view text);

} // namespace calc
