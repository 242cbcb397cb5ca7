// Key events to the keyboard map's codes: the physical key decides where the
// window system names it, whatever the layout; Qt's key where it does not.
#include "input/keyboardmap.h"
#include "input/virtualkey.h"

#include <QTest>

// Checks two free functions in sequence: calc::virtualKey, which turns a keycode, a Qt key and a
// keypad flag into a numeric code, and calc::FormShortCut, which turns that code into a calculator
// key or nothing. The first is tested alone through a data table, where Qt Test runs translates()
// once per row that translates_data() adds. The second test feeds the output of one into the other
// for the keypad's digit and decimal keys. No state is shared between the tests.
class VirtualKeyTest : public QObject {
    Q_OBJECT

  private slots:
    void translates_data();
    void translates();
    void keypadFollowsNumLockIntoTheMap();
};

namespace {
// Qt reports a letter key as the Unicode value of its capital, and Qt::Key has no names for
// Cyrillic letters, so the rows use the numbers.
constexpr int kCyrillicEs = 0x0421; // С, on the C key of a Russian layout
constexpr int kCyrillicKa = 0x041A; // К, on the R key
constexpr int kCyrillicBe = 0x0411; // Б, on the comma key
constexpr int kCyrillicTe = 0x0422; // Т, on the N key
} // namespace

void VirtualKeyTest::translates_data() {
    // Each row must stream its values in this column order and with exactly these types, which is
    // why keycodes carry a u suffix and Qt keys are cast to int.
    QTest::addColumn<uint>("keycode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");

    // By XKB keycode.
    QTest::newRow("keypad 7, Num Lock on") << 79u << int(Qt::Key_7) << true << 103;
    // The keycode is 79 in both Num Lock states, so the Qt key has to decide between 103 and 36.
    QTest::newRow("keypad 7, Num Lock off") << 79u << int(Qt::Key_Home) << true << 36;
    QTest::newRow("keypad 5, Num Lock off") << 84u << int(Qt::Key_Clear) << true << 12;
    QTest::newRow("keypad 0, Num Lock on") << 90u << int(Qt::Key_0) << true << 96;
    QTest::newRow("keypad 0, Num Lock off") << 90u << int(Qt::Key_Insert) << true << 45;
    QTest::newRow("keypad decimal, Num Lock on") << 91u << int(Qt::Key_Period) << true << 110;
    QTest::newRow("keypad decimal as comma") << 91u << int(Qt::Key_Comma) << true << 110;
    QTest::newRow("keypad decimal, Num Lock off") << 91u << int(Qt::Key_Delete) << true << 46;
    QTest::newRow("keypad /") << 106u << int(Qt::Key_Slash) << true << 111;
    QTest::newRow("keypad *") << 63u << int(Qt::Key_Asterisk) << true << 106;
    QTest::newRow("keypad -") << 82u << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("keypad +") << 86u << int(Qt::Key_Plus) << true << 107;
    QTest::newRow("keypad Enter") << 104u << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("C, US layout") << 54u << int(Qt::Key_C) << false << 67;
    QTest::newRow("C, Russian layout") << 54u << kCyrillicEs << false << 67;
    QTest::newRow("R, Russian layout") << 27u << kCyrillicKa << false << 82;
    QTest::newRow("comma, Russian layout") << 59u << kCyrillicBe << false << 188;
    QTest::newRow("G") << 42u << int(Qt::Key_G) << false << 71;
    QTest::newRow("F") << 41u << int(Qt::Key_F) << false << 70;
    QTest::newRow("H") << 43u << int(Qt::Key_H) << false << 72;
    QTest::newRow("digit 5 with Shift") << 14u << int(Qt::Key_Percent) << false << 53;
    QTest::newRow("digit 7") << 16u << int(Qt::Key_7) << false << 55;
    QTest::newRow("digit 0") << 19u << int(Qt::Key_0) << false << 48;
    // Key_Plus gives 187 here but 107 for keycode 86 above: the keycode tells the two plus keys
    // apart.
    QTest::newRow("equals with Shift") << 21u << int(Qt::Key_Plus) << false << 187;
    QTest::newRow("minus") << 20u << int(Qt::Key_Minus) << false << 189;
    QTest::newRow("full stop") << 60u << int(Qt::Key_Period) << false << 190;
    QTest::newRow("slash") << 61u << int(Qt::Key_Slash) << false << 191;
    QTest::newRow("Delete") << 119u << int(Qt::Key_Delete) << false << 46;
    QTest::newRow("Backspace") << 22u << int(Qt::Key_Backspace) << false << 8;
    QTest::newRow("F1") << 67u << int(Qt::Key_F1) << false << 112;
    QTest::newRow("F12") << 96u << int(Qt::Key_F12) << false << 123;
    QTest::newRow("unknown keycode falls back on the key")
        << 250u << int(Qt::Key_F1) << false << 112;
    // 0 is the result for a key that has no code.
    QTest::newRow("modifier key alone") << 37u << int(Qt::Key_Control) << false << 0;

    // Without a keycode, by Qt's key as on a US layout.
    QTest::newRow("no keycode: keypad 7") << 0u << int(Qt::Key_7) << true << 103;
    // With keycode 0 the keypad flag alone separates this 7 (55) from the keypad's (103).
    QTest::newRow("no keycode: digit 7") << 0u << int(Qt::Key_7) << false << 55;
    QTest::newRow("no keycode: keypad Home") << 0u << int(Qt::Key_Home) << true << 36;
    QTest::newRow("no keycode: keypad Delete") << 0u << int(Qt::Key_Delete) << true << 46;
    QTest::newRow("no keycode: keypad decimal") << 0u << int(Qt::Key_Period) << true << 110;
    QTest::newRow("no keycode: keypad decimal as comma") << 0u << int(Qt::Key_Comma) << true << 110;
    QTest::newRow("no keycode: keypad -") << 0u << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("no keycode: minus") << 0u << int(Qt::Key_Minus) << false << 189;
    QTest::newRow("no keycode: plus") << 0u << int(Qt::Key_Plus) << false << 187;
    QTest::newRow("no keycode: percent") << 0u << int(Qt::Key_Percent) << false << 53;
    QTest::newRow("no keycode: comma") << 0u << int(Qt::Key_Comma) << false << 188;
    QTest::newRow("no keycode: letter") << 0u << int(Qt::Key_R) << false << 82;
    QTest::newRow("no keycode: F1") << 0u << int(Qt::Key_F1) << false << 112;
    QTest::newRow("no keycode: Escape") << 0u << int(Qt::Key_Escape) << false << 27;
    // No key of a US layout types this letter, so without a keycode the result is 0; the Russian
    // rows above resolve through their keycodes.
    QTest::newRow("no keycode: Cyrillic letter") << 0u << kCyrillicTe << false << 0;
}

