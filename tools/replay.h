// Replaying key tokens through the engine, as keytrace does: a token names a
// calculator key ("7", "+", "pow", "mclear" ...), a keyboard code "vk:N"
// that goes through the keyboard map, or a paste "paste:TEXT" of a clipboard
// text. TEXT holds the printable ASCII characters but "%" as themselves and
// every other UTF-16 unit as "%" and four hex digits ("paste:-0,5",
// "paste:%00201%00A0234").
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

// The token that pastes `text`.
std::string pasteToken(std::u16string_view text);

} // namespace calc
