// The calculator's floating-point layer. All arithmetic is done in x87
// extended precision (64-bit mantissa), rounding to nearest. An invalid
// operation, a division by zero and an overflow are faults; underflow and
// rounding loss pass silently.
//
// The process keeps its floating-point traps masked (the window toolkit and the
// font libraries share the thread), so each checked operation below clears the
// status flags, computes through volatile operands so that the compiler can
// neither fold nor move it across the flag test, and throws a Fault when one of
// the three conditions was raised.
#pragma once

#include <cfenv>
#include <limits>

namespace calc::fp {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculator needs the 80-bit extended type for long double");

// Holds the calculator's settings (round to nearest, extended precision, traps
// masked) for the life of one key press and puts the caller's environment back afterwards,
// flags included, whether the key ends normally or with a fault.
class Settings {
  public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

  private:
    std::fenv_t saved_;
};

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
// Correctly rounded square root; a negative operand is an invalid operation.
Extended squareRoot(Extended x);
// Rounds to double precision; a value beyond the double range is an overflow.
double toDouble(Extended x);
// b to the power e. Whole exponents up to 2147483647 in magnitude by repeated
// squaring, any other exponent as 2 to the power e * log2 b (b > 0 only).
Extended power(Extended b, Extended e);

} // namespace calc::fp
