// A fault is a conversion or arithmetic failure raised inside a key handler.
// It travels as this exception through every handler on the way up, so that
// whatever those handlers changed before it stays changed; whoever dispatched
// the key catches it and reports its message in the error box.
#pragma once

#include <exception>
#include <string>

namespace calc {

class Fault : public std::exception {
  public:
    enum class Kind { Conversion, InvalidOperation, DivisionByZero, Overflow };

    static Fault conversion(const std::u16string& rejectedText);
    static Fault invalidOperation();
    static Fault divisionByZero();
    static Fault overflow();

    Kind kind() const noexcept { return kind_; }
    // The message as raised, without the full stop the error box adds.
    const std::u16string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return "calculator fault"; }

  private:
    Fault(Kind kind, std::u16string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::u16string message_;
};

} // namespace calc
