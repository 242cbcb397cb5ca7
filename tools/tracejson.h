// One line of JSON describing what the calculator holds after a key: the
// display, the fault the error box would show, and every state variable by
// name in declaration order. keytrace prints these; tests read them back.
#pragma once

#include "engine/calculator.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

std::string toUtf8(std::u16string_view text);

std::string traceLine(std::string_view key, const Calculator& calculator,
                      const std::optional<std::u16string>& fault);

} // namespace calc
