#include "shell/session.h"

#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "shell/applicationtitle.h"

namespace calc::shell {

Session::Session(WindowShell& shell, std::u16string_view executablePath)
    : shell_(shell), title_(shell::applicationTitle(executablePath)) {}

bool Session::press(Key key) {
    try {
        calculator_.press(key);
    } catch (const Fault& fault) {
        // What the handlers changed before the fault shows under the box.
        shell_.showDisplay(calculator_.display());
        shell_.showErrorBox({title_, errorBoxText(fault.message())});
        return false;
    }
    shell_.showDisplay(calculator_.display());
    return true;
}

bool Session::keyDown(std::uint16_t virtualKey) {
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
    if (calculator_.state().HelpOpen != 0) return;
    shell_.openHelpWindow();
    calculator_.setHelpOpen(true);
}

void Session::helpWindowClosed() {
    calculator_.setHelpOpen(false);
}

} // namespace calc::shell
