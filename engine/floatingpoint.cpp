#include "engine/floatingpoint.h"

#include "engine/fault.h"
#include "engine/rounding.h"

#include <algorithm>
#include <utility>

namespace calc::fp {

namespace {

Extended zero(bool negative) {
    return Extended::fromFields(negative, 0, 0);
}

// The sum of two non-zero values of the same sign, b no larger in exponent.
Extended addMagnitudes(const Unpacked& a, const Unpacked& b) {
    bool sticky = false;
    const Wide low =
        shiftRight(Wide{b.significand, 0},
                   static_cast<int>(std::min<std::int64_t>(a.exponent - b.exponent, 128)), sticky);
    bool carry = false;
    Wide sum = addWide(Wide{a.significand, 0}, low, carry);
    std::int64_t exponent = a.exponent - 64;
    if (carry) {
        sum = shiftRight(sum, 1, sticky);
        sum.high |= Extended::kTopBit;
        ++exponent;
    }
    return roundToExtended(a.negative, sum, exponent, sticky);
}

// a + b for operands of opposite signs, b no larger in exponent. Both
// significands have their top bit set, so bits fall below the 128-bit window
// only when b is more than 64 places down, where at most one bit cancels.
Extended subtractMagnitudes(const Unpacked& a, const Unpacked& b) {
    bool sticky = false;
    Wide high{a.significand, 0};
    Wide low =
        shiftRight(Wide{b.significand, 0},
                   static_cast<int>(std::min<std::int64_t>(a.exponent - b.exponent, 128)), sticky);
    bool negative = a.negative;
    if (high == low) return zero(false);
    if (lessThan(high, low)) { // same exponent, b the larger
        std::swap(high, low);
        negative = b.negative;
    }
    // A sticky remainder of b makes the difference a little less than high -
    // low: one less, with the sticky bit standing for the rest.
    Wide difference = subtractWide(high, low);
    if (sticky) difference = subtractWide(difference, Wide{0, 1});
    return roundToExtended(negative, difference, a.exponent - 64, sticky);
}

// The integer root of n (n < 2^128, top bit at 126 or 127), by Newton's
// method from above, where every x is at least the root. Each step divides by
// x; where x does not exceed n's high word, n > x × 2^64 > x², so x is the root.
std::uint64_t integerRoot(Wide n) {
    std::uint64_t x = ~std::uint64_t{0};
    for (;;) {
        if (n.high >= x) return x;
        std::uint64_t rest = 0;
        const std::uint64_t q = divideWide(n, x, rest);
        const std::uint64_t next = (x >> 1) + (q >> 1) + (x & q & 1U);
        if (next >= x) return x;
        x = next;
    }
}

std::uint64_t wholeMagnitude(const Extended& whole) {
    const Unpacked u = unpack(whole);
    return u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
}

Extended wholePower(Extended b, std::uint64_t magnitude, bool negative) {
    Extended result = 1;
    Extended square = b;
    for (;;) {
        if (magnitude & 1U) result = multiply(result, square);
        magnitude >>= 1U;
        if (magnitude == 0) break;
        square = multiply(square, square);
    }
    return negative ? divide(1, result) : result;
}

// 2^(whole + fraction) with fraction within a half of zero: far beyond the
// range an overflow, far below it zero.
Extended fractionalPower(Extended b, Extended e) {
    if (b.negative() && !b.isZero()) throw Fault::invalidOperation();
    const Split y = split(yLog2x(e, b));
    const Extended mantissa = add(exp2m1(y.fraction), 1);
    constexpr Extended kFarBeyond = 20000; // 2^16384 is the top of the range
    if (y.whole > kFarBeyond) throw Fault::overflow();
    if (y.whole < -kFarBeyond) return 0;
    const auto whole = static_cast<std::int32_t>(wholeMagnitude(y.whole));
    return scale(mantissa, y.whole.negative() ? -whole : whole);
}

} // namespace

Extended add(Extended a, Extended b) {
    Unpacked x = unpack(a), y = unpack(b);
    if (y.significand == 0) return x.significand == 0 ? zero(x.negative && y.negative) : a;
    if (x.significand == 0) return b;
    if (x.exponent < y.exponent) std::swap(x, y);
    return x.negative == y.negative ? addMagnitudes(x, y) : subtractMagnitudes(x, y);
}

Extended subtract(Extended a, Extended b) {
    return add(a, -b);
}

Extended multiply(Extended a, Extended b) {
    const Unpacked x = unpack(a), y = unpack(b);
    const bool negative = x.negative != y.negative;
    if (x.significand == 0 || y.significand == 0) return zero(negative);
    return roundToExtended(negative, multiplyWide(x.significand, y.significand),
                           x.exponent + y.exponent, false);
}

Extended divide(Extended a, Extended b) {
    const Unpacked x = unpack(a), y = unpack(b);
    if (y.significand == 0)
        throw x.significand == 0 ? Fault::invalidOperation() : Fault::divisionByZero();
    const bool negative = x.negative != y.negative;
    if (x.significand == 0) return zero(negative);
    // 128 bits of x / y × 2^128, a word at a time, and the rest as a sticky bit.
    std::uint64_t rest = x.significand;
    const bool aboveOne = rest >= y.significand;
    if (aboveOne) rest -= y.significand;
    const std::uint64_t high = divideWide({rest, 0}, y.significand, rest);
    const std::uint64_t low = divideWide({rest, 0}, y.significand, rest);
    bool sticky = rest != 0;
    Wide q{high, low};
    std::int64_t exponent = x.exponent - y.exponent - 128;
    if (aboveOne) {
        q = shiftRight(q, 1, sticky);
        q.high |= Extended::kTopBit;
        ++exponent;
    }
    return roundToExtended(negative, q, exponent, sticky);
}

Extended squareRoot(Extended x) {
    if (x.isZero()) return x;
    if (x.negative()) throw Fault::invalidOperation();
    const Unpacked u = unpack(x);
    // n × 2^exponent with an even exponent and n of 127 or 128 bits.
    const int shift = (u.exponent & 1) != 0 ? 63 : 64;
    const Wide n = shiftLeft(Wide{0, u.significand}, shift);
    const std::uint64_t root = integerRoot(n);
    const Wide rest = subtractWide(n, multiplyWide(root, root)); // at most 2 × root
    // Above root + 1/2 exactly when the rest exceeds root; never on it.
    const bool aboveHalf = lessThan(Wide{0, root}, rest);
    const std::uint64_t below = aboveHalf ? Extended::kTopBit | 1U : (rest == Wide{} ? 0U : 1U);
    return roundToExtended(false, Wide{root, below}, (u.exponent - shift) / 2 - 64, false);
}

Extended scale(Extended x, std::int32_t n) {
    const Unpacked u = unpack(x);
    if (u.significand == 0) return x;
    return roundToExtended(u.negative, Wide{0, u.significand}, u.exponent + n, false);
}

Split split(Extended x) {
    const Unpacked u = unpack(x);
    const Rounded whole = round(Wide{0, u.significand}, u.exponent, false, kWholeFormat);
    const Extended w =
        roundToExtended(u.negative, Wide{0, whole.significand}, whole.exponent, false);
    return {w, subtract(x, w)};
}

double toDouble(Extended x) {
    const Unpacked u = unpack(x);
    const Rounded r = round(Wide{0, u.significand}, u.exponent, false, kDoubleFormat);
    if (r.overflow) throw Fault::overflow();
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    std::uint64_t bits = u.negative ? std::uint64_t{1} << 63 : 0;
    if ((r.significand >> 52) != 0)
        bits |=
            static_cast<std::uint64_t>(r.exponent + 52 + 1023) << 52 | (r.significand & kFraction);
    else
        bits |= r.significand;
    return __builtin_bit_cast(double, bits); // std::bit_cast, as in extended.h
}

Extended power(Extended b, Extended e) {
    constexpr Extended kLargestWhole = 2147483647.0;
    if (split(e).fraction.isZero() && e.magnitude() <= kLargestWhole)
        return wholePower(b, wholeMagnitude(e), e.negative());
    return fractionalPower(b, e);
}

} // namespace calc::fp
