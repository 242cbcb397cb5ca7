// The names under which pocketcalc.rc stores the program's pictures, icons and
// built-in font, shared by the resource script and the code that loads them.
// The face is prebuilt for five scales, drawn by facegen at the same device
// pixel ratios as the Linux pictures and held, as there, as runs of pixels
// (assets/pixelruns.h): all five take about 0.2 MB, where 24-bit bitmaps
// took 8.6 MB. Only the one a window needs is ever decoded.
#pragma once

#include <array>

namespace calc::win {

struct FaceResource {
    int percent;         // the scale it is drawn for: 100 % is 96 dots per inch
    const wchar_t* name; // RCDATA resource, the picture's runs
};

// From the smallest scale to the largest.
inline constexpr std::array<FaceResource, 5> kFaceResources{{
    {100, L"face100"},
    {125, L"face125"},
    {150, L"face150"},
    {200, L"face200"},
    {300, L"face300"},
}};

// The application icon (ICON; named so that it sorts before "help", since
// Windows shows a program's first icon group as the program's icon).
inline constexpr wchar_t kAppIcon[] = L"app";
// The help window's icon, 16 and 32 pixels (ICON).
inline constexpr wchar_t kHelpIcon[] = L"help";
// Liberation Sans, for the display and the help text where the system has no
// Microsoft Sans Serif (RCDATA, a TrueType file).
inline constexpr wchar_t kFaceFont[] = L"facefont";

} // namespace calc::win
