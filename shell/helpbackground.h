// The help text's background. The text is navy; its box takes the system's
// window colour, as text boxes do, except where navy would be hard to read on
// it (a dark or high-contrast theme): there the box is white, so that the
// navy text stays.
#pragma once

#include "input/facelayout.h"

namespace calc::shell {

// WCAG's least contrast for body text.
inline constexpr double kLeastHelpContrast = 4.5;

// The contrast ratio of two colours, from 1 (alike) to 21 (black on white),
// by their relative luminance in sRGB.
double contrastRatio(Rgb first, Rgb second);

// The help box's background, given the system's window colour.
Rgb helpBackground(Rgb windowColour);

} // namespace calc::shell
