// The application title: the executable's file name without its directory and
// without everything from its first full stop on, every character after the
// first in lower case. It is the title of the error box and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace calc::shell {

// `executablePath` may use "/" or "\" between its folders.
std::u16string applicationTitle(std::u16string_view executablePath);

// One UTF-16 code unit in lower case: the Latin, Greek and Cyrillic capitals
// of the Basic Multilingual Plane; anything else is returned as it is.
char16_t toLower(char16_t c);

} // namespace calc::shell
