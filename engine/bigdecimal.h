// Exact conversions between decimal digits and the x87 80-bit extended format,
// done with a small big-integer routine instead of the C library, so that every
// C run-time and every process locale gives the same bits. Text to value:
// digits × 10^k is computed exactly (or divided by 10^-k with enough quotient
// bits and a sticky bit) and rounded once, to nearest with ties to even.
// Value to text: the value m × 2^e is expanded exactly in decimal and rounded
// once to the wanted number of significant digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc::bigdecimal {

// The fields of an 80-bit extended value: sign, biased exponent (bias 16383,
// 0 for zero and subnormals, 32767 for infinities and NaNs) and the 64-bit
// mantissa with its explicit leading bit. The layout is the same for GCC on
// x86-64 Linux and for mingw-w64.
struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponent = 0;
    std::uint64_t mantissa = 0;

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

long double fromBits(const ExtendedBits& bits);
ExtendedBits toBits(long double value);

// The decimal number digits × 10^exponent (digits: '0' to '9', any number,
// leading zeros allowed) with the sign, rounded to the nearest extended value,
// ties to even. Empty when it rounds beyond the largest finite value; a value
// far below the range gives a subnormal or a zero of the sign, silently.
std::optional<long double> toExtended(bool negative, std::string_view digits,
                                      std::int64_t exponent);

// A positive value as 0.digits × 10^exponent.
struct Significant {
    std::string digits;
    int exponent = 0;
};

// The first `count` significant decimal digits of a finite, non-zero value's
// magnitude, rounded to nearest, ties to even (a carry out of the first digit
// gives "100…" one place up). Always exactly `count` digits.
Significant significantDigits(long double value, int count);

} // namespace calc::bigdecimal
