// The help window: a fixed window owned by the main window (so it has no
// taskbar entry, stays in front of the main window and is minimised and
// restored with it), filled by a read-only text box with the help text. It
// holds no calculator data; the keys of the keyboard map never reach its text
// box, since the message loop hands every key-down to the session first.
#pragma once

#include <windows.h>

namespace calc::win {

class HelpWindowOwner {
  public:
    // The help window is being closed by the user and will be destroyed.
    virtual void helpWindowClosing() = 0;
    // The help window is gone (closed, or destroyed with the main window).
    virtual void helpWindowDestroyed() = 0;

  protected:
    ~HelpWindowOwner() = default;
};

// Creates a help window owned by `main`, shows it in front and gives its text
// box the focus, with the caret at the start and nothing selected.
HWND openHelpWindow(HINSTANCE instance, HWND main, HelpWindowOwner& owner);

} // namespace calc::win
