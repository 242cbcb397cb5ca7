#include "shell/session.h"

#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "input/pastekeys.h"
#include "shell/applicationtitle.h"
#include "shell/hittest.h"

namespace calc::shell {

Session::Session(WindowShell& shell, std::u16string_view executablePath)
    : shell_(shell), title_(shell::applicationTitle(executablePath)) {}

bool Session::press(Key key) {
    if (boxOpen_) return false;
    try {
        calculator_.press(key);
    } catch (const Fault& fault) {
        // What the handlers changed before the fault shows under the box.
        shell_.showDisplay(calculator_.display());
        reportFault(fault.message());
        return false;
    }
    shell_.showDisplay(calculator_.display());
    return true;
}

// The box is modal: whatever the toolkit still delivers while it is open
// (an accessible action, a key to another window) finds the session closed.
void Session::reportFault(const std::u16string& message) {
    struct Modal {
        bool& open;
        explicit Modal(bool& flag) : open(flag) { open = true; }
        ~Modal() { open = false; }
    } modal(boxOpen_);
    clicks_.cancel(); // a release after the box is no click
    shell_.showErrorBox({title_, errorBoxText(message)});
}

bool Session::keyDown(std::uint16_t virtualKey) {
    if (boxOpen_) return false; // the key goes its ordinary way, to the box
    const std::optional<ShortCut> row = FormShortCut(virtualKey);
    if (!row) return false;
    if (row->action == ShortCut::Action::CloseMainWindow) {
        shell_.closeMainWindow();
        return true;
    }
    // A key whose handler failed is not used up: it goes on as an ordinary key.
    return press(row->key);
}

void Session::helpAreaClicked() {
    if (boxOpen_ || calculator_.state().HelpOpen != 0) return;
    shell_.openHelpWindow();
    calculator_.setHelpOpen(true);
}

void Session::helpWindowClosed() {
    calculator_.setHelpOpen(false);
}

void Session::mouse(const MouseEvent& event) {
    if (boxOpen_) return;
    click(clicks_.handle(event));
}

void Session::areaAction(int area) {
    if (area == kHelpAreaIndex)
        click({Click::Kind::HelpArea});
    else if (area >= 0 && area < kHelpAreaIndex)
        click({Click::Kind::Key, kKeyTable[static_cast<std::size_t>(area)].click.key});
}

void Session::click(const Click& click) {
    if (click.kind == Click::Kind::Key) press(click.key);
    if (click.kind == Click::Kind::HelpArea) helpAreaClicked();
}

bool Session::paste(std::u16string_view text) {
    if (boxOpen_) return false;
    bool entered = false;
    try {
        entered = pasteNumber(calculator_, text);
    } catch (const Fault& fault) {
        shell_.showDisplay(calculator_.display());
        reportFault(fault.message());
        return false;
    }
    if (entered) shell_.showDisplay(calculator_.display());
    return entered;
}

} // namespace calc::shell
