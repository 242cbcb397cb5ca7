// A fault is a conversion or arithmetic failure raised inside a key handler.
// It travels as this exception through every handler on the way up, so that
// whatever those handlers changed before it stays changed; whoever dispatched
// the key catches it and shows boxText() in the error box.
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
    // The text of the error box: the message, with "." appended when its last
    // character sorts above the full stop.
    std::u16string boxText() const { return withFullStop(message_); }
    const char* what() const noexcept override { return "calculator fault"; }

    static std::u16string withFullStop(const std::u16string& message);

  private:
    Fault(Kind kind, std::u16string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::u16string message_;
};

} // namespace calc
