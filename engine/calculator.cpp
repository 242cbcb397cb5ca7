// The key dispatch, Clear, and what several keys share: the result display
// that ends the evaluation, the power path and the root, and "Нет числа".
#include "engine/calculator.h"

#include "engine/numbertext.h"

namespace calc {

void Calculator::press(Key key) {
    switch (key) {
    case Key::Digit0: return L0Click();
    case Key::Digit1: return L1Click();
    case Key::Digit2: return L2Click();
    case Key::Digit3: return L3Click();
    case Key::Digit4: return L4Click();
    case Key::Digit5: return L5Click();
    case Key::Digit6: return L6Click();
    case Key::Digit7: return L7Click();
    case Key::Digit8: return L8Click();
    case Key::Digit9: return L9Click();
    case Key::Comma: return LZPClick();
    case Key::Backspace: return LZDClick();
    case Key::Sign: return LMPClick();
    case Key::Clear: return LCClick();
    case Key::Add: return LPLClick();
    case Key::Subtract: return LMClick();
    case Key::Divide: return LRClick();
    case Key::Multiply: return LYClick();
    case Key::Equals: return LRVClick();
    case Key::Percent: return LPRClick();
    case Key::Power: return LKClick();
    case Key::Root: return LKKClick();
    case Key::Store: return LPAClick();
    case Key::MemoryClear: return LPADblClick();
    case Key::Recall: return LPVClick();
    }
}

// Clear: the display, the texts and the flags. The memory and its dot,
// PowerFailed, OpJustPressed and HelpOpen survive.
void Calculator::LCClick() {
    display_.LP.clear();
    dropEntryAndOperand();
    s_.FirstOperand.clear();
    s_.OpSignText.clear();
    s_.PowerBase.clear();
    s_.PowerExponent.clear();
    s_.ActiveOp = 0;
    s_.OpSignDue = 0;
    s_.OpSlotB = 0;
    s_.OpSlotA = 0;
    s_.PowerPending = 0;
    s_.LastOp = 0;
    s_.OpSlotToggle = 0;
    s_.PercentPending = 0;
}

// What Clear and the error display both reset: the signs shown, the entry, the
// second operand, and the marks of a held operand and of its result.
void Calculator::dropEntryAndOperand() {
    display_.LPZ.clear();
    display_.LZ.clear();
    s_.EntryText.clear();
    s_.SecondOperand.clear();
    s_.DigitCount = 0;
    s_.CommaTyped = 0;
    s_.OperandHeld = 0;
    s_.EntryNegative = 0;
    s_.ChainEval = 0;
    s_.ResultShown = 0;
    s_.ChainResult = 0;
}

// "Нет числа". The exponent form keeps the sign waiting in OpSignText; what
// FirstOperand holds is up to the caller.
void Calculator::showError(ErrorForm form) {
    display_.LP = ErrorText;
    dropEntryAndOperand();
    if (form == ErrorForm::Range) s_.OpSignText.clear();
}

// The power path's own "Нет числа": the range form of the evaluation's, which
// also empties the waiting sign, and the mark PowerFailed, so that the next
// operator or root key only clears the mark.
void Calculator::showPowerError() {
    showError(ErrorForm::Range);
    s_.PowerFailed = 1;
}

// The tail that the evaluation, the power path and the root share: LP shows
// the result text (already cut), LZ its sign, LPZ "="; the result becomes the
// held operand and the entry is used up. Only a result outside a chain is a
// final one, which the next digit replaces.
void Calculator::showResult(const std::u16string& text) {
    if (s_.EntryNegative == 1)
        display_.LZ = u"-";
    else
        display_.LZ.clear();
    display_.LP = text;
    display_.LPZ = u"=";
    s_.EntryText.clear();
    s_.CommaTyped = 0;
    s_.DigitCount = 0;
    s_.OperandHeld = 1;
    if (s_.ChainResult == 0) s_.ResultShown = 1;
}

bool Calculator::outOfRange(Extended r) {
    return r > ResultLimit || r < -ResultLimit;
}

bool Calculator::hasExponent(const std::u16string& text) {
    return text.find(u'E') != std::u16string::npos;
}

// A result is cut, never rounded, to what the display holds.
std::u16string Calculator::cutToDisplay(std::u16string text) {
    if (text.size() > DisplayLength) text.resize(DisplayLength);
    return text;
}

// The result text without its minus, which goes to EntryNegative.
std::u16string Calculator::splitSign(std::u16string text) {
    s_.EntryNegative = text.front() == u'-' ? 1 : 0;
    if (s_.EntryNegative == 1) text.erase(0, 1);
    return text;
}

// An entry with nothing to work on: empty, or a lone minus.
bool Calculator::nothingTyped(const std::u16string& entry) {
    return entry.empty() || entry == u"-";
}

// The entry with its sign joined on, as the evaluation builds its operands.
std::u16string Calculator::signedEntry() const {
    return withSign(s_.EntryText, s_.EntryNegative == 1);
}

} // namespace calc
