/*
 * Converts text between UTF-16 and UTF-8 one code point at a time, and builds JSON literals on the
 * UTF-8 result. Malformed input never stops a conversion: U+FFFD takes its place, so the output is
 * well formed whatever comes in.
 */
#include "web/core/text.h"

#include <cstdint>
#include <cstdio>

namespace calc::web {

namespace {

// Relies on the caller for a valid code point, neither a surrogate nor above U+10FFFF. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // What is left fits in 20 bits, ten for each half: U+1F600 leaves 0xF600, which gives D83D and
    // DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// The length of a sequence led by `lead`, or 0 for a byte that leads none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only lead overlong forms of ASCII, and bytes from F5 on would lead past
    // U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            // The increment consumes the low half too, so the loop does not meet it again as a
            // lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool good = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Two-byte ones are already
        // ruled out by the lead.
        const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        good = good && c >= least && c < 0x110000 && !(c >= 0xD800 && c < 0xE000);
        appendUtf16(out, good ? c : 0xFFFD);
        // After a bad sequence only its first byte is skipped, so E2 41 gives U+FFFD and then "A".
        i += good ? length : 1;
    }
    return out;
}

std::string jsonString(std::u16string_view text) {
    std::string out = "\"";
    // Going byte by byte is enough, as each byte of a multi-byte sequence is 0x80 or more and
    // cannot look like a quote or backslash.
    for (const char c : toUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: such bytes would be negative and pass for
            // control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace calc::web
