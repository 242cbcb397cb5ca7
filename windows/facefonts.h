// The fonts of the display labels and the help text: "Microsoft Sans Serif"
// where the system has it, otherwise the Liberation Sans built into the
// program, registered for this process alone. Sizes are character heights
// (the em without internal leading) in pixels at 96 dots per inch.
#pragma once

#include <windows.h>

namespace calc::win {

// Creates the font at the window's resolution; the caller deletes it.
HFONT createFaceFont(HINSTANCE instance, int pixels, UINT dpi);

} // namespace calc::win
