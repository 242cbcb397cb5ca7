#include "tools/tracejson.h"

#include <nlohmann/json.hpp>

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
    // Ordered, so that the members keep the order they are first set in here,
    // the state variables in declaration order. Built once and refilled for
    // each key: building its 32 members anew costs more than the key itself.
    static thread_local nlohmann::ordered_json line = [] {
        nlohmann::ordered_json empty;
        for (const char* name : {"key", "LP", "LZ", "LPZ"})
            empty[name] = "";
        empty["Shape1"] = false;
        empty["fault"] = nullptr;
        nlohmann::ordered_json& state = empty["state"];
        for (const IntegerField& field : kIntegerFields)
            state[field.name] = 0;
        for (const TextField& field : kTextFields)
            state[field.name] = "";
        return empty;
    }();
    const auto setText = [](nlohmann::ordered_json& member, std::string_view text) {
        member.get_ref<std::string&>().assign(text);
    };
    const Display& display = calculator.display();
    setText(line["key"], key);
    setText(line["LP"], toUtf8(display.LP));
    setText(line["LZ"], toUtf8(display.LZ));
    setText(line["LPZ"], toUtf8(display.LPZ));
    line["Shape1"] = display.Shape1;
    line["fault"] = fault ? nlohmann::ordered_json(toUtf8(*fault)) : nullptr;
    nlohmann::ordered_json& state = line["state"];
    const CalculatorState& variables = calculator.state();
    for (const IntegerField& field : kIntegerFields)
        state[field.name] = variables.*field.member;
    for (const TextField& field : kTextFields)
        setText(state[field.name], toUtf8(variables.*field.member));
    // Known keys and the engine's texts are valid UTF-8; should a bad byte
    // ever come, it becomes U+FFFD rather than an exception.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace calc
