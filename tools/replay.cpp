/*
 * Turns one token into its effect on a calculator. replayToken tries the token as a paste first;
 * without a paste text, resolve looks it up as a key name and then as a keyboard code. A Fault
 * thrown on the way is caught and handed back as text, with the token still counted as known.
 * pasteToken writes the form that pastedText reads, and both share printedAsItself so that they
 * agree on what is escaped.
 */
#include "tools/replay.h"

#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "input/keytable.h"
#include "input/pastekeys.h"
#include "shell/errorbox.h"

#include <charconv>
#include <cstdio>

namespace calc {

namespace {

// "vk:N" with N a decimal 16-bit code.
std::optional<std::uint16_t> virtualKeyCode(std::string_view token) {
    constexpr std::string_view prefix = "vk:";
    if (token.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = token.substr(prefix.size());
    std::uint16_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // from_chars stops at the first character that is no digit, so "vk:65" gives 65 while "vk:65x"
    // fails on the end check; "vk:70000" overflows sixteen bits and fails on the error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return code;
}

constexpr std::string_view kPastePrefix = "paste:";

bool printedAsItself(char16_t c) {
    // The space is left out along with "%", so a token made by pasteToken holds no whitespace and
    // stays whole when input is split at whitespace.
    return c > 0x20 && c < 0x7F && c != u'%';
}

// The clipboard text of a "paste:" token, or nothing for a malformed one.
std::optional<std::u16string> pastedText(std::string_view token) {
    if (!token.starts_with(kPastePrefix)) return std::nullopt;
    std::string_view rest = token.substr(kPastePrefix.size());
    std::u16string text;
    while (!rest.empty()) {
        if (rest.front() != '%') {
            if (!printedAsItself(static_cast<unsigned char>(rest.front()))) return std::nullopt;
            text += static_cast<char16_t>(rest.front());
            rest.remove_prefix(1);
            continue;
        }
        std::uint16_t unit = 0;
        const std::string_view hex = rest.substr(1, 4);
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), unit, 16);
        // Exactly four digits must follow: "%41" is refused as too short, while "%00417" gives
        // U+0041 and leaves "7" as plain text.
        if (hex.size() != 4 || error != std::errc{} || end != hex.data() + hex.size())
            return std::nullopt;
        text += static_cast<char16_t>(unit);
        rest.remove_prefix(5);
    }
    return text;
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
    // A bare "paste:" yields an empty text, not nullopt, so it still reaches pasteNumber.
    if (const std::optional<std::u16string> text = pastedText(token)) {
        result.known = true;
        try {
            pasteNumber(calculator, *text);
        } catch (const Fault& fault) {
            result.fault = shell::errorBoxText(fault.message());
        }
        return result;
    }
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

std::string pasteToken(std::u16string_view text) {
    std::string token(kPastePrefix);
    for (const char16_t c : text) {
        if (printedAsItself(c)) {
            token += static_cast<char>(c);
        } else {
            char escaped[8];
            // A no-break space becomes "%00A0"; a unit needs at most four digits, so six bytes
            // with the terminator.
            std::snprintf(escaped, sizeof escaped, "%%%04X", static_cast<unsigned>(c));
            token += escaped;
        }
    }
    return token;
}

} // namespace calc
