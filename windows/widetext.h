// The core keeps its texts as UTF-16 in char16_t; Windows takes UTF-16 in
// wchar_t. Both are 16 bits wide here, so a text is copied unit by unit.
#pragma once

#include <string>
#include <string_view>

namespace calc::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide text is UTF-16");

inline std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string utf16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

} // namespace calc::win
