// The extended-precision unit: the three faults, the silent conditions, the
// rounding of each basic operation at its edges (ties to even, the sticky
// bit, the subnormal boundary, the overflow bound, the square root's last
// bit), the conversion to double, and a key press that leaves the caller's
// floating-point environment as it was.
#include "engine/calculator.h"
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "engine/numbertext.h"
#include "engine/wide.h"
#include "tests/engine/extendedbits.h"
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <functional>
#include <limits>
#include <random>

namespace calc {
namespace {

using fp::Extended;
using test::bits;

// The leading bit of the 64-bit significand, which a normal value has set. With exponent 0x3FFF,
// kTop alone is 1 and kTop | 1 is the next value up, 1 + 2^-63.
constexpr std::uint64_t kTop = Extended::kTopBit;
// These constants are built at run time, so they have to stand above the tables: the expected
// column of kRounded copies some of them while it is being initialised, and within one source file
// that happens in order of definition.
const Extended kLargest = Extended::largest();
const Extended kLeastNormal = Extended::leastNormal();
const Extended kLeast = Extended::leastSubnormal();
const Extended kOne = 1.0;

// One row of an operation that has to throw. The lambda drops the result, so only the fault and
// its kind count, and nothing is computed until the test body calls it.
struct FaultingOperation {
    const char* name;
    std::function<void()> operation;
    Fault::Kind kind;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be printed as
// the raw bytes of the struct.
void PrintTo(const FaultingOperation& row, std::ostream* out) {
    *out << row.name;
}

// The kind shows which step fails first. A negative whole power is raised with the positive
// exponent and then inverted: 0.1^5000 underflows to zero, so the inversion divides by zero, while
// 10^5000 overflows before any inversion. Zero by zero is an invalid operation, not a division by
// zero. For the conversion to double, 0x43FE is the exponent of the largest double and 0x800 one
// unit of its last place, so a significand ending in FC00 is the tie that goes up to 2^1024.
const FaultingOperation kFaulting[] = {
    {"DivideByZero", [] { fp::divide(100, 0); }, Fault::Kind::DivisionByZero},
    {"DivideNegativeByZero", [] { fp::divide(-1, 0); }, Fault::Kind::DivisionByZero},
    {"DivideTheLeastByMinusZero", [] { fp::divide(kLeast, -0.0); }, Fault::Kind::DivisionByZero},
    {"ZeroByZero", [] { fp::divide(0, 0); }, Fault::Kind::InvalidOperation},
    {"RootOfMinusOne", [] { fp::squareRoot(-1); }, Fault::Kind::InvalidOperation},
    {"RootOfTheLeastNegative", [] { fp::squareRoot(-kLeast); }, Fault::Kind::InvalidOperation},
    {"DoubleOverflow", [] { fp::toDouble(bits(0x4530, kTop)); }, Fault::Kind::Overflow},
    {"NegativeDoubleOverflow", [] { fp::toDouble(bits(0xC530, kTop)); }, Fault::Kind::Overflow},
    // Just above the largest double's rounding midpoint.
    {"DoubleOverflowByRounding", [] { fp::toDouble(bits(0x43FE, 0xFFFFFFFFFFFFFC00)); },
     Fault::Kind::Overflow},
    {"MultiplyOverflow", [] { fp::multiply(bits(0x6000, kTop), bits(0x6000, kTop)); },
     Fault::Kind::Overflow},
    {"AddOverflow", [] { fp::add(kLargest, kLargest); }, Fault::Kind::Overflow},
    {"SubtractOverflow", [] { fp::subtract(-kLargest, kLargest); }, Fault::Kind::Overflow},
    // Half a unit of the last place above the largest value rounds beyond it.
    {"AddOverflowByRounding", [] { fp::add(kLargest, bits(0x7FBE, kTop)); }, Fault::Kind::Overflow},
    {"DivideOverflow", [] { fp::divide(kLargest, 0.5); }, Fault::Kind::Overflow},
    {"ScaleOverflow", [] { fp::scale(kOne, 16384); }, Fault::Kind::Overflow},
    {"WholePowerOverflow", [] { fp::power(10, 5000); }, Fault::Kind::Overflow},
    {"NegativeWholePowerUnderflowsToZero", [] { fp::power(0.1, -5000); },
     Fault::Kind::DivisionByZero},
    {"TenToTheMinusFiveThousand", [] { fp::power(10, -5000); }, Fault::Kind::Overflow},
    {"FractionalPowerOfNegativeBase", [] { fp::power(-2, 0.5); }, Fault::Kind::InvalidOperation},
    {"HugeWholePowerOfNegativeBase", [] { fp::power(-2, 3000000000.0); },
     Fault::Kind::InvalidOperation},
    {"FractionalPowerOverflow", [] { fp::power(10, 5000.5); }, Fault::Kind::Overflow},
    {"LogarithmOfNegative", [] { fp::yLog2x(1, -kLeast); }, Fault::Kind::InvalidOperation},
    {"LogarithmOfZero", [] { fp::yLog2x(1, 0); }, Fault::Kind::DivisionByZero},
    {"LogarithmProductOverflow", [] { fp::yLog2x(kLargest, 4); }, Fault::Kind::Overflow},
};

class FloatingPointFault : public testing::TestWithParam<FaultingOperation> {};

// EXPECT_THROW would check only the type of the exception; catching it by hand lets the kind be
// compared too.
TEST_P(FloatingPointFault, Raised) {
    try {
        GetParam().operation();
        // Reached only if the operation returned normally. ADD_FAILURE does not throw, so the
        // handler below is not entered and the row fails once, with this message.
        ADD_FAILURE() << "no fault";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.kind(), GetParam().kind);
    }
}

// GoogleTest needs the names of a suite's rows to be unique and made of letters, digits and
// underscores, which also holds for rows added later.
INSTANTIATE_TEST_SUITE_P(FloatingPoint, FloatingPointFault, testing::ValuesIn(kFaulting),
                         test::RowName{});

// Unlike the faulting rows, this one keeps the result. The expected value may be written as a
// double where a double holds it exactly, since that conversion does not round and keeps the sign
// of zero.
struct Operation {
    const char* name;
    std::function<Extended()> operation;
    Extended expected;
};

void PrintTo(const Operation& row, std::ostream* out) {
    *out << row.name;
}

// Exact expectations, bit for bit; 0x3FFF is the exponent of 1.
const Operation kRounded[] = {
    // 1 + 2^-64 lies halfway between 1 and its successor: to even, down.
    {"AddTieToEven", [] { return fp::add(kOne, bits(0x3FBF, kTop)); }, bits(0x3FFF, kTop)},
    // Halfway above an odd significand: to even, up.
    {"AddTieUpToEven", [] { return fp::add(bits(0x3FFF, kTop | 1), bits(0x3FBF, kTop)); },
     bits(0x3FFF, kTop | 2)},
    // A hair above the tie, far below it in exponent: the sticky bit rounds up.
    {"AddStickyAboveTie", [] { return fp::add(kOne, bits(0x3FBF, kTop | 1)); },
     bits(0x3FFF, kTop | 1)},
    // 1 - 2^-65 - a hair: just below the tie below 1 (the sticky borrow).
    {"SubtractStickyBelowTie", [] { return fp::subtract(kOne, bits(0x3FBE, kTop | 1)); },
     bits(0x3FFE, ~std::uint64_t{0})},
    {"SubtractExactTieBelowOne", [] { return fp::subtract(kOne, bits(0x3FBE, kTop)); },
     bits(0x3FFF, kTop)},
    {"SubtractFarBelow", [] { return fp::subtract(kOne, bits(0x3F00, kTop)); }, bits(0x3FFF, kTop)},
    {"SubtractToZeroIsPositive", [] { return fp::subtract(-3.0, -3.0); }, 0.0},
    {"MinusZeroPlusMinusZero", [] { return fp::add(-0.0, -0.0); }, -0.0},
    {"SubtractCancels", [] { return fp::subtract(bits(0x3FFF, kTop | 1), kOne); },
     bits(0x3FC0, kTop)},
    {"AddCarries", [] { return fp::add(bits(0x3FFF, ~std::uint64_t{0}), bits(0x3FBF, kTop)); },
     bits(0x4000, kTop)},
    {"SubnormalsAddExactly", [] { return fp::add(kLeast, kLeast); }, bits(0x0000, 2)},
    {"SubnormalCarriesIntoNormal", [] { return fp::add(bits(0x0000, kTop - 1), kLeast); },
     kLeastNormal},
    {"MultiplyTie",
     [] { return fp::multiply(bits(0x3FFF, kTop | 1), bits(0x3FFF, kTop | (kTop >> 1))); },
     bits(0x3FFF, 0xC000000000000002)},
    // Half the least subnormal is a tie: to even, zero; a hair more rounds up.
    {"MultiplyToHalfTheLeast", [] { return fp::multiply(kLeast, 0.5); }, 0.0},
    {"MultiplyAboveHalfTheLeast", [] { return fp::multiply(kLeast, bits(0x3FFE, kTop | 1)); },
     kLeast},
    {"MultiplyToOneAndAHalfLeast", [] { return fp::multiply(kLeast, 1.5); }, bits(0x0000, 2)},
    {"MultiplyIntoSubnormal", [] { return fp::multiply(kLeastNormal, 0.5); },
     bits(0x0000, kTop >> 1)},
    {"MultiplyBelowTheRange", [] { return fp::multiply(bits(0x1000, kTop), bits(0x1000, kTop)); },
     0.0},
    {"MultiplyNegativeBelowTheRange", [] { return fp::multiply(-kLeast, kLeast); }, -0.0},
    {"MultiplyToTheLargest", [] { return fp::multiply(bits(0x7FFD, ~std::uint64_t{0}), 2.0); },
     kLargest},
    {"DivideOneThird", [] { return fp::divide(1, 3); }, bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
    {"DivideTwoThirds", [] { return fp::divide(2, 3); }, bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
    {"DivideExact", [] { return fp::divide(-7, 0.25); }, -28.0},
    {"DivideIntoSubnormal", [] { return fp::divide(kLeastNormal, 3); },
     bits(0x0000, 0x2AAAAAAAAAAAAAAB)},
    {"DivideSubnormalByItself", [] { return fp::divide(kLeast, kLeast); }, kOne},
    {"DivideZero", [] { return fp::divide(-0.0, 5); }, -0.0},
    {"RootOfTwo", [] { return fp::squareRoot(2); }, bits(0x3FFF, 0xB504F333F9DE6484)},
    {"RootOfThree", [] { return fp::squareRoot(3); }, bits(0x3FFF, 0xDDB3D742C265539E)},
    {"RootExact", [] { return fp::squareRoot(6.25); }, 2.5},
    // The root of the successor of 1 lies just below the midpoint 1 + 2^-64.
    {"RootJustAboveOne", [] { return fp::squareRoot(bits(0x3FFF, kTop | 1)); }, bits(0x3FFF, kTop)},
    {"RootOfTheLeast", [] { return fp::squareRoot(kLeast); }, bits(0x1FE0, 0xB504F333F9DE6484)},
    // Just below the midpoint under 2^8192, and the one root of 2^64 - 1.
    {"RootOfTheLargest", [] { return fp::squareRoot(kLargest); }, bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
    {"RootOfMinusZero", [] { return fp::squareRoot(-0.0); }, -0.0},
    // 1.5 and 2.5 units of the least subnormal and a hair: up, and to even.
    {"ScaleIntoSubnormalRoundsUp",
     [] { return fp::scale(bits(0x3FFF, kTop | kTop >> 1 | 1), -16445); }, bits(0x0000, 2)},
    {"ScaleIntoSubnormalTie", [] { return fp::scale(2.5, -16445); }, bits(0x0000, 2)},
    {"ScaleUp", [] { return fp::scale(-1.5, 100); }, bits(0xC063, 0xC000000000000000)},
    {"ScaleFarBelow", [] { return fp::scale(kLargest, -40000); }, 0.0},
};

// Two rows worked through. MultiplyTie: (1 + 2^-63) * 1.5 is 1.5 plus one and a half units of the
// last place, a tie between 1 and 2 units, so the even significand ending in 2 wins.
// RootOfTheLeast: the root of 2^-16445 is 2^-8222.5, or the root of 2 times 2^-8223, and 16383 -
// 8223 is the exponent 0x1FE0 with the same significand as in RootOfTwo.
class FloatingPointRounding : public testing::TestWithParam<Operation> {};

TEST_P(FloatingPointRounding, Bits) {
    // Plain equality takes 0 and -0 as equal, so the rows that expect a certain sign of zero would
    // pass with either one. A fault thrown by the operation is not caught here and fails the row.
    EXPECT_PRED2(test::sameBits, GetParam().operation(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FloatingPoint, FloatingPointRounding, testing::ValuesIn(kRounded),
                         test::RowName{});

// The whole part is the nearest integer, ties to even, so the fraction runs from -0.5 to 0.5 and
// can have the opposite sign to x: 3.5 gives 4 and -0.5, but 2.5 gives 2 and 0.5.
TEST(FloatingPoint, SplitRoundsToNearestEven) {
    const struct {
        double x, whole, fraction;
    } rows[] = {{2.5, 2, 0.5},     {3.5, 4, -0.5},  {-2.5, -2, -0.5}, {-0.3, -0.0, -0.3},
                {0.75, 1, -0.25},  {7, 7, 0},       {-7, -7, 0},      {1e20, 1e20, 0},
                {-0.0, -0.0, 0.0}, {0.5, 0.0, 0.5}, {1.5, 2, -0.5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        const fp::Split parts = fp::split(row.x);
        // The sign of zero counts in both parts: -0.3 has the whole part -0, while the fraction of
        // a whole number is +0, even for -7 and -0.0.
        EXPECT_PRED2(test::sameBits, parts.whole, Extended(row.whole));
        EXPECT_PRED2(test::sameBits, parts.fraction, Extended(row.fraction));
    }
}

// A double keeps 53 of the 64 significand bits, so the low eleven are rounded away: 0x800 is one
// unit and 0x400 the tie. Below 2^-1022 more bits go. The least double, 2^-1074, has the exponent
// 16383 - 1074 = 0x3BCD, and half of it, at 0x3BCC, is again a tie.
TEST(FloatingPoint, ToDoubleRoundsIntoTheDoubleFormat) {
    const struct {
        Extended x;
        double expected;
    } rows[] = {
        {bits(0x3FFF, kTop | 0x400), 1.0},                // the tie: to even
        {bits(0x3FFF, kTop | 0xC00), 1.0000000000000004}, // the tie: up to even
        {bits(0x3FFF, kTop | 0x401), 1.0000000000000002}, // above the tie
        {bits(0xBFFF, 0xFFFFFFFFFFFFFC00), -2.0},         // carries to the next power
        {bits(0x3BCD, kTop), std::numeric_limits<double>::denorm_min()},
        {bits(0x3BCC, kTop), 0.0}, // half the least: to even
        {bits(0x3BCC, kTop | 1), std::numeric_limits<double>::denorm_min()},
        {bits(0x3C00, 0xFFFFFFFFFFFFFFFF), std::numeric_limits<double>::min()},
        {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
        {bits(0x43FE, 0xFFFFFFFFFFFFFBFF), std::numeric_limits<double>::max()},
        {kLeast, 0.0},
        {-kLeast, -0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.x));
        // Comparing the bit patterns keeps 0.0 and -0.0 apart, which the last two rows depend on.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fp::toDouble(row.x)),
                  std::bit_cast<std::uint64_t>(row.expected));
    }
}

TEST(FloatingPoint, DoublesConvertExactly) {
    EXPECT_PRED2(test::sameBits, Extended(1.0), bits(0x3FFF, kTop));
    EXPECT_PRED2(test::sameBits, Extended(-3.0), bits(0xC000, 0xC000000000000000));
    // The low eleven bits are zero because the argument was already rounded to a double.
    // Extended(0.1) is therefore that double, not the extended value nearest to one tenth.
    EXPECT_PRED2(test::sameBits, Extended(0.1), bits(0x3FFB, 0xCCCCCCCCCCCCD000));
    // A subnormal double lies well inside the extended range, so it becomes a normal value with
    // its leading bit set.
    EXPECT_PRED2(test::sameBits, Extended(std::numeric_limits<double>::denorm_min()),
                 bits(0x3BCD, kTop));
    EXPECT_PRED2(test::sameBits, Extended(std::numeric_limits<double>::max()),
                 bits(0x43FE, 0xFFFFFFFFFFFFF800));
    EXPECT_PRED2(test::sameBits, Extended(-0.0), bits(0x8000, 0));
}

TEST(FloatingPoint, Comparisons) {
    EXPECT_EQ(Extended(0.0), Extended(-0.0));
    EXPECT_LT(-kLeast, kLeast);
    // The largest subnormal and the least normal value are neighbours, so the order has to hold
    // across the change from exponent field 0 to 1.
    EXPECT_LT(bits(0x0000, kTop - 1), kLeastNormal);
    EXPECT_LT(Extended(-2.0), Extended(-1.0));
    EXPECT_GT(kLargest, Extended(1e308));
    // The highest exponent with a bit set below the leading one is a NaN. It is unordered, so
    // equality, less and greater must all be false, even against itself.
    const Extended nan = bits(0x7FFF, kTop | 1);
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < kOne || nan > kOne);
}

// The fallback for compilers without a 128-bit integer gives the same words.
TEST(FloatingPoint, PortableWideArithmeticAsTheNative) {
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937_64 rng(128);
    for (int i = 0; i < 200000; ++i) {
        // The random shift varies the length of the operands; unshifted 64-bit numbers would
        // hardly ever be short. It stays below 64, as a shift by the full width is undefined.
        const std::uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
        EXPECT_EQ(fp::portable::multiplyWide(a, b), fp::multiplyWide(a, b));
        // Setting the low bit keeps the divisor from being zero, which b itself can be.
        const std::uint64_t divisor = b | 1U;
        // The high word is reduced below the divisor so that the quotient fits into 64 bits.
        const fp::Wide n{a % divisor, rng()};
        std::uint64_t rest = 0, portableRest = 0;
        ASSERT_EQ(fp::portable::divideWide(n, divisor, portableRest),
                  fp::divideWide(n, divisor, rest));
        ASSERT_EQ(portableRest, rest);
    }
    std::uint64_t rest = 0;
    // The largest case that still fits. With M = 2^64 - 1 the dividend is (M - 1) * 2^64 + M,
    // which equals M * M + (M - 1), so the quotient is M and the remainder M - 1.
    EXPECT_EQ(fp::portable::divideWide({~std::uint64_t{0} - 1, ~std::uint64_t{0}},
                                       ~std::uint64_t{0}, rest),
              ~std::uint64_t{0});
    EXPECT_EQ(rest, ~std::uint64_t{0} - 1);
}

TEST(FloatingPoint, SilentConditionsPass) {
    EXPECT_EQ(fp::toDouble(bits(0x2000, kTop)), 0.0);              // underflow
    EXPECT_EQ(fp::divide(1, 3), bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)); // inexact
    // 10^-5000 is below half the least subnormal, 2^-16445, so the result is zero and no fault.
    // Only the negative exponent in the fault table turns that zero into one.
    EXPECT_EQ(fp::power(0.1, 5000), 0.0);                          // underflow in the squaring
}

TEST(FloatingPoint, WholePowersAreExact) {
    EXPECT_EQ(fp::power(2, 10), 1024.0);
    EXPECT_EQ(fp::power(-2, 3), -8.0);
    EXPECT_EQ(fp::power(-2, 4), 16.0);
    EXPECT_EQ(fp::power(2, -20), 1.0 / 1048576);
    // 4/9 has no finite binary form, so this holds only if the square is formed first and inverted
    // with a single rounding.
    EXPECT_EQ(fp::power(1.5, -2), fp::divide(1, 2.25));
    // 99999999^2 is 9999999800000001, an odd number above 2^53 that no double holds, so the
    // expected value is given by its bits.
    EXPECT_PRED2(test::sameBits, fp::power(99999999, 2), bits(0x4034, 0x8E1BC98F54F80400));
    EXPECT_EQ(fp::power(1, 2147483647.0), 1.0);
    // The largest exponent on the whole-number route. It is odd, so the minus has to survive all
    // the squarings.
    EXPECT_EQ(fp::power(-1, 2147483647.0), -1.0);
}

TEST(FloatingPoint, FractionalPowers) {
    // The logarithm's route need not be right to the last extended bit, so irrational results are
    // compared as doubles. The rows for 16 and 4 can be exact because the exponent times the
    // logarithm is whole: 0.25 * 4 = 1 and 1.5 * 2 = 3.
    EXPECT_EQ(fp::toDouble(fp::power(2, 0.5)), 1.4142135623730951);
    EXPECT_EQ(fp::toDouble(fp::power(10, -0.5)), 0.31622776601683794);
    EXPECT_EQ(fp::power(16, 0.25), 2.0);
    EXPECT_EQ(fp::power(4, 1.5), 8.0);
    // A whole exponent beyond 2147483647 goes the logarithm's way.
    EXPECT_EQ(fp::power(1, 3000000000.0), 1.0);
}

TEST(FloatingPoint, LogarithmAndExponentialAtExactPoints) {
    EXPECT_PRED2(test::sameBits, fp::yLog2x(3, 8), Extended(9.0));
    // The least subnormal is 2^-16445, so the result is -0.5 * -16445 = 8222.5.
    EXPECT_PRED2(test::sameBits, fp::yLog2x(-0.5, kLeast), Extended(8222.5));
    EXPECT_PRED2(test::sameBits, fp::yLog2x(5, 1), Extended(0.0));
    EXPECT_PRED2(test::sameBits, fp::yLog2x(-5, 1), Extended(-0.0));
    // The logarithm of 0.5 is -1, and zero times a negative number is -0.
    EXPECT_PRED2(test::sameBits, fp::yLog2x(0, 0.5), Extended(-0.0));
    EXPECT_PRED2(test::sameBits, fp::exp2m1(1), Extended(1.0));
    EXPECT_PRED2(test::sameBits, fp::exp2m1(-1), Extended(-0.5));
    EXPECT_PRED2(test::sameBits, fp::exp2m1(-0.0), Extended(-0.0));
}

// The caller's environment around one key: a rounding mode and status flags of
// its own.
class CallersEnvironment : public testing::Test {
  protected:
    // Division by zero and invalid operation are left out, so that either one leaking from the
    // engine shows up. Inexact is included because raising overflow or underflow may raise it as
    // well.
    static constexpr int kCallersFlags = FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW;

    void SetUp() override {
        // Saved before anything is changed, since TearDown puts this environment back. Otherwise
        // rounding downward would carry over into later tests on the same thread.
        std::fegetenv(&original_);
        std::fesetround(FE_DOWNWARD);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(kCallersFlags);
    }
    void TearDown() override { std::fesetenv(&original_); }

    void expectUnchanged() {
        EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
        // Comparing the whole set catches a flag the engine cleared as well as one it added.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), kCallersFlags);
    }

  private:
    std::fenv_t original_;
};

TEST_F(CallersEnvironment, KeepsItAfterAResult) {
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 / 3 =").empty());
    // The last digit is rounded up to 7 although the caller rounds downward, so the caller's mode
    // has not reached the result.
    EXPECT_EQ(calculator.state().FirstOperand, u"0,666666666666667");
    expectUnchanged();
}

TEST_F(CallersEnvironment, KeepsItAfterAFault) {
    Calculator calculator;
    test::replay(calculator, "8 0 + 0");
    // The last key is pressed directly because replay collects faults and returns them, as the
    // next test shows, so there would be nothing for EXPECT_THROW to see.
    EXPECT_THROW(calculator.press(Key::Percent), Fault);
    expectUnchanged();
}

TEST_F(CallersEnvironment, KeepsItAfterEachKindOfFault) {
    for (const char* keys :
         {"8 0 + 0 %", "2 sign pow 0 5 =", "1 0 pow 5 0 0 0 =", "1 0 pow 9 = pow 2 ="}) {
        SCOPED_TRACE(keys);
        Calculator calculator;
        // Exactly one fault is expected from each sequence; with none, the check below would say
        // nothing about the way out through an exception.
        EXPECT_EQ(test::replay(calculator, keys).size(), 1U);
        expectUnchanged();
    }
}

TEST_F(CallersEnvironment, ItsFlagsRaiseNoFault) {
    // These flags are up before the first key. An engine that read the status flags without
    // clearing them first would report a fault that its own arithmetic never caused.
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 / 3 = pow 2 = root").empty());
    // The display cuts the digits off instead of rounding them, hence a 6 at the end and not a 7.
    EXPECT_EQ(calculator.display().LP, u"0,6666666");
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW),
              FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

// The same keys run once under the fixture's downward rounding and once under the default
// environment. The product and the quotient are long enough for a different rounding mode to show
// in the last digits.
TEST_F(CallersEnvironment, ResultsDoNotDependOnIt) {
    Calculator calculator;
    test::replay(calculator, "1 2 3 4 , 5 6 7 * 9 , 8 7 6 5 4 3 / 7 =");
    Calculator reference;
    {
        std::fenv_t callers;
        std::fegetenv(&callers);
        std::fesetenv(FE_DFL_ENV);
        test::replay(reference, "1 2 3 4 , 5 6 7 * 9 , 8 7 6 5 4 3 / 7 =");
        // Puts the fixture's downward rounding and flags back once the reference run is done.
        std::fesetenv(&callers);
    }
    // The state is compared as well as the display, which shows fewer digits and could hide a
    // difference in the last ones.
    EXPECT_EQ(calculator.state(), reference.state());
    EXPECT_EQ(calculator.display().LP, reference.display().LP);
}

} // namespace
} // namespace calc
