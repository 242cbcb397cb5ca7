// The face picture at a window's resolution. At 100, 125, 150, 200 and 300 %
// it is the picture prebuilt for that scale, decoded from its runs; at any other
// scale the nearest larger prebuilt picture (the largest, above 300 %) is
// scaled to size once, averaging the source pixels each target pixel covers,
// so that edges and captions stay smooth.
#pragma once

#include <windows.h>

namespace calc::win {

// A device-independent bitmap of ceil(326 * dpi / 96) x ceil(521 * dpi / 96)
// pixels, or null when the program holds no face picture; the caller deletes it.
HBITMAP loadFacePicture(HINSTANCE instance, UINT dpi);

} // namespace calc::win
