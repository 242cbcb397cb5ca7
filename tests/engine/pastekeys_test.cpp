// Copy and paste of the display: what copy takes from the display, which
// clipboard texts paste, and that a pasted number shows as the typed one would.
#include "input/pastekeys.h"
#include "tests/engine/keysequence.h"
#include "tools/tracejson.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

using test::replay;
using test::RowName;

std::string shown(const Calculator& calculator) {
    return toUtf8(copyText(calculator.display()));
}

struct PasteCase {
    std::string_view name;
    std::u16string_view text;
    std::string_view shown; // minus and number after pasting on a fresh calculator; empty: refused
};

void PrintTo(const PasteCase& row, std::ostream* out) {
    *out << "clipboard: " << toUtf8(std::u16string(row.text));
}

// clang-format off
const PasteCase kPaste[] = {
    {"Whole", u"12345", "12345"},
    {"DecimalComma", u"12,5", "12,5"},
    {"FullStop", u"12.5", "12,5"},
    {"Negative", u"-0,6666666", "-0,6666666"},
    {"LeadingPlus", u"+7", "7"},
    {"SpacesAnywhere", u" 1 234,5\n", "1234,5"},
    {"TabsAndCarriageReturns", u"\t12\t34\r\n", "1234"},
    {"NoBreakSpaces", u"1\u00A0234\u202F567", "1234567"},
    {"SpaceAfterTheMinus", u"- 3", "-3"},
    {"LeadingZerosAsTyped", u"007", "7"},
    {"Zero", u"0", "0,"},
    {"NegativeZero", u"-0", "-0,"},
    {"BelowOne", u"0.05", "0,05"},
    {"NoWholePart", u".5", "0,5"},
    {"TrailingComma", u"12,", "12,"},
    {"EightDigits", u"99999999", "99999999"},
    {"NinthDigitAZero", u"123456780", "123456780"},
    {"SevenDigitsAfterZeroComma", u"0,1234567", "0,1234567"},
    {"CommaAfterSeven", u"1234567,80", "1234567,80"},
    {"NinthCountAZeroAfterZeroComma", u"0,12345670", "0,12345670"},
    // Refused: the whole paste, not a part of it.
    {"NinthDigitNotAZero", u"123456789", ""},
    {"EightDigitsAfterZeroComma", u"0,12345678", ""},
    {"CommaAfterEight", u"12345678,5", ""},
    {"TenthDigitAZero", u"1234567800", ""},
    {"TenthCountAZeroAfterZeroComma", u"0,123456700", ""},
    {"Empty", u"", ""},
    {"SpacesOnly", u"  ", ""},
    {"MinusOnly", u"-", ""},
    {"SeparatorOnly", u",", ""},
    {"TwoSeparators", u"1,234.5", ""},
    {"MinusAfterDigits", u"5-", ""},
    {"PlusAndMinus", u"+-5", ""},
    {"TwoMinus", u"--5", ""},
    {"Exponent", u"1E-5", ""},
    {"ErrorText", u"Нет числа", ""},
    {"Letters", u"12a", ""},
    {"OtherMinusSign", u"\u22125", ""},
    {"ArabicIndicDigit", u"\u0665", ""},
};
// clang-format on

class PasteTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, ShowsAsTyped) {
    const PasteCase& row = GetParam();
    const std::optional<std::vector<Key>> keys = pasteKeys(row.text);
    if (row.shown.empty()) {
        EXPECT_FALSE(keys) << "refused";
        return;
    }
    ASSERT_TRUE(keys);
    Calculator calculator;
    for (const Key key : *keys)
        calculator.press(key);
    EXPECT_EQ(shown(calculator), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteTest, testing::ValuesIn(kPaste), RowName{});

struct PasteWhereRow {
    std::string_view name;
    std::string_view before; // keys typed first
    std::u16string_view text;
    std::string_view shown; // minus and number right after the paste
    std::string_view LPZ;
    std::string_view after; // keys typed next
    std::string_view then;  // minus and number after them
};

void PrintTo(const PasteWhereRow& row, std::ostream* out) {
    *out << row.before << " then clipboard: " << toUtf8(std::u16string(row.text));
}

// A paste enters the number in place of the number being typed, and shows
// what typing it on a fresh entry shows; the keys after it go on from there
// (the entry's limits count from the pasted number alone).
// clang-format off
const PasteWhereRow kPasteWhere[] = {
    {"OverAnEntry", "3", u"0,5", "0,5", "", "7", "0,57"},
    {"OverANegativeEntry", "3 sign", u"-5", "-5", "", "4", "-54"},
    {"OverARecalledNumber", "7 store C recall", u"-0,5", "-0,5", "", "1", "-0,51"},
    {"OverAFullEntry", "1 2 3 4 5 6 7", u"89", "89", "", "1 2 3 4 5 6 7", "89123456"},
    {"OverTheZerosStart", "0", u"5", "5", "", ",", "5,"},
    {"OverAnEntryWithItsComma", "1 2 , 3", u"123456780", "123456780", "", "0", "123456780"},
    {"AfterAnOperator", "8 +", u"5", "5", "+", "=", "13"},
    {"SecondOperandBeingTyped", "8 + 3", u"-0,5", "-0,5", "+", "=", "7,5"},
    {"AfterEquals", "2 + 3 =", u"4", "4", "=", "+ 1 =", "5"},
    {"AfterEqualsAndALockedComma", "2 + 3 = ,", u"5,5", "5,5", "=", "", "5,5"},
    {"AfterANegativeResult", "2 - 5 =", u"7", "7", "=", "", "7"},
    {"AfterThePowerKey", "2 pow", u"3", "3", "c", "=", "8"},
    {"OnNoNumber", "9 9 9 9 9 9 9 9 * 2 =", u"5", "5", "", "+ 1 =", "6"},
    {"RefusedLeavesTheEntry", "1 2", u"12a", "12", "", "3", "123"},
    {"RefusedLeavesTheResult", "2 - 5 =", u"123456789", "-3", "=", "", "-3"},
};
// clang-format on

class PasteWhere : public testing::TestWithParam<PasteWhereRow> {};

TEST_P(PasteWhere, TakesThePlaceOfTheEntry) {
    const PasteWhereRow& row = GetParam();
    Calculator calculator;
    replay(calculator, row.before);
    const Calculator before = calculator;
    const bool entered = pasteNumber(calculator, row.text);
    EXPECT_EQ(entered, pasteKeys(row.text).has_value());
    if (!entered) {
        EXPECT_EQ(calculator.state(), before.state());
    }
    EXPECT_EQ(shown(calculator), row.shown);
    EXPECT_EQ(toUtf8(calculator.display().LPZ), row.LPZ);
    replay(calculator, row.after);
    EXPECT_EQ(shown(calculator), row.then);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, PasteWhere, testing::ValuesIn(kPasteWhere), RowName{});

// What copy takes pastes back to the same display, minus and cut included.
TEST(Copy, ShownMinusAndNumberPasteBack) {
    for (const std::string_view typed : {"2 / 3 sign =", "1 2 , 5", "0 , 5 sign", "3 - 5 ="}) {
        SCOPED_TRACE(typed);
        Calculator source;
        replay(source, typed);
        const std::optional<std::vector<Key>> keys = pasteKeys(copyText(source.display()));
        ASSERT_TRUE(keys);
        Calculator target;
        for (const Key key : *keys)
            target.press(key);
        EXPECT_EQ(shown(target), shown(source));
    }
}

TEST(Copy, TakesTheDisplayAsShown) {
    Calculator calculator;
    replay(calculator, "2 / 3 sign =");
    EXPECT_EQ(toUtf8(copyText(calculator.display())), "-0,6666666");
    replay(calculator, "9 9 9 9 9 9 9 9 * 2 =");
    EXPECT_EQ(toUtf8(copyText(calculator.display())), "Нет числа");
}

} // namespace
} // namespace calc
