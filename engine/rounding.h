// The one rounding step of the extended-precision unit: an exact (or exact
// but for a sticky bit) binary value, rounded once to nearest with ties to
// even at the precision of a format, subnormals included.
#pragma once

#include "engine/extended.h"
#include "engine/wide.h"

#include <cstdint>

namespace calc::fp {

// A finite value as ±significand × 2^exponent, the significand's top bit set
// (zero: a zero significand). The operations work on this form.
struct Unpacked {
    bool negative = false;
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;
};

Unpacked unpack(const Extended& x);

// A binary format: `precision` bits of significand, the lowest bit's weight
// never below 2^leastExponent (gradual underflow), and magnitudes from
// 2^overflowExponent up beyond its range.
struct Format {
    int precision;
    std::int64_t leastExponent;
    std::int64_t overflowExponent;
};

inline constexpr Format kExtendedFormat{64, 1 - Extended::kBias - 63, 16384};
inline constexpr Format kDoubleFormat{53, -1074, 1024};
// The whole numbers of the extended range: rounding to them is rounding to an
// integer.
inline constexpr Format kWholeFormat{64, 0, 16384};

struct Rounded {
    std::uint64_t significand = 0; // at most `precision` bits
    std::int64_t exponent = 0;     // the weight of its lowest bit
    bool overflow = false;
};

// (n + sticky) × 2^exponent rounded into the format, where `sticky` stands
// for something non-zero but below n's lowest bit.
Rounded round(Wide n, std::int64_t exponent, bool sticky, const Format& format);

// The same into the extended format, with the sign; beyond the range it is
// the overflow fault.
Extended roundToExtended(bool negative, Wide n, std::int64_t exponent, bool sticky);

} // namespace calc::fp
