// Clicks on the main window's areas, from the mouse events a toolkit reports:
//
// - a left press marks the area under it as pressed (the window takes the
//   mouse until the release); the release makes a click on that area only
//   when it comes back inside it, so a press on 8 and a release on 9 is none;
// - the second press of a double click is no click: the area under it raises
//   its double click instead (only the memory-store key has one, which clears
//   the memory), and the release that follows raises nothing;
// - the right and middle buttons raise nothing.
#pragma once

#include "engine/key.h"
#include "shell/point.h"

namespace calc::shell {

enum class MouseButton { Left, Middle, Right, Other };

struct MouseEvent {
    // DoubleClick is the second press of a double click, which the toolkit
    // reports in place of a press.
    enum class Kind { Press, Release, DoubleClick };

    Kind kind;
    MouseButton button;
    Point point; // client pixels of the main window
};

// What a mouse event asks of the calculator: nothing, a key, or the help area.
struct Click {
    enum class Kind { None, Key, HelpArea };

    Kind kind = Kind::None;
    Key key = Key::Digit0;

    bool operator==(const Click&) const = default;
};

class ClickTracker {
  public:
    // The window's resolution, for its scaled areas.
    void setResolution(int dpi) { dpi_ = dpi; }
    Click handle(const MouseEvent& event);
    // The window lost the mouse, or took no input: no release makes a click.
    void cancel();

  private:
    Click releasedOn(int area, Point point) const;
    Click doubleClickedAt(Point point) const;

    int dpi_ = 96;
    int pressed_ = -1;
};

} // namespace calc::shell
