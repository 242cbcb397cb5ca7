// The layer between the web page and the shell rules: a key by its physical
// code whatever the layout, Num Lock read from what the keypad types, clicks
// that need press and release on one key area, the memory key's double click,
// the error box that stops every input until it is closed, and paste.
#include "web/core/domkey.h"
#include "web/core/text.h"
#include "web/core/websession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace calc::web {
namespace {

struct DomKeyCase {
    const char* code;
    const char* key;
    std::optional<std::uint16_t> virtualKey;
};

TEST(DomKey, PhysicalCodeGivesTheVirtualKey) {
    const DomKeyCase cases[] = {
        {"Numpad7", "7", 103},           // Num Lock on
        {"Numpad7", "Home", 36},         // Num Lock off: the navigation key
        {"Numpad0", "Insert", 45},       //
        {"Numpad5", "Clear", 12},        //
        {"NumpadDecimal", ",", 110},     // Num Lock on, Russian layout
        {"NumpadDecimal", "Delete", 46}, // Num Lock off: Delete, which clears
        {"NumpadSubtract", "-", 109},    //
        {"KeyC", "с", 67},               // Cyrillic es on the C key
        {"KeyH", "р", 72},               //
        {"Digit5", "%", 53},             // with Shift
        {"Equal", "+", 187},             //
        {"Minus", "-", 189},             //
        {"Comma", "б", 188},             //
        {"F1", "F1", 112},               //
        {"F12", "F12", 123},             //
        {"Backspace", "Backspace", 8},   //
        {"Lang1", "HangulMode", std::nullopt},
        {"KeyCC", "c", std::nullopt},
    };
    for (const DomKeyCase& c : cases)
        EXPECT_EQ(virtualKeyFromDom(c.code, c.key), c.virtualKey) << c.code << " " << c.key;
}

class WebSessionTest : public testing::Test {
  protected:
    WebSession session;

