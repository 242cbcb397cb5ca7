#include "engine/calculator.h"

#include "engine/numbertext.h"

namespace calc {

void Calculator::press(Key key) {
    const fp::Settings settings;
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

// Clear: the display, the texts and the flags, in this order. The memory and
// its dot, PowerFailed, OpJustPressed and HelpOpen survive.
void Calculator::LCClick() {
    display_.LP.clear();
    display_.LPZ.clear();
    display_.LZ.clear();

    s_.EntryText.clear();
    s_.FirstOperand.clear();
    s_.SecondOperand.clear();
    s_.OpSignText.clear();
    s_.PowerBase.clear();
    s_.PowerExponent.clear();

    s_.DigitCount = 0;
    s_.CommaTyped = 0;
    s_.ActiveOp = 0;
    s_.OperandHeld = 0;
    s_.EntryNegative = 0;
    s_.ChainEval = 0;
    s_.OpSignDue = 0;
    s_.ResultShown = 0;
    s_.ChainResult = 0;
    s_.OpSlotB = 0;
    s_.OpSlotA = 0;
    s_.PowerPending = 0;
    s_.LastOp = 0;
    s_.OpSlotToggle = 0;
    s_.PercentPending = 0;
}

// The entry with its sign joined on, as the evaluation builds its operands.
std::u16string Calculator::signedEntry() const {
    return withSign(s_.EntryText, s_.EntryNegative == 1);
}

} // namespace calc
