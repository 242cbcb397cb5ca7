// The exact conversions: rounding to nearest with ties to even where a text
// falls exactly between two extended values, the sticky bit just beside a
// tie, the edges of the range (largest value, overflow, the subnormal
// boundary, the least subnormal), and digits rounded at the 18th place.
#include "engine/bigdecimal.h"
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "engine/numbertext.h"
#include "tests/engine/extendedbits.h"
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace calc {
namespace {

using fp::Extended;

// The top bit of the 64-bit significand, which the extended format stores explicitly. With the
// exponent field at its bias, 16383, it stands for 1, and `kTop | 1` is the next value up, 2^-63
// greater.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// A text and the exact bits it must convert to. With the exponent field 16383 + 65, neighbouring
// values lie 4 apart: 36893488147419103234 is halfway between ...232 (`kTop`) and ...236 (`kTop |
// 1`) and goes down to the even one, while ...238 goes up to `kTop | 2`, which is ...240.
struct TextToBits {
    const char* name;
    // The decimal separator is a comma, and the power of ten follows an E.
    const char16_t* text;
    // An exponent field of 0 marks zero and the subnormal values: `kTop - 1` there is the greatest
    // subnormal, and field 1 with `kTop` is the least normal value just above it.
    Extended bits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// row's type. A failing test then shows the row's name instead of its raw bytes.
void PrintTo(const TextToBits& row, std::ostream* out) {
    *out << row.name;
}

// Ties are the exact decimal expansions of the midpoints between two extended
// values; the texts beside them differ from the midpoint in a late digit.
const TextToBits kRounded[] = {
    {"One", u"1", Extended::fromFields(false, 16383, kTop)},
    {"TieBelowOneRoundsToEven",
     u"1,0000000000000000000542101086242752217003726400434970855712890625",
     Extended::fromFields(false, 16383, kTop)},
    {"JustAboveTheTieRoundsUp",
     u"1,00000000000000000005421010862427522170037264004349708557128906250001",
     Extended::fromFields(false, 16383, kTop | 1)},
    {"JustBelowTheTieRoundsDown",
     u"1,00000000000000000005421010862427522170037264004349708557128906249999",
     Extended::fromFields(false, 16383, kTop)},
    {"TieAboveAnOddMantissaRoundsUp",
     u"1,0000000000000000001626303258728256651011179201304912567138671875",
     Extended::fromFields(false, 16383, kTop | 2)},
    {"WholeTieRoundsToEven", u"36893488147419103234",
     Extended::fromFields(false, 16383 + 65, kTop)},
    {"WholeAboveTheTie", u"36893488147419103235",
     Extended::fromFields(false, 16383 + 65, kTop | 1)},
    {"WholeTieRoundsUpToEven", u"36893488147419103238",
     Extended::fromFields(false, 16383 + 65, kTop | 2)},
    {"NegativeTie", u"-36893488147419103238", Extended::fromFields(true, 16383 + 65, kTop | 2)},
    {"Largest", u"1,18973149535723176502126385303E4932", Extended::largest()},
    {"BelowTheOverflowTie", u"1,18973149535723176505351158982E4932", Extended::largest()},
    {"BelowTheLeastNormal", u"3,36210314311209350608041784072E-4932",
     Extended::fromFields(false, 0, kTop - 1)},
    {"AboveTheTieOfTheLeastNormal", u"3,36210314311209350608041784073E-4932",
     Extended::fromFields(false, 1, kTop)},
    {"Least", u"3,64519953188247460252840593361E-4951", Extended::fromFields(false, 0, 1)},
    {"BelowHalfTheLeast", u"1,82259976594123730126420296680E-4951",
     Extended::fromFields(false, 0, 0)},
    {"AboveHalfTheLeast", u"1,82259976594123730126420296681E-4951",
     Extended::fromFields(false, 0, 1)},
    {"BelowOneAndAHalfLeast", u"5,46779929782371190379260890042E-4951",
     Extended::fromFields(false, 0, 1)},
    {"AboveOneAndAHalfLeast", u"5,46779929782371190379260890043E-4951",
     Extended::fromFields(false, 0, 2)},
    {"NegativeTiny", u"-1E-4951", Extended::fromFields(true, 0, 0)},
    {"ManyZerosThenTheExponent", u"0,00000000000000000000000000000000000000001E41",
     Extended::fromFields(false, 16383, kTop)},
    {"ExponentBeyondAnyInteger", u"0E99999999999999999999999999",
     Extended::fromFields(false, 0, 0)},
    {"NegativeExponentBeyondAnyInteger", u"5E-99999999999999999999999999",
     Extended::fromFields(false, 0, 0)},
};

class TextToExtended : public testing::TestWithParam<TextToBits> {};

TEST_P(TextToExtended, RoundsToNearestEven) {
    // The rows that round to zero differ in sign: NegativeTiny expects a zero with its sign bit
    // set, BelowHalfTheLeast one without.
    EXPECT_PRED2(test::sameBits, textToNumber(GetParam().text), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(BigDecimal, TextToExtended, testing::ValuesIn(kRounded), test::RowName{});

// The first two texts are one unit in their last digit beyond the BelowTheOverflowTie row, which
// still rounds to the largest value. The last has an exponent that no 64-bit integer holds, so it
// must end in the same fault as 1E4933.
TEST(BigDecimal, RoundingBeyondTheLargestIsAConversionFault) {
    for (const char16_t* text :
         {u"1,18973149535723176505351158983E4932", u"-1,18973149535723176505351158983E4932",
          u"1E4933", u"1E99999999999999999999999999"}) {
        EXPECT_THROW(textToNumber(text), Fault);
    }
}

struct ValueToDigits {
    const char* name;
    Extended value;
    const char* digits;
    int exponent;
};

void PrintTo(const ValueToDigits& row, std::ostream* out) {
    *out << row.name;
}

// Values exact in 64 bits whose 19th digit and beyond decide the rounding.
const ValueToDigits kDigits[] = {
    {"Exact", 0.5, "500000000000000000", 0},
    {"TieStaysOnEven", test::bits(0x403B, 0x891087A3EF4C0888), "123456789012345678", 19},
    {"TieGoesToEven", test::bits(0x403B, 0x891087A3EF4C0838), "123456789012345678", 19},
    {"JustAboveTheTie", test::bits(0x403E, 0xAB54A98CEB1F0A47), "123456789012345678", 20},
    {"JustBelowTheTie", test::bits(0x403E, 0xAB54A98CEB1F0A45), "123456789012345677", 20},
    {"CarryOutOfTheFirstDigit", test::bits(0x403A, 0xDE0B6B3A763FFFF8), "100000000000000000", 19},
    {"Largest", Extended::largest(), "118973149535723177", 4933},
    {"LeastNormal", Extended::leastNormal(), "336210314311209351", -4931},
    {"Least", Extended::leastSubnormal(), "364519953188247460", -4950},
    {"Negative", -0.125, "125000000000000000", 0},
};

class SignificantDigits : public testing::TestWithParam<ValueToDigits> {};

// The two tie rows are 1234567890123456785 and 1234567890123456775; both end in 678, the first by
// dropping its 5, the second by rounding 677 up. Beside a tie, 12345678901234567751 goes up and
// ...749 goes down. CarryOutOfTheFirstDigit is 999999999999999999.5: rounding up carries through
// all the nines, so the exponent grows from 18 to 19.
TEST_P(SignificantDigits, EighteenRoundedToNearestEven) {
    const bigdecimal::Significant out = bigdecimal::significantDigits(GetParam().value, 18);
    EXPECT_EQ(out.digits, GetParam().digits);
    EXPECT_EQ(out.exponent, GetParam().exponent);
}

INSTANTIATE_TEST_SUITE_P(BigDecimal, SignificantDigits, testing::ValuesIn(kDigits),
                         test::RowName{});

// Every value read back from its own exact expansion: both directions agree.
TEST(BigDecimal, ExactExpansionsReadBack) {
    // The values mix full 64-bit significands, subnormals and the largest value, so the round trip
    // covers both ends of the range. All are positive, which is why the sign passed back below is
    // fixed.
    for (const Extended value :
         {fp::divide(1, 3), fp::divide(2, 3), test::bits(0x0000, 0x0000000663278E62),
          Extended::fromFields(false, 0, 0x6000000000000000), Extended::largest(),
          test::bits(0x400F, 0xF12064FDF3B645A2), test::bits(0x43E3, 0xBF21E44003ACDD2D)}) {
        // 17000 digits are more than any extended value needs: the least subnormal is 2^-16445,
        // whose expansion ends at the 16445th decimal place. Nothing is rounded here, so a
        // difference can come only from the conversions themselves.
        const bigdecimal::Significant exact = bigdecimal::significantDigits(value, 17000);
        // The digits are now read as a whole number instead of a fraction, so the exponent drops
        // by their count.
        const auto back =
            bigdecimal::toExtended(false, exact.digits, std::int64_t{exact.exponent} - 17000);
        // Stops the test here when there is no value, because the next line dereferences the
        // optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_PRED2(test::sameBits, *back, value);
    }
}

} // namespace
} // namespace calc
