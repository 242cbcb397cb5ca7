// Extended values written by their bits, as the x87 stores them: the sign and
// the biased exponent in one 16-bit field, then the 64-bit significand. The
// tables use it for values that no double holds exactly.
#pragma once

#include "engine/extended.h"

#include <cstdint>
#include <ostream>

namespace calc::test {

constexpr fp::Extended bits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return fp::Extended::fromFields((signAndExponent & 0x8000U) != 0,
                                    static_cast<std::uint16_t>(signAndExponent & 0x7FFFU),
                                    significand);
}

// For EXPECT_PRED2: the same bits, so that -0 and 0 differ.
inline bool sameBits(const fp::Extended& a, const fp::Extended& b) {
    return a.sameBits(b);
}

} // namespace calc::test

namespace calc::fp {

// GoogleTest prints a value by its fields.
inline void PrintTo(const Extended& x, std::ostream* out) {
    const auto flags = out->flags();
    *out << (x.negative() ? "-" : "+") << std::hex << x.exponent() << ":" << x.significand();
    out->flags(flags);
}

} // namespace calc::fp
