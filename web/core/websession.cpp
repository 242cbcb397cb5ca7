#include "web/core/websession.h"

#include "input/pastekeys.h"
#include "input/virtualkeycodes.h"
#include "web/core/domkey.h"

namespace calc::web {

// The error box's title comes from the program's name, as on the desktop.
WebSession::WebSession() : session_(*this, u"pocketcalc") {
    frame_.display = session_.calculator().display();
}

void WebSession::begin() {
    frame_ = Frame{};
    frame_.display = session_.calculator().display();
}

Frame WebSession::keyDown(std::string_view code, std::string_view key, bool ctrl, bool shift) {
    begin();
    if (errorBoxOpen_) return frame_;
    const std::optional<std::uint16_t> virtualKey = virtualKeyFromDom(code, key);
    if (!virtualKey) return frame_;
    const bool used = session_.keyDown(*virtualKey);
    frame_.used = used;
    // Ctrl+C is the power key, so the clipboard takes the Insert key's pair.
    if (!used && *virtualKey == vk::Insert && ctrl != shift) {
        frame_.used = true;
        frame_.clipboard = ctrl ? Frame::Clipboard::Copy : Frame::Clipboard::Paste;
    }
    return frame_;
}

Frame WebSession::mouseDown(shell::MouseButton button, int x, int y, int clickCount) {
    begin();
    if (errorBoxOpen_) return frame_;
    // Every second press of a run of quick presses is a double click's.
    const bool second = clickCount >= 2 && clickCount % 2 == 0;
    using Kind = shell::MouseEvent::Kind;
    session_.mouse({second ? Kind::DoubleClick : Kind::Press, button, {x, y}});
    return frame_;
}

Frame WebSession::mouseUp(shell::MouseButton button, int x, int y) {
    begin();
    if (errorBoxOpen_) return frame_;
    session_.mouse({shell::MouseEvent::Kind::Release, button, {x, y}});
    return frame_;
}

Frame WebSession::activate(int area) {
    begin();
    if (!errorBoxOpen_) session_.areaAction(area);
    return frame_;
}

Frame WebSession::paste(std::u16string_view text) {
    begin();
    if (!errorBoxOpen_) session_.paste(text);
    return frame_;
}

Frame WebSession::helpClosed() {
    begin();
    session_.helpWindowClosed();
    return frame_;
}

Frame WebSession::errorBoxClosed() {
    begin();
    errorBoxOpen_ = false;
    return frame_;
}

std::u16string WebSession::copyText() const {
    return calc::copyText(session_.calculator().display());
}

void WebSession::showDisplay(const Display& display) {
    frame_.display = display;
}

void WebSession::showErrorBox(const shell::ErrorBox& box) {
    frame_.errorBox = box;
    errorBoxOpen_ = true;
    session_.mouseLost(); // a release after the box is no click
}

void WebSession::closeMainWindow() {
    frame_.closeWindow = true;
}

void WebSession::openHelpWindow() {
    frame_.openHelp = true;
}

} // namespace calc::web
