// Extended precision on Linux and other glibc systems: glibc's fpu_control.h
// reads and writes the x87 control word.
#include "engine/platform/precision.h"

#include <fpu_control.h>

namespace calc::platform {

void useExtendedPrecision() {
    fpu_control_t cw;
    _FPU_GETCW(cw);
    const fpu_control_t wanted = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_EXTENDED);
    if (wanted != cw) _FPU_SETCW(wanted);
}

} // namespace calc::platform
