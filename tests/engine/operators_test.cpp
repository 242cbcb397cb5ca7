// The operator keys, the evaluation (equals) and percent: results, the two
// forms of "Нет числа", Clear on invalid input, and the state each leaves.
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

namespace calc::test {
namespace {

// Plays key sequences on the calculator and compares the display, the fault message and chosen
// state fields with the rows of four tables. kChain follows one calculation press by press,
// kOperatorEdges covers what an operator key accepts, refuses or clears, kEvaluation the equals
// key with its range and exponent limits, and kPercent the percent key. Keys that must do nothing
// go through KeyWithoutEffect instead, which takes snapshots of state and display around a single
// key. Many sequences run on past a fault or a failed power, because those leave state behind that
// later keys meet.
class OperatorTest : public KeyCaseTest {};
// One body serves four tables, so each instantiation needs its own prefix. The chain runs left to
// right without precedence: 3 + 4 * 2 - 5 gives 7, 14 and 9. In the rows plus is recorded as 1,
// minus as 2, divide as 3 and multiply as 4. At 3 + the 1 goes to slot A and the toggle becomes 1;
// at * the 4 goes to slot B, the toggle returns to 0 and ActiveOp is 1, so the plus held in slot A
// is what makes 7. LastOp already names the operator for the next step.
TEST_P(OperatorTest, Keys) {
    // Refused results differ in what they leave: 99999999 + 1 passes the bound and keeps
    // FirstOperand at 99999999, while 1 / 100000 is in range but needs the exponent form, and
    // FirstOperand has become 1E-5. For plus and minus the percentage is taken of the first
    // operand, so 80 + 20 % is 80 + 16 = 96; for multiply and divide it is a plain fraction,
    // giving 16 and 400. A zero divisor clears on equals, yet 5 / 0 / keeps the entry "0,", so
    // that a 5 makes 0,5 and equals gives 10.
    checkCase(GetParam());
}

// 3 + 4 * 2 - 5 = key by key: one slot written per press, the chained
// evaluation reads the other one.
// clang-format off
const KeyCase kChain[] = {
    {"Three", "3", "3", "", "", "",
     {{"OpSlotA", "0"}, {"OpSlotB", "0"}, {"OpSlotToggle", "0"}, {"LastOp", "0"},
      {"FirstOperand", ""}}},
    {"Plus", "3 +", "", "", "+", "",
     {{"OpSlotA", "1"}, {"OpSlotB", "0"}, {"OpSlotToggle", "1"}, {"LastOp", "1"},
      {"FirstOperand", "3"}, {"OperandHeld", "1"}, {"EntryText", ""}}},
    {"Four", "3 + 4", "4", "", "+", "",
     {{"OpSlotA", "1"}, {"OpSlotB", "0"}, {"OpSlotToggle", "1"}, {"LastOp", "1"},
      {"FirstOperand", "3"}}},
    {"Multiply", "3 + 4 *", "7", "", "=", "",
     {{"OpSlotA", "1"}, {"OpSlotB", "4"}, {"OpSlotToggle", "0"}, {"LastOp", "4"},
      {"ActiveOp", "1"}, {"FirstOperand", "7"}, {"ResultShown", "0"}, {"ChainResult", "0"},
      {"ChainEval", "0"}, {"OperandHeld", "1"}, {"OpSignDue", "1"}, {"EntryText", ""}}},
    {"Two", "3 + 4 * 2", "2", "", "*", "",
     {{"OpSlotA", "1"}, {"OpSlotB", "4"}, {"OpSlotToggle", "0"}, {"LastOp", "4"},
      {"FirstOperand", "7"}}},
    {"Minus", "3 + 4 * 2 -", "14", "", "=", "",
     {{"OpSlotA", "2"}, {"OpSlotB", "4"}, {"OpSlotToggle", "1"}, {"LastOp", "2"},
      {"ActiveOp", "4"}, {"FirstOperand", "14"}}},
    {"Five", "3 + 4 * 2 - 5", "5", "", "-", "",
     {{"OpSlotA", "2"}, {"OpSlotB", "4"}, {"OpSlotToggle", "1"}, {"LastOp", "2"},
      {"FirstOperand", "14"}}},
    {"Equals", "3 + 4 * 2 - 5 =", "9", "", "=", "",
     {{"OpSlotA", "2"}, {"OpSlotB", "4"}, {"OpSlotToggle", "1"}, {"LastOp", "2"},
      {"ActiveOp", "2"}, {"FirstOperand", "9"}, {"ResultShown", "1"}, {"OperandHeld", "1"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(WorkedChain, OperatorTest, testing::ValuesIn(kChain), RowName{});

// clang-format off
const KeyCase kOperatorEdges[] = {
    {"NothingTypedClears", "+", "", "", "", "",
     {{"OperandHeld", "0"}, {"OpSlotA", "0"}, {"OpSlotToggle", "0"}, {"LastOp", "0"},
      {"OpSignText", ""}, {"OpSignDue", "0"}, {"OpJustPressed", "1"}}},
    {"AfterRangeErrorClears", "9 9 9 9 9 9 9 9 + 1 = +", "", "", "", "",
     {{"FirstOperand", ""}, {"OperandHeld", "0"}, {"LastOp", "0"}}},
    {"SecondOperatorReplacesTheFirst", "5 + * 2 =", "10", "", "=", "", {{"FirstOperand", "10"}}},
    {"ReplacedOperatorChains", "5 + * 2 -", "10", "", "=", "",
     {{"FirstOperand", "10"}, {"ActiveOp", "4"}, {"LastOp", "2"}}},
    {"ZeroDivisorClears", "5 / 0 =", "", "", "", "",
     {{"FirstOperand", ""}, {"EntryText", ""}, {"OperandHeld", "0"}, {"LastOp", "0"}}},
    {"ChainRefusesZeroComma", "5 / 0 /", "", "", "/", "",
     {{"EntryText", "0,"}, {"DigitCount", "1"}, {"CommaTyped", "1"}, {"FirstOperand", "5"}}},
    {"KeptZeroCommaContinues", "5 / 0 / 5", "0,5", "", "/", "", {{"EntryText", "0,5"}}},
    {"KeptZeroCommaGivesTen", "5 / 0 / 5 =", "10", "", "=", "", {{"FirstOperand", "10"}}},
    {"ChainRefusesPlainZero", "5 + 1 , back back 0 +", "", "", "+", "",
     {{"EntryText", "0"}, {"FirstOperand", "5"}, {"OperandHeld", "1"}}},
    {"ChainAcceptsZeroFive", "5 + 0 5 +", "5,5", "", "=", "", {{"FirstOperand", "5,5"}}},
    {"ChainAcceptsZeroZero", "5 + 0 0 +", "5", "", "=", "", {{"FirstOperand", "5"}}},
    {"ChainedZeroDivisorClears", "5 / 0 0 +", "", "", "", "",
     {{"FirstOperand", ""}, {"OperandHeld", "0"}}},
    {"OperatorAfterResultOnlyReplaces", "1 2 + 3 = *", "", "", "=", "",
     {{"FirstOperand", "15"}, {"LastOp", "4"}, {"ResultShown", "0"}, {"OperandHeld", "1"}}},
    {"ResultIsTheFirstOperand", "1 2 + 3 = * 2 =", "30", "", "=", "", {{"FirstOperand", "30"}}},
    {"NegativeEntryTaken", "7 sign +", "", "", "+", "",
     {{"FirstOperand", "-7"}, {"EntryNegative", "0"}}},
    {"NegativeFirstOperand", "7 sign + 2 =", "5", "-", "=", "",
     {{"FirstOperand", "-5"}, {"EntryNegative", "1"}}},
    {"NegativeIntermediate", "3 - 5 *", "2", "-", "=", "",
     {{"FirstOperand", "-2"}, {"EntryNegative", "1"}}},
    {"DigitDropsTheMinus", "3 - 5 * 2", "2", "", "*", "", {{"EntryNegative", "0"}}},
    {"NegativeFinal", "3 - 5 * 2 =", "4", "-", "=", "",
     {{"FirstOperand", "-4"}, {"EntryNegative", "1"}}},
    {"TrailingCommaTaken", "5 , +", "", "", "+", "", {{"FirstOperand", "5,"}}},
    {"AfterPowerFailureRecordsNothing", "1 0 pow 9 = +", "", "", "", "",
     {{"PowerFailed", "0"}, {"LastOp", "0"}, {"OpSlotA", "0"}, {"OpSlotToggle", "0"},
      {"OpSignDue", "0"}, {"OpJustPressed", "1"}}},
    {"NumberAfterPowerFailureKept", "1 0 pow 9 = 5 +", "", "", "", "",
     {{"EntryText", "5"}, {"PowerFailed", "0"}, {"OperandHeld", "0"}}},
    {"PendingPowerFailsAtTheOperatorKey", "1 0 pow 9 +", "Нет числа", "", "", "",
     {{"PowerFailed", "0"}, {"LastOp", "0"}, {"OpSlotA", "0"}, {"OperandHeld", "0"},
      {"FirstOperand", "1000000000"}, {"OpJustPressed", "1"}}},
    {"DigitAppendsToKeptNumber", "1 0 pow 9 = 5 + 6", "56", "", "", "",
     {{"EntryText", "56"}, {"DigitCount", "2"}}},
    // The key is marked as pressed before the pending power faults, so the
    // next digit starts a positive number.
    {"MarkedBeforeAFaultingPower", "2 sign pow 0 5 sign + 1", "0,51", "", "c", "Invalid floating point operation.",
     {{"EntryNegative", "0"}, {"OpJustPressed", "0"}, {"EntryText", "0,51"}}},
    {"MarkedBeforeAFaultingPowerThenAdds", "2 sign pow 0 5 sign + 1 + 1 =", "1,51", "", "=", "Invalid floating point operation.",
     {{"FirstOperand", "1,51"}}},
    // A failed root leaves its signed radicand in the entry while LZ shows the
    // minus too; the operator key still applies that minus once.
    {"SignOnceInAChainAfterARootFault", "9 - 5 8 root +", "0", "", "=", "Invalid floating point operation.",
     {{"FirstOperand", "0"}, {"ActiveOp", "2"}, {"SecondOperand", ""}}},
    {"SignOnceAsFirstOperandAfterARootFault", "2 sign pow 3 = 1 back root 1 sign +",
     "", "", "+", "Invalid floating point operation.", {{"FirstOperand", "-81"}, {"OperandHeld", "1"}}},
    {"SignOnceAsFirstOperandThenAdds", "2 sign pow 3 = 1 back root 1 sign + 1 =",
     "80", "-", "=", "Invalid floating point operation.", {{"FirstOperand", "-80"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(OperatorKeys, OperatorTest, testing::ValuesIn(kOperatorEdges), RowName{});

// clang-format off
const KeyCase kEvaluation[] = {
    {"TwoThirds", "2 / 3 =", "0,6666666", "", "=", "",
     {{"FirstOperand", "0,666666666666667"}, {"ResultShown", "1"}, {"OperandHeld", "1"},
      {"EntryText", ""}, {"SecondOperand", ""}, {"ChainEval", "0"}, {"ActiveOp", "3"}}},
    {"TenThirds", "1 0 / 3 =", "3,3333333", "", "=", "", {{"FirstOperand", "3,33333333333333"}}},
    {"OneThirdTimesThree", "1 / 3 * 3 =", "0,9999999", "", "=", "",
     {{"FirstOperand", "0,999999999999999"}}},
    {"OneThirdChained", "1 / 3 *", "0,3333333", "", "=", "",
     {{"FirstOperand", "0,333333333333333"}}},
    {"TwoThirdsTimesThree", "2 / 3 * 3 =", "2", "", "=", "", {{"FirstOperand", "2"}}},
    // 1/206 is 0,004854368932038834951...: its 15 digits end in 3, which only
    // 18 digits read before the rounding give.
    {"OneOver206", "1 / 2 0 6 =", "0,0048543", "", "=", "",
     {{"FirstOperand", "0,00485436893203883"}}},
    {"OneOver206Times206", "1 / 2 0 6 * 2 0 6 =", "0,9999999", "", "=", "",
     {{"FirstOperand", "0,999999999999999"}}},
    {"NegativeResult", "3 - 5 =", "2", "-", "=", "",
     {{"FirstOperand", "-2"}, {"EntryNegative", "1"}}},
    {"UpperBound", "9 9 9 9 9 9 9 8 + 1 =", "99999999", "", "=", "",
     {{"FirstOperand", "99999999"}}},
    {"BeyondUpperBound", "9 9 9 9 9 9 9 9 + 1 =", "Нет числа", "", "", "",
     {{"FirstOperand", "99999999"}, {"OperandHeld", "0"}, {"ResultShown", "0"},
      {"EntryText", ""}, {"SecondOperand", ""}, {"OpSignText", ""}, {"EntryNegative", "0"},
      {"ChainEval", "0"}, {"ChainResult", "0"}, {"DigitCount", "0"}, {"CommaTyped", "0"},
      {"LastOp", "1"}, {"OpSlotA", "1"}, {"OpSlotToggle", "1"}}},
    {"HalfBeyondUpperBound", "9 9 9 9 9 9 9 9 + 0 5 =", "Нет числа", "", "", "",
     {{"FirstOperand", "99999999"}}},
    {"SquareOfTheLimit", "9 9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 9 =", "Нет числа", "", "", "",
     {{"FirstOperand", "99999999"}}},
    {"LowerBound", "0 - 9 9 9 9 9 9 9 9 =", "99999999", "-", "=", "",
     {{"FirstOperand", "-99999999"}, {"EntryNegative", "1"}}},
    {"BeyondLowerBound", "0 - 9 9 9 9 9 9 9 9 - 1 =", "Нет числа", "", "", "",
     {{"FirstOperand", "-99999999"}, {"EntryNegative", "0"}}},
    {"HalfBeyondLowerBound", "0 - 9 9 9 9 9 9 9 9 - 0 5 =", "Нет числа", "", "", "",
     {{"FirstOperand", "-99999999"}}},
    {"CutNotRounded", "1 2 3 4 5 6 7 8 + 0 5 =", "12345678,", "", "=", "",
     {{"FirstOperand", "12345678,5"}}},
    {"OneTenThousandthShown", "1 / 1 0 0 0 0 =", "0,0001", "", "=", "",
     {{"FirstOperand", "0,0001"}}},
    {"ExponentForm", "1 / 1 0 0 0 0 0 =", "Нет числа", "", "", "",
     {{"FirstOperand", "1E-5"}, {"OpSignText", "/"}, {"OperandHeld", "0"}, {"ResultShown", "0"},
      {"EntryText", ""}, {"SecondOperand", ""}, {"EntryNegative", "0"}}},
    {"NegativeExponentForm", "1 sign / 1 0 0 0 0 0 =", "Нет числа", "", "", "",
     {{"FirstOperand", "-1E-5"}, {"EntryNegative", "0"}}},
    {"ExactZeroShown", "5 - 5 =", "0", "", "=", "", {{"FirstOperand", "0"}}},
    {"ZeroFirstOperandOfDivisionClears", "0 / 5 =", "", "", "", "",
     {{"FirstOperand", ""}, {"OperandHeld", "0"}}},
    {"ZeroDivisorClears", "5 / 0 =", "", "", "", "", {{"FirstOperand", ""}}},
    {"EqualsWithoutOperand", "5 =", "5", "", "", "",
     {{"EntryText", "5"}, {"OperandHeld", "0"}, {"ResultShown", "0"}}},
    {"EqualsAfterOperator", "5 + =", "", "", "+", "",
     {{"FirstOperand", "5"}, {"OperandHeld", "1"}, {"SecondOperand", ""}}},
    {"ExponentFormInChainKeepsTheSign", "0 0 0 1 * 0 0 1 * 5", "5", "", "*", "",
     {{"OperandHeld", "0"}, {"FirstOperand", "1E-5"}, {"EntryText", "5"}}},
    {"RangeFormInChainEmptiesTheSign", "9 9 9 9 9 9 9 9 * 2 * 5", "5", "", "", "",
     {{"OperandHeld", "0"}, {"FirstOperand", "99999999"}}},
    {"EntryTakenAfterErrorDisplay", "9 9 9 9 9 9 9 9 * 2 * 5 + 1 =", "6", "", "=", "",
     {{"FirstOperand", "6"}}},
    {"ChainedConversionFaultKeepsTheChainFlags",
     "9 9 9 9 9 9 9 9 + 1 = store C recall + 1 +", "", "", "+",
     "'Нет числа' is not a valid floating point value.",
     {{"ChainEval", "1"}, {"ChainResult", "1"}, {"SecondOperand", "1"}, {"EntryText", "1"},
      {"ActiveOp", "0"}}},
    // The first operand is converted first: its text is the one the box names.
    {"FirstOperandConvertedFirst",
     "9 9 9 9 9 9 9 9 + 1 = store C recall + recall sign =", "Нет числа", "-", "+",
     "'Нет числа' is not a valid floating point value.",
     {{"FirstOperand", "Нет числа"}, {"SecondOperand", "-Нет числа"}}},
    {"ConversionFaultKeepsTheState", "9 9 9 9 9 9 9 9 + 1 = store C recall + 1 =",
     "1", "", "+", "'Нет числа' is not a valid floating point value.",
     {{"FirstOperand", "Нет числа"}, {"SecondOperand", "1"}, {"EntryText", "1"},
      {"ActiveOp", "0"}, {"OperandHeld", "1"}, {"ResultShown", "0"}}},
    {"SignOnceAfterARootFault", "2 sign + root sign =", "4", "-", "=", "Invalid floating point operation.",
     {{"FirstOperand", "-4"}, {"EntryNegative", "1"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Evaluation, OperatorTest, testing::ValuesIn(kEvaluation), RowName{});

// clang-format off
const KeyCase kPercent[] = {
    {"Plus", "8 0 + 2 0 %", "96", "", "=", "",
     {{"FirstOperand", "96"}, {"PercentPending", "0"}, {"ResultShown", "1"},
      {"OperandHeld", "1"}, {"EntryText", ""}, {"ActiveOp", "1"}}},
    {"Minus", "8 0 - 2 0 %", "64", "", "=", "", {{"FirstOperand", "64"}}},
    {"Multiply", "8 0 * 2 0 %", "16", "", "=", "", {{"FirstOperand", "16"}}},
    {"Divide", "8 0 / 2 0 %", "400", "", "=", "", {{"FirstOperand", "400"}}},
    {"NegativePercentage", "8 0 + 2 0 sign %", "64", "", "=", "", {{"FirstOperand", "64"}}},
    {"LastOperatorApplies", "8 0 + * 2 0 %", "16", "", "=", "", {{"FirstOperand", "16"}}},
    {"AfterAChain", "1 0 0 + 5 0 - 1 0 %", "135", "", "=", "", {{"FirstOperand", "135"}}},
    {"ContinuesFromAPercentResult", "8 0 + 2 0 % + 1 0 %", "105,6", "", "=", "",
     {{"FirstOperand", "105,6"}}},
    {"WholePercentage", "1 0 * 1 0 0 %", "10", "", "=", "", {{"FirstOperand", "10"}}},
    {"NothingTyped", "8 0 + %", "", "", "+", "",
     {{"PercentPending", "0"}, {"FirstOperand", "80"}, {"OperandHeld", "1"}}},
    {"NoOperator", "2 0 %", "20", "", "", "", {{"PercentPending", "0"}, {"EntryText", "20"}}},
    {"RightAfterAPercentResult", "8 0 + 2 0 % %", "96", "", "=", "",
     {{"PercentPending", "0"}, {"FirstOperand", "96"}}},
    {"EqualsAfterAPercentResult", "8 0 + 2 0 % =", "96", "", "=", "", {{"FirstOperand", "96"}}},
    {"DivideByZeroPercentageClears", "8 0 / 0 %", "", "", "", "",
     {{"FirstOperand", ""}, {"PercentPending", "0"}, {"OperandHeld", "0"}}},
    {"ZeroDividedClears", "0 / 2 0 %", "", "", "", "", {{"FirstOperand", ""}}},
    {"ZeroPercentageFaults", "8 0 + 0 %", "0,", "", "+", "Floating point division by zero.",
     {{"PercentPending", "0"}, {"SecondOperand", "0,"}, {"ActiveOp", "1"}, {"PowerFailed", "0"},
      {"OperandHeld", "1"}, {"EntryText", "0,"}, {"FirstOperand", "80"}, {"ResultShown", "0"},
      {"OpSignDue", "1"}, {"DigitCount", "1"}}},
    {"NegativeZeroPercentageFaults", "8 0 * 0 0 sign %",
     "0,0", "-", "*", "Floating point division by zero.",
     {{"SecondOperand", "-0,0"}, {"ActiveOp", "4"}}},
    {"GoesOnAfterTheFault", "8 0 + 0 % 5 %", "80,4", "", "=", "Floating point division by zero.",
     {{"FirstOperand", "80,4"}, {"PercentPending", "0"}, {"ResultShown", "1"}}},
    {"EqualsAfterTheFaultIsPlain", "8 0 + 0 % =", "80", "", "=", "Floating point division by zero.",
     {{"FirstOperand", "80"}}},
    {"TooSmallToShow", "0 0 0 1 * 1 %", "Нет числа", "", "", "",
     {{"FirstOperand", "1E-5"}, {"OperandHeld", "0"}, {"PercentPending", "0"}}},
    {"BeyondTheRange", "9 9 9 9 9 9 9 9 + 5 0 %", "Нет числа", "", "", "",
     {{"FirstOperand", "99999999"}, {"OpSignText", ""}}},
    // The percent key tests slot A alone: after a power slot A is empty, and
    // the plus key pressed next wrote slot B.
    {"SlotAEmpty", "1 + 2 = pow 2 = + 5 %", "5", "", "+", "",
     {{"PercentPending", "0"}, {"OpSlotA", "0"}, {"OpSlotB", "1"}, {"FirstOperand", "9"}}},
    {"SlotAEmptyEqualsStillAdds", "1 + 2 = pow 2 = + 5 % =", "14", "", "=", "",
     {{"FirstOperand", "14"}}},
    // A conversion fault before the percent arithmetic leaves the percent pending.
    {"PendingPercentAfterConversionFault", "9 9 9 9 9 9 9 9 + 1 = store C recall + 2 0 %",
     "20", "", "+", "'Нет числа' is not a valid floating point value.",
     {{"PercentPending", "1"}, {"SecondOperand", "20"}}},
    // -9 - 81 % of -9, the minus of the failed root's radicand counted once.
    {"SignOnceAfterARootFault", "0 - 9 root %", "9,81", "-", "=", "Invalid floating point operation.",
     {{"FirstOperand", "-9,81"}, {"PercentPending", "0"}}},
    // After the root fault the percent key's evaluation reads slot B, which
    // holds no operator: the percent finds none, yet it is used up, so the
    // evaluations that follow are plain ones.
    {"UsedUpWithoutAnOperator", "7 sign pow 1 root * % 2 + 3 =", "507", "", "=",
     "Invalid floating point operation.", {{"FirstOperand", "507"}, {"PercentPending", "0"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Percent, OperatorTest, testing::ValuesIn(kPercent), RowName{});

// Keys that must change nothing at all, display included.
struct NoEffect {
    // Used for the test's name and in reports, so it must be unique within the table and hold
    // nothing but letters, digits or underscores.
    std::string_view name;
    // Keys that set up the situation. Empty stands for a calculator on which nothing has been
    // pressed, as in EqualsOnFreshCalculator. A string_view is enough because the rows point at
    // literals, which live as long as the program.
    std::string_view before;
    // One key in the same notation, kept apart from the setup so that the snapshots can be taken
    // between the two.
    std::string_view key;
};

// googletest picks this overload by argument-dependent lookup, so it has to stay in the namespace
// of NoEffect. Otherwise a failing row would be reported as raw bytes.
void PrintTo(const NoEffect& row, std::ostream* out) {
    *out << row.name;
}

// Separate from OperatorTest because its rows have another type and carry no expected values: the
// calculator as it stood before the key is itself the expectation. As the suite name differs, the
// prefix Evaluation can be used for both suites.
class KeyWithoutEffect : public testing::TestWithParam<NoEffect> {};

// Comparing whole snapshots catches a change in a field that no row thought to name. For example,
// 2 / 3 = = must stay at 0,6666666 and not divide again to 0,2222222; 8 0 + % must not leave a
// percent pending for a later equals; and after 2 - 5 = the sign key must not turn -3 into 3.
TEST_P(KeyWithoutEffect, ChangesNothing) {
    // A new calculator for each row, so nothing carries over from the row before.
    Calculator calculator;
    // The return value is not used here: the test judges the one key that follows, from whatever
    // state these keys lead to.
    replay(calculator, GetParam().before);
    // Held by value: a reference into the calculator would follow the key press, and the
    // comparison below would then match itself whatever had changed.
    const CalculatorState state = calculator.state();
    // The display is copied at the same moment. Both copies must be taken after the setup keys and
    // before the tested one.
    const Display display = calculator.display();
    // The same calculator plays on from where the setup left it. An empty return is required as
    // well, so a key that leaves the state alone but reports something still fails.
    EXPECT_TRUE(replay(calculator, GetParam().key).empty());
    // A mismatch here does not end the test, so one run tells whether the state, the display or
    // both have moved.
    EXPECT_EQ(calculator.state(), state);
    // The state alone would not do: on a result such as 2 - 5 = the entry is empty, and what the
    // user sees, minus included, is checked by this line.
    EXPECT_EQ(calculator.display(), display);
}

// clang-format off
const NoEffect kNoEffect[] = {
    {"EqualsAfterResult", "2 / 3 =", "="},
    {"EqualsAfterNegativeResult", "3 - 5 =", "="},
    {"EqualsAfterOperator", "2 +", "="},
    {"EqualsWithoutOperand", "5", "="},
    {"EqualsOnFreshCalculator", "", "="},
    {"PercentWithoutEntry", "8 0 +", "%"},
    {"PercentWithoutOperator", "2 0", "%"},
    {"PercentAfterPercentResult", "8 0 + 2 0 %", "%"},
    {"EqualsAfterPercentResult", "8 0 + 2 0 %", "="},
    {"SignOnResult", "2 - 5 =", "sign"},
    {"BackspaceOnResult", "2 - 5 =", "back"},
    {"ClearOnFreshCalculator", "", "C"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Evaluation, KeyWithoutEffect, testing::ValuesIn(kNoEffect), RowName{});

} // namespace
} // namespace calc::test

namespace calc::test {
namespace {

// "Нет числа": eight Cyrillic letters and a space, nine characters.
TEST(ErrorDisplay, NineCharacters) {
    // Spelled as code points so that the check does not depend on how this source is encoded, and
    // so that a Latin H, e or c in place of its Cyrillic twin is found. In the literals of the
    // tables above a reader could not see such a difference.
    EXPECT_EQ(ErrorText, u"\u041D\u0435\u0442\u0020\u0447\u0438\u0441\u043B\u0430");
    Calculator calculator;
    // The sum 100000000 passes the upper bound of 99999999, so equals puts up the error text
    // instead of a number.
    replay(calculator, "9 9 9 9 9 9 9 9 + 1 =");
    EXPECT_EQ(calculator.display().LP, ErrorText);
    // size() counts UTF-16 units. These letters and the space take one unit each, so units and
    // characters agree, where UTF-8 would need 17 bytes. Nine is also the length of 0,6666666, a
    // result cut for the display.
    EXPECT_EQ(calculator.display().LP.size(), 9U);
}

} // namespace
} // namespace calc::test
