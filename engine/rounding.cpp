/*
 * Splits extended values into a significand and a power of two, and rounds wide results back to a
 * format, to nearest with ties to even. The sticky flag carries nonzero bits lost below the wide
 * value; round only reports overflow, while roundToExtended throws it.
 */
#include "engine/rounding.h"

#include "engine/fault.h"

#include <algorithm>

namespace calc::fp {

Unpacked unpack(const Extended& x) {
    Unpacked u{x.negative(), x.significand(), 0};
    if (u.significand == 0) return u;
    // Exponent field 0 has the same scale as field 1.
    const std::int64_t biased = x.exponent() == 0 ? 1 : x.exponent();
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent = biased - Extended::kBias - 63 - shift;
    return u;
}

Rounded round(Wide n, std::int64_t exponent, bool sticky, const Format& format) {
    const int zeros = leadingZeros(n);
    if (zeros == 128) return {0, format.leastExponent, false};
    n = shiftLeft(n, zeros); // the top bit at 127
    exponent -= zeros;
    // The floor at leastExponent makes tiny values give up low bits: gradual underflow.
    const std::int64_t lowest =
        std::max(exponent + 127 - (format.precision - 1), format.leastExponent);
    const std::int64_t drop = lowest - exponent; // at least 128 - precision
    // Beyond 129 bits down, even the half bit is gone: the value is below half
    // of the lowest bit, and its sticky bit decides nothing.
    const int kept = static_cast<int>(std::min<std::int64_t>(drop, 129));
    bool below = sticky;
    const Wide halfAndBelow = shiftRight(n, kept - 1, below);
    std::uint64_t significand = halfAndBelow.low >> 1 | halfAndBelow.high << 63;
    const bool half = (halfAndBelow.low & 1U) != 0;
    std::int64_t weight = lowest;
    // On an exact tie, 5 and a half becomes 6, but 4 and a half stays 4.
    if (half && (below || (significand & 1U) != 0)) {
        ++significand;
        // A carry out of 64 bits wraps to 0; at lower precision it sets the bit just above.
        if (format.precision < 64 ? significand >> format.precision != 0 : significand == 0) {
            significand = std::uint64_t{1} << (format.precision - 1);
            ++weight;
        }
    }
    // Tested after rounding, since the carry may itself reach the limit.
    const bool overflow =
        significand != 0 && weight + (64 - std::countl_zero(significand)) > format.overflowExponent;
    return {significand, weight, overflow};
}

Extended roundToExtended(bool negative, Wide n, std::int64_t exponent, bool sticky) {
    const Rounded r = round(n, exponent, sticky, kExtendedFormat);
    if (r.overflow) throw Fault::overflow();
    // The top bit is clear only when leastExponent held the weight: a subnormal or zero.
    if ((r.significand >> 63) == 0) return Extended::fromFields(negative, 0, r.significand);
    const auto biased = static_cast<std::uint16_t>(r.exponent + 63 + Extended::kBias);
    return Extended::fromFields(negative, biased, r.significand);
}

} // namespace calc::fp
