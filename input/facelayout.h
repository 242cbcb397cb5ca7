// The rest of the main window's layout beside the key table: the window's
// client size, the three display labels, the memory dot and the help area under
// the keys, and the help window's size. Rectangles are window pixels at 96
// dots per inch; font sizes are character heights in pixels (the em, without
// internal leading). Every window shell lays its windows out from here.
#pragma once

#include "input/keytable.h"

namespace calc {

struct Size {
    int width;
    int height;
};

struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr Size kMainClientSize{320, 521};
// The face colour, which is also the picture's background.
inline constexpr Rgb kFaceColour{75, 73, 216};

// The painted display panel, under the display labels and the memory dot.
inline constexpr Rect kDisplayPanel{11, 24, 297, 81};
// The display labels' text.
inline constexpr Rgb kDisplayTextColour{0, 0, 0};

// A display label: transparent, its text drawn on one line from its top-left
// corner in black, cut at its rectangle, or sized to its text (LPZ, which keeps
// its left edge and takes the size of one space while it has no text).
struct DisplayLabel {
    const char* name;
    Rect rect;
    int fontPixels;
    bool autoSize;
};

inline constexpr DisplayLabel kLZ{"LZ", {16, 36, 16, 55}, 48, false};
inline constexpr DisplayLabel kLP{"LP", {38, 36, 259, 60}, 53, false};
inline constexpr DisplayLabel kLPZ{"LPZ", {267, 118, 9, 39}, 35, true};
// The display labels' font family, where the system has it.
inline constexpr char16_t kDisplayFontFamily[] = u"Microsoft Sans Serif";

// The memory dot: a red circle with a red outline, over the top-left corner
// of the display panel and the top of LZ.
inline constexpr Rect kShape1Rect{15, 28, 13, 13};
inline constexpr Rgb kShape1Colour{255, 0, 0};

// The plain band under the keys whose click opens the help window; the
// pointer is a pointing hand over it and only there.
inline constexpr Rect kHelpArea{72, 483, 177, 25};

// The window font, which no label with text uses.
inline constexpr char16_t kWindowFontFamily[] = u"Tahoma";
inline constexpr int kWindowFontPixels = 11;

inline constexpr Size kHelpClientSize{508, 498};
inline constexpr int kHelpTextPixels = 19;
inline constexpr Rgb kHelpTextColour{0, 0, 128}; // navy

} // namespace calc
