// The keyboard map: 26 codes in a fixed order, each pressing one key (F1
// closes the main window); every other code does nothing.
#include "input/keyboardmap.h"
#include "tests/engine/keysequence.h"
#include "tools/replay.h"

#include <gtest/gtest.h>

#include <set>

namespace calc {
namespace {

struct MapRow {
    std::uint16_t code;
    std::optional<Key> key; // none: close the main window
};

// clang-format off
const MapRow kExpectedMap[] = {
    {96, Key::Digit0}, {97, Key::Digit1}, {98, Key::Digit2}, {99, Key::Digit3},
    {100, Key::Digit4}, {101, Key::Digit5}, {102, Key::Digit6}, {103, Key::Digit7},
    {104, Key::Digit8}, {105, Key::Digit9},
    {111, Key::Divide},      // numeric keypad /
    {106, Key::Multiply},    // numeric keypad *
    {188, Key::Comma},       // comma key of the main keyboard
    {53, Key::Percent},      // digit key 5 of the main keyboard
    {107, Key::Add},         // numeric keypad +
    {109, Key::Subtract},    // numeric keypad -
    {187, Key::Equals},      // equals key of the main keyboard
    {46, Key::Clear},        // Delete
    {71, Key::Store},        // G
    {70, Key::Recall},       // F
    {72, Key::MemoryClear},  // H
    {8, Key::Backspace},     // Backspace
    {189, Key::Sign},        // minus key of the main keyboard
    {67, Key::Power},        // C
    {82, Key::Root},         // R
    {112, std::nullopt},     // F1
};
// clang-format on

TEST(KeyboardMap, TwentySixCodesInOrder) {
    ASSERT_EQ(std::size(kExpectedMap), kKeyboardMap.size());
    for (std::size_t i = 0; i < kKeyboardMap.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const ShortCut& row = kKeyboardMap[i];
        EXPECT_EQ(row.code, kExpectedMap[i].code);
        if (kExpectedMap[i].key) {
            EXPECT_EQ(row.action, ShortCut::Action::Press);
            EXPECT_EQ(row.key, *kExpectedMap[i].key);
        } else {
            EXPECT_EQ(row.action, ShortCut::Action::CloseMainWindow);
        }
    }
}

TEST(KeyboardMap, EveryCodeFindsItsRow) {
    for (const MapRow& expected : kExpectedMap) {
        SCOPED_TRACE(expected.code);
        const std::optional<ShortCut> row = FormShortCut(expected.code);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->code, expected.code);
        if (expected.key)
            EXPECT_EQ(row->key, *expected.key);
        else
            EXPECT_EQ(row->action, ShortCut::Action::CloseMainWindow);
    }
}

TEST(KeyboardMap, EveryCalculatorKeyIsReachable) {
    std::set<Key> reached;
    for (const ShortCut& row : kKeyboardMap)
        if (row.action == ShortCut::Action::Press) reached.insert(row.key);
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(kKeyCount));
}

TEST(KeyboardMap, OtherCodesDoNothing) {
    std::set<std::uint16_t> mapped;
    for (const MapRow& row : kExpectedMap)
        mapped.insert(row.code);
    // Every code of the 16-bit range that is not in the table.
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const auto vk = static_cast<std::uint16_t>(code);
        if (mapped.count(vk) == 0) {
            ASSERT_FALSE(FormShortCut(vk).has_value()) << code;
        }
    }
}

struct Unmapped {
    const char* name;
    std::uint16_t code;
};

void PrintTo(const Unmapped& row, std::ostream* out) {
    *out << row.name;
}

// Keys a user may expect to work, which the calculator leaves alone.
const Unmapped kUnmapped[] = {
    {"KeypadDecimal", 110},
    {"Enter", 13},
    {"Escape", 27},
    {"Space", 32},
    {"Tab", 9},
    {"FullStop", 190},
    {"Slash", 191},
    {"F2", 113},
    {"F12", 123},
    {"MainDigitZero", 48},
    {"MainDigitFour", 52},
    {"MainDigitSix", 54},
    {"MainDigitNine", 57},
    {"LetterA", 65},
    {"LetterZ", 90},
    {"KeypadInsert", 45},
    {"KeypadEnd", 35},
    {"KeypadClear", 12},
    {"KeypadPageUp", 33},
    {"KeypadDown", 40},
};

class UnmappedKey : public testing::TestWithParam<Unmapped> {};

// Replayed as "vk:N", an unmapped key leaves the calculator as it was.
TEST_P(UnmappedKey, ChangesNothing) {
    Calculator calculator;
    test::replay(calculator, "5 store 1 2 + 3 sign");
    const CalculatorState state = calculator.state();
    const Display display = calculator.display();
    const ReplayResult result = replayToken(calculator, "vk:" + std::to_string(GetParam().code));
    EXPECT_TRUE(result.known);
    EXPECT_FALSE(result.fault.has_value());
    EXPECT_EQ(calculator.state(), state);
    EXPECT_EQ(calculator.display(), display);
    EXPECT_TRUE(display.Shape1);
}

INSTANTIATE_TEST_SUITE_P(KeyboardMap, UnmappedKey, testing::ValuesIn(kUnmapped), test::RowName{});

class MappedKeyTest : public test::KeyCaseTest {};
TEST_P(MappedKeyTest, Keys) {
    test::checkCase(GetParam());
}

// clang-format off
const test::KeyCase kMapped[] = {
    {"KeypadChain", "vk:98 vk:107 vk:99 vk:106 vk:97 vk:104 vk:109 vk:96 vk:187", "90", "", "=", "",
     {{"FirstOperand", "90"}}},
    {"KeypadDivide", "vk:103 vk:111 vk:98 vk:187", "3,5", "", "=", "", {{"FirstOperand", "3,5"}}},
    {"CommaKey", "vk:97 vk:188 vk:101", "1,5", "", "", "", {{"CommaTyped", "1"}}},
    {"DigitFiveIsPercent", "vk:104 vk:96 vk:107 vk:98 vk:96 vk:53", "96", "", "=", "",
     {{"FirstOperand", "96"}}},
    {"MinusKeyChangesTheSign", "vk:101 vk:189", "5", "-", "", "", {{"EntryNegative", "1"}}},
    {"BackspaceKey", "vk:101 vk:102 vk:8", "5", "", "", "", {{"DigitCount", "1"}}},
    {"DeleteClears", "vk:101 vk:107 vk:102 vk:46", "", "", "", "", {{"FirstOperand", ""}}},
    {"LetterCIsPower", "vk:98 vk:67 vk:97 vk:96 vk:187", "1024", "", "=", "", {}},
    {"LetterRIsRoot", "vk:98 vk:82", "1,4142135", "", "=", "", {}},
    {"HeldKeypadEight", "vk:104 vk:104 vk:104 vk:104 vk:104 vk:104 vk:104 vk:104 vk:104 vk:104",
     "88888888", "", "", "", {{"DigitCount", "8"}}},
    {"FOneDoesNothingHere", "vk:101 vk:112", "5", "", "", "", {{"EntryText", "5"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(KeyboardMap, MappedKeyTest, testing::ValuesIn(kMapped), test::RowName{});

} // namespace
} // namespace calc
