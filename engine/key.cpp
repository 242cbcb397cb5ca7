/*
 * Maps keys to their text tokens and back through one table indexed by the enum value, so the
 * table's order must follow Key exactly; an unknown token gives nullopt.
 */
#include "engine/key.h"

#include <array>

namespace calc {

namespace {

constexpr std::array<std::string_view, kKeyCount> kTokens{
    "0", "1", "2", "3", "4", "5", "6", "7",   "8",    "9",     ",",      "back",   "sign",
    "C", "+", "-", "/", "*", "=", "%", "pow", "root", "store", "mclear", "recall",
};

} // namespace

std::string_view keyToken(Key key) {
    return kTokens[static_cast<std::size_t>(key)];
}

std::optional<Key> keyFromToken(std::string_view token) {
    for (std::size_t i = 0; i < kTokens.size(); ++i)
        if (kTokens[i] == token) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace calc
