// Number text: the conversions between text and extended values, the fault
// messages, and the same results whatever the process locale says.
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "engine/numbertext.h"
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

std::u16string utf16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

struct TextToValue {
    const char* name;
    const char16_t* text;
    Extended value;
};

void PrintTo(const TextToValue& row, std::ostream* out) {
    *out << row.name;
}

// Exact results: the literals are correctly rounded by the compiler as the
// conversion rounds its texts.
const TextToValue kAccepted[] = {
    {"Integer", u"15", 15.0L},
    {"TrailingComma", u"5,", 5.0L},
    {"ZeroStart", u"0,", 0.0L},
    {"LoneComma", u",", 0.0L},
    {"LeadingComma", u",5", 0.5L},
    {"NegativeFraction", u"-0,5", -0.5L},
    {"PlusSign", u"+2,5", 2.5L},
    {"ExponentNegative", u"1E-5", 1e-5L},
    {"ExponentLowerCase", u"1e3", 1000.0L},
    {"ExponentPlus", u"2,5E+2", 250.0L},
    {"CommaThenExponent", u",5E1", 5.0L},
    {"Blanks", u"  12,5  ", 12.5L},
    {"BlanksAndSign", u" -7 ", -7.0L},
    {"LongFraction", u"0,666666666666667", 0.666666666666667L},
    {"ResultText", u"9,9999998E15", 9999999800000000.0L},
    {"LargestExponentForm", u"1E4932", 1e4932L},
    {"SixteenNines", u"0,9999999999999999", 0.9999999999999999L},
};

class TextToNumberAccepts : public testing::TestWithParam<TextToValue> {};

TEST_P(TextToNumberAccepts, ExactValue) {
    const fp::Settings settings;
    const Extended value = textToNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(NumberText, TextToNumberAccepts, testing::ValuesIn(kAccepted),
                         test::RowName{});

TEST(TextToNumber, NegativeZeroKeepsItsSign) {
    const fp::Settings settings;
    EXPECT_TRUE(std::signbit(textToNumber(u"-,")));
    EXPECT_TRUE(std::signbit(textToNumber(u"-0,0")));
}

TEST(TextToNumber, BelowTheRangeIsTinyOrZeroWithoutFault) {
    const fp::Settings settings;
    const Extended tiny = textToNumber(u"1E-4940");
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, std::numeric_limits<Extended>::min());
    EXPECT_EQ(textToNumber(u"1E-5000"), 0.0L);
    EXPECT_EQ(textToNumber(u"-1E-99999"), 0.0L);
}

struct Rejected {
    const char* name;
    const char16_t* text;
};

