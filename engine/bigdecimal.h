// Exact conversions between decimal digits and the extended format,
// done with a small big-integer routine instead of the C library, so that every
// C run-time and every process locale gives the same bits. Text to value:
// digits × 10^k is computed exactly (or divided by 10^-k with enough quotient
// bits and a sticky bit) and rounded once, to nearest with ties to even.
// Value to text: the value m × 2^e is expanded exactly in decimal and rounded
// once to the wanted number of significant digits.
#pragma once

#include "engine/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc::bigdecimal {

// The decimal number digits × 10^exponent (digits: '0' to '9', any number,
// leading zeros allowed) with the sign, rounded to the nearest extended value,
// ties to even. Empty when it rounds beyond the largest finite value; a value
// far below the range gives a subnormal or a zero of the sign, silently.
std::optional<fp::Extended> toExtended(bool negative, std::string_view digits,
                                       std::int64_t exponent);

// A positive value as 0.digits × 10^exponent.
struct Significant {
    std::string digits;
    int exponent = 0;
};

// The first `count` significant decimal digits of a finite, non-zero value's
// magnitude, rounded to nearest, ties to even (a carry out of the first digit
// gives "100…" one place up). Always exactly `count` digits.
Significant significantDigits(fp::Extended value, int count);

} // namespace calc::bigdecimal
