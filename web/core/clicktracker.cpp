#include "web/core/clicktracker.h"

#include "input/facelayout.h"
#include "input/keytable.h"

namespace calc::web {

namespace {

bool inside(const Rect& r, int x, int y) {
    return x >= r.left && x <= r.right() && y >= r.top && y <= r.bottom();
}

} // namespace

std::optional<int> ClickTracker::targetAt(int x, int y) {
    // The help area lies on top of the key areas; none of them overlap.
    if (inside(kHelpArea, x, y)) return kHelpAreaTarget;
    for (int row = static_cast<int>(kKeyTable.size()) - 1; row >= 0; --row)
        if (inside(kKeyTable[static_cast<std::size_t>(row)].area, x, y)) return row;
    return std::nullopt;
}

std::optional<Gesture> ClickTracker::press(Button button, int x, int y, int clickCount) {
    if (button != Button::Left) return std::nullopt;
    pressed_ = targetAt(x, y);
    // Every second press of a run of quick presses is a double click's.
    swallowRelease_ = clickCount >= 2 && clickCount % 2 == 0;
    if (swallowRelease_ && pressed_) return Gesture{Gesture::Kind::DoubleClick, *pressed_};
    return std::nullopt;
}

std::optional<Gesture> ClickTracker::release(Button button, int x, int y) {
    if (button != Button::Left || !pressed_) return std::nullopt;
    const int target = *pressed_;
    pressed_.reset();
    if (swallowRelease_) return std::nullopt;
    if (targetAt(x, y) != target) return std::nullopt;
    return Gesture{Gesture::Kind::Click, target};
}

} // namespace calc::web
