// The floating-point layer: the three faults from plain constant operands, and
// a key press that leaves the caller's floating-point environment as it was.
#include "engine/calculator.h"
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "tests/engine/keysequence.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>

#if defined(__x86_64__) || defined(__i386__)
#define CALC_TEST_X87 1
#endif

namespace calc {
namespace {

using fp::Extended;

struct FaultingOperation {
    const char* name;
    std::function<void()> operation;
    Fault::Kind kind;
};

void PrintTo(const FaultingOperation& row, std::ostream* out) {
    *out << row.name;
}

const FaultingOperation kFaulting[] = {
    {"DivideByZero", [] { fp::divide(100, 0); }, Fault::Kind::DivisionByZero},
    {"DivideNegativeByZero", [] { fp::divide(-1, 0); }, Fault::Kind::DivisionByZero},
    {"ZeroByZero", [] { fp::divide(0, 0); }, Fault::Kind::InvalidOperation},
    {"RootOfMinusOne", [] { fp::squareRoot(-1); }, Fault::Kind::InvalidOperation},
    {"RootOfTheLeastNegative", [] { fp::squareRoot(-std::numeric_limits<Extended>::denorm_min()); },
     Fault::Kind::InvalidOperation},
    {"DoubleOverflow", [] { fp::toDouble(1E400L); }, Fault::Kind::Overflow},
    {"NegativeDoubleOverflow", [] { fp::toDouble(-1E400L); }, Fault::Kind::Overflow},
    {"MultiplyOverflow", [] { fp::multiply(1E4000L, 1E4000L); }, Fault::Kind::Overflow},
    {"AddOverflow",
     [] { fp::add(std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::max()); },
     Fault::Kind::Overflow},
    {"SubtractOverflow",
     [] {
         fp::subtract(-std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::max());
     },
     Fault::Kind::Overflow},
    {"WholePowerOverflow", [] { fp::power(10, 5000); }, Fault::Kind::Overflow},
    {"NegativeWholePowerUnderflowsToZero", [] { fp::power(0.1L, -5000); },
     Fault::Kind::DivisionByZero},
    {"TenToTheMinusFiveThousand", [] { fp::power(10, -5000); }, Fault::Kind::Overflow},
    {"FractionalPowerOfNegativeBase", [] { fp::power(-2, 0.5L); }, Fault::Kind::InvalidOperation},
    {"HugeWholePowerOfNegativeBase", [] { fp::power(-2, 3000000000.0L); },
     Fault::Kind::InvalidOperation},
    {"FractionalPowerOverflow", [] { fp::power(10, 5000.5L); }, Fault::Kind::Overflow},
};

class FloatingPointFault : public testing::TestWithParam<FaultingOperation> {};

TEST_P(FloatingPointFault, Raised) {
    const fp::Settings settings;
    try {
        GetParam().operation();
        ADD_FAILURE() << "no fault";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.kind(), GetParam().kind);
    }
    // The pending condition does not leak into the next operation.
    EXPECT_EQ(fp::add(1, 2), 3.0L);
}

INSTANTIATE_TEST_SUITE_P(FloatingPoint, FloatingPointFault, testing::ValuesIn(kFaulting),
                         test::RowName{});

TEST(FloatingPoint, SilentConditionsPass) {
    const fp::Settings settings;
    EXPECT_EQ(fp::toDouble(1E-400L), 0.0);                      // underflow
    EXPECT_EQ(fp::divide(1, 3), 1.0L / 3);                      // inexact
    EXPECT_EQ(fp::multiply(1E-4000L, 1E-4000L), 0.0L);          // underflow to zero
    EXPECT_EQ(fp::power(0.1L, 5000), 0.0L);                     // underflow in the squaring
    EXPECT_EQ(fp::squareRoot(-0.0L), 0.0L);                     // the root of minus zero
    EXPECT_EQ(fp::toDouble(std::numeric_limits<double>::max()), // the top of the double range
              std::numeric_limits<double>::max());
}

TEST(FloatingPoint, WholePowersAreExact) {
    const fp::Settings settings;
    EXPECT_EQ(fp::power(2, 10), 1024.0L);
    EXPECT_EQ(fp::power(-2, 3), -8.0L);
    EXPECT_EQ(fp::power(-2, 4), 16.0L);
    EXPECT_EQ(fp::power(2, -20), 1.0L / 1048576);
    EXPECT_EQ(fp::power(1.5L, -2), 1 / 2.25L);
    EXPECT_EQ(fp::power(99999999, 2), 9999999800000001.0L);
    EXPECT_EQ(fp::power(1, 2147483647.0L), 1.0L);
    EXPECT_EQ(fp::power(-1, 2147483647.0L), -1.0L);
}

TEST(FloatingPoint, FractionalPowers) {
    const fp::Settings settings;
    const Extended root2 = fp::power(2, 0.5L);
    EXPECT_NEAR(static_cast<double>(root2), 1.4142135623730951, 1e-15);
    EXPECT_NEAR(static_cast<double>(fp::power(10, -0.5L)), 0.31622776601683794, 1e-16);
    // A whole exponent beyond 2147483647 goes the logarithm's way.
    EXPECT_EQ(fp::power(1, 3000000000.0L), 1.0L);
}

TEST(FloatingPoint, SettingsRoundToNearestAndRestoreTheCallersMode) {
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    {
        const fp::Settings settings;
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    }
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

#ifdef CALC_TEST_X87
// The x87 control word, read and written directly: the same on every C run-time.
unsigned short controlWord() {
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void setControlWord(unsigned short cw) {
    asm volatile("fldcw %0" : : "m"(cw));
}

constexpr unsigned short kPrecisionField = 0x0300;
constexpr unsigned short kDoublePrecision = 0x0200;
#endif

// The caller's environment around one key: a rounding mode and status flags of
// its own, and (on x87) double precision.
class CallersEnvironment : public testing::Test {
  protected:
    static constexpr int kCallersFlags = FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW;

    void SetUp() override {
        std::fegetenv(&original_);
        std::fesetround(FE_DOWNWARD);
#ifdef CALC_TEST_X87
        setControlWord(
            static_cast<unsigned short>((controlWord() & ~kPrecisionField) | kDoublePrecision));
        callersControlWord_ = controlWord();
#endif
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(kCallersFlags);
    }
    void TearDown() override {
        std::fesetenv(&original_);
    }

    void expectUnchanged() {
        EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), kCallersFlags);
#ifdef CALC_TEST_X87
        EXPECT_EQ(controlWord(), callersControlWord_);
#endif
    }

  private:
    std::fenv_t original_;
#ifdef CALC_TEST_X87
    unsigned short callersControlWord_ = 0;
#endif
};

#ifdef CALC_TEST_X87
TEST_F(CallersEnvironment, KeysRunInExtendedPrecision) {
    {
        const fp::Settings settings;
        EXPECT_EQ(controlWord() & kPrecisionField, kPrecisionField);
        // 1 + 2^-63 needs all 64 bits of the mantissa.
        EXPECT_NE(fp::add(1, 0x1p-63L), 1.0L);
    }
    expectUnchanged();
}
#endif

TEST_F(CallersEnvironment, KeepsItAfterAResult) {
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 / 3 =").empty());
    EXPECT_EQ(calculator.state().FirstOperand, u"0,666666666666667");
    expectUnchanged();
}

TEST_F(CallersEnvironment, KeepsItAfterAFault) {
    Calculator calculator;
    test::replay(calculator, "8 0 + 0");
    EXPECT_THROW(calculator.press(Key::Percent), Fault);
    expectUnchanged();
}

TEST_F(CallersEnvironment, KeepsItAfterEachKindOfFault) {
    for (const char* keys :
         {"8 0 + 0 %", "2 sign pow 0 5 =", "1 0 pow 5 0 0 0 =", "1 0 pow 9 = pow 2 ="}) {
        SCOPED_TRACE(keys);
        Calculator calculator;
        EXPECT_EQ(test::replay(calculator, keys).size(), 1U);
        expectUnchanged();
    }
}

TEST_F(CallersEnvironment, ItsFlagsRaiseNoFault) {
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    Calculator calculator;
    EXPECT_TRUE(test::replay(calculator, "2 / 3 = pow 2 = root").empty());
    EXPECT_EQ(calculator.display().LP, u"0,6666666");
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW),
              FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

TEST_F(CallersEnvironment, ResultsDoNotDependOnIt) {
    Calculator calculator;
    test::replay(calculator, "1 2 3 4 , 5 6 7 * 9 , 8 7 6 5 4 3 / 7 =");
    Calculator reference;
    {
        std::fenv_t callers;
        std::fegetenv(&callers);
        std::fesetenv(FE_DFL_ENV);
        test::replay(reference, "1 2 3 4 , 5 6 7 * 9 , 8 7 6 5 4 3 / 7 =");
        std::fesetenv(&callers);
    }
    EXPECT_EQ(calculator.state(), reference.state());
    EXPECT_EQ(calculator.display().LP, reference.display().LP);
}

} // namespace
} // namespace calc
