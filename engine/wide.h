// Unsigned 128-bit arithmetic for the extended-precision unit: the full
// product of two 64-bit words, and a 128-bit number divided by a 64-bit word.
// GCC and clang have `unsigned __int128` on every 64-bit target we build for
// (x86-64, aarch64, WebAssembly); the portable versions serve any other
// compiler (or all, built with CALC_FP_PORTABLE_WIDE defined), and a test
// holds them to the native ones.
#pragma once

#include <bit>
#include <cstdint>

namespace calc::fp {

struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend bool operator==(const Wide&, const Wide&) = default;
};

namespace portable {

inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFU, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFU, b1 = b >> 32;
    const std::uint64_t low = a0 * b0;
    const std::uint64_t middle1 = a1 * b0 + (low >> 32);
    const std::uint64_t middle2 = a0 * b1 + (middle1 & 0xFFFFFFFFU);
    return {a1 * b1 + (middle1 >> 32) + (middle2 >> 32), (middle2 << 32) | (low & 0xFFFFFFFFU)};
}

// n / divisor for n.high < divisor, a bit at a time; the remainder in `rest`.
inline std::uint64_t divideWide(Wide n, std::uint64_t divisor, std::uint64_t& rest) {
    std::uint64_t remainder = n.high, quotient = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (remainder >> 63) != 0; // the shifted remainder has 65 bits
        remainder = (remainder << 1) | ((n.low >> i) & 1U);
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1U;
        }
    }
    rest = remainder;
    return quotient;
}

} // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(CALC_FP_PORTABLE_WIDE)

__extension__ typedef unsigned __int128 Native128; // a GNU extension, hence the marker

inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
    const Native128 p = static_cast<Native128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

inline std::uint64_t divideWide(Wide n, std::uint64_t divisor, std::uint64_t& rest) {
    const Native128 value = (static_cast<Native128>(n.high) << 64) | n.low;
    rest = static_cast<std::uint64_t>(value % divisor);
    return static_cast<std::uint64_t>(value / divisor);
}

#else

inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
    return portable::multiplyWide(a, b);
}

inline std::uint64_t divideWide(Wide n, std::uint64_t divisor, std::uint64_t& rest) {
    return portable::divideWide(n, divisor, rest);
}

#endif

// Shifts and the add with carry that the operations share.
inline Wide shiftLeft(Wide n, int bits) {
    if (bits == 0) return n;
    if (bits >= 64) return {n.low << (bits - 64), 0};
    return {(n.high << bits) | (n.low >> (64 - bits)), n.low << bits};
}

// n >> bits; `sticky` is set when a non-zero bit is shifted out.
inline Wide shiftRight(Wide n, int bits, bool& sticky) {
    if (bits == 0) return n;
    if (bits >= 128) {
        sticky = sticky || n.high != 0 || n.low != 0;
        return {};
    }
    if (bits >= 64) {
        const int rest = bits - 64;
        sticky = sticky || n.low != 0 || (rest != 0 && (n.high << (64 - rest)) != 0);
        return {0, rest == 0 ? n.high : n.high >> rest};
    }
    sticky = sticky || (n.low << (64 - bits)) != 0;
    return {n.high >> bits, (n.low >> bits) | (n.high << (64 - bits))};
}

inline Wide addWide(Wide a, Wide b, bool& carry) {
    const std::uint64_t low = a.low + b.low;
    const std::uint64_t middle = a.high + (low < a.low ? 1U : 0U);
    const std::uint64_t high = middle + b.high;
    carry = middle < a.high || high < middle;
    return {high, low};
}

// a - b for a >= b.
inline Wide subtractWide(Wide a, Wide b) {
    return {a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low};
}

inline bool lessThan(Wide a, Wide b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

inline int leadingZeros(Wide n) {
    if (n.high != 0) return std::countl_zero(n.high);
    if (n.low != 0) return 64 + std::countl_zero(n.low);
    return 128;
}

} // namespace calc::fp
