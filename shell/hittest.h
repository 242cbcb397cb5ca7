// What lies under a point of the main window: one of the key areas, the help
// area under the keys, or neither. Every shell decides clicks, the pointer's
// shape and the display's menu from here. Points are client pixels of a
// window laid out at `dpi` dots per inch, whose rectangles are the layout's
// (at 96) with every edge scaled by dpi / 96 and rounded to the nearest pixel.
#pragma once

#include "input/keytable.h"
#include "shell/point.h"

#include <string_view>
#include <tuple>

namespace calc::shell {

// Areas are numbered as the key table's rows (0 to 23); the help area follows.
inline constexpr int kNoArea = -1;
inline constexpr int kHelpAreaIndex = static_cast<int>(std::tuple_size_v<decltype(kKeyTable)>);

// A layout edge at `dpi`, as Windows' MulDiv rounds it.
int scaledEdge(int pixels, int dpi);
bool inside(const Rect& layoutRect, Point point, int dpi);

// The area under `point`, or kNoArea. No two areas overlap; nothing else
// (the display labels, the memory dot, the bare face) takes a click.
int areaAt(Point point, int dpi = 96);
// The layout rectangle of an area (a key area or the help area).
const Rect& areaRect(int area);
// The pointer is a pointing hand over the help area, and only there.
bool pointingHandAt(Point point, int dpi = 96);
// The painted display panel, where a right click opens the copy-and-paste menu.
bool onDisplayPanel(Point point, int dpi = 96);
// The name assistive technology gives an area: its painted caption, or the
// help area's name.
std::u16string_view accessibleName(int area);

} // namespace calc::shell
