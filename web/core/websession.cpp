#include "web/core/websession.h"

#include "input/keytable.h"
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

Frame WebSession::mouseDown(Button button, int x, int y, int clickCount) {
    begin();
    if (errorBoxOpen_) return frame_;
    if (const auto gesture = tracker_.press(button, x, y, clickCount)) raise(*gesture);
    return frame_;
}

Frame WebSession::mouseUp(Button button, int x, int y) {
    begin();
    if (errorBoxOpen_) return frame_;
    if (const auto gesture = tracker_.release(button, x, y)) raise(*gesture);
    return frame_;
}

Frame WebSession::activate(int target) {
    begin();
    if (errorBoxOpen_ || target < 0 || target > kHelpAreaTarget) return frame_;
    raise({Gesture::Kind::Click, target});
    return frame_;
}

void WebSession::raise(const Gesture& gesture) {
    if (gesture.target == kHelpAreaTarget) {
        if (gesture.kind == Gesture::Kind::Click) session_.helpAreaClicked();
        return;
    }
    const KeyDescription& row = kKeyTable[static_cast<std::size_t>(gesture.target)];
    if (gesture.kind == Gesture::Kind::Click) {
        session_.press(row.click.key);
    } else if (row.doubleClick) {
        session_.press(row.doubleClick->key);
    }
}

Frame WebSession::paste(std::u16string_view text) {
    begin();
    if (errorBoxOpen_) return frame_;
    const auto keys = pasteKeys(text);
    if (!keys) return frame_;
    // A key that raises the error box ends the paste: the box is modal.
    for (const Key key : *keys)
        if (!session_.press(key)) break;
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
    tracker_.cancel();
}

void WebSession::closeMainWindow() {
    frame_.closeWindow = true;
}

void WebSession::openHelpWindow() {
    frame_.openHelp = true;
}

} // namespace calc::web
