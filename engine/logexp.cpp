// y × log2(x) and 2^f - 1, correctly rounded to the extended format.
//
// Each is computed in fixed point with 64N fraction bits, relative to the
// size of the result: tiny logarithms (x near 1) and tiny exponentials (f near
// 0) keep all their bits, so no separate form near 1 is needed. The result's
// error bound is then checked against the rounding: where the interval
// [value - bound, value + bound] rounds to a single extended value, that is
// the correctly rounded result; where it does not (the value lies within the
// bound of a midpoint between two extended values), the computation is
// repeated with twice and then four times the bits. Neither result is ever
// exactly a midpoint: y × log2(x) is irrational unless x is a power of two,
// which is computed exactly, and so is 2^f - 1 for f other than 0.
//
// The error bound. The inputs are exact. Each fixed-point operation truncates
// by at most one unit of 2^-64N. log2: s = |m - 1| / (m + 1) is taken to
// 64N bits relative to its size (1 unit), z = s² to 4 units, the series
// h(z) = Σ z^k / (2k + 1) (z < 0.03, at most 32N terms, each term's power
// carrying at most k + 4 units) to under 2^10 units, the products S × h and
// × 2/ln 2 (the constant to 1 unit) to under 2^12 units relative, and adding
// the exponent, at least 1 in magnitude when not zero, keeps the relative
// error under 2^14 units. exp: u = |f| ln 2 to 2 units relative, the series
// expm1(u) / u = Σ u^k / (k + 1)! (|u| < 0.7, at most 48N terms) to under
// 2^9 units, its product with u to under 2^11 units relative. The check uses
// 2^32 units relative, well above either.
#include "engine/fault.h"
#include "engine/fixedpoint.h"
#include "engine/floatingpoint.h"
#include "engine/rounding.h"

#include <optional>

