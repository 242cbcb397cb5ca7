/*
 * Scales layout rectangles to the window's resolution and finds the one that holds a point. The
 * other queries build on the same scaled edges, so clicks and the pointer's shape agree.
 */
#include "shell/hittest.h"

#include "input/facelayout.h"
#include "shell/windowtexts.h"

namespace calc::shell {

int scaledEdge(int pixels, int dpi) {
    // Round half away from zero, for negative edges too.
    const long long product = static_cast<long long>(pixels) * dpi;
    // Division truncates towards zero, so negative products are rounded as positive ones and
    // negated: 10 at 120 dpi is 12.5 and gives 13, and -10 gives -13.
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

bool inside(const Rect& r, Point point, int dpi) {
    // The far edge is scaled as a sum, not as a scaled width, so adjoining rectangles share one
    // edge without gap or overlap; that edge itself lies outside.
    return point.x >= scaledEdge(r.left, dpi) && point.x < scaledEdge(r.left + r.width, dpi) &&
           point.y >= scaledEdge(r.top, dpi) && point.y < scaledEdge(r.top + r.height, dpi);
}

int areaAt(Point point, int dpi) {
    for (int area = 0; area <= kHelpAreaIndex; ++area)
        if (inside(areaRect(area), point, dpi)) return area;
    return kNoArea;
}

const Rect& areaRect(int area) {
    if (area == kHelpAreaIndex) return kHelpArea;
    return kKeyTable.at(static_cast<std::size_t>(area)).area;
}

bool pointingHandAt(Point point, int dpi) {
    return areaAt(point, dpi) == kHelpAreaIndex;
}

bool onDisplayPanel(Point point, int dpi) {
    return inside(kDisplayPanel, point, dpi);
}

std::u16string_view accessibleName(int area) {
    if (area == kHelpAreaIndex) return kHelpAreaName;
    return kKeyTable.at(static_cast<std::size_t>(area)).caption;
}

} // namespace calc::shell
