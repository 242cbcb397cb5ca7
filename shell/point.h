// A point in a window's client area, in pixels.
#pragma once

namespace calc::shell {

struct Point {
    int x;
    int y;

    bool operator==(const Point&) const = default;
};

} // namespace calc::shell
