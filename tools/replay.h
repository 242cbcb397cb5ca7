// Replaying key tokens through the engine, as keytrace does: a token names a
// calculator key ("7", "+", "pow", "mclear" ...) or a keyboard code "vk:N"
// that goes through the keyboard map.
#pragma once

#include "engine/calculator.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

struct ReplayResult {
    bool known = false;                  // false: the token names no key
    std::optional<std::u16string> fault; // the error box text, full stop included
};

ReplayResult replayToken(Calculator& calculator, std::string_view token);

} // namespace calc
