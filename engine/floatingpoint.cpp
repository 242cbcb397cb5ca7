#include "engine/floatingpoint.h"

#include "engine/fault.h"
#include "engine/platform/precision.h"
#include "engine/x87.h"

#include <cmath>
#include <cstdint>

namespace calc::fp {

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

void beginChecked() {
    std::feclearexcept(kFaultFlags);
}

void endChecked() {
    const int raised = std::fetestexcept(kFaultFlags);
    if (raised == 0) return;
    std::feclearexcept(kFaultFlags);
    if (raised & FE_INVALID) throw Fault::invalidOperation();
    if (raised & FE_DIVBYZERO) throw Fault::divisionByZero();
    throw Fault::overflow();
}

// Scales 2^f (f within a half of zero) by 2 to the power w with the
// processor's scale instruction: far beyond the range is an overflow, far
// below it is zero.
Extended scaleByPowerOfTwo(Extended mantissa, Extended w) {
    constexpr Extended kFarBeyond = 20000; // 2^16384 is the top of the range
    if (w > kFarBeyond) throw Fault::overflow();
    if (w < -kFarBeyond) return 0;
    beginChecked();
    volatile Extended m = mantissa;
    volatile Extended r = x87::scale(m, w);
    endChecked();
    if (std::isinf(r)) throw Fault::overflow();
    return r;
}

Extended wholePower(Extended b, std::uint32_t magnitude, bool negative) {
    Extended result = 1;
    Extended square = b;
    for (;;) {
        if (magnitude & 1U) result = multiply(result, square);
        magnitude >>= 1U;
        if (magnitude == 0) break;
        square = multiply(square, square);
    }
    return negative ? divide(1, result) : result;
}

Extended fractionalPower(Extended b, Extended e) {
    if (b < 0) throw Fault::invalidOperation();
    const Extended y = multiply(e, x87::log2(b));
    const Extended whole = std::nearbyint(y);
    const Extended fraction = y - whole; // exact: whole is y rounded to an integer
    return scaleByPowerOfTwo(x87::exp2(fraction), whole);
}

} // namespace

Settings::Settings() {
    // Saves the caller's environment, clears the flags and masks every trap, so
    // that a fault is always found from the flags, never delivered as a signal.
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
    platform::useExtendedPrecision();
}

Settings::~Settings() {
    std::fesetenv(&saved_);
}

Extended add(Extended a, Extended b) {
    beginChecked();
    volatile Extended x = a, y = b;
    volatile Extended r = x + y;
    endChecked();
    return r;
}

Extended subtract(Extended a, Extended b) {
    beginChecked();
    volatile Extended x = a, y = b;
    volatile Extended r = x - y;
    endChecked();
    return r;
}

Extended multiply(Extended a, Extended b) {
    beginChecked();
    volatile Extended x = a, y = b;
    volatile Extended r = x * y;
    endChecked();
    return r;
}

Extended divide(Extended a, Extended b) {
    beginChecked();
    volatile Extended x = a, y = b;
    volatile Extended r = x / y;
    endChecked();
    return r;
}

Extended squareRoot(Extended x) {
    // Not left to the status flag: not every run-time's square root raises it.
    if (x < 0) throw Fault::invalidOperation();
    beginChecked();
    volatile Extended v = x;
    volatile Extended r = x87::squareRoot(v);
    endChecked();
    return r;
}

double toDouble(Extended x) {
    beginChecked();
    volatile Extended v = x;
    volatile double r = static_cast<double>(v);
    endChecked();
    return r;
}

Extended power(Extended b, Extended e) {
    constexpr Extended kLargestWhole = 2147483647;
    const Extended magnitude = std::fabs(e);
    if (std::trunc(e) == e && magnitude <= kLargestWhole)
        return wholePower(b, static_cast<std::uint32_t>(magnitude), e < 0);
    return fractionalPower(b, e);
}

} // namespace calc::fp
