// The system clipboard's Unicode text, for copying the display and pasting a
// number into it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace calc::win {

// Puts `text` on the clipboard as CF_UNICODETEXT, in place of what it held.
// False when the clipboard stayed busy with another program.
bool putOnClipboard(HWND owner, const std::u16string& text);

// The clipboard's text, or nothing when it holds no text or stays busy.
std::optional<std::u16string> clipboardText(HWND owner);

} // namespace calc::win
