// Text between the core's UTF-16 and the page's UTF-8 and JSON.
#pragma once

#include <string>
#include <string_view>

namespace calc::web {

std::string toUtf8(std::u16string_view text);
// Malformed input becomes U+FFFD, one per bad byte.
std::u16string fromUtf8(std::string_view text);
// A JSON string literal, quotes included.
std::string jsonString(std::u16string_view text);

} // namespace calc::web
