/*
 * Keeps the system's window colour behind the help text while the contrast suffices, and otherwise
 * falls back to white. Channels are made linear, then weighted into a luminance.
 */
#include "shell/helpbackground.h"

#include <algorithm>
#include <cmath>

namespace calc::shell {

namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

} // namespace

double contrastRatio(Rgb first, Rgb second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top, so argument order does not matter: black and white give 1.05
    // / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb helpBackground(Rgb windowColour) {
    if (contrastRatio(kHelpTextColour, windowColour) >= kLeastHelpContrast) return windowColour;
    return {255, 255, 255};
}

} // namespace calc::shell
