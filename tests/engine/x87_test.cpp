// The x87 operations give bit for bit what glibc's x86-64 sqrtl, log2l, exp2l
// and scalbnl give, over many random operands and the edges where the
// instructions change (|x - 1| around 0.29 for the logarithm, 2^-65 for the
// exponential). Where the C library is not glibc there is nothing to compare
// with: the differential check of keytrace holds those platforms to the same
// digits instead.
#include "engine/bigdecimal.h"
#include "engine/floatingpoint.h"
#include "engine/x87.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace calc {
namespace {

#ifdef __GLIBC__

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Random positive extended values with biased exponents in [low, high].
std::vector<long double> randomValues(std::uint16_t low, std::uint16_t high, int count,
                                      std::mt19937_64& rng) {
    std::uniform_int_distribution<int> exponent(low, high);
    std::vector<long double> out;
    for (int i = 0; i < count; ++i) {
        const auto biased = static_cast<std::uint16_t>(exponent(rng));
        out.push_back(bigdecimal::fromBits({false, biased, rng() | kTop}));
    }
    return out;
}

// x and its neighbours, k units of the last place away on either side.
void addNeighbours(std::vector<long double>& out, long double x, int k) {
    long double up = x, down = x;
    for (int i = 0; i < k; ++i) {
        out.push_back(up = std::nextafter(up, HUGE_VALL));
        out.push_back(down = std::nextafter(down, -HUGE_VALL));
    }
    out.push_back(x);
}

void expectSameBits(long double ours, long double theirs, long double x) {
    EXPECT_TRUE(bigdecimal::toBits(ours) == bigdecimal::toBits(theirs))
        << "x = " << x << " (" << std::hexfloat << x << "): ours " << ours << ", glibc " << theirs
        << std::defaultfloat;
}

TEST(X87, Log2AsGlibc) {
    const fp::Settings settings;
    std::mt19937_64 rng(20261216);
    std::vector<long double> operands = randomValues(1, 0x7FFE, 50000, rng);
    const auto nearOne = randomValues(16383 - 70, 16383, 50000, rng); // in (0, 2)
    operands.insert(operands.end(), nearOne.begin(), nearOne.end());
    for (const long double edge : {1.0L, 0.71L, 1.29L, 1.0L - 0.29, 1.0L + 0.29, 0.5L, 2.0L})
        addNeighbours(operands, edge, 200);
    // Either side of the bound, where one instruction or the other is used.
    std::uniform_real_distribution<long double> belowOne(0.69L, 0.73L), aboveOne(1.27L, 1.31L);
    for (int i = 0; i < 20000; ++i) {
        operands.push_back(belowOne(rng));
        operands.push_back(aboveOne(rng));
    }
    operands.push_back(std::numeric_limits<long double>::denorm_min());
    operands.push_back(std::numeric_limits<long double>::max());
    for (const long double x : operands)
        expectSameBits(x87::log2(x), ::log2l(x), x);
}

TEST(X87, Exp2AsGlibc) {
    const fp::Settings settings;
    std::mt19937_64 rng(1412);
    std::vector<long double> operands;
    // The power takes 2 to fractions within a half of zero; beyond, up to 2.
    for (const long double x : randomValues(16383 - 80, 16383, 100000, rng)) {
        operands.push_back(x);
        operands.push_back(-x);
    }
    for (const long double edge : {0x1p-65L, 0.5L, 1.0L, 0.25L}) {
        addNeighbours(operands, edge, 100);
        addNeighbours(operands, -edge, 100);
    }
    operands.push_back(0.0L);
    operands.push_back(-0.0L);
    for (const long double x : operands)
        expectSameBits(x87::exp2(x), ::exp2l(x), x);
}

TEST(X87, SquareRootAsGlibc) {
    const fp::Settings settings;
    std::mt19937_64 rng(7);
    std::vector<long double> operands = randomValues(0, 0x7FFE, 100000, rng);
    operands.push_back(std::numeric_limits<long double>::denorm_min());
    operands.push_back(0.0L);
    for (const long double x : operands)
        expectSameBits(x87::squareRoot(x), ::sqrtl(x), x);
}

TEST(X87, ScaleAsGlibc) {
    const fp::Settings settings;
    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int> power(-16400, 16400);
    for (const long double x : randomValues(16383 - 1, 16383, 20000, rng)) {
        const int n = power(rng);
        const long double scaled = ::scalbnl(x, n);
        if (std::fpclassify(scaled) == FP_NORMAL) expectSameBits(x87::scale(x, n), scaled, x);
    }
}

#else

TEST(X87, AsGlibc) {
    GTEST_SKIP() << "the C library is not glibc: nothing to compare with";
}

#endif

} // namespace
} // namespace calc