void PrintTo(const Rejected& row, std::ostream* out) {
    *out << row.name;
}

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
    const fp::Settings settings;
    const std::u16string text = GetParam().text;
    try {
        const Extended value = textToNumber(text);
        ADD_FAILURE() << "accepted, value " << static_cast<double>(value);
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

const ValueToText kWritten[] = {
    {"Zero", 0.0L, "0"},
    {"NegativeZero", -0.0L, "0"},
    {"Whole", 15.0L, "15"},
    {"WholeWithZeros", 100.0L, "100"},
    {"NegativeFraction", -2.5L, "-2,5"},
    {"ManyDigits", 12345678.5L, "12345678,5"},
    {"OneTenThousandth", 0.0001L, "0,0001"},
    {"SmallFraction", 0.000123L, "0,000123"},
    {"OneHundredThousandth", 0.00001L, "1E-5"},
    {"NegativeExponentForm", -0.00001L, "-1E-5"},
    {"ExponentFormWithFraction", 0.00000015L, "1,5E-7"},
    {"FifteenNines", 999999999999999.0L, "999999999999999"},
    {"TenToTheFifteen", 1e15L, "1E15"},
    {"TenToTheTwenty", 1e20L, "1E20"},
    {"SquareOfTheLimit", 9999999800000001.0L, "9,9999998E15"},
    {"RoundedAtFifteenDigits", 123456789012345678.0L, "1,23456789012346E17"},
    {"RoundsUpIntoTheExponentForm", 999999999999999.5L, "1E15"},
    {"RoundsUpOutOfTheExponentForm", 0.00009999999999999996L, "0,0001"},
    {"RoundsUpToOneThousandth", 0.0009999999999999996L, "0,001"},
    {"FourDigitExponent", 1e-4931L, "1E-4931"},
    {"LargeFourDigitExponent", -1e4931L, "-1E4931"},
    {"SmallestNormal", std::numeric_limits<Extended>::min(), "3,36210314311209E-4932"},
    {"Denormal", std::numeric_limits<Extended>::denorm_min(), "0"},
    {"NegativeDenormal", -std::numeric_limits<Extended>::min() / 2, "0"},
};

class NumberToText : public testing::TestWithParam<ValueToText> {};

TEST_P(NumberToText, Writes) {
    const fp::Settings settings;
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
    const fp::Settings settings;
    const Extended value = fp::divide(GetParam().dividend, GetParam().divisor);
    EXPECT_EQ(toUtf8(numberToText(value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(NumberText, QuotientToText, testing::ValuesIn(kQuotients),
                         test::RowName{});

// A NaN or an infinity has no digits: arriving here it would be a fault of
// the layer below, and it is reported as one, never written.
TEST(NumberToText, NotANumberOrInfinityIsAFault) {
    const fp::Settings settings;
    const struct {
        Extended value;
        Fault::Kind kind;
    } rows[] = {
        {std::numeric_limits<Extended>::quiet_NaN(), Fault::Kind::InvalidOperation},
        {-std::numeric_limits<Extended>::quiet_NaN(), Fault::Kind::InvalidOperation},
        {std::numeric_limits<Extended>::infinity(), Fault::Kind::Overflow},
        {-std::numeric_limits<Extended>::infinity(), Fault::Kind::Overflow},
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

TEST(NumberToText, SixteenNinesRoundToOne) {
    const fp::Settings settings;
    EXPECT_EQ(numberToText(textToNumber(u"0,9999999999999999")), u"1");
    EXPECT_EQ(numberToText(textToNumber(u"-0,9999999999999999")), u"-1");
}

// Fills the stack memory that the next call from the same depth will use with
// digits, as earlier calls may leave it.
[[gnu::noinline]] void leaveDigitsOnTheStack() {
    volatile char pad[4096];
    for (volatile char& c : pad)
        c = '7';
}

// The conversion reads only the digits it wrote itself, whatever the memory
// around them holds.
TEST(NumberToText, WhateverTheStackHolds) {
    const fp::Settings settings;
    for (const ValueToText& row : kWritten) {
        SCOPED_TRACE(row.name);
        leaveDigitsOnTheStack();
        const std::u16string text = numberToText(row.value);
        EXPECT_EQ(toUtf8(text), row.text);
    }
}

// A short exponent right after a longer one.
TEST(NumberToText, ExponentAfterALongerOne) {
    const fp::Settings settings;
    const std::u16string longer = numberToText(-1e-4931L);
    const std::u16string shorter = numberToText(0.00001L);
    const std::u16string plain = numberToText(15.0L);
    EXPECT_EQ(longer, u"-1E-4931");
    EXPECT_EQ(shorter, u"1E-5");
    EXPECT_EQ(plain, u"15");
}

TEST(NumberToText, RoundTripsItsOwnTexts) {
    const fp::Settings settings;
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
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, GetParam().name) == nullptr) {
            if (kLocalesRequired) FAIL() << GetParam().name << " cannot be set";
            GTEST_SKIP() << GetParam().name << " is not installed";
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, GetParam().decimalPoint);
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

  private:
    std::string saved_;
};

TEST_P(UnderLocale, ConversionsDoNotChange) {
    const fp::Settings settings;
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
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 , 5 pow 0 5 = root").empty());
    EXPECT_EQ(calculator.display().LP, u"1,2574334");
}

INSTANTIATE_TEST_SUITE_P(NumberText, UnderLocale, testing::ValuesIn(kLocales), [](const auto& row) {
    std::string name = row.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
} // namespace calc
