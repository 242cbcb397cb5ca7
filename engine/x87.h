// The x87 instructions behind the floating-point layer's square root,
// logarithm and exponential, through inline assembly. The C run-times differ
// here (mingw-w64's square root of a negative number raises no flag, and each
// library has its own logarithm), so the engine issues the instructions itself
// and every platform gives the same bits: those of glibc's x86-64 sqrtl, log2l
// and exp2l, which use the same instructions. Each follows the precision and
// rounding set in the x87 control word and raises the usual status flags.
#pragma once

namespace calc::x87 {

// fsqrt: correctly rounded; a negative operand gives a NaN and the invalid flag.
long double squareRoot(long double x);
// Base-2 logarithm for x > 0: fyl2xp1 on x - 1 when |x - 1| <= 0.29, where it
// keeps the precision near 1, else fyl2x.
long double log2(long double x);
// 2 to the power x: 1 + x for |x| < 2^-65, else frndint, f2xm1 of the
// fraction, plus one, fscale by the whole part.
long double exp2(long double x);
// fscale: x * 2^trunc(n), rounded once; beyond the range an overflow, below
// it a subnormal or zero.
long double scale(long double x, long double n);

} // namespace calc::x87
