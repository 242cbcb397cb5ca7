/*
 * Creates the face's fonts after settling, once per process, which family to use. The first call
 * to createFaceFont() has faceFamily() look for the preferred family among the installed fonts
 * and, if it is absent, register the font held in the program's resources. Later calls reuse that
 * choice and differ only in size.
 */
#include "windows/facefonts.h"

#include "input/facelayout.h"
#include "windows/faceresources.h"
#include "windows/scaling.h"
#include "windows/widetext.h"

#include <cwchar>
#include <string>

namespace calc::win {

namespace {

// The family name inside the built-in font file.
constexpr wchar_t kBuiltInFamily[] = L"Liberation Sans";

// Called only for a font that matches the query, so being called at all is the answer.
int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

bool systemHas(const wchar_t* family) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied into the zeroed 32-character field, so a terminating zero
    // remains.
    wcsncpy(query.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The built-in font stays registered until the process ends.
bool registerBuiltInFont(HINSTANCE instance) {
    HRSRC found = FindResourceW(instance, kFaceFont, RT_RCDATA);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(instance, found);
    void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return false;
    DWORD fonts = 0;
    return AddFontMemResourceEx(data, SizeofResource(instance, found), nullptr, &fonts) != nullptr;
}

const wchar_t* faceFamily(HINSTANCE instance) {
    static const wchar_t* const family = [instance] {
        // Static because `family` keeps a pointer into this string for the rest of the process.
        static const std::wstring system = wide(kDisplayFontFamily);
        if (systemHas(system.c_str())) return system.c_str();
        registerBuiltInFont(instance);
        return kBuiltInFamily;
    }();
    return family;
}

} // namespace

HFONT createFaceFont(HINSTANCE instance, int pixels, UINT dpi) {
    LOGFONTW font{};
    // For example, 13 pixels at 192 dots per inch give -26.
    font.lfHeight = -scaled(pixels, dpi); // negative: the character height, not the cell's
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(font.lfFaceName, faceFamily(instance), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

} // namespace calc::win
