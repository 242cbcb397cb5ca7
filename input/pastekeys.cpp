#include "input/pastekeys.h"

#include <algorithm>

namespace calc {
namespace {

// Spaces of every width a copied number may carry, as thousands separators or
// at the ends of a copied line.
bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0' || c == u'\u202F';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

Key digitKey(char16_t c) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - u'0'));
}

// The entry's limits on a fresh number: the zero key starts it as "0," and
// counts one, a digit 1 to 9 needs a count below 8, a later zero one below 9,
// and the comma takes the text's length as the count and needs it below 8.
// True when every key is taken.
bool freshEntryTakes(const std::vector<Key>& keys) {
    int count = 0;
    int length = 0;
    for (const Key key : keys) {
        if (key == Key::Comma) {
            count = length;
            if (count >= 8 || count == 0) return false;
            ++length;
        } else if (key == Key::Digit0 && length == 0) {
            count = 1;
            length = 2;
        } else if (key == Key::Digit0 ? count < 9 : count < 8) {
            ++count;
            ++length;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::u16string copyText(const Display& display) {
    return display.LZ + display.LP;
}

std::optional<std::vector<Key>> pasteKeys(std::u16string_view text) {
    std::u16string number;
    std::copy_if(text.begin(), text.end(), std::back_inserter(number),
                 [](char16_t c) { return !isSpace(c); });
    std::u16string_view rest = number;
    const bool negative = rest.starts_with(u'-');
    if (negative || rest.starts_with(u'+')) rest.remove_prefix(1);

    const std::size_t separator = rest.find_first_of(u",.");
    std::u16string_view whole = rest.substr(0, separator);
    const std::u16string_view fraction =
        separator == std::u16string_view::npos ? std::u16string_view{} : rest.substr(separator + 1);
    const auto allDigits = [](std::u16string_view part) {
        return std::all_of(part.begin(), part.end(), isDigit);
    };
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0)
        return std::nullopt;

    // Typed, a leading zero starts the number as "0,": "007" is typed as 7, and
    // a number below one with the zero key alone.
    whole.remove_prefix(std::min(whole.find_first_not_of(u'0'), whole.size()));
    std::vector<Key> keys;
    if (whole.empty()) {
        keys.push_back(Key::Digit0);
    } else {
        std::transform(whole.begin(), whole.end(), std::back_inserter(keys), digitKey);
        if (separator != std::u16string_view::npos) keys.push_back(Key::Comma);
    }
    std::transform(fraction.begin(), fraction.end(), std::back_inserter(keys), digitKey);
    if (!freshEntryTakes(keys)) return std::nullopt;
    if (negative) keys.push_back(Key::Sign);
    return keys;
}

} // namespace calc

namespace calc {

bool pasteNumber(Calculator& calculator, std::u16string_view text) {
    const std::optional<std::vector<Key>> keys = pasteKeys(text);
    if (!keys) return false;
    calculator.dropEntry();
    for (const Key key : *keys)
        calculator.press(key);
    return true;
}

} // namespace calc
