// Each key reaches the handler of its own name.
#include "engine/calculator.h"
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

struct KeyHandler {
    Key key;
    void (Calculator::*handler)();
};

// clang-format off
const KeyHandler kHandlers[] = {
    {Key::Digit0, &Calculator::L0Click}, {Key::Digit1, &Calculator::L1Click},
    {Key::Digit2, &Calculator::L2Click}, {Key::Digit3, &Calculator::L3Click},
    {Key::Digit4, &Calculator::L4Click}, {Key::Digit5, &Calculator::L5Click},
    {Key::Digit6, &Calculator::L6Click}, {Key::Digit7, &Calculator::L7Click},
    {Key::Digit8, &Calculator::L8Click}, {Key::Digit9, &Calculator::L9Click},
    {Key::Comma, &Calculator::LZPClick}, {Key::Backspace, &Calculator::LZDClick},
    {Key::Sign, &Calculator::LMPClick}, {Key::Clear, &Calculator::LCClick},
    {Key::Add, &Calculator::LPLClick}, {Key::Subtract, &Calculator::LMClick},
    {Key::Divide, &Calculator::LRClick}, {Key::Multiply, &Calculator::LYClick},
    {Key::Equals, &Calculator::LRVClick}, {Key::Percent, &Calculator::LPRClick},
    {Key::Power, &Calculator::LKClick}, {Key::Root, &Calculator::LKKClick},
    {Key::Store, &Calculator::LPAClick}, {Key::MemoryClear, &Calculator::LPADblClick},
    {Key::Recall, &Calculator::LPVClick},
};
// clang-format on

// States on which every key does something different.
const char* const kStarts[] = {"", "7 store 1 2 , 5", "9 store 8 0 + 2 0", "3 - 8 ="};

TEST(Handlers, PressCallsTheHandlerOfTheKey) {
    ASSERT_EQ(std::size(kHandlers), static_cast<std::size_t>(kKeyCount));
    for (const KeyHandler& row : kHandlers) {
        for (const char* start : kStarts) {
            SCOPED_TRACE(std::string(keyToken(row.key)) + " after '" + start + "'");
            Calculator pressed, called;
            test::replay(pressed, start);
            test::replay(called, start);
            pressed.press(row.key);
            {
                const fp::Settings settings;
                (called.*row.handler)();
            }
            EXPECT_EQ(pressed.state(), called.state());
            EXPECT_EQ(pressed.LP(), called.LP());
            EXPECT_EQ(pressed.LZ(), called.LZ());
            EXPECT_EQ(pressed.LPZ(), called.LPZ());
            EXPECT_EQ(pressed.Shape1(), called.Shape1());
        }
    }
}

// Two calculators share nothing: keys on one leave the other as it was.
TEST(Handlers, CalculatorsAreIndependent) {
    Calculator first, second;
    test::replay(first, "5 store 2 pow 3");
    test::replay(second, "7 +");
    const CalculatorState before = second.state();
    test::replay(first, "= 1 0 pow 9 = C");
    EXPECT_EQ(second.state(), before);
    EXPECT_EQ(second.LPZ(), u"+");
    EXPECT_FALSE(second.Shape1());
    EXPECT_EQ(first.state().MemoryText, u"5");
}

TEST(Handlers, TokensNameTheKeys) {
    const char* const tokens[] = {"0", "1", "2",    "3",    "4",     "5",      "6",     "7", "8",
                                  "9", ",", "back", "sign", "C",     "+",      "-",     "/", "*",
                                  "=", "%", "pow",  "root", "store", "mclear", "recall"};
    ASSERT_EQ(std::size(tokens), static_cast<std::size_t>(kKeyCount));
    for (const char* token : tokens) {
        const std::optional<Key> key = keyFromToken(token);
        ASSERT_TRUE(key.has_value()) << token;
        EXPECT_EQ(keyToken(*key), token);
    }
    EXPECT_FALSE(keyFromToken("").has_value());
    EXPECT_FALSE(keyFromToken("c").has_value());
}

} // namespace
} // namespace calc