namespace calc::fp {

namespace {

constexpr int kMostWords = 12;
constexpr int kCheckedBits = 32; // the relative error bound, in units of 2^-64N

// ln 2 and 2 / ln 2 to 768 fraction bits, truncated.
constexpr std::uint64_t kLn2[kMostWords] = {
    0xB17217F7D1CF79AB, 0xC9E3B39803F2F6AF, 0x40F343267298B62D, 0x8A0D175B8BAAFA2B,
    0xE7B876206DEBAC98, 0x559552FB4AFA1B10, 0xED2EAE35C1382144, 0x27573B291169B825,
    0x3E96CA16224AE8C5, 0x1ACBDA11317C387E, 0xB9EA9BC3B136603B, 0x256FA0EC7657F74B};
constexpr std::uint64_t kTwoOverLn2[kMostWords] = {
    0xE2A8ECA5705FC2EE, 0xFA1FFB41A474FA23, 0xAD5DEAA375A56962, 0x2C9459B34684C91F,
    0x78710FDD545DB358, 0x9364BDD705AF82CF, 0xAA42E798312A427F, 0x12FEBC0D4F7CE6CC,
    0xBF8A524C985F6756, 0xC86D0F55E7568818, 0x2D7AEEFCEA0A151A, 0x3473D15EAD8C94F0};
// √2 × 2^63, rounded down: the significand above which m is halved.
constexpr std::uint64_t kRootTwo = 0xB504F333F9DE6484;

// A positive approximation: the words (lowest first) times 2^exponent.
template <int N> struct Approximation {
    std::array<std::uint64_t, N + 2> words{};
    std::int64_t exponent = 0;
};

// The highest 128 bits of the words from the top bit down, the weight of
// their lowest bit, and whether anything below them is set.
struct Window {
    Wide bits;
    std::int64_t exponent = 0;
    bool sticky = false;
};

template <std::size_t Size>
Window topBits(const std::array<std::uint64_t, Size>& w, std::int64_t e) {
    int top = static_cast<int>(Size) - 1;
    while (top > 0 && w[top] == 0)
        --top;
    const std::uint64_t w0 = w[top], w1 = top >= 1 ? w[top - 1] : 0, w2 = top >= 2 ? w[top - 2] : 0;
    const int zeros = std::countl_zero(w0);
    Window out;
    out.bits = shiftLeft(Wide{w0, w1}, zeros);
    if (zeros != 0) out.bits.low |= w2 >> (64 - zeros);
    out.sticky = zeros != 0 ? (w2 << zeros) != 0 : w2 != 0;
    for (int i = 0; i + 3 <= top && !out.sticky; ++i)
        out.sticky = w[i] != 0;
    out.exponent = e + 64 * (top - 1) - zeros;
    return out;
}

// Adds (or takes away) 2^bit to the words.
template <std::size_t Size> void nudge(std::array<std::uint64_t, Size>& w, int bit, bool up) {
    std::uint64_t step = std::uint64_t{1} << (bit % 64);
    for (std::size_t i = static_cast<std::size_t>(bit / 64); i < Size && step != 0; ++i) {
        const std::uint64_t before = w[i];
        w[i] = up ? before + step : before - step;
        step = (up ? w[i] < before : w[i] > before) ? 1U : 0U;
    }
}

// The rounded value if the whole error interval rounds to it; at the last
// precision tried, the rounded approximation itself.
template <int N> std::optional<Rounded> decide(Approximation<N> a, bool last) {
    int top = 64 * (N + 2) - 1;
    while (top > 0 && ((a.words[top / 64] >> (top % 64)) & 1U) == 0)
        --top;
    if (last) {
        const Window w = topBits(a.words, a.exponent);
        return round(w.bits, w.exponent, w.sticky, kExtendedFormat);
    }
    const int errorBit = top + 1 - 64 * N + kCheckedBits;
    Approximation<N> low = a, high = a;
    nudge(low.words, errorBit, false);
    nudge(high.words, errorBit, true);
    const Window l = topBits(low.words, a.exponent), h = topBits(high.words, a.exponent);
    const Rounded rl = round(l.bits, l.exponent, l.sticky, kExtendedFormat);
    const Rounded rh = round(h.bits, h.exponent, h.sticky, kExtendedFormat);
    if (rl.overflow != rh.overflow || rl.significand != rh.significand ||
        rl.exponent != rh.exponent)
        return std::nullopt;
    return rl;
}

// The fixed-point value times a 64-bit word, exactly.
template <int N>
Approximation<N> times(const FixedPoint<N>& x, std::uint64_t factor, std::int64_t exponent) {
    Approximation<N> out;
    std::uint64_t carry = 0;
    for (int i = 0; i <= N; ++i) {
        bool c = false;
        const Wide p = addWide(multiplyWide(x.words()[i], factor), {0, carry}, c);
        out.words[i] = p.low;
        carry = p.high;
    }
    out.words[N + 1] = carry;
    out.exponent = exponent;
    return out;
}

// num / den × 2^shift for num < 2^65 and den < 2^66, truncated, by long division.
template <int N> FixedPoint<N> quotient(Wide num, Wide den, std::int64_t shift) {
    FixedPoint<N> q;
    Wide rest{};
    const int numberBits = 128 - leadingZeros(num);
    const std::int64_t steps = numberBits + FixedPoint<N>::kFractionBits + shift;
    for (std::int64_t i = steps - 1; i >= 0; --i) {
        const std::int64_t source = i - (steps - numberBits); // the bit of num brought down
        const std::uint64_t bit =
            source < 0 ? 0U : (source >= 64 ? num.high >> (source - 64) : num.low >> source) & 1U;
        rest = shiftLeft(rest, 1);
        rest.low |= bit;
        if (!lessThan(rest, den)) {
            rest = subtractWide(rest, den);
            if (i < 64 * (N + 1)) q.word(static_cast<int>(i / 64)) |= std::uint64_t{1} << (i % 64);
        }
    }
    return q;
}

Extended fromRounded(bool negative, const Rounded& r) {
    if (r.overflow) throw Fault::overflow();
    return roundToExtended(negative, Wide{0, r.significand}, r.exponent, false);
}

// |log2(m)| for m = num/den's (1 + s)/(1 - s) form: 2 s h(s²) / ln 2, as R × 2^-shift.
template <int N> FixedPoint<N> logOfRatio(Wide num, Wide den, std::int64_t& shift) {
    shift = leadingZeros(num) - leadingZeros(den); // s × 2^shift in [1/2, 2)
    const FixedPoint<N> s = quotient<N>(num, den, shift);
    FixedPoint<N> z = s * s;
    z.shiftRight(2 * shift);
    FixedPoint<N> h(1), power(1);
    for (std::uint64_t k = 1;; ++k) {
        power = power * z;
        if (power.isZero()) break;
        FixedPoint<N> term = power;
        h += term.divideBy(2 * k + 1);
    }
    return s * h * FixedPoint<N>::fromFraction(2, kTwoOverLn2);
}

template <int N> std::optional<Extended> yLog2xAt(const Unpacked& y, const Unpacked& x) {
    std::int64_t whole = x.exponent + 63; // x = m × 2^whole, m in [1/√2, √2)
    const bool below = x.significand > kRootTwo;
    // s = (m - 1) / (m + 1) as num / den, both in units of the significand's
    // last bit: below 1, m is the significand over 2^64, else over 2^63.
    Wide num{0, x.significand - Extended::kTopBit}, den{1, x.significand - Extended::kTopBit};
    if (below) {
        ++whole;
        num = {0, ~x.significand + 1};
        den = {1, x.significand};
    }
    std::int64_t shift = 0;
    FixedPoint<N> a = logOfRatio<N>(num, den, shift);
    bool negative = below;
    if (whole != 0) {
        const bool wholeNegative = whole < 0;
        FixedPoint<N> sum(static_cast<std::uint64_t>(wholeNegative ? -whole : whole));
        a.shiftRight(shift);
        shift = 0;
        if (wholeNegative == below)
            sum += a;
        else
            sum -= a;
        a = sum;
        negative = wholeNegative;
    }
    const auto approximation =
        times<N>(a, y.significand, y.exponent - FixedPoint<N>::kFractionBits - shift);
    const std::optional<Rounded> r = decide<N>(approximation, N == kMostWords);
    if (!r) return std::nullopt;
    return fromRounded(negative != y.negative, *r);
}

template <int N> std::optional<Extended> exp2m1At(const Unpacked& f) {
    // |u| = |f| ln 2 = U × 2^(top + 1), U in [0.34, 0.7).
    const std::int64_t top = f.exponent + 63;
    FixedPoint<N> fraction;
    fraction.word(N - 1) = f.significand;
    const FixedPoint<N> u = fraction * FixedPoint<N>::fromFraction(0, kLn2);
    FixedPoint<N> magnitude = u;
    if (top + 1 > 0)
        magnitude.shiftLeftOne();
    else
        magnitude.shiftRight(-(top + 1));
    // expm1(u) / u = Σ u^k / (k + 1)!, the even and odd powers apart.
    FixedPoint<N> even(1), odd, term(1);
    for (std::uint64_t k = 1;; ++k) {
        term = term * magnitude;
        term.divideBy(k + 1);
        if (term.isZero()) break;
        (k % 2 == 0 ? even : odd) += term;
    }
    if (f.negative)
        even -= odd;
    else
        even += odd;
    const FixedPoint<N> product = u * even;
    Approximation<N> approximation;
    for (int i = 0; i <= N; ++i)
        approximation.words[i] = product.words()[i];
    approximation.exponent = top + 1 - FixedPoint<N>::kFractionBits;
    const std::optional<Rounded> r = decide<N>(approximation, N == kMostWords);
    if (!r) return std::nullopt;
    return fromRounded(f.negative, *r);
}

} // namespace

Extended yLog2x(Extended y, Extended x) {
    if (x.negative() && !x.isZero()) throw Fault::invalidOperation();
    if (x.isZero()) {
        if (y.isZero()) throw Fault::invalidOperation();
        throw Fault::divisionByZero();
    }
    const Unpacked uy = unpack(y), ux = unpack(x);
    const bool logNegative = ux.exponent + 63 < 0;
    if (y.isZero()) return Extended::fromFields(y.negative() != logNegative, 0, 0);
    if (ux.significand == Extended::kTopBit) { // a power of two: y × its exponent, exactly
        const std::int64_t e = ux.exponent + 63;
        const Wide product =
            multiplyWide(uy.significand, static_cast<std::uint64_t>(e < 0 ? -e : e));
        return roundToExtended(uy.negative != (e < 0), product, uy.exponent, false);
    }
    if (auto r = yLog2xAt<3>(uy, ux)) return *r;
    if (auto r = yLog2xAt<6>(uy, ux)) return *r;
    return *yLog2xAt<kMostWords>(uy, ux);
}

Extended exp2m1(Extended f) {
    if (f.isZero()) return f;
    const Unpacked u = unpack(f);
    if (auto r = exp2m1At<3>(u)) return *r;
    if (auto r = exp2m1At<6>(u)) return *r;
    return *exp2m1At<kMostWords>(u);
}

} // namespace calc::fp
