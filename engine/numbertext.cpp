#include "engine/numbertext.h"

#include "engine/fault.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <locale.h>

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

// Checks the grammar and rewrites the text as plain ASCII with a full stop,
// ready for the C library's correctly rounded conversion. Empty on rejection.
std::string toCNumber(const std::u16string& text) {
    std::size_t pos = 0;
    std::string out;
    skipBlanks(text, pos);
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        out.push_back(static_cast<char>(text[pos++]));
    std::string whole, fraction;
    const bool hasWhole = takeDigits(text, pos, whole) > 0;
    bool hasComma = false;
    if (pos < text.size() && text[pos] == u',') {
        hasComma = true;
        ++pos;
        takeDigits(text, pos, fraction);
    }
    if (!hasWhole && !hasComma) return {};
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += fraction.empty() ? "0" : fraction;
    if (pos < text.size() && (text[pos] == u'E' || text[pos] == u'e')) {
        ++pos;
        out.push_back('e');
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            out.push_back(static_cast<char>(text[pos++]));
        if (takeDigits(text, pos, out) == 0) return {};
    }
    skipBlanks(text, pos);
    return pos == text.size() ? out : std::string{};
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// A positive magnitude as 0.digits * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// 18 correctly rounded significant digits, as the C library writes them.
DecimalDigits eighteenDigits(fp::Extended magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    DecimalDigits out;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
    const char* exponentStart = p + 1; // to_chars writes no terminator: read up to its end
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, result.ptr, out.exponent);
    ++out.exponent;
    return out;
}

// The 18 digits brought to 15 by the sixteenth, carrying to the left (a carry
// out of the first digit gives "1" one place up), without trailing zeros.
DecimalDigits roundToFifteenDigits(fp::Extended magnitude) {
    DecimalDigits out = eighteenDigits(magnitude);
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
    const std::string cNumber = toCNumber(text);
    if (cNumber.empty()) throw Fault::conversion(text);
    errno = 0;
    const fp::Extended value = strtold_l(cNumber.c_str(), nullptr, cLocale());
    if (errno == ERANGE && std::isinf(value)) throw Fault::conversion(text);
    return value;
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
    if (value == 0 || std::fabs(value) < std::numeric_limits<fp::Extended>::min()) return u"0";
    std::string text = value < 0 ? "-" : "";
    text += layOut(roundToFifteenDigits(std::fabs(value)));
    return {text.begin(), text.end()};
}

} // namespace calc
