// The exact conversions: rounding to nearest with ties to even where a text
// falls exactly between two extended values, the sticky bit just beside a
// tie, the edges of the range (largest value, overflow, the subnormal
// boundary, the least subnormal), and digits rounded at the 18th place.
#include "engine/bigdecimal.h"
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "engine/numbertext.h"
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace calc::bigdecimal {
void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    *out << (bits.negative ? "-" : "+") << std::hex << bits.exponent << ":" << bits.mantissa
         << std::dec;
}
} // namespace calc::bigdecimal

namespace calc {
namespace {

using bigdecimal::ExtendedBits;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

struct TextToBits {
    const char* name;
    const char16_t* text;
    ExtendedBits bits;
};

void PrintTo(const TextToBits& row, std::ostream* out) {
    *out << row.name;
}

// Ties are the exact decimal expansions of the midpoints between two extended
// values; the texts beside them differ from the midpoint in a late digit.
const TextToBits kRounded[] = {
    {"One", u"1", {false, 16383, kTop}},
    {"TieBelowOneRoundsToEven",
     u"1,0000000000000000000542101086242752217003726400434970855712890625",
     {false, 16383, kTop}},
    {"JustAboveTheTieRoundsUp",
     u"1,00000000000000000005421010862427522170037264004349708557128906250001",
     {false, 16383, kTop | 1}},
    {"JustBelowTheTieRoundsDown",
     u"1,00000000000000000005421010862427522170037264004349708557128906249999",
     {false, 16383, kTop}},
    {"TieAboveAnOddMantissaRoundsUp",
     u"1,0000000000000000001626303258728256651011179201304912567138671875",
     {false, 16383, kTop | 2}},
    {"WholeTieRoundsToEven", u"36893488147419103234", {false, 16383 + 65, kTop}},
    {"WholeAboveTheTie", u"36893488147419103235", {false, 16383 + 65, kTop | 1}},
    {"WholeTieRoundsUpToEven", u"36893488147419103238", {false, 16383 + 65, kTop | 2}},
    {"NegativeTie", u"-36893488147419103238", {true, 16383 + 65, kTop | 2}},
    {"Largest", u"1,18973149535723176502126385303E4932", {false, 0x7FFE, ~std::uint64_t{0}}},
    {"BelowTheOverflowTie",
     u"1,18973149535723176505351158982E4932",
     {false, 0x7FFE, ~std::uint64_t{0}}},
    {"BelowTheLeastNormal", u"3,36210314311209350608041784072E-4932", {false, 0, kTop - 1}},
    {"AboveTheTieOfTheLeastNormal", u"3,36210314311209350608041784073E-4932", {false, 1, kTop}},
    {"Least", u"3,64519953188247460252840593361E-4951", {false, 0, 1}},
    {"BelowHalfTheLeast", u"1,82259976594123730126420296680E-4951", {false, 0, 0}},
    {"AboveHalfTheLeast", u"1,82259976594123730126420296681E-4951", {false, 0, 1}},
    {"BelowOneAndAHalfLeast", u"5,46779929782371190379260890042E-4951", {false, 0, 1}},
    {"AboveOneAndAHalfLeast", u"5,46779929782371190379260890043E-4951", {false, 0, 2}},
    {"NegativeTiny", u"-1E-4951", {true, 0, 0}},
    {"ManyZerosThenTheExponent",
     u"0,00000000000000000000000000000000000000001E41",
     {false, 16383, kTop}},
    {"ExponentBeyondAnyInteger", u"0E99999999999999999999999999", {false, 0, 0}},
    {"NegativeExponentBeyondAnyInteger", u"5E-99999999999999999999999999", {false, 0, 0}},
};

class TextToExtended : public testing::TestWithParam<TextToBits> {};

TEST_P(TextToExtended, RoundsToNearestEven) {
    const fp::Settings settings;
    EXPECT_EQ(bigdecimal::toBits(textToNumber(GetParam().text)), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(BigDecimal, TextToExtended, testing::ValuesIn(kRounded), test::RowName{});

TEST(BigDecimal, RoundingBeyondTheLargestIsAConversionFault) {
    const fp::Settings settings;
    for (const char16_t* text :
         {u"1,18973149535723176505351158983E4932", u"-1,18973149535723176505351158983E4932",
          u"1E4933", u"1E99999999999999999999999999"}) {
        EXPECT_THROW(textToNumber(text), Fault);
    }
}

TEST(BigDecimal, BitsRoundTrip) {
    for (const long double value : {1.0L, -2.5L, std::numeric_limits<long double>::max(),
                                    std::numeric_limits<long double>::denorm_min(), -0.0L}) {
        EXPECT_EQ(bigdecimal::fromBits(bigdecimal::toBits(value)), value);
    }
    EXPECT_EQ(bigdecimal::fromBits({false, 16383, kTop}), 1.0L);
    EXPECT_EQ(bigdecimal::fromBits({true, 16384, kTop | (kTop >> 1)}), -3.0L);
}

struct ValueToDigits {
    const char* name;
    long double value;
    const char* digits;
    int exponent;
};

void PrintTo(const ValueToDigits& row, std::ostream* out) {
    *out << row.name;
}

// Values exact in 64 bits whose 19th digit and beyond decide the rounding.
const ValueToDigits kDigits[] = {
    {"Exact", 0.5L, "500000000000000000", 0},
    {"TieStaysOnEven", 1234567890123456785.0L, "123456789012345678", 19},
    {"TieGoesToEven", 1234567890123456775.0L, "123456789012345678", 19},
    {"JustAboveTheTie", 12345678901234567751.0L, "123456789012345678", 20},
    {"JustBelowTheTie", 12345678901234567749.0L, "123456789012345677", 20},
    {"CarryOutOfTheFirstDigit", 999999999999999999.5L, "100000000000000000", 19},
    {"Largest", std::numeric_limits<long double>::max(), "118973149535723177", 4933},
    {"LeastNormal", std::numeric_limits<long double>::min(), "336210314311209351", -4931},
    {"Least", std::numeric_limits<long double>::denorm_min(), "364519953188247460", -4950},
    {"Negative", -0.125L, "125000000000000000", 0},
};

class SignificantDigits : public testing::TestWithParam<ValueToDigits> {};

TEST_P(SignificantDigits, EighteenRoundedToNearestEven) {
    const bigdecimal::Significant out = bigdecimal::significantDigits(GetParam().value, 18);
    EXPECT_EQ(out.digits, GetParam().digits);
    EXPECT_EQ(out.exponent, GetParam().exponent);
}

INSTANTIATE_TEST_SUITE_P(BigDecimal, SignificantDigits, testing::ValuesIn(kDigits),
                         test::RowName{});

// Every value read back from its own exact expansion: both directions agree.
TEST(BigDecimal, ExactExpansionsReadBack) {
    const fp::Settings settings;
    for (const long double value :
         {1.0L / 3, 2.0L / 3, 1e-4940L, std::numeric_limits<long double>::min() * 0.75L,
          std::numeric_limits<long double>::max(), 123456.789L, 1e300L}) {
        const bigdecimal::Significant exact = bigdecimal::significantDigits(value, 17000);
        const auto back =
            bigdecimal::toExtended(false, exact.digits, std::int64_t{exact.exponent} - 17000);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(bigdecimal::toBits(*back), bigdecimal::toBits(value));
    }
}

} // namespace
} // namespace calc
