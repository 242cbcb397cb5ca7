#include "tools/tracejson.h"

#include <cstdio>

namespace calc {

namespace {

void appendCodePoint(std::string& out, char32_t c) {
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

void appendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool highSurrogate = c >= 0xD800 && c < 0xDC00;
        if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate
        appendCodePoint(out, c);
    }
    return out;
}

std::string traceLine(std::string_view key, const Calculator& calculator,
                      const std::optional<std::u16string>& fault) {
    const Display& display = calculator.display();
    std::string out = "{\"key\":";
    appendJsonString(out, key);
    out += ",\"LP\":";
    appendJsonString(out, toUtf8(display.LP));
    out += ",\"LZ\":";
    appendJsonString(out, toUtf8(display.LZ));
    out += ",\"LPZ\":";
    appendJsonString(out, toUtf8(display.LPZ));
    out += ",\"Shape1\":";
    out += display.Shape1 ? "true" : "false";
    out += ",\"fault\":";
    if (fault)
        appendJsonString(out, toUtf8(*fault));
    else
        out += "null";
    out += ",\"state\":{";
    const CalculatorState& state = calculator.state();
    for (const IntegerField& field : kIntegerFields) {
        appendJsonString(out, field.name);
        out += ':' + std::to_string(state.*field.member) + ',';
    }
    for (const TextField& field : kTextFields) {
        appendJsonString(out, field.name);
        out += ':';
        appendJsonString(out, toUtf8(state.*field.member));
        out += ',';
    }
    out.back() = '}';
    out += '}';
    return out;
}

} // namespace calc