// Fetches the current row by column name; the names and types must match those declared in
// translates_data(). The cast to int gives QCOMPARE two operands of one type.
void VirtualKeyTest::translates() {
    QFETCH(uint, keycode);
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    QCOMPARE(int(calc::virtualKey({keycode, qtKey, keypad})), code);
}

void VirtualKeyTest::keypadFollowsNumLockIntoTheMap() {
    // Each digit key of the keypad as Qt reports it with Num Lock on and off.
    const struct {
        uint keycode;
        Qt::Key digit;
        Qt::Key navigation;
    } keys[] = {
        {90, Qt::Key_0, Qt::Key_Insert}, {87, Qt::Key_1, Qt::Key_End},
        {88, Qt::Key_2, Qt::Key_Down},   {89, Qt::Key_3, Qt::Key_PageDown},
        {83, Qt::Key_4, Qt::Key_Left},   {84, Qt::Key_5, Qt::Key_Clear},
        {85, Qt::Key_6, Qt::Key_Right},  {79, Qt::Key_7, Qt::Key_Home},
        {80, Qt::Key_8, Qt::Key_Up},     {81, Qt::Key_9, Qt::Key_PageUp},
    };
    for (const auto& key : keys) {
        const auto on = calc::FormShortCut(calc::virtualKey({key.keycode, key.digit, true}));
        // Subtracting Key_0 gives 0 to 9, so calc::Key must keep its digits at those values:
        // keycode 87 with Key_1 has to yield the key with value 1. The result is tested before it
        // is dereferenced.
        QVERIFY(on && on->key == static_cast<calc::Key>(key.digit - Qt::Key_0));
        // Navigation codes must find no shortcut, as with Key_Home, which becomes 36. The message
        // prints the keycode because the loop has no row name to identify a failure.
        QVERIFY2(!calc::FormShortCut(calc::virtualKey({key.keycode, key.navigation, true})),
                 qPrintable(QString::number(key.keycode)));
    }
    // The decimal key works the other way round from the digits: with Num Lock off it gives 46,
    // which clears, and with it on 110, which has no shortcut here.
    const auto decimalOff = calc::FormShortCut(calc::virtualKey({91u, Qt::Key_Delete, true}));
    QVERIFY(decimalOff && decimalOff->key == calc::Key::Clear);
    QVERIFY(!calc::FormShortCut(calc::virtualKey({91u, Qt::Key_Period, true})));
}

// No application object is created, since the tests call plain functions and need neither a window
// nor an event loop.
QTEST_APPLESS_MAIN(VirtualKeyTest)
#include "virtualkey_test.moc"
