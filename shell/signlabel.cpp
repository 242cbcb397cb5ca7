/*
 * Takes the label's corner from the layout and its size from the measured text.
 */
#include "shell/signlabel.h"

#include "shell/hittest.h"

namespace calc::shell {

std::u16string_view signLabelMeasuredText(std::u16string_view shown) {
    return shown.empty() ? std::u16string_view(u" ") : shown;
}

Rect signLabelRect(Size measured, int dpi) {
    // The corner uses `scaledEdge`, so it rounds as the clickable areas do.
    return {scaledEdge(kLPZ.rect.left, dpi), scaledEdge(kLPZ.rect.top, dpi), measured.width,
            measured.height};
}

} // namespace calc::shell
