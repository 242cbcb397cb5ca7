#include "tools/replay.h"

#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "input/keytable.h"
#include "shell/errorbox.h"

#include <charconv>

namespace calc {

namespace {

// "vk:N" with N a decimal 16-bit code.
std::optional<std::uint16_t> virtualKeyCode(std::string_view token) {
    constexpr std::string_view prefix = "vk:";
    if (token.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = token.substr(prefix.size());
    std::uint16_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return code;
}

struct Resolved {
    bool known = false;
    std::optional<Key> key; // empty for a known token that presses nothing
};

// A code outside the keyboard map presses nothing, and so does F1, which has
// no window to close here.
Resolved resolve(std::string_view token) {
    if (const auto key = keyFromToken(token)) return {true, key};
    const auto code = virtualKeyCode(token);
    if (!code) return {};
    const auto shortCut = FormShortCut(*code);
    if (shortCut && shortCut->action == ShortCut::Action::Press) return {true, shortCut->key};
    return {true, std::nullopt};
}

} // namespace

ReplayResult replayToken(Calculator& calculator, std::string_view token) {
    ReplayResult result;
    const Resolved resolved = resolve(token);
    result.known = resolved.known;
    if (resolved.key) {
        try {
            calculator.press(*resolved.key);
        } catch (const Fault& fault) {
            result.fault = shell::errorBoxText(fault.message());
        }
    }
    return result;
}

} // namespace calc
