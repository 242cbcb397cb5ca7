// The x87 instructions themselves, as the reference for the extended-precision
// unit on x86-64: each runs with the control word set to extended precision,
// round to nearest and every exception masked (0x037F), and reports the
// status flags it raised. Tests only: the calculator never runs on the x87.
#pragma once

#include "engine/extended.h"

#include <cstdint>
#include <cstring>

namespace calc::test::x87 {

// The status word's exception flags.
constexpr unsigned kInvalid = 0x01;
constexpr unsigned kDivisionByZero = 0x04;
constexpr unsigned kOverflow = 0x08;
constexpr unsigned kFaultFlags = kInvalid | kDivisionByZero | kOverflow;

inline long double toLong(const fp::Extended& x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const auto top = static_cast<std::uint16_t>(x.exponent() | (x.negative() ? 0x8000U : 0U));
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline fp::Extended fromLong(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    return fp::Extended::fromFields((top & 0x8000U) != 0, top & 0x7FFFU, significand);
}

struct Result {
    fp::Extended value;
    unsigned flags = 0; // of kFaultFlags
};

// Runs `body` (inline assembly on st(0) and st(1)) under the reference control
// word and returns st(0) with the flags, the caller's control word restored.
#define CALC_X87_RUN(a, b, instructions)                                                           \
    [&] {                                                                                          \
        long double x = toLong(a), y = toLong(b), r;                                               \
        unsigned short saved, reference = 0x037F, status;                                          \
        asm volatile("fnstcw %0\n\tfldcw %1\n\tfnclex" : "=m"(saved) : "m"(reference));            \
        asm volatile(instructions : "=t"(r) : "0"(x), "u"(y));                                     \
        asm volatile("fnstsw %0\n\tfnclex\n\tfldcw %1" : "=am"(status) : "m"(saved));              \
        return Result{fromLong(r), status & kFaultFlags};                                          \
    }()

inline Result add(fp::Extended a, fp::Extended b) {
    return CALC_X87_RUN(a, b, "fadd %%st(1), %%st");
}
inline Result subtract(fp::Extended a, fp::Extended b) {
    return CALC_X87_RUN(a, b, "fsub %%st(1), %%st");
}
inline Result multiply(fp::Extended a, fp::Extended b) {
    return CALC_X87_RUN(a, b, "fmul %%st(1), %%st");
}
inline Result divide(fp::Extended a, fp::Extended b) {
    return CALC_X87_RUN(a, b, "fdiv %%st(1), %%st");
}
inline Result squareRoot(fp::Extended a) {
    return CALC_X87_RUN(a, a, "fsqrt");
}
// st(1) holds n as an extended whole number.
inline Result scale(fp::Extended a, fp::Extended n) {
    return CALC_X87_RUN(a, n, "fscale");
}
inline Result roundToWhole(fp::Extended a) {
    return CALC_X87_RUN(a, a, "frndint");
}

// fst to a double in memory: the rounding of the root key.
inline Result toDouble(fp::Extended a, double& out) {
    long double x = toLong(a);
    unsigned short saved, reference = 0x037F, status;
    asm volatile("fnstcw %0\n\tfldcw %1\n\tfnclex" : "=m"(saved) : "m"(reference));
    asm volatile("fstl %0" : "=m"(out) : "t"(x));
    asm volatile("fnstsw %0\n\tfnclex\n\tfldcw %1" : "=am"(status) : "m"(saved));
    return Result{a, status & kFaultFlags};
}

#undef CALC_X87_RUN

} // namespace calc::test::x87
