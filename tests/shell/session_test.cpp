// The session between a window shell and the engine, with a stand-in shell
// that records what it is asked to do: a fault is reported only after the
// display shows what the handlers changed before it; the keyboard map uses up
// its keys, except one whose handler failed; F1 closes the main window; and
// at most one help window is open at a time.
#include "input/facelayout.h"
#include "shell/hittest.h"
#include "shell/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace calc::shell {
namespace {

// Every request of the session, in order, as one line of text.
class RecordingShell : public WindowShell {
  public:
    void showDisplay(const Display& display) override {
        log.push_back(u"display " + display.LZ + display.LP + u" " + display.LPZ);
    }
    void showErrorBox(const ErrorBox& box) override {
        log.push_back(u"box " + box.title + u": " + box.text);
        if (whileBoxIsOpen) whileBoxIsOpen();
        log.push_back(u"box answered");
    }
    void closeMainWindow() override { log.push_back(u"close"); }
    void openHelpWindow() override { log.push_back(u"help"); }

    std::vector<std::u16string> log;
    // What reaches the session while the box is open.
    std::function<void()> whileBoxIsOpen;
};

class SessionTest : public testing::Test {
  protected:
    RecordingShell shell;
    Session session{shell, u"C:\\Program Files\\Pocketcalc\\POCKETCALC.EXE"};

    void pressAll(std::initializer_list<Key> keys) {
        for (const Key key : keys)
            session.press(key);
        shell.log.clear();
    }
};

TEST_F(SessionTest, KeyRedrawsTheDisplay) {
    EXPECT_TRUE(session.press(Key::Digit7));
    EXPECT_EQ(shell.log, std::vector<std::u16string>{u"display 7 "});
    EXPECT_EQ(session.calculator().display().LP, u"7");
}

// 2 sign pow 0,5 =: a negative base to a fractional power. The evaluation has
// already emptied the display when the power faults; the box comes after that
// display, titled by the executable's name, with the message's full stop.
TEST_F(SessionTest, FaultShowsTheDisplayFirstThenTheBox) {
    pressAll({Key::Digit2, Key::Sign, Key::Power, Key::Digit0, Key::Comma, Key::Digit5});
    EXPECT_FALSE(session.press(Key::Equals));
    const Display& display = session.calculator().display();
    ASSERT_EQ(shell.log.size(), 3u);
    EXPECT_EQ(shell.log[0], u"display " + display.LZ + display.LP + u" " + display.LPZ);
    EXPECT_EQ(shell.log[1], u"box Pocketcalc: Invalid floating point operation.");
    EXPECT_EQ(shell.log[2], u"box answered");
    EXPECT_EQ(session.applicationTitle(), u"Pocketcalc");
}

TEST_F(SessionTest, KeyboardMapUsesUpItsKeys) {
    EXPECT_TRUE(session.keyDown(103)); // keypad 7
    EXPECT_TRUE(session.keyDown('5')); // percent
    EXPECT_EQ(session.calculator().display().LP, u"7");
    EXPECT_EQ(shell.log.size(), 2u);

    shell.log.clear();
    const std::uint16_t outside[] = {13, 27, 32, 110, 113, '4', 'A', 0x2D /* Insert */};
    for (const std::uint16_t code : outside)
        EXPECT_FALSE(session.keyDown(code)) << code;
    EXPECT_TRUE(shell.log.empty()); // keys outside the map do nothing
}

// A key whose handler faulted goes on its way, like a key outside the map, so
// that the help text box still sees it.
TEST_F(SessionTest, FailedKeyIsNotUsedUp) {
    pressAll({Key::Digit2, Key::Sign, Key::Power, Key::Digit0, Key::Comma, Key::Digit5});
    EXPECT_FALSE(session.keyDown(187)); // "="
    ASSERT_EQ(shell.log.size(), 3u);
    EXPECT_TRUE(shell.log[1].starts_with(u"box "));
}

TEST_F(SessionTest, F1ClosesTheMainWindowAndPressesNothing) {
    pressAll({Key::Digit4});
    EXPECT_TRUE(session.keyDown(112));
    EXPECT_EQ(shell.log, std::vector<std::u16string>{u"close"});
    EXPECT_EQ(session.calculator().display().LP, u"4");
}

TEST_F(SessionTest, AtMostOneHelpWindow) {
    session.helpAreaClicked();
    EXPECT_EQ(session.calculator().state().HelpOpen, 1);
    session.helpAreaClicked(); // open, even if hidden or minimised: nothing happens
    EXPECT_EQ(shell.log, std::vector<std::u16string>{u"help"});

    session.helpWindowClosed();
    EXPECT_EQ(session.calculator().state().HelpOpen, 0);
    session.helpAreaClicked();
    EXPECT_EQ(shell.log, (std::vector<std::u16string>{u"help", u"help"}));
}

// Clear resets the calculator but leaves the help window's flag alone.
TEST_F(SessionTest, ClearLeavesTheHelpOpen) {
    session.helpAreaClicked();
    session.keyDown(46); // Delete
    EXPECT_EQ(session.calculator().state().HelpOpen, 1);
    session.helpAreaClicked();
    EXPECT_EQ(shell.log.front(), u"help");
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), u"help"), 1);
}

