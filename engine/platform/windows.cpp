// Extended precision on Windows (mingw-w64). 64-bit Windows starts threads
// with the x87 precision at 53 bits, and the run-time's _controlfp_s and
// _control87 do not support the precision field on x64, so the control word
// is read and written with the instructions themselves.
#include "engine/platform/precision.h"

namespace calc::platform {

void useExtendedPrecision() {
    constexpr unsigned short kPrecisionField = 0x0300; // 11: 64-bit mantissa
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    const auto wanted = static_cast<unsigned short>(cw | kPrecisionField);
    if (wanted != cw) asm volatile("fldcw %0" : : "m"(wanted));
}

} // namespace calc::platform
