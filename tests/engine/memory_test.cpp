// The memory register: store, clear (the double click), recall, and the dot.
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

namespace calc::test {
namespace {

// Plays key sequences on the calculator and compares the display, the fault message and chosen
// state fields with a table row. One parameterised test runs the kMemory rows, and the replaying
// and comparing sit in the shared base class, so a new case is a new row and no new code. The rows
// follow a number from the entry or a result into MemoryText and back, through Clear, operators,
// sign changes and faults. They count on a calculator in its starting state: StoreNothing expects
// an empty memory and takes no step to clear it.
class MemoryTest : public KeyCaseTest {};
// The instantiation below the table binds kMemory to this suite by the class name, so the two must
// be renamed together. The memory is one text with the minus inside it, while a recall sets the
// digits and the minus apart. In RecallNegative, 3 - 8 = store leaves MemoryText at "-5"; C does
// not touch the memory; recall then gives EntryText "5" with EntryNegative 1. A row that looked at
// EntryText alone would miss a lost minus.
TEST_P(MemoryTest, Keys) {
    // Store takes the text as shown, not the longer operand behind it. In NineStoredCharacters 2 /
    // 3 = shows 0,6666666 and that text comes back, so times 3 gives 1,9999998, where the full
    // operand 0,666666666666667 would give 2. Digits typed after a recall extend the number but
    // drop its minus: -5 recalled after 7 + and followed by 1 makes 51, and equals gives 58.
    checkCase(GetParam());
}

// clang-format off
const KeyCase kMemory[] = {
    {"StoreEntry", "5 store", "5", "", "", "",
     {{"MemoryText", "5"}, {"Shape1", "true"}, {"EntryText", "5"}}},
    {"StoreNegativeResult", "3 - 8 = store", "5", "-", "=", "",
     {{"MemoryText", "-5"}, {"Shape1", "true"}, {"EntryText", ""}, {"ResultShown", "1"}}},
    {"RecallNegative", "3 - 8 = store C recall", "5", "-", "", "",
     {{"MemoryText", "-5"}, {"Shape1", "true"}, {"EntryText", "5"}, {"EntryNegative", "1"}}},
    {"StoreCutResult", "2 / 3 = store", "0,6666666", "", "=", "",
     {{"MemoryText", "0,6666666"}, {"Shape1", "true"}, {"EntryText", ""}}},
    {"StoreZeroComma", "0 store", "0,", "", "", "",
     {{"MemoryText", "0,"}, {"Shape1", "true"}, {"EntryText", "0,"}}},
    {"StoreNothing", "store", "", "", "", "", {{"MemoryText", ""}, {"Shape1", "false"}}},
    {"RecallNothing", "recall", "", "", "", "",
     {{"MemoryText", ""}, {"Shape1", "false"}, {"EntryText", ""}}},
    {"DoubleClick", "5 store mclear", "5", "", "", "",
     {{"MemoryText", ""}, {"Shape1", "false"}, {"EntryText", "5"}}},
    {"ClearWithoutStore", "7 store C 5 mclear", "5", "", "", "",
     {{"MemoryText", ""}, {"Shape1", "false"}}},
    {"StoreReplaces", "7 store C 8 store", "8", "", "", "", {{"MemoryText", "8"}}},
    // The sign comes from what LZ shows: here EntryNegative is already 0.
    {"StoreSignFromLZ", "3 + 5 sign pow store", "2", "-", "=", "",
     {{"MemoryText", "-2"}, {"EntryNegative", "0"}, {"PowerBase", "-2"}}},
    {"StoreLeavesTheState", "5 sign , store", "5,", "-", "", "",
     {{"MemoryText", "-5,"}, {"EntryText", "5,"}, {"EntryNegative", "1"}, {"CommaTyped", "1"},
      {"DigitCount", "1"}}},
    {"RecallServesTheSign", "5 store C 7 + recall", "5", "", "+", "",
     {{"OpSignDue", "0"}, {"EntryText", "5"}, {"OpJustPressed", "1"}}},
    {"RecallAsSecondOperand", "5 store C 7 + recall =", "12", "", "=", "",
     {{"FirstOperand", "12"}}},
    {"RecallAfterResultStartsAnew", "4 store C 2 + 3 = recall", "4", "", "=", "",
     {{"OperandHeld", "0"}, {"ResultShown", "0"}, {"EntryText", "4"}}},
    {"RecallAfterResultThenAdd", "4 store C 2 + 3 = recall + 1 =", "5", "", "=", "",
     {{"FirstOperand", "5"}}},
    {"NegativeRecallAsSecondOperand", "5 sign store C 7 + recall =", "2", "", "=", "",
     {{"FirstOperand", "2"}}},
    {"DigitAfterRecallDropsTheMinus", "5 sign store C 7 + recall 1", "51", "", "+", "",
     {{"EntryText", "51"}, {"EntryNegative", "0"}}},
    {"DigitAfterRecallContinues", "5 sign store C 7 + recall 1 =", "58", "", "=", "",
     {{"FirstOperand", "58"}}},
    {"RecallReplacesTheEntry", "5 store C 1 2 recall", "5", "", "", "", {{"EntryText", "5"}}},
    {"NineStoredCharacters", "2 / 3 = store C recall * 3 =", "1,9999998", "", "=", "",
     {{"FirstOperand", "1,9999998"}}},
    {"StoreErrorText", "9 9 9 9 9 9 9 9 + 1 = store", "Нет числа", "", "", "",
     {{"MemoryText", "Нет числа"}, {"Shape1", "true"}}},
    {"StoreWhileNothingShown", "5 store C 7 + store", "", "", "+", "",
     {{"MemoryText", "5"}, {"Shape1", "true"}}},
    {"SurvivesClear", "5 sign store C", "", "", "", "", {{"MemoryText", "-5"}, {"Shape1", "true"}}},
    {"RecallKeepsTheMemory", "5 sign store C recall recall", "5", "-", "", "",
     {{"MemoryText", "-5"}, {"EntryNegative", "1"}}},
    // A memory without a minus is recalled positive, whatever LZ showed.
    {"RecallPositiveOnNegativeResult", "4 store C 3 - 8 = recall", "4", "", "=", "",
     {{"EntryNegative", "0"}, {"EntryText", "4"}, {"OperandHeld", "0"}}},
    {"RecallPositiveOnNegativeResultThenAdd", "4 store C 3 - 8 = recall + 1 =", "5", "", "=", "",
     {{"FirstOperand", "5"}}},
    {"RecallPositiveOverSignChange", "4 store C 7 sign recall", "4", "", "", "",
     {{"EntryNegative", "0"}, {"EntryText", "4"}}},
    // A failed root leaves its signed radicand in the entry, and LP shows it
    // with the digits typed on; with "-" in LZ too, the minus is stored once.
    {"StoreSignOnce", "9 - 5 8 root 1 sign store", "-491", "-", "-",
     "Invalid floating point operation.", {{"MemoryText", "-491"}, {"EntryText", "-491"}}},
    {"RecallSignOnce", "9 - 5 8 root 1 sign store C recall", "491", "-", "",
     "Invalid floating point operation.", {{"EntryText", "491"}, {"EntryNegative", "1"}}},
    // The keyboard's memory keys.
    {"LetterKeys", "5 vk:71 C vk:70", "5", "", "", "",
     {{"MemoryText", "5"}, {"Shape1", "true"}, {"EntryText", "5"}}},
    {"LetterHClearsWithoutStoring", "5 vk:71 6 vk:72", "56", "", "", "",
     {{"MemoryText", ""}, {"Shape1", "false"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Memory, MemoryTest, testing::ValuesIn(kMemory), RowName{});

} // namespace
} // namespace calc::test
