/*
 * Finds the centred corner with integer halves, then clamps it.
 */
#include "ui/desktopplacement.h"

#include <algorithm>

QPoint centredOnDesktop(const QRect& desktop, const QSize& outerSize) {
    const int left = desktop.left() + desktop.width() / 2 - outerSize.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outerSize.height() / 2;
    // A 1200-wide window on a 1000-wide desktop starting at 0 gives left -100, raised to 0.
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}
