/*
 * Pairs each kind of fault with its message text; only a conversion fault quotes the input it
 * refused.
 */
#include "engine/fault.h"

namespace calc {

Fault Fault::conversion(const std::u16string& rejectedText) {
    std::u16string message = u"'";
    message += rejectedText;
    message += u"' is not a valid floating point value";
    return {Kind::Conversion, std::move(message)};
}

// Raised by divide for 0 / 0, while 5 / 0 gives divisionByZero.
Fault Fault::invalidOperation() {
    return {Kind::InvalidOperation, u"Invalid floating point operation"};
}
Fault Fault::divisionByZero() {
    return {Kind::DivisionByZero, u"Floating point division by zero"};
}
Fault Fault::overflow() {
    return {Kind::Overflow, u"Floating point overflow"};
}

} // namespace calc
