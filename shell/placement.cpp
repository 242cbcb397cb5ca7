/*
 * Centres a window on the desktop, then limits the corner to the desktop's left and top edges.
 */
#include "shell/placement.h"

#include <algorithm>

namespace calc::shell {

Point centredOnDesktop(const Rect& desktop, int outerWidth, int outerHeight) {
    const int left = desktop.left + desktop.width / 2 - outerWidth / 2;
    const int top = desktop.top + desktop.height / 2 - outerHeight / 2;
    // A window 1000 wide on a desktop 800 wide at 0 gives 400 - 500 = -100, raised to 0.
    return {std::max(left, desktop.left), std::max(top, desktop.top)};
}

} // namespace calc::shell
