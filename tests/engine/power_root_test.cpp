// The power key with the power path of the evaluation, and the root key: their
// results, Clear on invalid input, their own "Нет числа", and their faults.
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

namespace calc::test {
namespace {

// Adds nothing to KeyCaseTest; the separate type gives the power rows a googletest suite of their
// own, because INSTANTIATE_TEST_SUITE_P binds kPower by this name. The rows pin the range check on
// a finished power: 99999999 to the power 1 still shows, while 10 to the power 8 gives 100000000
// and shows the error text, as does the small 2 to the power -20. A refused result stays in
// FirstOperand with PowerFailed at 1, until a following plus, power or root key resets the flag. A
// zero base or exponent clears instead, so 5 to the power 0 leaves an empty display, not 1.
class PowerTest : public KeyCaseTest {};
// The power key first finishes what is waiting and takes the result as its base: 5 + 3 pow 2 =
// gives 64, the square of 8. How an earlier power was finished decides the digits of the base. In
// 2 pow 0 5 pow 2 = the second pow takes the unshown digits too and ends at 2,00000000000001; with
// an = between them the base is the shown 1,4142135 and the result 1,99999982358225. A number
// typed right after a finished sum differs: in 2 + 3 = 5 pow 2 = the key acts as plus, no power
// becomes pending, and the result is 5 + 2 = 7.
TEST_P(PowerTest, Keys) {
    // Rows give the shown digits and minus in separate columns, so -8 is "8" and "-", while
    // FirstOperand holds the signed text "-8". A fault while a power is worked out leaves the
    // exponent on the display and PowerPending at 0, so a second = after -2 to the power 0,5
    // changes nothing there. The row ending in 442 traces as follows: 9 - 58 leaves -49, whose
    // root faults; the 1 typed on makes the entry -491, and the subtraction still waiting gives
    // -49 - (-491) = 442. Applying the sign key's minus once more would give -49 - 491 = -540.
    checkCase(GetParam());
}

// clang-format off
const KeyCase kPower[] = {
    {"TwoToTheTen", "2 pow 1 0 =", "1024", "", "=", "",
     {{"FirstOperand", "1024"}, {"ResultShown", "1"}, {"OperandHeld", "1"},
      {"PowerPending", "0"}, {"PowerBase", ""}, {"PowerExponent", "10"}, {"EntryText", ""}}},
    {"SquareRootOfTwo", "2 pow 0 5 =", "1,4142135", "", "=", "",
     {{"FirstOperand", "1,4142135623731"}}},
    {"NegativeBase", "2 sign pow 3 =", "8", "-", "=", "",
     {{"FirstOperand", "-8"}, {"EntryNegative", "1"}}},
    {"NegativeExponent", "1 , 5 pow 2 sign =", "0,4444444", "", "=", "",
     {{"FirstOperand", "0,444444444444444"}, {"PowerExponent", "-2"}}},
    // Fractional exponents still give 15 correct digits.
    {"SquareRootOfTen", "1 0 pow 0 5 =", "3,1622776", "", "=", "",
     {{"FirstOperand", "3,16227766016838"}}},
    {"SquareRootOfAHundred", "1 0 0 pow 0 5 =", "10", "", "=", "", {{"FirstOperand", "10"}}},
    {"FourthRoot", "1 6 pow 0 2 5 =", "2", "", "=", "", {{"FirstOperand", "2"}}},
    {"ThreeHalves", "4 pow 1 , 5 =", "8", "", "=", "", {{"FirstOperand", "8"}}},
    {"NegativeFractionalExponent", "2 pow 0 5 sign =", "0,7071067", "", "=", "",
     {{"FirstOperand", "0,707106781186548"}}},
    // The fraction of the exponent is rounded to nearest before it is used.
    {"FractionRoundedToNearest", "0 9 5 4 5 8 3 8 pow 5 , 1 1 7 1 8 =", "0,7883242", "", "=", "",
     {{"FirstOperand", "0,788324293897699"}}},
    {"AlmostCubeRoot", "1 2 5 0 0 0 0 0 pow 0 , 3 3 3 3 3 3 =", "232,07817", "", "=", "",
     {{"FirstOperand", "232,078177528858"}}},
    {"UpperBound", "9 9 9 9 9 9 9 9 pow 1 =", "99999999", "", "=", "",
     {{"FirstOperand", "99999999"}}},
    {"JustBeyondTheUpperBound", "1 0 pow 8 =", "Нет числа", "", "", "",
     {{"FirstOperand", "100000000"}, {"PowerFailed", "1"}}},
    {"NegativeTooSmall", "2 sign pow 2 1 sign =", "Нет числа", "", "", "",
     {{"FirstOperand", "-4,76837158203125E-7"}, {"EntryNegative", "0"}}},
    {"ExponentConvertedFirst", "9 9 9 9 9 9 9 9 + 1 = store C 1 0 pow 9 = pow recall sign =",
     "Нет числа", "-", "c", "'-Нет числа' is not a valid floating point value.",
     {{"PowerBase", "Нет числа"}, {"PowerExponent", "-Нет числа"}}},
    {"ZeroBaseClears", "0 pow 3 =", "", "", "", "",
     {{"FirstOperand", ""}, {"PowerBase", ""}, {"PowerPending", "0"}}},
    {"ZeroExponentClears", "5 pow 0 =", "", "", "", "",
     {{"FirstOperand", ""}, {"PowerBase", ""}, {"PowerPending", "0"}}},
    {"BeyondTheRange", "1 0 pow 9 =", "Нет числа", "", "", "",
     {{"FirstOperand", "1000000000"}, {"PowerFailed", "1"}, {"OperandHeld", "0"},
      {"ResultShown", "0"}, {"EntryText", ""}, {"OpSignText", ""}, {"PowerBase", "10"},
      {"PowerExponent", "9"}, {"EntryNegative", "0"}}},
    {"SquareOfTheLimit", "9 9 9 9 9 9 9 9 pow 2 =", "Нет числа", "", "", "",
     {{"FirstOperand", "9,9999998E15"}, {"PowerFailed", "1"}}},
    {"TooSmall", "2 pow 2 0 sign =", "Нет числа", "", "", "",
     {{"FirstOperand", "9,5367431640625E-7"}, {"PowerFailed", "1"}}},
    {"NegativeBeyondTheRange", "1 0 sign pow 9 =", "Нет числа", "", "", "",
     {{"FirstOperand", "-1000000000"}, {"EntryNegative", "0"}, {"PowerFailed", "1"}}},
    {"KeyTakesTheBase", "2 pow", "", "", "", "",
     {{"PowerBase", "2"}, {"PowerPending", "1"}, {"OpSignText", "c"}, {"OpSignDue", "1"},
      {"OperandHeld", "0"}, {"OpSlotA", "0"}, {"EntryText", ""}, {"DigitCount", "0"},
      {"CommaTyped", "0"}}},
    {"ExponentShowsLatinC", "2 pow 3", "3", "", "c", "", {{"OpSignDue", "0"}}},
    {"ZeroStartOfExponentWaits", "2 pow 0", "0,", "", "", "", {{"OpSignDue", "1"}}},
    {"PowerOfAPower", "2 pow 3 pow 2 =", "64", "", "=", "", {{"FirstOperand", "64"}}},
    {"SecondPowerKeyShowsTheResult", "2 pow 3 pow", "8", "", "", "",
     {{"PowerBase", "8"}, {"PowerPending", "1"}, {"FirstOperand", "8"}}},
    {"NegativeBaseFromTheResult", "2 sign pow 3 pow", "8", "", "", "",
     {{"PowerBase", "-8"}, {"EntryNegative", "0"}}},
    {"NegativeBaseSquared", "2 sign pow 3 pow 2 =", "64", "", "=", "", {{"FirstOperand", "64"}}},
    {"NegativeBaseCubed", "2 sign pow 3 pow 3 =", "512", "-", "=", "", {{"FirstOperand", "-512"}}},
    {"BaseFromAllFifteenDigits", "2 pow 0 5 pow 2 =", "2,0000000", "", "=", "",
     {{"FirstOperand", "2,00000000000001"}}},
    {"BaseFromTheShownDigits", "2 pow 0 5 = pow 2 =", "1,9999998", "", "=", "",
     {{"FirstOperand", "1,99999982358225"}}},
    {"WaitingOperatorFirst", "5 + 3 pow", "8", "", "=", "",
     {{"PowerBase", "8"}, {"OpSlotA", "0"}, {"PowerPending", "1"}, {"OperandHeld", "0"}}},
    {"WaitingOperatorThenPower", "5 + 3 pow 2 =", "64", "", "=", "", {{"FirstOperand", "64"}}},
    {"ActsAsThePlusKey", "2 + 3 = 5 pow", "", "", "+", "",
     {{"FirstOperand", "5"}, {"EntryText", ""}, {"PowerPending", "0"}, {"PowerBase", ""},
      {"OperandHeld", "1"}}},
    {"ActsAsThePlusKeyThenAdds", "2 + 3 = 5 pow 2 =", "7", "", "=", "", {{"FirstOperand", "7"}}},
    {"EarlyCyrillicSign", "1 + 2 = pow 2 = + pow 5", "5", "", "\u0441", "",
     {{"OpSignText", "\u0441"}, {"PowerPending", "0"}}},
    {"EarlyCyrillicSignThenAdds", "1 + 2 = pow 2 = + pow 5 =", "14", "", "=", "",
     {{"FirstOperand", "14"}}},
    {"OperatorAfterFailure", "1 0 pow 9 = +", "", "", "", "", {{"PowerFailed", "0"}}},
    {"NegativeBaseFractionalExponent", "2 sign pow 0 5 =",
     "0,5", "", "c", "Invalid floating point operation.",
     {{"PowerPending", "0"}, {"PowerExponent", "0,5"}, {"PowerBase", "-2"}, {"OperandHeld", "0"}}},
    {"EqualsAfterTheFault", "2 sign pow 0 5 = =",
     "0,5", "", "c", "Invalid floating point operation.",
     {{"PowerPending", "0"}, {"OperandHeld", "0"}}},
    {"Overflow", "1 0 pow 5 0 0 0 =", "5000", "", "c", "Floating point overflow.",
     {{"PowerPending", "0"}, {"PowerExponent", "5000"}}},
    // The reciprocal comes last: its power overflows first.
    {"NegativeExponentOverflowsFirst", "1 0 pow 5 0 0 0 sign =", "5000", "-", "c",
     "Floating point overflow.", {{"PowerPending", "0"}, {"PowerExponent", "-5000"}}},
    {"UnderflowThenReciprocal", "0 1 pow 5 0 0 0 sign =",
     "5000", "-", "c", "Floating point division by zero.",
     {{"PowerBase", "0,1"}, {"PowerExponent", "-5000"}}},
    {"SecondKeyFinishesIntoTheError", "1 0 pow 9 pow", "Нет числа", "", "", "",
     {{"PowerFailed", "0"}, {"PowerBase", "1000000000"}, {"PowerPending", "1"}}},
    {"SecondKeyThenErrorAgain", "1 0 pow 9 pow 2 =", "Нет числа", "", "", "",
     {{"PowerFailed", "1"}, {"FirstOperand", "1E18"}}},
    {"ErrorTextAsBase", "1 0 pow 9 = pow", "", "", "", "",
     {{"PowerBase", "Нет числа"}, {"PowerPending", "1"}, {"PowerFailed", "0"}}},
    {"ErrorTextAsBaseFaults", "1 0 pow 9 = pow 2 =",
     "2", "", "c", "'Нет числа' is not a valid floating point value.",
     {{"PowerPending", "0"}, {"PowerExponent", "2"}}},
    {"EqualsRightAfterTheKeyClears", "2 pow =", "", "", "", "",
     {{"PowerBase", ""}, {"PowerPending", "0"}}},
    {"KeyTwiceClears", "2 pow pow", "", "", "", "",
     {{"PowerBase", ""}, {"PowerPending", "0"}, {"OpSignText", "\u0441"}}},
    {"FinishedByAnOperatorKey", "2 pow 3 +", "8", "", "=", "",
     {{"FirstOperand", "8"}, {"OperandHeld", "1"}, {"ResultShown", "0"}, {"LastOp", "1"},
      {"OpSignDue", "1"}, {"PowerPending", "0"}}},
    {"FinishedByAnOperatorKeyThenAdds", "2 pow 3 + 1 =", "9", "", "=", "", {{"FirstOperand", "9"}}},
    // The minus of a typed entry is applied once, whoever takes the entry.
    {"SignOnceInAChain", "3 + 5 sign pow", "2", "-", "=", "",
     {{"PowerBase", "-2"}, {"FirstOperand", "-2"}, {"PowerPending", "1"}}},
    {"SignOnceInAChainSquared", "3 + 5 sign pow 2 =", "4", "", "=", "", {{"FirstOperand", "4"}}},
    {"SignOnceAsFirstOperand", "2 + 3 = 5 sign pow", "", "", "+", "",
     {{"FirstOperand", "-5"}, {"PowerPending", "0"}, {"EntryText", ""}}},
    {"SignOnceAsFirstOperandThenAdds", "2 + 3 = 5 sign pow 2 =", "3", "-", "=", "",
     {{"FirstOperand", "-3"}}},
    {"SignOnceWhenTheOperatorRefuses", "3 + 0 sign pow", "", "", "", "",
     {{"PowerBase", "-0,"}, {"FirstOperand", "3"}}},
    // The entry still holds the failed root's signed radicand, with digits
    // typed on; the minus shown in LZ as well counts once.
    {"SignOnceInTheBaseAfterARootFault", "2 sign pow 3 = 1 back root 1 sign pow",
     "", "", "", "Invalid floating point operation.", {{"PowerBase", "-81"}, {"PowerPending", "1"}}},
    {"SignOnceInTheBaseThenSquared", "2 sign pow 3 = 1 back root 1 sign pow 2 =",
     "6561", "", "=", "Invalid floating point operation.", {{"FirstOperand", "6561"}}},
    {"SignOnceInTheWaitingOperatorAfterARootFault", "9 - 5 8 root 1 sign pow",
     "442", "", "=", "Invalid floating point operation.", {{"PowerBase", "442"}, {"FirstOperand", "442"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Power, PowerTest, testing::ValuesIn(kPower), RowName{});

// A type apart from PowerTest, so that kRoot is bound to the root test alone. A finished power
// keeps up to fifteen digits in FirstOperand, but a root with a comma is stored already cut to the
// shown digits, and later keys calculate from those. 2 root stores 1,4142135; the root of that is
// 1,18920708..., cut to 1,1892070, whereas the root of the uncut value would be cut to 1,1892071.
// The cut leaves at most eight digits wherever the comma falls: 31622,776 for the root of 10^9,
// and 0,0031622 for that of 10^-5. Rounding the last digit would break these rows.
class RootTest : public KeyCaseTest {};
// The root key first finishes a waiting operator or a pending power and then takes the root of
// that result: 5 + 4 root gives 3, and 2 pow 3 root gives 2,8284271. If the pending power is
// refused, the key stops there: 1 0 pow 9 root shows the error text, keeps 1000000000 in
// FirstOperand and leaves PowerFailed at 0. When = has already refused the power, the first root
// key merely resets that flag and the second takes the root, which is why several rows press root
// twice. After 5 + 4 root 7 the plus sign shows, yet nothing waits, so = leaves 7.
TEST_P(RootTest, Keys) {
    // A negative radicand ends in one of two ways. In 5 sign root the minus belongs to the typed
    // entry, so the key is refused without a message and the entry stays as it was. In 5 - 8 root
    // the subtraction runs first, and its result -3 faults as an invalid operation, leaving -3 in
    // both EntryText and FirstOperand. A zero or missing entry clears instead of giving 0. Size
    // matters too: 10 to the power 400 is refused by = but kept as a number, and the second root
    // key then faults with an overflow, with 1E400 left in EntryText.
    checkCase(GetParam());
}

// clang-format off
const KeyCase kRoot[] = {
    {"Sixteen", "1 6 root", "4", "", "=", "",
     {{"FirstOperand", "4"}, {"ResultShown", "1"}, {"OperandHeld", "1"}, {"EntryText", ""},
      {"OpSlotA", "0"}, {"DigitCount", "0"}, {"CommaTyped", "0"}}},
    {"TwoIsCut", "2 root", "1,4142135", "", "=", "", {{"FirstOperand", "1,4142135"}}},
    {"Eight", "8 root", "2,8284271", "", "=", "", {{"FirstOperand", "2,8284271"}}},
    {"LargestEntry", "9 9 9 9 9 9 9 9 root", "9999,9999", "", "=", "",
     {{"FirstOperand", "9999,9999"}}},
    {"SmallEntry", "0 0 0 0 0 0 1 root", "0,001", "", "=", "", {{"FirstOperand", "0,001"}}},
    {"WaitingPlusFirst", "5 + 4 root", "3", "", "=", "",
     {{"FirstOperand", "3"}, {"OpSlotA", "0"}, {"OpSignDue", "1"}, {"OpSignText", "+"}}},
    {"PendingPowerFirst", "2 pow 3 root", "2,8284271", "", "=", "",
     {{"FirstOperand", "2,8284271"}, {"PowerPending", "0"}}},
    {"PendingPowerFailsAtTheRootKey", "1 0 pow 9 root", "Нет числа", "", "", "",
     {{"PowerFailed", "0"}, {"FirstOperand", "1000000000"}, {"OperandHeld", "0"},
      {"ResultShown", "0"}}},
    {"ZeroClears", "0 root", "", "", "", "", {{"FirstOperand", ""}, {"EntryText", ""}}},
    {"NothingClears", "root", "", "", "", "", {{"OperandHeld", "0"}}},
    {"MinusRefused", "5 sign root", "5", "-", "", "",
     {{"FirstOperand", ""}, {"EntryText", "5"}, {"EntryNegative", "1"}}},
    {"RootOfTheRunningResult", "2 root root", "1,1892070", "", "=", "",
     {{"FirstOperand", "1,1892070"}}},
    {"SignDueAfterTheRoot", "5 + 4 root 7", "7", "", "+", "",
     {{"OperandHeld", "0"}, {"ResultShown", "0"}}},
    {"NothingWaitsAfterTheRoot", "5 + 4 root 7 =", "7", "", "+", "", {{"FirstOperand", "3"}}},
    {"PlusCalledOnAResult", "2 + 7 = root", "3", "", "=", "", {{"FirstOperand", "3"}}},
    {"NegativeChainResult", "5 - 8 root", "3", "-", "=", "Invalid floating point operation.",
     {{"EntryText", "-3"}, {"FirstOperand", "-3"}}},
    {"NegativeRunningResult", "3 - 8 = + root", "", "", "=", "Invalid floating point operation.",
     {{"EntryText", "-5"}, {"FirstOperand", "-5"}}},
    {"FirstKeyClearsPowerFailed", "1 0 pow 9 = root", "Нет числа", "", "", "",
     {{"PowerFailed", "0"}, {"FirstOperand", "1000000000"}}},
    {"RootOfTheRejectedResult", "1 0 pow 9 = root root", "31622,776", "", "=", "",
     {{"FirstOperand", "31622,776"}, {"OperandHeld", "1"}, {"ResultShown", "1"}}},
    {"RadicandBeyondDouble", "1 0 pow 4 0 0 = root root",
     "Нет числа", "", "", "Floating point overflow.",
     {{"EntryText", "1E400"}, {"PowerFailed", "0"}}},
    {"ErrorTextRecalled", "9 9 9 9 9 9 9 9 + 1 = store C recall root",
     "Нет числа", "", "", "'Нет числа' is not a valid floating point value.",
     {{"EntryText", "Нет числа"}}},
    // A root below 0,0001 shows "Нет числа", keeping the whole root text.
    {"TinyRunningResultFirstKey", "2 pow 4 0 sign = root", "Нет числа", "", "", "",
     {{"FirstOperand", "9,09494701772928E-13"}, {"PowerFailed", "0"}}},
    {"TinyRoot", "2 pow 4 0 sign = root root", "Нет числа", "", "", "",
     {{"FirstOperand", "9,5367431640625E-7"}, {"OperandHeld", "0"}, {"ResultShown", "0"},
      {"EntryText", ""}, {"EntryNegative", "0"}, {"OpSlotA", "0"}, {"DigitCount", "0"}}},
    // Only a root with exactly one comma is cut: 10^9 keeps all ten digits.
    {"RootWithoutCommaNotCut", "1 0 pow 9 pow 2 = root root", "1000000000", "", "=", "",
     {{"FirstOperand", "1000000000"}, {"ResultShown", "1"}}},
    {"RootOfATinyRejectedPower", "1 0 pow 5 sign = root root", "0,0031622", "", "=", "",
     {{"FirstOperand", "0,0031622"}, {"OperandHeld", "1"}}},
    // After the arithmetic error display the divide key waiting in slot A
    // finds nothing typed and no operand held: Clear.
    {"ArithmeticErrorThenRootClears", "1 / 1 0 0 0 0 0 = root", "", "", "", "",
     {{"FirstOperand", ""}, {"EntryText", ""}, {"OpSlotA", "0"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Root, RootTest, testing::ValuesIn(kRoot), RowName{});

} // namespace
} // namespace calc::test
