#include "engine/x87.h"

#include <cmath>

namespace calc::x87 {

// The operands go in and out through the x87 stack: "t" is its top, "u" the
// register below. An instruction that pops st(1) lists it as clobbered.

long double squareRoot(long double x) {
    asm volatile("fsqrt" : "+t"(x));
    return x;
}

long double log2(long double x) {
    constexpr long double kNearOne = 0.29; // the double 0.29, as glibc compares it
    const long double one = 1;
    long double result;
    const long double minusOne = x - one; // exact for x near 1
    if (std::fabs(minusOne) > kNearOne)
        asm volatile("fyl2x" : "=t"(result) : "0"(x), "u"(one) : "st(1)");
    else
        asm volatile("fyl2xp1" : "=t"(result) : "0"(minusOne), "u"(one) : "st(1)");
    return result;
}

long double exp2(long double x) {
    if (std::fabs(x) < 0x1p-65L) return 1 + x;
    long double whole;
    asm volatile("frndint" : "=t"(whole) : "0"(x));
    long double fraction = x - whole; // exact
    asm volatile("f2xm1" : "+t"(fraction));
    return scale(fraction + 1, whole);
}

long double scale(long double x, long double n) {
    asm volatile("fscale" : "+t"(x) : "u"(n));
    return x;
}

} // namespace calc::x87
