// The calculator's number: a binary floating-point value of extended
// precision, laid out as the x87 holds it. A sign, a 15-bit exponent biased
// by 16383 (0 for zero and the subnormals, 32767 for infinities and NaNs,
// which no operation of ours makes) and a 64-bit significand whose leading
// bit is explicit. Plain data: the arithmetic is in floatingpoint.h.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace calc::fp {

class Extended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSpecialExponent = 0x7FFF;
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

    constexpr Extended() = default;
    // Every double is exactly an extended value: implicit, so that constants
    // read as numbers (`divide(1, t)`).
    constexpr Extended(double value);

    static constexpr Extended fromFields(bool negative, std::uint16_t exponent,
                                         std::uint64_t significand) {
        Extended x;
        x.negative_ = negative;
        x.exponent_ = exponent & kSpecialExponent;
        x.significand_ = significand;
        return x;
    }
    static constexpr Extended largest() { return fromFields(false, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr Extended leastNormal() { return fromFields(false, 1, kTopBit); }
    static constexpr Extended leastSubnormal() { return fromFields(false, 0, 1); }

    constexpr bool negative() const { return negative_; }
    constexpr std::uint16_t exponent() const { return exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool isZero() const { return exponent_ == 0 && significand_ == 0; }
    constexpr bool isFinite() const { return exponent_ != kSpecialExponent; }
    constexpr bool isInfinite() const { return !isFinite() && (significand_ << 1) == 0; }
    constexpr bool isNaN() const { return !isFinite() && (significand_ << 1) != 0; }
    // Zero or a subnormal: below the least normal magnitude.
    constexpr bool isBelowNormal() const { return exponent_ == 0; }

    constexpr Extended operator-() const { return fromFields(!negative_, exponent_, significand_); }
    constexpr Extended magnitude() const { return fromFields(false, exponent_, significand_); }

    // The same bits (a negative zero differs from zero here, not in ==).
    constexpr bool sameBits(const Extended& other) const {
        return negative_ == other.negative_ && exponent_ == other.exponent_ &&
               significand_ == other.significand_;
    }

    friend constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b);
    friend constexpr bool operator==(const Extended& a, const Extended& b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

  private:
    bool negative_ = false;
    std::uint16_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

constexpr Extended::Extended(double value) {
    // The builtin behind std::bit_cast, which the LLVM 14 libc++ of the
    // WebAssembly build lacks; GCC and clang both have it.
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    negative_ = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FFU);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        exponent_ = kSpecialExponent;
        significand_ = kTopBit | (fraction << 11);
    } else if (exponent != 0) {
        exponent_ = static_cast<std::uint16_t>(exponent - 1023 + kBias);
        significand_ = kTopBit | (fraction << 11);
    } else if (fraction != 0) { // a subnormal double is a normal extended value
        const int shift = std::countl_zero(fraction);
        exponent_ = static_cast<std::uint16_t>(-1022 - (shift - 11) + kBias);
        significand_ = fraction << shift;
    }
}

// Zeros of either sign are equal, a NaN is unordered; otherwise, with the
// subnormals at exponent 0, the fields order the magnitudes as they stand.
constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
    if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    const std::strong_ordering magnitudes = a.exponent_ != b.exponent_
                                                ? a.exponent_ <=> b.exponent_
                                                : a.significand_ <=> b.significand_;
    return a.negative_ ? 0 <=> magnitudes : magnitudes <=> 0;
}

} // namespace calc::fp
