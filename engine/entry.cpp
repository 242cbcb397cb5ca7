// Number entry: the digit keys, the comma, backspace and sign change. They
// edit EntryText (digits and one comma, never a sign) and EntryNegative, whose
// minus shows apart in LZ; DigitCount counts key effects toward the limit.
#include "engine/calculator.h"

namespace calc {

namespace {
constexpr std::int32_t kDigitLimit = 8; // digits 1 to 9
constexpr std::int32_t kZeroLimit = 9;  // the zero key allows one more
} // namespace

// The first digit after a result or an operator key finishes that step: the
// result is no longer an operand, and the new number starts positive. So does
// any new number whose minus does not show: a power key pressed again after a
// failed power empties LZ but leaves EntryNegative set, and that minus must
// not reach the number typed next.
void Calculator::finishPreviousStep() {
    if (s_.EntryText.empty() && display_.LZ != u"-") s_.EntryNegative = 0;
    if (s_.ResultShown == 1) {
        s_.OperandHeld = 0;
        s_.ResultShown = 0;
        display_.LZ.clear();
        s_.EntryNegative = 0;
    }
    if (s_.OpJustPressed == 1) {
        s_.OpJustPressed = 0;
        display_.LZ.clear();
        s_.EntryNegative = 0;
    }
}

void Calculator::serveOpSign() {
    if (s_.OpSignDue == 1) {
        display_.LPZ = s_.OpSignText;
        s_.OpSignDue = 0;
    }
}

void Calculator::digitClick(char16_t digit) {
    finishPreviousStep();
    serveOpSign();
    if (s_.DigitCount < kDigitLimit) {
        s_.EntryText += digit;
        ++s_.DigitCount;
    }
    display_.LP = s_.EntryText;
}

void Calculator::dropEntry() {
    s_.EntryText.clear();
    s_.DigitCount = 0;
    s_.CommaTyped = 0;
    s_.EntryNegative = 0;
    display_.LZ.clear();
}

void Calculator::L0Click() {
    finishPreviousStep();
    if (s_.DigitCount == 0 && s_.EntryText.empty()) {
        // "0," starts the number; the waiting sign stays due for the next digit.
        s_.EntryText = u"0,";
        s_.CommaTyped = 1;
        s_.DigitCount = 1;
        display_.LP = s_.EntryText;
        return;
    }
    serveOpSign();
    if (s_.DigitCount < kZeroLimit) {
        ++s_.DigitCount;
        s_.EntryText += u'0';
    }
    display_.LP = s_.EntryText;
}

void Calculator::LZPClick() {
    s_.DigitCount = static_cast<std::int32_t>(s_.EntryText.size());
    if (s_.EntryText.find(u',') != std::u16string::npos) return;
    if (s_.CommaTyped == 0 && s_.DigitCount < kDigitLimit && s_.DigitCount != 0) {
        s_.EntryText += u',';
        display_.LP = s_.EntryText;
    }
    // Even when nothing was appended, the comma is refused for this number.
    s_.CommaTyped = 1;
}

void Calculator::LZDClick() {
    bool emptiedOneCharacter = false;
    if (!display_.LP.empty() && s_.EntryText != u"0," && !s_.EntryText.empty()) {
        std::u16string text = display_.LP;
        emptiedOneCharacter = text.size() == 1;
        if (text.back() == u',') s_.CommaTyped = 0;
        text.pop_back();
        --s_.DigitCount;
        display_.LP = text;
        s_.EntryText = text;
    }
    if (display_.LZ == u"-" && emptiedOneCharacter) {
        display_.LZ.clear();
        s_.EntryNegative = 0;
    }
}

// Sign change decides by what LZ shows, not by EntryNegative.
void Calculator::LMPClick() {
    if (s_.EntryText.empty()) return;
    if (display_.LZ == u"-") {
        display_.LZ.clear();
        s_.EntryNegative = 0;
    } else {
        display_.LZ = u"-";
        s_.EntryNegative = 1;
    }
}

} // namespace calc
