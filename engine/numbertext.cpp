#include "engine/numbertext.h"

#include "engine/bigdecimal.h"
#include "engine/fault.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace calc {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Appends the digits found from `pos` on to `out`; returns how many there were.
std::size_t takeDigits(const std::u16string& text, std::size_t& pos, std::string& out) {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        out.push_back(static_cast<char>(text[pos++]));
    return pos - start;
}

void skipBlanks(const std::u16string& text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
}

// A text that passed the grammar: sign, all digits with the comma left out,
// and the power of ten that the comma and the exponent give them.
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Beyond this the exponent only says "far out of range"; capping it keeps the
// sums below from overflowing however many exponent digits a text holds.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

// Checks the grammar and takes the text apart. Empty on rejection.
std::optional<DecimalText> parse(const std::u16string& text) {
    std::size_t pos = 0;
    DecimalText out;
    skipBlanks(text, pos);
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        out.negative = text[pos++] == u'-';
    const bool hasWhole = takeDigits(text, pos, out.digits) > 0;
    bool hasComma = false;
    if (pos < text.size() && text[pos] == u',') {
        hasComma = true;
        ++pos;
        out.exponent = -static_cast<std::int64_t>(takeDigits(text, pos, out.digits));
    }
    if (!hasWhole && !hasComma) return std::nullopt;
    if (pos < text.size() && (text[pos] == u'E' || text[pos] == u'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            negativeExponent = text[pos++] == u'-';
        std::string exponentDigits;
        if (takeDigits(text, pos, exponentDigits) == 0) return std::nullopt;
        std::int64_t value = 0;
        for (const char digit : exponentDigits)
            value = std::min(value * 10 + (digit - '0'), kExponentCap);
        out.exponent += negativeExponent ? -value : value;
    }
    skipBlanks(text, pos);
    if (pos != text.size()) return std::nullopt;
    return out;
}

// A positive magnitude as 0.digits * 10^exponent.
using DecimalDigits = bigdecimal::Significant;

// The 18 digits brought to 15 by the sixteenth, carrying to the left (a carry
// out of the first digit gives "1" one place up), without trailing zeros.
DecimalDigits roundToFifteenDigits(fp::Extended magnitude) {
    DecimalDigits out = bigdecimal::significantDigits(magnitude, 18);
    std::string& digits = out.digits;
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1";
            ++out.exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return out;
}

// The general format: the exponent form from 10^15 on and below 0,0001, else
// the digits with a decimal comma where the exponent puts it.
std::string layOut(const DecimalDigits& number) {
    const std::string& digits = number.digits;
    const int exponent = number.exponent;
    if (exponent > 15 || exponent < -3) {
        std::string text(1, digits.front());
        if (digits.size() > 1) text += "," + digits.substr(1);
        return text + "E" + std::to_string(exponent - 1);
    }
    if (exponent <= 0) return "0," + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    const auto wholeDigits = static_cast<std::size_t>(exponent);
    if (digits.size() <= wholeDigits) return digits + std::string(wholeDigits - digits.size(), '0');
    return digits.substr(0, wholeDigits) + "," + digits.substr(wholeDigits);
}

} // namespace

fp::Extended textToNumber(const std::u16string& text) {
    const std::optional<DecimalText> number = parse(text);
    if (!number) throw Fault::conversion(text);
    const std::optional<fp::Extended> value =
        bigdecimal::toExtended(number->negative, number->digits, number->exponent);
    if (!value) throw Fault::conversion(text);
    return *value;
}

std::u16string withSign(std::u16string_view text, bool negative) {
    if (!negative || text.starts_with(u'-')) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size() + 1);
    out += u'-';
    out += text;
    return out;
}

std::u16string numberToText(fp::Extended value) {
    // Every operation that could make a NaN or an infinity faults first, so
    // one arriving here is a fault of ours: report it as the operation that
    // would have made it, rather than writing digits of nothing.
    if (value.isNaN()) throw Fault::invalidOperation();
    if (value.isInfinite()) throw Fault::overflow();
    if (value.isBelowNormal()) return u"0";
    std::string text = value.negative() ? "-" : "";
    text += layOut(roundToFifteenDigits(value.magnitude()));
    return {text.begin(), text.end()};
}

} // namespace calc
