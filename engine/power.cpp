// The power key, the power path of the evaluation, and the root key.
//
// The power key finishes whatever waits, takes the number on display (or the
// running result) as PowerBase and leaves the power pending; the next
// evaluation, whoever starts it, raises the base to the entry. The root key
// likewise finishes what waits and shows the root at once as a final result.
#include "engine/calculator.h"

#include "engine/numbertext.h"

#include <algorithm>

namespace calc {

namespace {
constexpr char16_t kPowerSignEarly[] = u"\u0441"; // Cyrillic small es
constexpr char16_t kPowerSign[] = u"c";           // Latin small c
} // namespace

// The power and root keys press the operator key waiting in slot A, reading
// the slot afresh after each call.
void Calculator::pressWaitingOperator() {
    if (s_.OpSlotA == OpAdd) LPLClick();
    if (s_.OpSlotA == OpSubtract) LMClick();
    if (s_.OpSlotA == OpDivide) LRClick();
    if (s_.OpSlotA == OpMultiply) LYClick();
}

void Calculator::LKClick() {
    s_.EntryText = display_.LP;
    display_.LP.clear();
    if (s_.PowerPending == 1) LRVClick();
    if (s_.PowerFailed == 1) s_.PowerFailed = 0;
    s_.OpSignText = kPowerSignEarly;
    display_.LPZ.clear();
    // The minus shown in LZ belongs to the typed entry. It joins the base only
    // if that entry becomes the base: an operator key pressed below takes the
    // entry with its sign from EntryNegative, so the sign is applied once.
    const bool shownNegative = !s_.EntryText.empty() && display_.LZ == u"-";
    display_.LZ.clear();
    if (s_.ResultShown == 0) {
        if (s_.PercentPending == 1) LRVClick();
        pressWaitingOperator();
    }
    bool baseFromResult = false;
    if (!display_.LP.empty() && s_.EntryText.empty()) {
        s_.EntryText = s_.FirstOperand;
        baseFromResult = true;
    }
    if (s_.PowerPending != 0 || nothingTyped(s_.EntryText)) return;
    takePowerBase(withSign(s_.EntryText, shownNegative && !baseFromResult));
}

// The power waits for its exponent, typed as a new entry under a Latin "c".
void Calculator::takePowerBase(std::u16string base) {
    s_.PowerBase = std::move(base);
    s_.EntryText.clear();
    s_.OpSlotA = 0;
    s_.EntryNegative = 0;
    s_.ResultShown = 0;
    s_.OpSignDue = 1;
    s_.OpSignText = kPowerSign;
    s_.OperandHeld = 0;
    s_.PowerPending = 1;
    s_.DigitCount = 0;
    s_.CommaTyped = 0;
}

void Calculator::powerPath() {
    s_.PowerPending = 0;
    if (nothingTyped(s_.EntryText)) {
        LCClick();
        return;
    }
    s_.PowerExponent = signedEntry();
    const Extended e = textToNumber(s_.PowerExponent);
    const Extended b = textToNumber(s_.PowerBase);
    if (b == 0 || e == 0) {
        LCClick();
        return;
    }
    const Extended r = fp::power(b, e);
    s_.FirstOperand = numberToText(r);
    const std::u16string text = splitSign(s_.FirstOperand);
    if (outOfRange(r) || hasExponent(text)) {
        showPowerError();
        return;
    }
    showResult(cutToDisplay(text));
    s_.PowerBase.clear();
}

void Calculator::LKKClick() {
    if (display_.LZ == u"-") return;
    if (s_.PowerPending == 1) LRVClick();
    if (s_.PercentPending == 1) LRVClick();
    if (s_.PowerFailed == 1) {
        s_.PowerFailed = 0;
        return;
    }
    pressWaitingOperator();
    if (s_.EntryText.empty()) s_.EntryText = s_.FirstOperand;
    if (nothingTyped(s_.EntryText)) {
        LCClick();
        return;
    }
    // Radicand and root are held in double precision.
    const double x = fp::toDouble(textToNumber(s_.EntryText));
    if (x == 0) {
        LCClick();
        return;
    }
    showRoot(numberToText(fp::toDouble(fp::squareRoot(x))));
}

// The root is cut to the display only when it holds exactly one comma, and
// FirstOperand keeps the same cut text that LP shows.
void Calculator::showRoot(std::u16string text) {
    if (hasExponent(text)) {
        // Too small to show without an exponent: "Нет числа" like any result
        // below 0,0001, never a cut text that is not the root.
        s_.FirstOperand = text;
        showError(ErrorForm::Exponent);
        s_.OpSlotA = 0;
        return;
    }
    if (text.size() > DisplayLength && std::count(text.begin(), text.end(), u',') == 1)
        text.resize(DisplayLength);
    s_.FirstOperand = text;
    s_.EntryNegative = 0;
    showResult(text);
    s_.OpSlotA = 0;
}

} // namespace calc
