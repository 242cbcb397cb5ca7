// The calculator behind the web page: the shell rules' session with the
// browser as its window system. The page hands it every key-down, mouse
// button and dialog's end, and gets back a Frame that says what to draw and
// which dialog to open. A desktop error box holds the session until it is
// answered; the page's dialog is answered later, by pc_error_closed, so the
// session is held closed until then.
#pragma once

#include "shell/clicktracker.h"
#include "shell/session.h"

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

class WebSession final : public shell::WindowShell {
  public:
    WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;
    ~WebSession() = default;

    // A key-down by its physical code and the key it types, with Ctrl and Shift.
    Frame keyDown(std::string_view code, std::string_view key, bool ctrl, bool shift);
    // `clickCount` is the browser's count of quick presses at one place.
    Frame mouseDown(shell::MouseButton button, int x, int y, int clickCount);
    Frame mouseUp(shell::MouseButton button, int x, int y);
    // An area (numbered as in shell/hittest.h) worked by assistive technology.
    Frame activate(int area);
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

    shell::Session session_;
    Frame frame_;
    bool errorBoxOpen_ = false;
};

} // namespace calc::web
