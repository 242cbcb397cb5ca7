// The texts the windows show outside the calculator's display, in one place
// for every shell: the captions of the two windows, the accessible names of
// the controls that have no painted caption (a key area is named by its
// caption in the key table), and the items of the display's menu.
#pragma once

#include <string_view>

namespace calc::shell {

inline constexpr std::u16string_view kMainWindowCaption = u"Калькулятор";
inline constexpr std::u16string_view kHelpWindowCaption = u"Справка";

inline constexpr std::u16string_view kHelpAreaName = u"Справка";
inline constexpr std::u16string_view kMemoryDotName = u"Память";

inline constexpr std::u16string_view kCopyItem = u"Копировать";
inline constexpr std::u16string_view kPasteItem = u"Вставить";

} // namespace calc::shell
