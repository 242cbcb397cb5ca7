// The layout is written in pixels at 96 dots per inch; a window lays itself
// out at its own monitor's resolution by scaling every edge by dpi / 96, so
// that neighbouring rectangles stay neighbours.
#pragma once

#include "input/keytable.h"

#include <windows.h>

namespace calc::win {

inline constexpr UINT kBaseDpi = 96;

inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), kBaseDpi);
}

inline RECT scaled(const Rect& r, UINT dpi) {
    return {scaled(r.left, dpi), scaled(r.top, dpi), scaled(r.left + r.width, dpi),
            scaled(r.top + r.height, dpi)};
}

// The outer size of a window of the given style whose client area is
// `clientWidth` x `clientHeight` at 96 dots per inch.
inline SIZE outerSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    RECT r{0, 0, scaled(clientWidth, dpi), scaled(clientHeight, dpi)};
    AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace calc::win
