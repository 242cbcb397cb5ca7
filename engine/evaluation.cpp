// The operator keys, the evaluation and the percent key.
//
// An operator key records its operator in one of two slots (they alternate, so
// a chained evaluation reads the operator pressed before) and either takes the
// entry as the first operand or, with an operand held, runs the evaluation on
// it at once: the chain is worked strictly from left to right. The evaluation
// turns both operand texts into numbers, computes, and writes the result back
// as 15-digit text into FirstOperand, of which LP shows the first 9 characters.
#include "engine/calculator.h"

#include "engine/numbertext.h"

namespace calc {

void Calculator::operatorClick(std::int32_t code, const char16_t* sign) {
    display_.LP.clear();
    display_.LZ.clear();
    s_.OpJustPressed = 1;
    if (s_.PercentPending == 1) LRVClick();
    if (s_.PowerPending == 1) LRVClick();
    if (s_.PowerFailed == 1) {
        s_.PowerFailed = 0;
        return;
    }
    recordOperator(code, sign);
    if (s_.OperandHeld != 0)
        chainEvaluation();
    else
        takeFirstOperand(sign);
}

// The operator waits for its operand, and its sign for the next digit.
void Calculator::recordOperator(std::int32_t code, const char16_t* sign) {
    s_.OpSignText = sign;
    s_.OpSignDue = 1;
    if (s_.OpSlotToggle == 0) {
        s_.OpSlotA = code;
        s_.OpSlotToggle = 1;
    } else {
        s_.OpSlotB = code;
        s_.OpSlotToggle = 0;
    }
    s_.ResultShown = 0;
    s_.LastOp = code;
}

// With nothing worth working on the key only replaces the operator.
void Calculator::chainEvaluation() {
    const std::u16string& entry = s_.EntryText;
    if (entry.empty() || entry == u"0" || entry == u"-" || entry == u"0,") return;
    s_.ChainResult = 1;
    s_.ChainEval = 1;
    LRVClick();
}

void Calculator::takeFirstOperand(const char16_t* sign) {
    if (nothingTyped(s_.EntryText)) {
        LCClick();
        return;
    }
    s_.FirstOperand = signedEntry();
    s_.EntryText.clear();
    s_.DigitCount = 0;
    s_.CommaTyped = 0;
    s_.OperandHeld = 1;
    s_.EntryNegative = 0;
    display_.LPZ = sign;
    display_.LP.clear();
    display_.LZ.clear();
}

void Calculator::LRVClick() {
    s_.PowerFailed = 0;
    if (s_.OperandHeld == 1 && !arithmeticPath()) return;
    if (s_.PowerPending == 1) powerPath();
}

// Returns true when a result was shown, false at any of its stops.
bool Calculator::arithmeticPath() {
    if (s_.ChainEval == 0) {
        if (s_.EntryText.empty()) return false;
        if (s_.EntryText == u"-") {
            LCClick();
            return false;
        }
    }
    s_.SecondOperand = signedEntry();
    const Extended a = textToNumber(s_.FirstOperand);
    const Extended b = textToNumber(s_.SecondOperand);
    if (s_.ChainEval == 1)
        s_.ActiveOp = s_.OpSlotToggle == 0 ? s_.OpSlotA : s_.OpSlotB;
    else
        s_.ActiveOp = s_.LastOp;

    Extended r = 0;
    const bool computed = s_.PercentPending == 1 ? computePercent(a, b, r) : computeResult(a, b, r);
    return computed && showArithmeticResult(r);
}

// The plain operations. A division with a zero operand clears the calculator;
// an operator code that is none of the four leaves everything as it is.
bool Calculator::computeResult(Extended a, Extended b, Extended& result) {
    switch (s_.ActiveOp) {
    case OpAdd: result = fp::add(a, b); return true;
    case OpSubtract: result = fp::subtract(a, b); return true;
    case OpMultiply: result = fp::multiply(a, b); return true;
    case OpDivide:
        if (a == 0 || b == 0) {
            LCClick();
            return false;
        }
        result = fp::divide(a, b);
        return true;
    default: return false;
    }
}

// B percent of A, in exactly these steps, each rounded on its own: plus and
// minus take A / (100 / B) as the amount, multiply and divide 1 / (100 / B) as
// the fraction. A zero percentage divides by zero, which is a fault.
// The percent is used up before the operator is looked at, so a percent key
// that finds no operator (possible only after a fault) leaves none behind for
// the next evaluation.
bool Calculator::computePercent(Extended a, Extended b, Extended& result) {
    s_.PercentPending = 0;
    const std::int32_t op = s_.ActiveOp;
    if (op < OpAdd || op > OpMultiply) return false;
    if (op == OpDivide && (a == 0 || b == 0)) {
        LCClick();
        return false;
    }
    const Extended t = fp::divide(100, b);
    switch (op) {
    case OpAdd: result = fp::add(a, fp::divide(a, t)); break;
    case OpSubtract: result = fp::subtract(a, fp::divide(a, t)); break;
    case OpDivide: result = fp::divide(a, fp::divide(1, t)); break;
    default: result = fp::multiply(a, fp::divide(1, t)); break;
    }
    return true;
}

// The result, or "Нет числа" when it is out of range or too small to show
// without an exponent. The full text stays in FirstOperand; a result in a
// chain is an intermediate one, and the next digit types the next operand.
bool Calculator::showArithmeticResult(Extended r) {
    if (outOfRange(r)) {
        showError(ErrorForm::Range);
        return false;
    }
    s_.FirstOperand = numberToText(r);
    const std::u16string text = splitSign(s_.FirstOperand);
    if (hasExponent(text)) {
        showError(ErrorForm::Exponent);
        return false;
    }
    showResult(cutToDisplay(text));
    s_.SecondOperand.clear();
    if (s_.ChainResult != 0) {
        s_.ResultShown = 0;
        s_.ChainResult = 0;
    }
    s_.ChainEval = 0;
    return true;
}

void Calculator::LPRClick() {
    if (s_.EntryText.empty() || s_.OperandHeld == 0 || s_.OpSlotA == 0) return;
    s_.PercentPending = 1;
    LRVClick();
}

} // namespace calc
