// The calculator engine: the state, the display texts and one handler per key.
//
// A key press calls one handler; handlers call one another (the operator keys
// run the evaluation, the power and root keys press the waiting operator key,
// many fall back on Clear), and each called handler runs to its end before its
// caller goes on. Handlers write their output straight into the Display: LP
// (the number), LZ (its minus sign), LPZ (the operation sign) and the memory
// dot Shape1; LP and LZ are read back as part of the state. A window draws
// the display after each key and holds nothing of its own.
//
// Numbers are held as text and converted only for the moment of a calculation.
// A conversion or arithmetic fault is thrown as calc::Fault; nothing catches it
// on the way up, so what the handlers changed before it stays changed.
#pragma once

#include "engine/calculatorstate.h"
#include "engine/display.h"
#include "engine/floatingpoint.h"
#include "engine/key.h"

#include <string>

namespace calc {

class Calculator {
  public:
    // One key, under the calculator's floating-point settings. Throws Fault.
    void press(Key key);

    const Display& display() const { return display_; }
    const CalculatorState& state() const { return s_; }
    // The help area's flag is the one variable the window itself keeps up to date.
    void setHelpOpen(bool open) { s_.HelpOpen = open ? 1 : 0; }
    // No key of the face: a paste drops the number being typed, its minus and
    // its counts, so that the keys that follow type the pasted number in its
    // place as on a fresh entry. Operands, operators and results stay.
    void dropEntry();

  private:
    // One handler per key, named after its key area; press() picks the one.
    // Number entry.
    void L0Click();
    void L1Click() { digitClick(u'1'); }
    void L2Click() { digitClick(u'2'); }
    void L3Click() { digitClick(u'3'); }
    void L4Click() { digitClick(u'4'); }
    void L5Click() { digitClick(u'5'); }
    void L6Click() { digitClick(u'6'); }
    void L7Click() { digitClick(u'7'); }
    void L8Click() { digitClick(u'8'); }
    void L9Click() { digitClick(u'9'); }
    void LZPClick();
    void LZDClick();
    void LMPClick();
    // Clear.
    void LCClick();
    // Operator keys and the evaluation.
    void LPLClick() { operatorClick(OpAdd, u"+"); }
    void LMClick() { operatorClick(OpSubtract, u"-"); }
    void LRClick() { operatorClick(OpDivide, u"/"); }
    void LYClick() { operatorClick(OpMultiply, u"*"); }
    void LRVClick();
    // Percent, power and square root.
    void LPRClick();
    void LKClick();
    void LKKClick();
    // Memory.
    void LPAClick();
    void LPADblClick();
    void LPVClick();

    using Extended = fp::Extended;
    enum class ErrorForm { Range, Exponent };

    void digitClick(char16_t digit);
    void finishPreviousStep();
    void serveOpSign();
    void operatorClick(std::int32_t code, const char16_t* sign);
    void recordOperator(std::int32_t code, const char16_t* sign);
    void chainEvaluation();
    void takeFirstOperand(const char16_t* sign);
    void pressWaitingOperator();
    bool arithmeticPath();
    bool computeResult(Extended a, Extended b, Extended& result);
    bool computePercent(Extended a, Extended b, Extended& result);
    bool showArithmeticResult(Extended r);
    void takePowerBase(std::u16string base);
    void powerPath();
    void showRoot(std::u16string text);
    void dropEntryAndOperand();
    void showResult(const std::u16string& text);
    void showError(ErrorForm form);
    void showPowerError();
    std::u16string splitSign(std::u16string text);
    std::u16string signedEntry() const;
    static bool outOfRange(Extended r);
    static bool hasExponent(const std::u16string& text);
    static std::u16string cutToDisplay(std::u16string text);
    static bool nothingTyped(const std::u16string& entry);

    CalculatorState s_;
    Display display_;
};

} // namespace calc
