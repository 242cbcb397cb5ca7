/*
 * Remembers the area held down between mouse events and turns presses, releases and double clicks
 * into clicks. Area numbers double as rows of the key table; the help area has no row and is
 * handled apart.
 */
#include "shell/clicktracker.h"

#include "shell/hittest.h"

namespace calc::shell {

Click ClickTracker::handle(const MouseEvent& event) {
    if (event.button != MouseButton::Left) return {};
    switch (event.kind) {
    case MouseEvent::Kind::Press: pressed_ = areaAt(event.point, dpi_); return {};
    case MouseEvent::Kind::Release: {
        const int area = pressed_;
        // Cleared before judging, so a second release without a new press finds no area.
        pressed_ = kNoArea;
        return releasedOn(area, event.point);
    }
    case MouseEvent::Kind::DoubleClick:
        pressed_ = kNoArea; // the release that follows is no click
        return doubleClickedAt(event.point);
    }
    return {};
}

void ClickTracker::cancel() {
    pressed_ = kNoArea;
}

Click ClickTracker::releasedOn(int area, Point point) const {
    // kNoArea must be turned away first: `areaRect` has no rectangle for it.
    if (area == kNoArea || !inside(areaRect(area), point, dpi_)) return {};
    if (area == kHelpAreaIndex) return {Click::Kind::HelpArea};
    return {Click::Kind::Key, kKeyTable[static_cast<std::size_t>(area)].click.key};
}

Click ClickTracker::doubleClickedAt(Point point) const {
    const int area = areaAt(point, dpi_);
    if (area == kNoArea || area == kHelpAreaIndex) return {};
    const KeyDescription& row = kKeyTable[static_cast<std::size_t>(area)];
    // Two quick clicks on such a key press it once, by the first.
    if (!row.doubleClick) return {};
    return {Click::Kind::Key, row.doubleClick->key};
}

} // namespace calc::shell