    Frame key(const char* code, const char* typed = "", bool ctrl = false, bool shift = false) {
        return session.keyDown(code, typed, ctrl, shift);
    }
    // A left click at the centre of the key area with this caption.
    Frame click(int x, int y, int count = 1) {
        session.mouseDown(shell::MouseButton::Left, x, y, count);
        return session.mouseUp(shell::MouseButton::Left, x, y);
    }
};

// Centres of some key areas.
constexpr int k7[] = {43, 403}, k8[] = {120, 403}, k9[] = {198, 403}, kStore[] = {198, 243};
constexpr int kHelp[] = {160, 495};

TEST_F(WebSessionTest, KeysWorkByPhysicalCodeInAnyLayout) {
    Frame f = key("Numpad7", "7");
    EXPECT_TRUE(f.used);
    EXPECT_EQ(f.display.LP, u"7");
    f = key("Numpad8", "Up"); // Num Lock off: nothing, and not used up
    EXPECT_FALSE(f.used);
    EXPECT_EQ(f.display.LP, u"7");
    f = key("KeyC", "с", true); // Ctrl+C in a Russian layout: the power key
    EXPECT_TRUE(f.used);
    EXPECT_EQ(f.clipboard, Frame::Clipboard::None);
    key("Numpad2", "2");
    EXPECT_EQ(key("Equal", "+", false, true).display.LP, u"49"); // Shift+= is equals
    EXPECT_TRUE(key("F1", "F1").closeWindow);
    EXPECT_FALSE(key("Enter", "Enter").used);
}

TEST_F(WebSessionTest, InsertWithCtrlOrShiftIsTheClipboard) {
    EXPECT_EQ(key("Insert", "Insert", true, false).clipboard, Frame::Clipboard::Copy);
    EXPECT_EQ(key("Insert", "Insert", false, true).clipboard, Frame::Clipboard::Paste);
    const Frame both = key("Insert", "Insert", true, true);
    EXPECT_EQ(both.clipboard, Frame::Clipboard::None);
    EXPECT_FALSE(both.used);
    EXPECT_EQ(key("Numpad0", "Insert", true, false).clipboard, Frame::Clipboard::Copy);
}

TEST_F(WebSessionTest, ClickNeedsPressAndReleaseOnOneKeyArea) {
    EXPECT_EQ(click(k7[0], k7[1]).display.LP, u"7");
    session.mouseDown(shell::MouseButton::Left, k8[0], k8[1], 1);
    EXPECT_EQ(session.mouseUp(shell::MouseButton::Left, k9[0], k9[1]).display.LP, u"7");
    session.mouseDown(shell::MouseButton::Right, k8[0], k8[1], 1);
    EXPECT_EQ(session.mouseUp(shell::MouseButton::Right, k8[0], k8[1]).display.LP, u"7");
    session.mouseDown(shell::MouseButton::Middle, k8[0], k8[1], 1);
    EXPECT_EQ(session.mouseUp(shell::MouseButton::Middle, k8[0], k8[1]).display.LP, u"7");
    EXPECT_EQ(click(5, 5).display.LP, u"7"); // the face outside the key areas
}

TEST_F(WebSessionTest, DoubleClickTypesOnceAndClearsTheMemoryOnStore) {
    click(k7[0], k7[1]);
    EXPECT_EQ(click(k7[0], k7[1], 2).display.LP, u"7");
    EXPECT_EQ(click(k7[0], k7[1], 3).display.LP, u"77"); // a third press clicks again
    EXPECT_TRUE(click(kStore[0], kStore[1]).display.Shape1);
    EXPECT_FALSE(click(kStore[0], kStore[1], 2).display.Shape1);
}

TEST_F(WebSessionTest, AtMostOneHelpWindow) {
    EXPECT_TRUE(click(kHelp[0], kHelp[1]).openHelp);
    EXPECT_FALSE(click(kHelp[0], kHelp[1]).openHelp);
    session.helpClosed();
    EXPECT_TRUE(click(kHelp[0], kHelp[1]).openHelp);
    EXPECT_FALSE(click(kHelp[0] - 90, kHelp[1]).openHelp); // left of the help area
}

// 9 - 5 8 root: the root of -49 faults; until the box is closed nothing acts.
TEST_F(WebSessionTest, ErrorBoxStopsEveryInputUntilClosed) {
    for (const char* code : {"Numpad9", "NumpadSubtract", "Numpad5", "Numpad8"})
        key(code, code + 6);
    const Frame fault = key("KeyR", "r");
    ASSERT_TRUE(fault.errorBox.has_value());
    EXPECT_EQ(fault.errorBox->title, u"pocketcalc"); // the program's name, as on the desktop
    EXPECT_FALSE(fault.used);                        // a failed key goes its ordinary way
    EXPECT_TRUE(session.modal());
    const std::u16string shown = fault.display.LP;
    EXPECT_EQ(key("Numpad1", "1").display.LP, shown);
    EXPECT_FALSE(key("Numpad1", "1").used);
    EXPECT_EQ(click(k7[0], k7[1]).display.LP, shown);
    EXPECT_EQ(session.paste(u"5").display.LP, shown);
    EXPECT_FALSE(session.activate(24).openHelp);
    EXPECT_FALSE(key("F1", "F1").closeWindow);
    session.errorBoxClosed();
    EXPECT_FALSE(session.modal());
    EXPECT_TRUE(key("Numpad1", "1").used);
}

TEST_F(WebSessionTest, PasteTypesANumberOrNothing) {
    Frame f = session.paste(u"-12,5");
    EXPECT_EQ(f.display.LZ + f.display.LP, u"-12,5");
    EXPECT_EQ(session.copyText(), u"-12,5");
    f = session.paste(u"12a");
    EXPECT_EQ(f.display.LZ + f.display.LP, u"-12,5");
}

TEST(Text, Utf8BothWays) {
    EXPECT_EQ(toUtf8(u"Нет числа"), "Нет числа");
    EXPECT_EQ(fromUtf8("Нет числа"), u"Нет числа");
    EXPECT_EQ(fromUtf8("\xff"
                       "1\xd0"),
              u"\uFFFD"
              u"1\uFFFD");
    EXPECT_EQ(fromUtf8("\xf0\x9f\x98\x80"), u"\U0001F600");
    EXPECT_EQ(jsonString(u"a\"\\\n"), "\"a\\\"\\\\\\u000a\"");
}

} // namespace
} // namespace calc::web
