// Number text: the conversions between text and extended values, the fault
// messages, and the same results whatever the process locale says.
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "engine/numbertext.h"
#include "tests/engine/extendedbits.h"
#include "tests/engine/keysequence.h"
#include "tools/tracejson.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace calc {
namespace {

using fp::Extended;

// Feeds tables of texts and values to textToNumber and numberToText and compares the values, texts
// and faults that come out. The tables kAccepted, kRejected and kWritten each drive a suite of
// their own and are run again by UnderLocale, so a row added once is also tried in the other
// locales; kWritten serves the stack test too. Values that a double literal cannot give to the
// full 64-bit significand are spelled as raw bits. The locale belongs to the whole process, so the
// suite that changes it saves it first and restores it afterwards.
std::u16string utf16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

struct TextToValue {
    const char* name;
    const char16_t* text;
    Extended value;
};

// googletest finds this by argument-dependent lookup and prints the row name in its reports;
// without it the row would appear as a dump of its bytes, pointers included.
void PrintTo(const TextToValue& row, std::ostream* out) {
    *out << row.name;
}

// Exact results: the literals are correctly rounded by the compiler as the
// conversion rounds its texts.
const TextToValue kAccepted[] = {
    {"Integer", u"15", 15.0},
    {"TrailingComma", u"5,", 5.0},
    {"ZeroStart", u"0,", 0.0},
    {"LoneComma", u",", 0.0},
    {"LeadingComma", u",5", 0.5},
    {"NegativeFraction", u"-0,5", -0.5},
    {"PlusSign", u"+2,5", 2.5},
    {"ExponentNegative", u"1E-5", test::bits(0x3FEE, 0xA7C5AC471B478423)},
    {"ExponentLowerCase", u"1e3", 1000.0},
    {"ExponentPlus", u"2,5E+2", 250.0},
    {"CommaThenExponent", u",5E1", 5.0},
    {"Blanks", u"  12,5  ", 12.5},
    {"BlanksAndSign", u" -7 ", -7.0},
    {"LongFraction", u"0,666666666666667", test::bits(0x3FFE, 0xAAAAAAAAAAAAC2B0)},
    {"ResultText", u"9,9999998E15", 9999999800000000.0},
    {"LargestExponentForm", u"1E4932", test::bits(0x7FFE, 0xD72CB2A95C7EF6CD)},
    {"SixteenNines", u"0,9999999999999999", test::bits(0x3FFE, 0xFFFFFFFFFFFFF8CB)},
};

class TextToNumberAccepts : public testing::TestWithParam<TextToValue> {};

TEST_P(TextToNumberAccepts, ExactValue) {
    const Extended value = textToNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    // Zero and negative zero compare equal, so the sign is checked apart: a "0," read as -0 would
    // pass the line above.
    EXPECT_EQ(value.negative(), GetParam().value.negative());
}

INSTANTIATE_TEST_SUITE_P(NumberText, TextToNumberAccepts, testing::ValuesIn(kAccepted),
                         test::RowName{});

TEST(TextToNumber, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(textToNumber(u"-,").negative());
    EXPECT_TRUE(textToNumber(u"-0,0").negative());
}

// Too small is no error, while too large is one in kRejected. The least normal value is about
// 3,36E-4932 and the least subnormal about 3,6E-4951, so 1E-4940 falls between them and stays
// above zero, while 1E-5000 lies below both and gives zero.
TEST(TextToNumber, BelowTheRangeIsTinyOrZeroWithoutFault) {
    const Extended tiny = textToNumber(u"1E-4940");
    EXPECT_GT(tiny, 0.0);
    EXPECT_LT(tiny, Extended::leastNormal());
    EXPECT_EQ(textToNumber(u"1E-5000"), 0.0);
    EXPECT_EQ(textToNumber(u"-1E-99999"), 0.0);
}

struct Rejected {
    const char* name;
    const char16_t* text;
};

void PrintTo(const Rejected& row, std::ostream* out) {
    *out << row.name;
}

// Some rows sit just past an accepted neighbour: the largest finite value is about 1,19E4932, so
// 1,2E4932 faults where kAccepted takes 1E4932, and a tab is refused where blanks around the
// number are taken. ErrorText matters because a stored "Нет числа" can be recalled as an operand.
const Rejected kRejected[] = {
    {"Empty", u""},
    {"LoneMinus", u"-"},
    {"LonePlus", u"+"},
    {"TwoSigns", u"--5"},
    {"PlusMinus", u"+-5"},
    {"BlankAfterSign", u"- 5"},
    {"MinusAtEnd", u"5-"},
    {"SecondComma", u"5,5,"},
    {"TwoCommas", u",,"},
    {"FullStop", u"2.5"},
    {"ThousandsBlank", u"1 000"},
    {"ErrorText", u"Нет числа"},
    {"ExponentOnly", u"E5"},
    {"ExponentWithoutDigits", u"5E"},
    {"ExponentSignWithoutDigits", u"5E-"},
    {"CommaExponentWithoutDigits", u",E"},
    {"FractionalExponent", u"1E2,5"},
    {"Letter", u"12a"},
    {"Hexadecimal", u"0x10"},
    {"Infinity", u"inf"},
    {"NotANumber", u"nan"},
    {"Tab", u"\t5"},
    {"ArabicIndicDigit", u"\u0661"},
    {"BeyondTheRange", u"1E5000"},
    {"NegativeBeyondTheRange", u"-1E5000"},
    {"JustBeyondTheRange", u"1,2E4932"},
};

class TextToNumberRejects : public testing::TestWithParam<Rejected> {};

TEST_P(TextToNumberRejects, ConversionFaultNamingTheText) {
    const std::u16string text = GetParam().text;
    try {
        const Extended value = textToNumber(text);
        ADD_FAILURE() << "accepted, value " << testing::PrintToString(value);
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.kind(), Fault::Kind::Conversion);
        EXPECT_EQ(fault.message(), u"'" + text + u"' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(NumberText, TextToNumberRejects, testing::ValuesIn(kRejected),
                         test::RowName{});

struct ValueToText {
    const char* name;
    Extended value;
    const char* text;
};

void PrintTo(const ValueToText& row, std::ostream* out) {
    *out << row.name;
}

// The form depends on the value after rounding to 15 significant digits: 999999999999999 is
// written out, but 999999999999999,5 rounds up to 1E15 and takes the exponent form. At the small
// end 0,0001 is written out and 1E-5 is not. Negative zero and the subnormal rows come out as a
// plain 0 without a minus.
const ValueToText kWritten[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Whole", 15.0, "15"},
    {"WholeWithZeros", 100.0, "100"},
    {"NegativeFraction", -2.5, "-2,5"},
    {"ManyDigits", 12345678.5, "12345678,5"},
    {"OneTenThousandth", test::bits(0x3FF1, 0xD1B71758E219652C), "0,0001"},
    {"SmallFraction", test::bits(0x3FF2, 0x80F98FA376922D95), "0,000123"},
    {"OneHundredThousandth", test::bits(0x3FEE, 0xA7C5AC471B478423), "1E-5"},
    {"NegativeExponentForm", test::bits(0xBFEE, 0xA7C5AC471B478423), "-1E-5"},
    {"ExponentFormWithFraction", test::bits(0x3FE8, 0xA10FAFA06C1BB20D), "1,5E-7"},
    {"FifteenNines", 999999999999999.0, "999999999999999"},
    {"TenToTheFifteen", 1e15, "1E15"},
    {"TenToTheTwenty", 1e20, "1E20"},
    {"SquareOfTheLimit", test::bits(0x4034, 0x8E1BC98F54F80400), "9,9999998E15"},
    {"RoundedAtFifteenDigits", test::bits(0x4037, 0xDB4DA5D31879A700), "1,23456789012346E17"},
    {"RoundsUpIntoTheExponentForm", 999999999999999.5, "1E15"},
    {"RoundsUpOutOfTheExponentForm", test::bits(0x3FF1, 0xD1B71758E2194D8F), "0,0001"},
    {"RoundsUpToOneThousandth", test::bits(0x3FF5, 0x83126E978D4FD079), "0,001"},
    {"FourDigitExponent", test::bits(0x0002, 0xBE5B66ECBCE0B7B1), "1E-4931"},
    {"LargeFourDigitExponent", test::bits(0xFFFB, 0xAC23C22116CBF8A4), "-1E4931"},
    {"SmallestNormal", Extended::leastNormal(), "3,36210314311209E-4932"},
    {"Denormal", Extended::leastSubnormal(), "0"},
    {"NegativeDenormal", -Extended::fromFields(false, 0, Extended::kTopBit >> 1), "0"},
};

class NumberToText : public testing::TestWithParam<ValueToText> {};

TEST_P(NumberToText, Writes) {
    EXPECT_EQ(toUtf8(numberToText(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberToText, testing::ValuesIn(kWritten), test::RowName{});

struct Quotient {
    const char* name;
    Extended dividend;
    Extended divisor;
    const char* text;
};

void PrintTo(const Quotient& row, std::ostream* out) {
    *out << row.name;
}

const Quotient kQuotients[] = {
    {"TwoThirds", 2, 3, "0,666666666666667"},
    {"OneThird", 1, 3, "0,333333333333333"},
    {"TenThirds", 10, 3, "3,33333333333333"},
    {"MinusTwoThirds", -2, 3, "-0,666666666666667"},
    {"OneSeventh", 1, 7, "0,142857142857143"},
    // The 16th to 18th digits 834 round down; read as 17 digits (83) they would not.
    {"OneOver206", 1, 206, "0,00485436893203883"},
    {"ThreeOver467", 3, 467, "0,00642398286937901"},
};

class QuotientToText : public testing::TestWithParam<Quotient> {};

TEST_P(QuotientToText, RoundsAtTheFifteenthDigit) {
    // 1 / 206 is 0,004854368932038834951..., whose first 15 significant digits end in 883 with
    // 4951 after them, so it rounds down. Rounded first to 17 digits the tail would become 50, and
    // a second rounding could then go up to 884.
    const Extended value = fp::divide(GetParam().dividend, GetParam().divisor);
    EXPECT_EQ(toUtf8(numberToText(value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(NumberText, QuotientToText, testing::ValuesIn(kQuotients),
                         test::RowName{});

// A NaN or an infinity has no digits: arriving here it would be a fault of
// the layer below, and it is reported as one, never written.
TEST(NumberToText, NotANumberOrInfinityIsAFault) {
    // The exponent field 0x7FFF marks both: with the top significand bit alone it is an infinity,
    // reported as an overflow, and with a further bit set it is a NaN, reported as an invalid
    // operation. The sign must not change the kind.
    const struct {
        Extended value;
        Fault::Kind kind;
    } rows[] = {
        {Extended::fromFields(false, 0x7FFF, Extended::kTopBit | 1), Fault::Kind::InvalidOperation},
        {Extended::fromFields(true, 0x7FFF, Extended::kTopBit | 1), Fault::Kind::InvalidOperation},
        {Extended::fromFields(false, 0x7FFF, Extended::kTopBit), Fault::Kind::Overflow},
        {Extended::fromFields(true, 0x7FFF, Extended::kTopBit), Fault::Kind::Overflow},
    };
    for (const auto& row : rows) {
        try {
            const std::u16string text = numberToText(row.value);
            ADD_FAILURE() << "written as " << toUtf8(text);
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.kind(), row.kind);
        }
    }
}

// Sixteen nines do not fit in 15 digits, so the rounding carries through the whole row of nines
// and leaves a single 1, with no comma or zeros after it.
TEST(NumberToText, SixteenNinesRoundToOne) {
    EXPECT_EQ(numberToText(textToNumber(u"0,9999999999999999")), u"1");
    EXPECT_EQ(numberToText(textToNumber(u"-0,9999999999999999")), u"-1");
}

// Fills the stack memory that the next call from the same depth will use with
// digits, as earlier calls may leave it.
[[gnu::noinline]] void leaveDigitsOnTheStack() {
    // Nothing reads the array, so without volatile the compiler could drop the writes. A 7 is
    // itself a digit, so a stray read would show up in the text.
    volatile char pad[4096];
    for (volatile char& c : pad)
        c = '7';
}

// The conversion reads only the digits it wrote itself, whatever the memory
// around them holds.
TEST(NumberToText, WhateverTheStackHolds) {
    for (const ValueToText& row : kWritten) {
        SCOPED_TRACE(row.name);
        // This must stand directly before the conversion: a call in between would reuse the same
        // stack and could overwrite the sevens.
        leaveDigitsOnTheStack();
        const std::u16string text = numberToText(row.value);
        EXPECT_EQ(toUtf8(text), row.text);
    }
}

// A short exponent right after a longer one.
TEST(NumberToText, ExponentAfterALongerOne) {
    // The order matters: four exponent digits first, then one, then none. A leftover could turn
    // 1E-5 into 1E-5931. The comparisons wait until the three conversions are done, so that no
    // other call disturbs the memory between them.
    const std::u16string longer = numberToText(test::bits(0x8002, 0xBE5B66ECBCE0B7B1));
    const std::u16string shorter = numberToText(test::bits(0x3FEE, 0xA7C5AC471B478423));
    const std::u16string plain = numberToText(15.0);
    EXPECT_EQ(longer, u"-1E-4931");
    EXPECT_EQ(shorter, u"1E-5");
    EXPECT_EQ(plain, u"15");
}

TEST(NumberToText, RoundTripsItsOwnTexts) {
    for (const char* text : {"0,666666666666667", "-99999999", "1,4142135623731", "1E-5",
                             "9,5367431640625E-7", "31622,776601683"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(toUtf8(numberToText(textToNumber(utf16(text)))), text);
    }
}

// The process locale (a window toolkit sets it from the user's settings) must
// change neither conversion. Russian and German write a decimal comma, which
// the C library's own conversions then follow. On Linux a locale that is not
// installed is skipped (tools/test.sh installs them); Windows always has them,
// under the names its msvcrt takes, and there they must work.
struct LocaleRow {
    const char* name;
    const char* decimalPoint;
};

#ifdef _WIN32
constexpr bool kLocalesRequired = true;
const LocaleRow kLocales[] = {
    {"C", "."}, {"Russian_Russia.1251", ","}, {"German_Germany.1252", ","}};
#else
constexpr bool kLocalesRequired = false;
const LocaleRow kLocales[] = {{"C", "."}, {"ru_RU.UTF-8", ","}, {"de_DE.UTF-8", ","}};
#endif

void PrintTo(const LocaleRow& row, std::ostream* out) {
    *out << row.name;
}

class UnderLocale : public testing::TestWithParam<LocaleRow> {
  protected:
    void SetUp() override {
        // With nullptr setlocale just reports the current locale. The answer is copied into a
        // string because a later setlocale call may overwrite it, and it is taken before anything
        // can skip or fail, as TearDown runs in those cases too.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, GetParam().name) == nullptr) {
            if (kLocalesRequired) FAIL() << GetParam().name << " cannot be set";
            GTEST_SKIP() << GetParam().name << " is not installed";
        }
        // Guards the test itself: if the locale did not really write a comma, the conversions
        // could pass without having been tried against one.
        ASSERT_STREQ(std::localeconv()->decimal_point, GetParam().decimalPoint);
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

  private:
    std::string saved_;
};

TEST_P(UnderLocale, ConversionsDoNotChange) {
    for (const TextToValue& row : kAccepted) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(textToNumber(row.text), row.value);
    }
    for (const Rejected& row : kRejected) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(textToNumber(row.text), Fault);
    }
    for (const ValueToText& row : kWritten) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toUtf8(numberToText(row.value)), row.text);
    }
    EXPECT_EQ(numberToText(fp::divide(2, 3)), u"0,666666666666667");
    // The whole calculator under the locale: 2,5 to the power 0,5 is 1,5811388..., and the root of
    // that is 1,2574334.... The keys 0 5 make 0,5, as a leading zero brings its own comma.
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 , 5 pow 0 5 = root").empty());
    EXPECT_EQ(calculator.display().LP, u"1,2574334");
}

INSTANTIATE_TEST_SUITE_P(NumberText, UnderLocale, testing::ValuesIn(kLocales), [](const auto& row) {
    std::string name = row.param.name;
    // googletest takes letters, digits and underscores in a test name, so ru_RU.UTF-8 becomes
    // ru_RU_UTF_8. The cast is needed because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
} // namespace calc
