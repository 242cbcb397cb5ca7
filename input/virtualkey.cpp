/*
 * Turns a key stroke into a virtual-key code by two routes. The XKB keycode, when there is one, is
 * looked up first, because it names the key's position and gives the same code under any layout. A
 * stroke without a keycode, or with one in neither table, is judged by the key Qt reports, trying
 * keypad, letters and digits, symbols and control keys in turn. The fallback helpers return 0 for
 * no match, which lets the next one try and is also the final answer for an unknown key.
 */
#include "input/virtualkey.h"

#include "input/virtualkeycodes.h"

#include <Qt>

#include <optional>

namespace calc {

namespace {

// One keycode with its one code. Letter and digit keys use the character itself as the code, so
// keycode 54 gives 'C' even where the active layout types another letter there.
struct FixedKey {
    std::uint8_t keycode;
    std::uint16_t code;
};

// Keys whose code never depends on Num Lock, by XKB keycode (evdev code + 8).
constexpr FixedKey kFixedKeys[] = {
    {9, vk::Escape},    {10, '1'},           {11, '2'},         {12, '3'},
    {13, '4'},          {14, '5'},           {15, '6'},         {16, '7'},
    {17, '8'},          {18, '9'},           {19, '0'},         {20, vk::OemMinus},
    {21, vk::OemPlus},  {22, vk::Back},      {23, vk::Tab},     {24, 'Q'},
    {25, 'W'},          {26, 'E'},           {27, 'R'},         {28, 'T'},
    {29, 'Y'},          {30, 'U'},           {31, 'I'},         {32, 'O'},
    {33, 'P'},          {34, vk::Oem4},      {35, vk::Oem6},    {36, vk::Return},
    {38, 'A'},          {39, 'S'},           {40, 'D'},         {41, 'F'},
    {42, 'G'},          {43, 'H'},           {44, 'J'},         {45, 'K'},
    {46, 'L'},          {47, vk::Oem1},      {48, vk::Oem7},    {49, vk::Oem3},
    {51, vk::Oem5},     {52, 'Z'},           {53, 'X'},         {54, 'C'},
    {55, 'V'},          {56, 'B'},           {57, 'N'},         {58, 'M'},
    {59, vk::OemComma}, {60, vk::OemPeriod}, {61, vk::Oem2},    {63, vk::Multiply},
    {65, vk::Space},    {67, vk::F1},        {68, vk::F1 + 1},  {69, vk::F1 + 2},
    {70, vk::F1 + 3},   {71, vk::F1 + 4},    {72, vk::F1 + 5},  {73, vk::F1 + 6},
    {74, vk::F1 + 7},   {75, vk::F1 + 8},    {76, vk::F1 + 9},  {82, vk::Subtract},
    {86, vk::Add},      {94, vk::Oem102},    {95, vk::F1 + 10}, {96, vk::F1 + 11},
    {104, vk::Return},  {106, vk::Divide},   {110, vk::Home},   {111, vk::Up},
    {112, vk::Prior},   {113, vk::Left},     {114, vk::Right},  {115, vk::End},
    {116, vk::Down},    {117, vk::Next},     {118, vk::Insert}, {119, vk::Delete},
};

// One keycode with two codes, between which the reported Qt key decides: keycode 87 is vk::Numpad0
// + 1 or vk::End.
struct KeypadKey {
    std::uint8_t keycode;
    std::uint16_t numLockOn;
    std::uint16_t numLockOff;
};

// The keypad's digit and decimal keys: digits with Num Lock on, the navigation
// keys printed under them with Num Lock off.
constexpr KeypadKey kKeypadKeys[] = {
    {90, vk::Numpad0, vk::Insert},    {87, vk::Numpad0 + 1, vk::End},
    {88, vk::Numpad0 + 2, vk::Down},  {89, vk::Numpad0 + 3, vk::Next},
    {83, vk::Numpad0 + 4, vk::Left},  {84, vk::Numpad0 + 5, vk::Clear},
    {85, vk::Numpad0 + 6, vk::Right}, {79, vk::Numpad0 + 7, vk::Home},
    {80, vk::Numpad0 + 8, vk::Up},    {81, vk::Numpad0 + 9, vk::Prior},
    {91, vk::Decimal, vk::Delete},
};

bool isDigitKey(int qtKey) {
    return qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9;
}

// Which meaning Num Lock gave a keypad key shows in the key Qt reports for it:
// a digit or the decimal sign while it is on, a navigation key while it is off.
bool numLockOn(int qtKey) {
    // The eleven cases are the navigation meanings of the eleven rows of kKeypadKeys; a new row
    // there needs its case here. Anything else counts as Num Lock on, so the decimal key works
    // whether the layout reports a comma or a full stop.
    switch (qtKey) {
    case Qt::Key_Insert:
    case Qt::Key_End:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Clear:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Delete: return false;
    default: return true;
    }
}

// The Qt key matters only for the keypad rows; for the fixed ones the keycode settles the code
// alone.
std::optional<std::uint16_t> fromKeycode(std::uint32_t keycode, int qtKey) {
    // No keycode stands in both tables, so the order of the two searches does not affect the
    // result.
    for (const KeypadKey& key : kKeypadKeys)
        if (key.keycode == keycode) return numLockOn(qtKey) ? key.numLockOn : key.numLockOff;
    for (const FixedKey& key : kFixedKeys)
        if (key.keycode == keycode) return key.code;
    // Keycodes such as 37 and 50 are in neither table; the empty result sends virtualKey on to the
    // Qt key.
    return std::nullopt;
}

// Tells the keypad's keys from those of the main block that report the same Qt key. Here
// Key_Asterisk is vk::Multiply, while fromSymbolQtKey takes it for a shifted 8.
std::uint16_t fromKeypadQtKey(int qtKey) {
    // Qt numbers its digit keys consecutively, so Key_7 becomes vk::Numpad0 + 7.
    if (isDigitKey(qtKey)) return static_cast<std::uint16_t>(vk::Numpad0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Slash: return vk::Divide;
    case Qt::Key_Asterisk: return vk::Multiply;
    case Qt::Key_Minus: return vk::Subtract;
    case Qt::Key_Plus: return vk::Add;
    // The decimal key's sign depends on the layout, so both signs give one code.
    case Qt::Key_Period:
    case Qt::Key_Comma: return vk::Decimal;
    default: return 0;
    }
}

// Punctuation and shifted digits as they lie on a US keyboard.
std::uint16_t fromSymbolQtKey(int qtKey) {
    // Qt reports the symbol typed, not the key under it, so both symbols of a key must lead to one
    // code: Key_Percent gives '5', code 53, which the keyboard map assigns to the percent key.
    switch (qtKey) {
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vk::OemMinus;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return vk::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return vk::OemComma;
    case Qt::Key_Period:
    case Qt::Key_Greater: return vk::OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return vk::Oem2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return vk::Oem1;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return vk::Oem7;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return vk::Oem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return vk::Oem4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return vk::Oem6;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return vk::Oem5;
    default: return 0;
    }
}

std::uint16_t fromControlQtKey(int qtKey) {
    // Function keys run consecutively on both sides, so Key_F3 becomes vk::F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    // Qt reports Tab with Shift held as Key_Backtab; it is still the same key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Clear: return vk::Clear;
    // Qt tells the main Return from the keypad's Enter, but both share one code, as keycodes 36
    // and 104 do in kFixedKeys.
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: return 0;
    }
}

std::uint16_t fromQtKey(int qtKey, bool keypad) {
    // The keypad goes first, or its 5 would be taken below for the main digit '5'. A 0 here is no
    // failure: a keypad key reported as Key_Home falls through to fromControlQtKey.
    if (keypad)
        if (std::uint16_t code = fromKeypadQtKey(qtKey)) return code;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || isDigitKey(qtKey))
        return static_cast<std::uint16_t>(qtKey); // Qt's codes are the capital letters and digits
    // Symbols and control keys have no Qt key in common, so these last two steps could stand in
    // either order.
    if (std::uint16_t code = fromSymbolQtKey(qtKey)) return code;
    return fromControlQtKey(qtKey);
}

} // namespace

// Returns 0 when neither route knows the key. The keyboard map has no row for 0, so such a stroke
// presses nothing on the calculator.
std::uint16_t virtualKey(const KeyStroke& stroke) {
    // A keycode of 0 means the stroke carries none, and the table search is skipped.
    if (stroke.xkbKeycode != 0)
        if (std::optional<std::uint16_t> code = fromKeycode(stroke.xkbKeycode, stroke.qtKey))
            return *code;
    return fromQtKey(stroke.qtKey, stroke.keypad);
}

} // namespace calc
