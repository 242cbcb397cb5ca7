#include "engine/bigdecimal.h"

#include <algorithm>
#include <vector>

namespace calc::bigdecimal {

namespace {

constexpr int kBias = 16383;
constexpr int kMantissaBits = 64;
constexpr std::uint16_t kInfinityExponent = 0x7FFF;
// The weight of the lowest mantissa bit of a subnormal: 2^(1 - 16383 - 63).
constexpr std::int64_t kLowestBit = 1 - kBias - (kMantissaBits - 1);

// A non-negative integer of any size, as 32-bit limbs from the lowest up.
class BigInt {
  public:
    explicit BigInt(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    // *this = *this * factor + addend.
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // *this /= divisor; returns the remainder. Always inlined, so that a
    // constant divisor (10^9) becomes a multiplication.
    [[gnu::always_inline]] std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t part = (remainder << 32) | *limb;
            *limb = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void shiftLeft(std::int64_t bits) {
        if (isZero() || bits <= 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    bool isZero() const { return limbs_.empty(); }

    std::int64_t bitLength() const {
        if (isZero()) return 0;
        return static_cast<std::int64_t>(32 * (limbs_.size() - 1)) + 32 -
               __builtin_clz(limbs_.back());
    }

    bool bit(std::int64_t index) const { return (bitsFrom(index) & 1U) != 0; }

    // Whether any bit below `index` (>= 0) is set.
    bool anyBelow(std::int64_t index) const {
        const auto whole = std::min(static_cast<std::size_t>(index / 32), limbs_.size());
        for (std::size_t i = 0; i < whole; ++i)
            if (limbs_[i] != 0) return true;
        const auto part = static_cast<unsigned>(index % 32);
        return part != 0 && whole < limbs_.size() && (limbs_[whole] << (32 - part)) != 0;
    }

    // The 64 bits from `index` (>= 0) up.
    std::uint64_t bitsFrom(std::int64_t index) const {
        const auto first = static_cast<std::size_t>(index / 32);
        const auto part = static_cast<unsigned>(index % 32);
        const std::uint64_t low = limb(first) | (std::uint64_t{limb(first + 1)} << 32);
        if (part == 0) return low;
        return (low >> part) | (std::uint64_t{limb(first + 2)} << (64 - part));
    }

    // Decimal digits, no leading zeros ("" for zero).
    std::string decimal() const {
        BigInt rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t chunk = rest.divide(1000000000);
            for (int i = 0; i < 9; ++i, chunk /= 10)
                reversed.push_back(static_cast<char>('0' + chunk % 10));
        }
        while (!reversed.empty() && reversed.back() == '0')
            reversed.pop_back();
        return {reversed.rbegin(), reversed.rend()};
    }

  private:
    std::uint32_t limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }

    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// n *= base^count, a limb's worth of the base's powers at a time.
void multiplyByPower(BigInt& n, std::uint32_t base, std::int64_t count) {
    std::uint32_t step = 1;
    int stepCount = 0;
    while (step <= 0xFFFFFFFFU / base) {
        step *= base;
        ++stepCount;
    }
    for (; count >= stepCount; count -= stepCount)
        n.multiplyAdd(step, 0);
    for (; count > 0; --count)
        n.multiplyAdd(base, 0);
}

// n × 2^e, where `sticky` says that something non-zero below n's lowest bit
// was left out, rounded to nearest extended value (ties to even). Keeps 64
// bits, fewer where the result is subnormal.
std::optional<fp::Extended> round(const BigInt& n, std::int64_t e, bool sticky, bool negative) {
    if (n.isZero()) return fp::Extended::fromFields(negative, 0, 0);
    const std::int64_t length = n.bitLength();
    const std::int64_t drop = std::max(length - kMantissaBits, kLowestBit - e);
    std::uint64_t mantissa = 0;
    std::int64_t scale = e + drop; // the weight of the mantissa's lowest bit
    if (drop <= 0) {
        mantissa = n.bitsFrom(0) << -drop; // exact: n has at most 64 - (-drop) bits
    } else {
        mantissa = n.bitsFrom(drop);
        const bool half = n.bit(drop - 1);
        const bool below = sticky || n.anyBelow(drop - 1);
        if (half && (below || (mantissa & 1U) != 0)) {
            if (++mantissa == 0) { // carried out of 64 bits
                mantissa = std::uint64_t{1} << 63;
                ++scale;
            }
        }
    }
    if (mantissa >> 63 == 0) return fp::Extended::fromFields(negative, 0, mantissa);
    const std::int64_t biased = scale + (kMantissaBits - 1) + kBias;
    if (biased >= kInfinityExponent) return std::nullopt;
    return fp::Extended::fromFields(negative, static_cast<std::uint16_t>(biased), mantissa);
}

} // namespace

std::optional<fp::Extended> toExtended(bool negative, std::string_view digits,
                                       std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return fp::Extended::fromFields(negative, 0, 0);
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.remove_suffix(digits.size() - 1 - last);

    // The value lies in [10^(top - 1), 10^top): far outside the range, the
    // answer is known without the arithmetic.
    const std::int64_t top = exponent + static_cast<std::int64_t>(digits.size());
    if (top > 4933) return std::nullopt; // at least 1E4933
    if (top < -4950)
        return fp::Extended::fromFields(negative, 0, 0); // below 1E-4951, under half the least

    BigInt n;
    for (const char digit : digits)
        n.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    if (exponent >= 0) {
        multiplyByPower(n, 10, exponent);
        return round(n, 0, false, negative);
    }
    // n / 10^-exponent, shifted first so that the quotient has at least 66
    // bits: 64 for the mantissa, one to round by, one to spare. Dividing by
    // 10^9 at a time gives the same quotient as one division; any remainder
    // on the way is the sticky bit.
    const std::int64_t powerOfTen = -exponent;
    const std::int64_t divisorBits = powerOfTen * 3322 / 1000 + 1; // log2(10) < 3.322
    const std::int64_t shift = std::max<std::int64_t>(0, 66 + divisorBits - n.bitLength());
    n.shiftLeft(shift);
    bool sticky = false;
    std::int64_t left = powerOfTen;
    for (; left >= 9; left -= 9)
        sticky |= n.divide(1000000000) != 0;
    std::uint32_t rest = 1;
    for (; left > 0; --left)
        rest *= 10;
    sticky |= n.divide(rest) != 0;
    return round(n, -shift, sticky, negative);
}

Significant significantDigits(fp::Extended value, int count) {
    const std::int64_t e = value.exponent() == 0
                               ? kLowestBit
                               : std::int64_t{value.exponent()} - kBias - (kMantissaBits - 1);
    // m × 2^e is m × 5^-e / 10^-e for a negative e: its decimal digits exactly.
    BigInt n(value.significand());
    if (e >= 0) {
        n.shiftLeft(e);
    } else {
        multiplyByPower(n, 5, -e);
    }
    std::string all = n.decimal();
    Significant out;
    out.exponent =
        static_cast<int>(static_cast<std::int64_t>(all.size()) + std::min<std::int64_t>(e, 0));

    const auto wanted = static_cast<std::size_t>(count);
    if (all.size() <= wanted) {
        all.resize(wanted, '0');
        out.digits = all;
        return out;
    }
    const char next = all[wanted];
    const bool beyondHalf = all.find_first_not_of('0', wanted + 1) != std::string::npos;
    out.digits = all.substr(0, wanted);
    const bool odd = ((out.digits.back() - '0') & 1) != 0;
    if (next > '5' || (next == '5' && (beyondHalf || odd))) {
        std::size_t i = wanted;
        while (i > 0 && out.digits[i - 1] == '9')
            out.digits[--i] = '0';
        if (i == 0) {
            out.digits.front() = '1';
            ++out.exponent;
        } else {
            ++out.digits[i - 1];
        }
    }
    return out;
}

} // namespace calc::bigdecimal
