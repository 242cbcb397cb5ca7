// press() reaches a handler of its own for every key: on a few prepared
// calculators each key changes something, and no two keys do the same.
#include "engine/calculator.h"
#include "engine/fault.h"
#include "tests/engine/keysequence.h"
#include "tools/tracejson.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace calc {
namespace {

// States on which every key does something different.
const char* const kStarts[] = {"", "7 store 1 2 , 5", "9 store 8 0 + 2 0", "3 - 8 ="};

// What a calculator holds after a key, fault included.
struct Outcome {
    CalculatorState state;
    Display display;
    std::optional<std::u16string> fault;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    PrintTo(outcome.display, out);
    if (outcome.fault) *out << " fault \"" << toUtf8(*outcome.fault) << '"';
}

// The outcome of the key (none: no key at all) on each prepared calculator.
std::vector<Outcome> outcomes(std::optional<Key> key) {
    std::vector<Outcome> out;
    for (const char* start : kStarts) {
        Calculator calculator;
        test::replay(calculator, start);
        std::optional<std::u16string> fault;
        try {
            if (key) calculator.press(*key);
        } catch (const Fault& f) {
            fault = f.message();
        }
        out.push_back({calculator.state(), calculator.display(), fault});
    }
    return out;
}

TEST(Handlers, EveryKeyHasItsOwnEffect) {
    const std::vector<Outcome> untouched = outcomes(std::nullopt);
    std::vector<std::vector<Outcome>> seen;
    for (int k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        SCOPED_TRACE(keyToken(key));
        std::vector<Outcome> effect = outcomes(key);
        EXPECT_NE(effect, untouched) << "the key changes nothing";
        for (std::size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(effect, seen[other])
                << "the same effect as " << keyToken(static_cast<Key>(other));
        seen.push_back(std::move(effect));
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
    EXPECT_EQ(second.display(), (Display{u"", u"", u"+", false}));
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
