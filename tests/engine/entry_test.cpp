// Number entry (digits, comma, backspace, sign change) and Clear. Each row
// replays its keys on a fresh calculator; the tables follow a sequence key by
// key, so that every step's count and comma lock are checked.
#include "tests/engine/keysequence.h"

#include "tools/replay.h"

#include <gtest/gtest.h>

namespace calc::test {
namespace {

class EntryTest : public KeyCaseTest {};
TEST_P(EntryTest, Keys) {
    checkCase(GetParam());
}

// clang-format off
const KeyCase kEntry[] = {
    // Ten digits: the ninth is refused, a zero after it is not.
    {"EightDigits", "1 2 3 4 5 6 7 8", "12345678", "", "", "",
     {{"EntryText", "12345678"}, {"DigitCount", "8"}, {"CommaTyped", "0"}}},
    {"NinthDigitRefused", "1 2 3 4 5 6 7 8 9", "12345678", "", "", "",
     {{"EntryText", "12345678"}, {"DigitCount", "8"}, {"CommaTyped", "0"}}},
    {"ZeroAfterTheLimit", "1 2 3 4 5 6 7 8 9 0", "123456780", "", "", "",
     {{"EntryText", "123456780"}, {"DigitCount", "9"}, {"CommaTyped", "0"}}},
    {"SecondZeroRefused", "1 2 3 4 5 6 7 8 9 0 0", "123456780", "", "", "",
     {{"EntryText", "123456780"}, {"DigitCount", "9"}}},
    // Zero first: "0," at once, then at most seven digits.
    {"ZeroStartsWithComma", "0", "0,", "", "", "",
     {{"EntryText", "0,"}, {"DigitCount", "1"}, {"CommaTyped", "1"}}},
    {"ZeroZero", "0 0", "0,0", "", "", "",
     {{"EntryText", "0,0"}, {"DigitCount", "2"}, {"CommaTyped", "1"}}},
    {"ZeroZeroSeven", "0 0 7", "0,07", "", "", "",
     {{"EntryText", "0,07"}, {"DigitCount", "3"}, {"CommaTyped", "1"}}},
    {"SevenDigitsAfterZero", "0 1 2 3 4 5 6 7", "0,1234567", "", "", "", {{"DigitCount", "8"}}},
    {"EighthDigitAfterZeroRefused", "0 1 2 3 4 5 6 7 8", "0,1234567", "", "", "",
     {{"EntryText", "0,1234567"}, {"DigitCount", "8"}}},
    // Comma first: nothing appended, but the comma is locked for the number.
    {"CommaFirst", ",", "", "", "", "",
     {{"EntryText", ""}, {"DigitCount", "0"}, {"CommaTyped", "1"}}},
    {"CommaFirstThenDigit", ", 5", "5", "", "", "",
     {{"EntryText", "5"}, {"DigitCount", "1"}, {"CommaTyped", "1"}}},
    {"CommaFirstStaysLocked", ", 5 ,", "5", "", "", "",
     {{"EntryText", "5"}, {"DigitCount", "1"}, {"CommaTyped", "1"}}},
    {"CommaFirstThenTwoDigits", ", 5 , 5", "55", "", "", "",
     {{"EntryText", "55"}, {"DigitCount", "2"}, {"CommaTyped", "1"}}},
    // The comma key recounts DigitCount as the length of the entry.
    {"CommaInTheMiddle", "1 2 , 3", "12,3", "", "", "",
     {{"EntryText", "12,3"}, {"DigitCount", "3"}, {"CommaTyped", "1"}}},
    {"FiveMoreDigitsAfterComma", "1 2 , 3 4 5 6 7 8 9", "12,345678", "", "", "",
     {{"DigitCount", "8"}}},
    {"SecondCommaRecounts", "1 2 , 3 ,", "12,3", "", "", "",
     {{"EntryText", "12,3"}, {"DigitCount", "4"}, {"CommaTyped", "1"}}},
    {"SecondCommaCostsADigit", "1 2 , 3 , 4 5 6 7 8", "12,34567", "", "", "",
     {{"DigitCount", "8"}}},
    {"ZeroThenComma", "0 ,", "0,", "", "", "",
     {{"EntryText", "0,"}, {"DigitCount", "2"}, {"CommaTyped", "1"}}},
    {"ZeroThenCommaSixDigits", "0 , 1 2 3 4 5 6 7", "0,123456", "", "", "", {{"DigitCount", "8"}}},
    {"CommaAtTheLimit", "1 2 3 4 5 6 7 8 ,", "12345678", "", "", "",
     {{"EntryText", "12345678"}, {"DigitCount", "8"}, {"CommaTyped", "1"}}},
    {"CommaStaysRefused", "1 2 3 4 5 6 7 8 , back ,", "1234567", "", "", "",
     {{"EntryText", "1234567"}, {"DigitCount", "7"}, {"CommaTyped", "1"}}},
    {"CommaAfterSevenDigits", "1 2 3 4 5 6 7 ,", "1234567,", "", "", "",
     {{"EntryText", "1234567,"}, {"DigitCount", "7"}, {"CommaTyped", "1"}}},
    {"CommaAfterSevenThenDigits", "1 2 3 4 5 6 7 , 8 9 0", "1234567,80", "", "", "",
     {{"EntryText", "1234567,80"}, {"DigitCount", "9"}, {"CommaTyped", "1"}}},
    // Backspace over the comma, down to an empty entry, then zero.
    {"TwelveComma", "1 2 ,", "12,", "", "", "",
     {{"EntryText", "12,"}, {"DigitCount", "2"}, {"CommaTyped", "1"}}},
    {"BackspaceOverComma", "1 2 , back", "12", "", "", "",
     {{"EntryText", "12"}, {"DigitCount", "1"}, {"CommaTyped", "0"}}},
    {"BackspaceToOneDigit", "1 2 , back back", "1", "", "", "",
     {{"EntryText", "1"}, {"DigitCount", "0"}, {"CommaTyped", "0"}}},
    {"BackspaceToEmpty", "1 2 , back back back", "", "", "", "",
     {{"EntryText", ""}, {"DigitCount", "-1"}, {"CommaTyped", "0"}}},
    {"BackspaceOnEmptyDeletesNothing", "1 2 , back back back back", "", "", "", "",
     {{"EntryText", ""}, {"DigitCount", "-1"}}},
    {"ZeroOnEmptyEntryBelowZeroCount", "1 2 , back back back 0", "0", "", "", "",
     {{"EntryText", "0"}, {"DigitCount", "0"}, {"CommaTyped", "0"}}},
    {"DigitAfterPlainZero", "1 2 , back back back 0 5", "05", "", "", "",
     {{"EntryText", "05"}, {"DigitCount", "1"}, {"CommaTyped", "0"}}},
    {"DigitAfterBackspacedComma", "1 2 , back 3", "123", "", "", "",
     {{"EntryText", "123"}, {"DigitCount", "2"}}},
    {"CommaAcceptedAgain", "1 2 , back 3 ,", "123,", "", "", "",
     {{"EntryText", "123,"}, {"DigitCount", "3"}, {"CommaTyped", "1"}}},
    // Backspace never shortens "0,".
    {"ZeroFive", "0 5", "0,5", "", "", "",
     {{"EntryText", "0,5"}, {"DigitCount", "2"}, {"CommaTyped", "1"}}},
    {"BackspaceToZeroComma", "0 5 back", "0,", "", "", "",
     {{"EntryText", "0,"}, {"DigitCount", "1"}, {"CommaTyped", "1"}}},
    {"ZeroCommaProtected", "0 5 back back", "0,", "", "", "",
     {{"EntryText", "0,"}, {"DigitCount", "1"}, {"CommaTyped", "1"}}},
    // Sign change decides by LZ; backspace of the last digit takes the minus.
    {"SignOnEmptyEntry", "sign", "", "", "", "", {{"EntryText", ""}, {"EntryNegative", "0"}}},
    {"SignSetsMinus", "5 sign", "5", "-", "", "", {{"EntryText", "5"}, {"EntryNegative", "1"}}},
    {"SignTwice", "5 sign sign", "5", "", "", "", {{"EntryText", "5"}, {"EntryNegative", "0"}}},
    {"SignThrice", "5 sign sign sign", "5", "-", "", "", {{"EntryNegative", "1"}}},
    {"BackspaceTakesTheMinus", "5 sign sign sign back", "", "", "", "",
     {{"EntryText", ""}, {"EntryNegative", "0"}, {"DigitCount", "0"}}},
    {"BackspaceKeepsTheMinus", "5 6 sign back", "5", "-", "", "",
     {{"EntryText", "5"}, {"EntryNegative", "1"}}},
    {"BackspaceOnZeroCommaKeepsTheMinus", "0 sign back", "0,", "-", "", "",
     {{"EntryText", "0,"}, {"EntryNegative", "1"}}},
    // Sign change decides by what LZ shows, not by EntryNegative: an operator
    // key that refused "0," emptied LZ but left EntryNegative.
    {"SignDecidesByLZ", "5 + 0 sign + sign", "", "-", "+", "",
     {{"EntryNegative", "1"}, {"EntryText", "0,"}}},
    // A power key pressed again after a failed power empties LZ and leaves
    // EntryNegative; the number typed next has no minus showing and gets none.
    {"NoHiddenMinusAfterAFailedPower", "2 sign pow 0 5 sign pow pow 3", "3", "", "",
     "Invalid floating point operation.", {{"EntryNegative", "0"}, {"EntryText", "3"}}},
    {"NoHiddenMinusInTheSum", "2 sign pow 0 5 sign pow pow 3 + 1 =", "4", "", "=",
     "Invalid floating point operation.", {{"FirstOperand", "4"}}},
    {"NoHiddenMinusFromTheZeroKey", "2 sign pow 0 5 sign pow pow 0 5 + 1 =", "6", "", "=",
     "Invalid floating point operation.", {{"FirstOperand", "6"}}},
    {"MinusStaysWhenTypingOn", "5 sign 6", "56", "-", "", "",
     {{"EntryText", "56"}, {"EntryNegative", "1"}}},
    // Digits right after a result start a new number; LPZ keeps "=".
    {"Result", "1 2 + 3 =", "15", "", "=", "",
     {{"EntryText", ""}, {"DigitCount", "0"}, {"CommaTyped", "0"}, {"ResultShown", "1"},
      {"OperandHeld", "1"}}},
    {"DigitAfterResult", "1 2 + 3 = 7", "7", "", "=", "",
     {{"EntryText", "7"}, {"DigitCount", "1"}, {"ResultShown", "0"}, {"OperandHeld", "0"},
      {"FirstOperand", "15"}}},
    {"SecondDigitAfterResult", "1 2 + 3 = 7 2", "72", "", "=", "",
     {{"EntryText", "72"}, {"DigitCount", "2"}}},
    {"ZeroAfterResult", "1 2 + 3 = 0", "0,", "", "=", "",
     {{"EntryText", "0,"}, {"ResultShown", "0"}, {"OperandHeld", "0"}}},
    {"DigitAfterNegativeResult", "2 - 5 = 7", "7", "", "=", "",
     {{"EntryText", "7"}, {"EntryNegative", "0"}}},
    {"SignOnResultDoesNothing", "2 - 5 = sign", "3", "-", "=", "",
     {{"EntryText", ""}, {"EntryNegative", "1"}, {"ResultShown", "1"}}},
    {"BackspaceOnResultDoesNothing", "2 - 5 = back", "3", "-", "=", "",
     {{"EntryText", ""}, {"EntryNegative", "1"}, {"DigitCount", "0"}}},
    {"CommaOnResultLocksTheComma", "2 - 5 = ,", "3", "-", "=", "",
     {{"EntryText", ""}, {"CommaTyped", "1"}, {"DigitCount", "0"}}},
    {"NextNumberWithoutComma", "2 - 5 = , 5 , 5", "55", "", "=", "",
     {{"EntryText", "55"}, {"CommaTyped", "1"}}},
    // Digits after an operator key serve the waiting sign; "0," does not.
    {"OperatorKey", "1 2 +", "", "", "+", "",
     {{"OpSignDue", "1"}, {"OpJustPressed", "1"}, {"OpSignText", "+"}}},
    {"DigitAfterOperator", "1 2 + 3", "3", "", "+", "",
     {{"OpSignDue", "0"}, {"OpJustPressed", "0"}, {"EntryText", "3"}}},
    {"ZeroAfterOperator", "1 2 + 0", "0,", "", "+", "",
     {{"OpSignDue", "1"}, {"OpJustPressed", "0"}, {"EntryText", "0,"}}},
    {"ChainedOperator", "1 2 + 3 +", "15", "", "=", "",
     {{"OpSignDue", "1"}, {"FirstOperand", "15"}}},
    {"ZeroAfterChainLeavesEquals", "1 2 + 3 + 0", "0,", "", "=", "", {{"OpSignDue", "1"}}},
    {"DigitAfterZeroShowsTheSign", "1 2 + 3 + 0 5", "0,5", "", "+", "", {{"OpSignDue", "0"}}},
    // An operator key that refuses "0," empties LZ but leaves EntryNegative;
    // the next digit clears it.
    {"RefusedEntryKeepsEntryNegative", "5 + 0 sign +", "", "", "+", "",
     {{"EntryNegative", "1"}, {"EntryText", "0,"}, {"OpJustPressed", "1"}}},
    {"DigitAfterRefusedEntryDropsMinus", "5 + 0 sign + 2", "0,2", "", "+", "",
     {{"EntryNegative", "0"}, {"EntryText", "0,2"}}},
    {"RefusedEntryContinues", "5 + 0 sign + 2 =", "5,2", "", "=", "", {{"FirstOperand", "5,2"}}},
    // Recall does not reset the count: the limit counts on from it.
    {"RecallKeepsTheCount", "1 2 3 store C recall 1 2 3 4 5 6 7 8 9", "12312345678", "", "", "",
     {{"EntryText", "12312345678"}, {"DigitCount", "8"}}},
    {"ZeroAfterRecallAppends", "1 2 3 store C recall 0", "1230", "", "", "",
     {{"EntryText", "1230"}, {"DigitCount", "1"}, {"CommaTyped", "0"}}},
    {"CommaAfterRecall", "1 2 3 store C recall ,", "123,", "", "", "",
     {{"EntryText", "123,"}, {"DigitCount", "3"}, {"CommaTyped", "1"}}},
    {"RecallThenBackspace", "1 2 3 store C recall back 1 2 3 4 5 6 7 8 9 9",
     "12123456789", "", "", "",
     {{"EntryText", "12123456789"}, {"DigitCount", "8"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Entry, EntryTest, testing::ValuesIn(kEntry), RowName{});

class ClearTest : public KeyCaseTest {};
TEST_P(ClearTest, Keys) {
    checkCase(GetParam());
}

// clang-format off
const KeyCase kClear[] = {
    {"OnFreshCalculator", "C", "", "", "", "", {{"Shape1", "false"}, {"MemoryText", ""}}},
    {"MemorySurvives", "5 store C", "", "", "", "",
     {{"MemoryText", "5"}, {"Shape1", "true"}, {"EntryText", ""}}},
    {"RecallAfterClear", "5 store C recall", "5", "", "", "", {{"EntryText", "5"}}},
    {"PowerFailedSurvives", "1 0 pow 9 = C", "", "", "", "",
     {{"PowerFailed", "1"}, {"FirstOperand", ""}, {"PowerBase", ""}}},
    {"OperatorAfterClearOnlyClearsPowerFailed", "1 0 pow 9 = C 7 +", "", "", "", "",
     {{"PowerFailed", "0"}, {"EntryText", "7"}, {"LastOp", "0"}, {"OpSlotA", "0"},
      {"OperandHeld", "0"}, {"OpSignDue", "0"}}},
    {"KeptNumberAfterPowerFailure", "1 0 pow 9 = C 7 + 8", "78", "", "", "",
     {{"EntryText", "78"}, {"DigitCount", "2"}, {"PowerFailed", "0"}}},
    {"OpJustPressedSurvives", "5 + C", "", "", "", "", {{"OpJustPressed", "1"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Clear, ClearTest, testing::ValuesIn(kClear), RowName{});

// Clear resets every variable to its start value except the memory, the
// memory dot, PowerFailed, OpJustPressed and HelpOpen.
class ClearFrom : public testing::TestWithParam<const char*> {};

TEST_P(ClearFrom, ResetsAllButTheSurvivors) {
    Calculator calculator;
    calculator.setHelpOpen(true);
    replay(calculator, GetParam());
    const CalculatorState before = calculator.state();
    const bool dot = calculator.display().Shape1;
    calculator.press(Key::Clear);

    CalculatorState expected;
    expected.MemoryText = before.MemoryText;
    expected.PowerFailed = before.PowerFailed;
    expected.OpJustPressed = before.OpJustPressed;
    expected.HelpOpen = 1;
    EXPECT_EQ(calculator.state(), expected);
    EXPECT_EQ(calculator.display(), (Display{u"", u"", u"", dot}));
}

INSTANTIATE_TEST_SUITE_P(Clear, ClearFrom,
                         testing::Values("3 + 4 * 2", "9 store 3 - 8 = sign ,", "2 sign pow 3",
                                         "8 0 + 2 0 sign", "1 0 pow 9 =", "0 0 0 1 * 0 0 1 *",
                                         "7 store 2 + 3 = 1 ,"),
                         [](const auto& row) { return "Sequence" + std::to_string(row.index); });

} // namespace
} // namespace calc::test
