// The one floating-point setting that each platform makes its own way: the
// x87 precision control set to a 64-bit mantissa (extended precision). The
// build picks the file for its platform: glibc.cpp or windows.cpp.
#pragma once

namespace calc::platform {

// Sets the precision control of the calling thread's x87 unit to extended
// precision, leaving the rest of the control word as it is. The caller saves
// and restores the whole floating-point environment around it.
void useExtendedPrecision();

} // namespace calc::platform
