// The logarithm and the exponential of the power against MPFR: y × log2(x)
// and 2^f - 1, each correctly rounded to the extended format (subnormals
// included), over random and edge operands: 500,000 of each, a million in
// all (MPFR_OPERANDS sets the count of each). No operand may round otherwise
// than MPFR rounds it.
#include "engine/fault.h"
#include "engine/floatingpoint.h"
#include "tests/engine/extendedbits.h"

#include <gtest/gtest.h>

#include <mpfr.h>

#include <bit>
#include <cstdlib>
#include <optional>
#include <random>

namespace calc {
namespace {

using fp::Extended;
constexpr std::uint64_t kTop = Extended::kTopBit;

long operandCount() {
    const char* text = std::getenv("MPFR_OPERANDS");
    return text != nullptr ? std::atol(text) : 500000;
}

// An MPFR number holding an extended value exactly.
class Number {
  public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    Number(const Extended& x) : Number(64) {
        const std::int64_t exponent = (x.exponent() == 0 ? 1 : x.exponent()) - 16383 - 63;
        mpfr_set_ui_2exp(value_, x.significand(), exponent, MPFR_RNDN);
        if (x.negative()) mpfr_neg(value_, value_, MPFR_RNDN);
    }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

// Rounds t (exact, or with at most `error` bits wrong at its precision) into
// the extended format; empty when t cannot be rounded with confidence.
std::optional<Extended> toExtended(mpfr_ptr t, bool exact, mpfr_exp_t error) {
    if (mpfr_zero_p(t)) return Extended::fromFields(mpfr_signbit(t) != 0, 0, 0);
    if (!exact && !mpfr_can_round(t, static_cast<mpfr_exp_t>(mpfr_get_prec(t)) - error, MPFR_RNDN,
                                  MPFR_RNDZ, 65))
        return std::nullopt;
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    Number r(64);
    mpfr_set_emin(-16444); // 2^-16445, the least subnormal, is 0.1 × 2^-16444
    mpfr_set_emax(16384);
    const int inexact = mpfr_set(r.get(), t, MPFR_RNDN);
    mpfr_subnormalize(r.get(), mpfr_check_range(r.get(), inexact, MPFR_RNDN), MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    const bool negative = mpfr_signbit(r.get()) != 0;
    if (mpfr_inf_p(r.get())) return Extended::fromFields(negative, 0x7FFF, kTop);
    if (mpfr_zero_p(r.get())) return Extended::fromFields(negative, 0, 0);
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t e = mpfr_get_z_2exp(z, r.get());
    mpz_abs(z, z);
    std::uint64_t significand = mpz_get_ui(z);
    mpz_clear(z);
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    std::int64_t biased = e - shift + 63 + 16383;
    if (biased <= 0) {
        significand >>= 1 - biased;
        biased = 0;
    }
    return Extended::fromFields(negative, static_cast<std::uint16_t>(biased), significand);
}

Extended reference(const Extended& y, const Extended& x, bool logarithm) {
    for (mpfr_prec_t precision = 160; precision < 100000; precision *= 2) {
        Number t(precision), ym(y), xm(x);
        bool exact = false;
        if (logarithm) {
            const int logarithmRounded = mpfr_log2(t.get(), xm.get(), MPFR_RNDN);
            const int productRounded = mpfr_mul(t.get(), t.get(), ym.get(), MPFR_RNDN);
            exact = logarithmRounded == 0 && productRounded == 0; // else within 1.5 units
        } else {
            exact = mpfr_exp2m1(t.get(), ym.get(), MPFR_RNDN) == 0;
        }
        if (const auto r = toExtended(t.get(), exact, 2)) return *r;
    }
    ADD_FAILURE() << "MPFR could not round " << testing::PrintToString(y);
    return 0.0;
}

// Our result, an overflow written as an infinity as MPFR's is.
Extended ours(const Extended& y, const Extended& x, bool logarithm) {
    try {
        return logarithm ? fp::yLog2x(y, x) : fp::exp2m1(y);
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.kind(), Fault::Kind::Overflow);
        return Extended::fromFields(y.negative() != (x < 1.0), 0x7FFF, kTop);
    }
}

class Misrounded {
  public:
    void check(const Extended& y, const Extended& x, bool logarithm) {
        const Extended mine = ours(y, x, logarithm), theirs = reference(y, x, logarithm);
        if (mine.sameBits(theirs)) return;
        if (++count_ <= 10)
            ADD_FAILURE() << (logarithm ? "yLog2x(" : "exp2m1(") << testing::PrintToString(y)
                          << ", " << testing::PrintToString(x) << "): ours "
                          << testing::PrintToString(mine) << ", MPFR "
                          << testing::PrintToString(theirs);
    }
    ~Misrounded() { EXPECT_EQ(count_, 0) << "misrounded results"; }

  private:
    long count_ = 0;
};

Extended randomValue(std::mt19937_64& rng, int low, int high) {
    const auto exponent =
        static_cast<std::uint16_t>(low + static_cast<int>(rng() % (high - low + 1)));
    const std::uint64_t significand = rng();
    return Extended::fromFields(false, exponent,
                                exponent == 0 ? significand & ~kTop : significand | kTop);
}

// x: anywhere in the range, near 1 (down to a few units of the last place
// away), or a power of two (an exact product, ties included); y: anywhere,
// or of ordinary size.
TEST(Mpfr, LogarithmProductCorrectlyRounded) {
    std::mt19937_64 rng(21);
    Misrounded misrounded;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        Extended x;
        switch (i % 4) {
        case 0: x = randomValue(rng, 0, 0x7FFE); break;
        case 1: x = randomValue(rng, 0x3FFE, 0x3FFF); break;
        case 2: {
            const std::uint64_t step = rng() % 4096;
            x = rng() % 2 == 0 ? test::bits(0x3FFF, kTop + step)
                               : test::bits(0x3FFE, ~std::uint64_t{0} - step);
            break;
        }
        default: x = test::bits(static_cast<std::uint16_t>(rng() % 0x7FFF), kTop); break;
        }
        if (x.isZero()) x = Extended::leastSubnormal();
        Extended y =
            rng() % 2 == 0 ? randomValue(rng, 0, 0x7FFE) : randomValue(rng, 0x3FBF, 0x403F);
        if (rng() % 2 == 0) y = -y;
        misrounded.check(y, x, true);
    }
}

// f: anywhere in [-1, 1] down to the subnormals, mostly within a half of 0,
// and the ends.
TEST(Mpfr, ExponentialMinusOneCorrectlyRounded) {
    std::mt19937_64 rng(2);
    Misrounded misrounded;
    for (long i = 0, n = operandCount(); i < n; ++i) {
        Extended f;
        switch (i % 4) {
        case 0: f = randomValue(rng, 0, 0x3FFE); break;
        case 1: f = randomValue(rng, 0x3FFD, 0x3FFE); break;
        case 2: f = randomValue(rng, 0x3F00, 0x3FFE); break;
        default: {
            static const Extended kEdges[] = {1.0,
                                              0.5,
                                              test::bits(0x3FFE, ~std::uint64_t{0}),
                                              Extended::leastSubnormal(),
                                              Extended::leastNormal(),
                                              test::bits(0x3FBE, kTop),
                                              test::bits(0x3FBD, kTop)};
            f = kEdges[rng() % std::size(kEdges)];
        }
        }
        if (rng() % 2 == 0) f = -f;
        misrounded.check(f, 0.0, false);
    }
}

} // namespace
} // namespace calc
