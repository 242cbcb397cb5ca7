// The help window's text: 21 fixed lines explaining the keyboard controls.
// Every shell shows them in its read-only text box, one line a line.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace calc::shell {

extern const std::array<std::u16string_view, 21> kHelpLines;

// The lines joined by `lineBreak` ("\n" for most text boxes, "\r\n" for some).
std::u16string helpText(std::u16string_view lineBreak);

} // namespace calc::shell
