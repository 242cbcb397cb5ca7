// A non-negative fixed-point number with one 64-bit word before the binary
// point and N after it, for the logarithm and the exponential. Every
// operation truncates, so each result is at most one unit of the last place
// (2^-64N) below the exact one unless said otherwise.
#pragma once

#include "engine/wide.h"

#include <array>
#include <cstdint>

namespace calc::fp {

template <int N> class FixedPoint {
  public:
    static constexpr int kFractionBits = 64 * N;

    FixedPoint() = default;
    explicit FixedPoint(std::uint64_t whole) { words_[N] = whole; }
    // From the highest words of a longer fraction (words[0] the highest).
    static FixedPoint fromFraction(std::uint64_t whole, const std::uint64_t* words) {
        FixedPoint x(whole);
        for (int i = 0; i < N; ++i)
            x.words_[N - 1 - i] = words[i];
        return x;
    }

    const std::array<std::uint64_t, N + 1>& words() const { return words_; }
    std::uint64_t& word(int i) { return words_[i]; }
    bool isZero() const {
        for (const std::uint64_t w : words_)
            if (w != 0) return false;
        return true;
    }

    FixedPoint& operator+=(const FixedPoint& b) {
        bool carry = false;
        for (int i = 0; i <= N; ++i) {
            const std::uint64_t sum = words_[i] + b.words_[i];
            const bool next = sum < words_[i] || (carry && sum == ~std::uint64_t{0});
            words_[i] = sum + (carry ? 1U : 0U);
            carry = next;
        }
        return *this;
    }

    // For *this >= b: exact.
    FixedPoint& operator-=(const FixedPoint& b) {
        bool borrow = false;
        for (int i = 0; i <= N; ++i) {
            const std::uint64_t w = words_[i];
            const std::uint64_t difference = w - b.words_[i] - (borrow ? 1U : 0U);
            borrow = w < b.words_[i] || (borrow && w == b.words_[i]);
            words_[i] = difference;
        }
        return *this;
    }

    // The product, truncated; the whole part must not overflow its word.
    friend FixedPoint operator*(const FixedPoint& a, const FixedPoint& b) {
        std::array<std::uint64_t, 2 * N + 3> full{};
        for (int i = 0; i <= N; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j <= N; ++j) {
                const Wide p = multiplyWide(a.words_[i], b.words_[j]);
                bool c1 = false, c2 = false;
                const Wide sum = addWide(addWide(p, {0, full[i + j]}, c1), {0, carry}, c2);
                full[i + j] = sum.low;
                carry = sum.high;
            }
            full[i + N + 1] += carry;
        }
        FixedPoint r;
        for (int i = 0; i <= N; ++i)
            r.words_[i] = full[i + N];
        return r;
    }

    FixedPoint& divideBy(std::uint64_t divisor) {
        std::uint64_t rest = 0;
        for (int i = N; i >= 0; --i)
            words_[i] = divideWide({rest, words_[i]}, divisor, rest);
        return *this;
    }

    FixedPoint& shiftRight(std::int64_t bits) {
        if (bits >= 64 * (N + 1)) return *this = FixedPoint();
        const int whole = static_cast<int>(bits / 64), part = static_cast<int>(bits % 64);
        for (int i = 0; i <= N; ++i) {
            const std::uint64_t low = i + whole <= N ? words_[i + whole] : 0;
            const std::uint64_t high = i + whole + 1 <= N ? words_[i + whole + 1] : 0;
            words_[i] = part == 0 ? low : (low >> part) | (high << (64 - part));
        }
        return *this;
    }

    // Exact while the whole part keeps its top bits clear.
    FixedPoint& shiftLeftOne() {
        for (int i = N; i >= 0; --i)
            words_[i] = (words_[i] << 1) | (i > 0 ? words_[i - 1] >> 63 : 0U);
        return *this;
    }

  private:
    std::array<std::uint64_t, N + 1> words_{};
};

} // namespace calc::fp
