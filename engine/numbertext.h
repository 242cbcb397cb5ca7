// Number text: the form in which the calculator holds every number (digits, at
// most one decimal comma, a leading minus), and the two conversions between it
// and extended-precision values. Neither conversion looks at the process
// locale or the C library: both are exact, done by engine/bigdecimal, and the
// comma is the decimal separator everywhere.
#pragma once

#include "engine/floatingpoint.h"

#include <string>

namespace calc {

// Accepts blanks, an optional sign, digits with at most one decimal comma (at
// least one digit or the comma), an optional exponent ("E" or "e", optional
// sign, digits) and trailing blanks. Anything else, and a value beyond the
// extended range, raises the conversion fault naming the whole text. A value
// below the range comes out tiny or zero, silently.
fp::Extended textToNumber(const std::u16string& text);

// The general format with 15 significant digits: decimal comma, a leading "-"
// for negative values, no trailing zeros, and the exponent form ("1E-5",
// "1E15") below 0,0001 and from 10^15 on. Zero of either sign and magnitudes
// below the smallest normal value give "0". A NaN raises the invalid-operation
// fault and an infinity the overflow fault: neither has digits to write.
std::u16string numberToText(fp::Extended value);

// The text with its sign joined on: a minus in front when `negative`, unless
// the text already begins with one. A fault can leave a signed text in the
// entry while the minus shows in LZ as well; the minus still counts once.
std::u16string withSign(std::u16string_view text, bool negative);

} // namespace calc
