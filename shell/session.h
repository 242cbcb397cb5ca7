// The rules every window shell follows between the user and the engine,
// whatever the toolkit:
//
// - a key (a click on a key area, or a key of the keyboard map) is pressed on
//   the engine; a fault it raises is caught there; the display is redrawn from
//   what the engine holds, so what the handlers changed before the fault shows;
//   and only then does the error box report the fault;
// - every key-down of either window passes the keyboard map first: a key in the
//   map is used up, unless its handler raised a fault (then it goes its
//   ordinary way, like a key outside the map); F1 closes the main window;
// - a click on the help area opens a help window unless one is open
//   (`HelpOpen`), and closing it clears the flag;
// - clicks are decided from the toolkit's mouse events by one ClickTracker;
// - while the error box is open the program takes no input: a key, a mouse
//   event, an assistive technology's press and a paste all do nothing, even
//   where the toolkit would still deliver them;
// - a paste enters the pasted number in place of the number being typed.
//
// A shell implements WindowShell with its toolkit's calls and forwards its
// events to a Session; it keeps no calculator state of its own.
#pragma once

#include "engine/calculator.h"
#include "engine/key.h"
#include "shell/clicktracker.h"
#include "shell/errorbox.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calc::shell {

// What a toolkit does for the session.
class WindowShell {
  public:
    // Draws the display labels and the memory dot from `display`, after the
    // event that changed them (a text that did not change need not be redrawn).
    virtual void showDisplay(const Display& display) = 0;
    // Shows the standard error box with the error icon and one OK button,
    // modal, owned by the main window, and returns once it is answered.
    virtual void showErrorBox(const ErrorBox& box) = 0;
    // Closes the main window, which ends the program.
    virtual void closeMainWindow() = 0;
    // Creates a new help window owned by the main window, shows it, brings it to
    // the front and activates it, its text box holding the focus.
    virtual void openHelpWindow() = 0;

  protected:
    ~WindowShell() = default;
};

class Session {
  public:
    // `executablePath` gives the error box's title.
    Session(WindowShell& shell, std::u16string_view executablePath);

    const Calculator& calculator() const { return calculator_; }
    const std::u16string& applicationTitle() const { return title_; }

    // A key of the calculator, pressed by a click on its key area (or a double
    // click, for the memory-store key's second press). False when the engine
    // raised a fault, which has been reported by then.
    bool press(Key key);
    // A key-down of either window, by its virtual-key code, before any control
    // sees it. True when the key is used up.
    bool keyDown(std::uint16_t virtualKey);
    // A click on the help area.
    void helpAreaClicked();
    // The help window is being closed and will be destroyed.
    void helpWindowClosed();

    // A mouse event of the main window; a click presses its key or opens the
    // help window. `setResolution` gives the window's dots per inch.
    void mouse(const MouseEvent& event);
    // The window lost the mouse while a press was held: no release clicks.
    void mouseLost() { clicks_.cancel(); }
    void setResolution(int dpi) { clicks_.setResolution(dpi); }
    // An assistive technology's press of an area (a key area or the help area,
    // numbered as in shell/hittest.h), taken as a click on it.
    void areaAction(int area);
    // A clipboard text pasted: true when it was a number and has been entered.
    bool paste(std::u16string_view text);

    // The error box is open; the shells need not check this, every entry
    // point above does.
    bool errorBoxOpen() const { return boxOpen_; }

  private:
    void click(const Click& click);
    void reportFault(const std::u16string& message);

    WindowShell& shell_;
    std::u16string title_;
    Calculator calculator_;
    ClickTracker clicks_;
    bool boxOpen_ = false;
};

} // namespace calc::shell
