// The calculator's arithmetic, in extended precision (a 64-bit significand),
// computed by our own integer code so that every processor gives the same
// bits. Each operation rounds once, to nearest with ties to even, and
// underflows gradually, as the x87 does at extended precision. An invalid
// operation, a division by zero and an overflow throw the matching Fault;
// underflow and rounding loss pass silently. Operands are finite: no
// operation makes an infinity or a NaN, since each would be a fault first.
#pragma once

#include "engine/extended.h"

#include <cstdint>

namespace calc::fp {

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
// Correctly rounded; a negative operand other than -0 is an invalid operation.
Extended squareRoot(Extended x);
// x × 2^n, rounded once: beyond the range an overflow, below it a subnormal or zero.
Extended scale(Extended x, std::int32_t n);

// x as the nearest whole number (ties to even, the sign kept, as -0 for -0,3)
// and the rest, x - whole, which is exact and at most a half in magnitude.
struct Split {
    Extended whole;
    Extended fraction;
};
Split split(Extended x);

// Rounds to double precision, subnormals included; beyond the double range
// an overflow.
double toDouble(Extended x);

// y × log2(x) as one correctly rounded operation; x < 0 is an invalid
// operation, x = 0 a division by zero.
Extended yLog2x(Extended y, Extended x);
// 2^f - 1 for |f| <= 1, correctly rounded.
Extended exp2m1(Extended f);

// b to the power e. Whole exponents up to 2147483647 in magnitude by repeated
// squaring, any other exponent as 2 to the power e × log2 b (b > 0 only).
Extended power(Extended b, Extended e);

} // namespace calc::fp
