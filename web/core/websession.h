// The calculator behind the web page: the shell rules' session with the
// browser as its window system. The page hands it every key-down, mouse
// button and dialog's end, and gets back a Frame that says what to draw and
// which dialog to open. While the error box is open, nothing the page hands
// in acts, as no handler runs under the desktop's modal box.
#pragma once

#include "shell/session.h"
#include "web/core/clicktracker.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc::web {

// What the page does after one event.
struct Frame {
    enum class Clipboard { None, Copy, Paste };

    Display display;
    std::optional<shell::ErrorBox> errorBox; // opened by this event
    bool openHelp = false;
    bool closeWindow = false;
    bool used = false; // the key is used up: no default action
    Clipboard clipboard = Clipboard::None;
};

class WebSession : public shell::WindowShell {
  public:
    WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;
    ~WebSession() = default;

    // A key-down by its physical code and the key it types, with Ctrl and Shift.
    Frame keyDown(std::string_view code, std::string_view key, bool ctrl, bool shift);
    Frame mouseDown(Button button, int x, int y, int clickCount);
    Frame mouseUp(Button button, int x, int y);
    // A key area worked by assistive technology (a button's activation).
    Frame activate(int target);
    Frame paste(std::u16string_view text);
    Frame helpClosed();
    Frame errorBoxClosed();
    // The number the display shows, with its minus, for the clipboard.
    std::u16string copyText() const;
    bool modal() const { return errorBoxOpen_; }

    void showDisplay(const Display& display) override;
    void showErrorBox(const shell::ErrorBox& box) override;
    void closeMainWindow() override;
    void openHelpWindow() override;

  private:
    void begin();
    void raise(const Gesture& gesture);

    shell::Session session_;
    ClickTracker tracker_;
    Frame frame_;
    bool errorBoxOpen_ = false;
};

} // namespace calc::web
