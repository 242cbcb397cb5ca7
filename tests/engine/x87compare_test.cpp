// Bit for bit against the x87 at extended precision (x86-64 only): every
// basic operation of the unit over random and edge operands, the faults
// included. X87_OPERANDS sets the count per operation (tools/x87-compare.sh
// runs ten million); the test command runs a share.
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "tests/engine/extendedbits.h"
#include "tests/engine/x87reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

namespace calc {
namespace {

using fp::Extended;
constexpr std::uint64_t kTop = Extended::kTopBit;

long operandCount() {
    const char* text = std::getenv("X87_OPERANDS");
    return text != nullptr ? std::atol(text) : 200000;
}

// Random finite operands, one in four an edge: zeros, the subnormal boundary,
// the ends of the range, 1 and its neighbours, all-ones significands.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    Extended next() {
        const bool negative = (rng_() & 1U) != 0;
        if (rng_() % 4 == 0) return edge(negative);
        const auto exponent = static_cast<std::uint16_t>(rng_() % 0x7FFF);
        std::uint64_t significand = rng_() >> (rng_() % 8 == 0 ? rng_() % 64 : 0);
        significand = exponent == 0 ? significand & ~kTop : significand | kTop;
        return Extended::fromFields(negative, exponent, significand);
    }

    // A second operand near the first in exponent half the time, so that sums
    // cancel and carry and products land at the edges of the range.
    Extended near(const Extended& a, int spread) {
        if (rng_() % 2 == 0) return next();
        const int exponent = a.exponent() + static_cast<int>(rng_() % (2 * spread + 1)) - spread;
        if (exponent < 1 || exponent > 0x7FFE) return next();
        const std::uint64_t significand = rng_() % 4 == 0 ? a.significand() | kTop : rng_() | kTop;
        return Extended::fromFields((rng_() & 1U) != 0, static_cast<std::uint16_t>(exponent),
                                    significand);
    }

    std::uint64_t word() { return rng_(); }

  private:
    Extended edge(bool negative) {
        static const Extended kEdges[] = {
            0.0,
            Extended::leastSubnormal(),
            test::bits(0x0000, kTop - 1),
            Extended::leastNormal(),
            test::bits(0x0001, ~std::uint64_t{0}),
            Extended::largest(),
            test::bits(0x7FFE, kTop),
            1.0,
            test::bits(0x3FFF, kTop | 1),
            test::bits(0x3FFE, ~std::uint64_t{0}),
            test::bits(0x3FFE, kTop),
            test::bits(0x43FE, 0xFFFFFFFFFFFFF800), // the largest double
            test::bits(0x43FE, 0xFFFFFFFFFFFFFC00), // its rounding bound
            test::bits(0x3C01, kTop),               // the least normal double
            test::bits(0x3BCC, kTop),               // half the least subnormal double
        };
        const Extended x = kEdges[rng_() % std::size(kEdges)];
        return negative ? -x : x;
    }

    std::mt19937_64 rng_;
};

// Our result, or the fault flag that our fault stands for.
test::x87::Result ours(const std::function<Extended()>& operation) {
    try {
        return {operation(), 0};
    } catch (const Fault& fault) {
        switch (fault.kind()) {
        case Fault::Kind::InvalidOperation: return {0.0, test::x87::kInvalid};
        case Fault::Kind::DivisionByZero: return {0.0, test::x87::kDivisionByZero};
        default: return {0.0, test::x87::kOverflow};
        }
    }
}

// Counts the disagreements, printing the first few.
class Comparison {
  public:
    void check(const char* name, const Extended& a, const Extended& b,
               const test::x87::Result& mine, const test::x87::Result& theirs) {
        const bool same =
            mine.flags == theirs.flags && (mine.flags != 0 || mine.value.sameBits(theirs.value));
        if (same) return;
        if (++differences_ <= 10)
            ADD_FAILURE() << name << "(" << testing::PrintToString(a) << ", "
                          << testing::PrintToString(b) << "): ours "
                          << testing::PrintToString(mine.value) << " flags " << mine.flags
                          << ", x87 " << testing::PrintToString(theirs.value) << " flags "
                          << theirs.flags;
    }
    ~Comparison() { EXPECT_EQ(differences_, 0); }

  private:
    long differences_ = 0;
};

using Binary = Extended (*)(Extended, Extended);
using Reference = test::x87::Result (*)(Extended, Extended);

void compareBinary(const char* name, Binary mine, Reference theirs, std::uint64_t seed,
                   int spread) {
    Operands operands(seed);
    Comparison comparison;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        const Extended a = operands.next();
        const Extended b = operands.near(a, spread);
        comparison.check(name, a, b, ours([&] { return mine(a, b); }), theirs(a, b));
    }
}

TEST(X87, AddAsTheX87) {
    compareBinary("add", fp::add, test::x87::add, 1, 70);
}

TEST(X87, SubtractAsTheX87) {
    compareBinary("subtract", fp::subtract, test::x87::subtract, 2, 70);
}

// Exponents that sum to the ends of the range: 0x3FFF apart from each other's
// complement, so the spread is taken about the mirror image.
TEST(X87, MultiplyAsTheX87) {
    compareBinary("multiply", fp::multiply, test::x87::multiply, 3, 16400);
}

TEST(X87, DivideAsTheX87) {
    compareBinary("divide", fp::divide, test::x87::divide, 4, 16400);
}

TEST(X87, SquareRootAsTheX87) {
    Operands operands(5);
    Comparison comparison;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        const Extended a = operands.next();
        comparison.check("squareRoot", a, a, ours([&] { return fp::squareRoot(a); }),
                         test::x87::squareRoot(a));
    }
}

TEST(X87, ScaleAsTheX87) {
    Operands operands(6);
    Comparison comparison;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        const Extended a = operands.next();
        const auto power = static_cast<std::int32_t>(operands.word() % 66000) - 33000;
        comparison.check("scale", a, static_cast<double>(power),
                         ours([&] { return fp::scale(a, power); }),
                         test::x87::scale(a, static_cast<double>(power)));
    }
}

// frndint, then the fraction by fsub, as the power splits its exponent.
TEST(X87, SplitAsTheX87) {
    Operands operands(7);
    Comparison comparison;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        Extended a = operands.next();
        if (operands.word() % 2 == 0) a = fp::scale(a, 0); // keep as is
        const test::x87::Result whole = test::x87::roundToWhole(a);
        const test::x87::Result fraction = test::x87::subtract(a, whole.value);
        const fp::Split parts = fp::split(a);
        comparison.check("split.whole", a, a, {parts.whole, 0}, whole);
        comparison.check("split.fraction", a, a, {parts.fraction, 0}, fraction);
    }
}

TEST(X87, ToDoubleAsTheX87) {
    Operands operands(8);
    Comparison comparison;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        Extended a = operands.next();
        // Most operands near the double range, where the rounding is at stake.
        if (operands.word() % 4 != 0)
            a = Extended::fromFields(a.negative(),
                                     static_cast<std::uint16_t>(0x3BBC + operands.word() % 0x860),
                                     a.significand() | kTop);
        double theirs = 0;
        test::x87::Result reference = test::x87::toDouble(a, theirs);
        reference.value = theirs;
        test::x87::Result mine{0.0, 0};
        try {
            mine.value = fp::toDouble(a);
        } catch (const Fault&) {
            mine.flags = test::x87::kOverflow;
        }
        comparison.check("toDouble", a, a, mine, reference);
    }
}

} // namespace
} // namespace calc