MouseEvent left(MouseEvent::Kind kind, const Rect& area) {
    return {kind, MouseButton::Left, {area.left + area.width / 2, area.top + area.height / 2}};
}

void clickOn(Session& session, const Rect& area) {
    session.mouse(left(MouseEvent::Kind::Press, area));
    session.mouse(left(MouseEvent::Kind::Release, area));
}

TEST_F(SessionTest, ClicksPressKeysAndOpenTheHelp) {
    clickOn(session, findKeyArea("L7")->area);
    session.mouse(left(MouseEvent::Kind::DoubleClick, findKeyArea("L7")->area));
    clickOn(session, kHelpArea);
    session.areaAction(1); // the key 2, pressed by assistive technology
    session.areaAction(kHelpAreaIndex);
    session.areaAction(kNoArea);
    EXPECT_EQ(shell.log, (std::vector<std::u16string>{u"display 7 ", u"help", u"display 72 "}));
}

// 8 0 + 0 % divides by zero. While the box is open, nothing reaches the
// calculator: not a key, a click, an accessible press, the help area or a
// paste, though a toolkit may still deliver them; afterwards all work again.
TEST_F(SessionTest, NothingReachesTheCalculatorWhileTheBoxIsOpen) {
    pressAll({Key::Digit8, Key::Digit0, Key::Add, Key::Digit0});
    const Rect& seven = findKeyArea("L7")->area;
    session.mouse(left(MouseEvent::Kind::Press, seven)); // held when the box opens
    CalculatorState during;
    shell.whileBoxIsOpen = [&] {
        during = session.calculator().state();
        EXPECT_TRUE(session.errorBoxOpen());
        EXPECT_FALSE(session.press(Key::Digit7));
        EXPECT_FALSE(session.keyDown(103)); // keypad 7: not used up, it goes to the box
        EXPECT_FALSE(session.keyDown(46));  // Delete
        EXPECT_FALSE(session.keyDown(112)); // F1 closes nothing either
        clickOn(session, seven);
        session.areaAction(6); // the key 7
        session.areaAction(kHelpAreaIndex);
        session.helpAreaClicked();
        EXPECT_FALSE(session.paste(u"5"));
        EXPECT_TRUE(session.calculator().state() == during);
        session.mouse(left(MouseEvent::Kind::Press, seven)); // released after the box
    };
    EXPECT_FALSE(session.keyDown('5'));
    EXPECT_EQ(shell.log, (std::vector<std::u16string>{
                             u"display 0, +", u"box Pocketcalc: Floating point division by zero.",
                             u"box answered"}));
    EXPECT_FALSE(session.errorBoxOpen());

    // A press held over the box, or made while it was open, makes no click
    // with its release.
    shell.log.clear();
    session.mouse(left(MouseEvent::Kind::Release, seven));
    EXPECT_TRUE(shell.log.empty());
    clickOn(session, seven);
    session.helpAreaClicked();
    EXPECT_EQ(shell.log, (std::vector<std::u16string>{u"display 0,7 +", u"help"}));
}

TEST_F(SessionTest, PasteRedrawsOnlyWhatItEnters) {
    EXPECT_TRUE(session.paste(u"-12,5"));
    EXPECT_FALSE(session.paste(u"12a"));
    EXPECT_EQ(shell.log, std::vector<std::u16string>{u"display -12,5 "});
}

} // namespace
} // namespace calc::shell
