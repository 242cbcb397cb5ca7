// The operation sign's label LPZ sizes itself to its text: it keeps its left
// and top edges and takes the width and height of its text in its font, or
// of one space while it shows nothing. The toolkit measures; this decides.
#pragma once

#include "input/facelayout.h"

#include <string_view>

namespace calc::shell {

// The text the label is measured by.
std::u16string_view signLabelMeasuredText(std::u16string_view shown);
// The label's rectangle for a measured text size, in client pixels at `dpi`
// (the size is already in those pixels).
Rect signLabelRect(Size measured, int dpi = 96);

} // namespace calc::shell
