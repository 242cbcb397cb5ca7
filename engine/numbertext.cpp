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

    // 18 correctly rounded significant digits first, then 15 by the sixteenth.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 17);
    std::string digits;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exponent = 0; // to_chars writes no terminator: read up to its end
    const char* exponentStart = p + 1;
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, result.ptr, exponent);
    ++exponent; // the value is 0.D * 10^exponent

    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent > 15 || exponent < -3) {
        text += digits.front();
        if (digits.size() > 1) text += "," + digits.substr(1);
        text += "E" + std::to_string(exponent - 1);
    } else if (exponent <= 0) {
        text += "0," + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent);
        if (digits.size() <= wholeDigits)
            text += digits + std::string(wholeDigits - digits.size(), '0');
        else
            text += digits.substr(0, wholeDigits) + "," + digits.substr(wholeDigits);
    }
    return {text.begin(), text.end()};
}

} // namespace calc
