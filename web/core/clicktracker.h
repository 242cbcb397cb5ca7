// The mouse over the main window's labels, as the desktop's labels take it: a
// left press marks the label under the pointer, and its release raises a
// click only inside that same label; a press that the browser counts as the
// second of a double click raises the label's double click instead, and its
// release raises nothing. The right and middle buttons raise nothing.
#pragma once

#include <optional>

namespace calc::web {

// The labels that take clicks: the 24 key areas (rows of the key table) and
// the help area.
inline constexpr int kHelpAreaTarget = 24;

struct Gesture {
    enum class Kind { Click, DoubleClick };
    Kind kind;
    int target; // a row of the key table, or kHelpAreaTarget
};

enum class Button { Left, Middle, Right };

class ClickTracker {
  public:
    // `clickCount` is the browser's count of quick presses at one place.
    std::optional<Gesture> press(Button button, int x, int y, int clickCount);
    std::optional<Gesture> release(Button button, int x, int y);
    // The window lost the mouse (a dialog took it): no release will come.
    void cancel() { pressed_.reset(); }

    // The topmost label under a point of the window, if any.
    static std::optional<int> targetAt(int x, int y);

  private:
    std::optional<int> pressed_;
    bool swallowRelease_ = false;
};

} // namespace calc::web
