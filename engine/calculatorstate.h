// The one set of variables that every key handler reads and writes. Flags hold
// 0 or 1; operator codes hold 0 (none) or one of the Op constants. Texts are
// UTF-16, their lengths counted in characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::int32_t OpAdd = 1;
inline constexpr std::int32_t OpSubtract = 2;
inline constexpr std::int32_t OpDivide = 3;
inline constexpr std::int32_t OpMultiply = 4;

// Results beyond ±ResultLimit, and results too small to show without an
// exponent, show ErrorText; LP shows at most DisplayLength characters.
inline constexpr std::int32_t ResultLimit = 99999999;
inline constexpr std::size_t DisplayLength = 9;
inline constexpr std::u16string_view ErrorText = u"Нет числа";

struct CalculatorState {
    std::int32_t DigitCount = 0;
    std::int32_t CommaTyped = 0;
    std::int32_t ActiveOp = 0;
    std::int32_t OpSignDue = 0;
    std::int32_t ResultShown = 0;
    std::int32_t ChainResult = 0;
    std::int32_t OpSlotA = 0;
    std::int32_t OpSlotB = 0;
    std::int32_t OpSlotToggle = 0;
    std::int32_t LastOp = 0;
    std::int32_t ChainEval = 0;
    std::int32_t EntryNegative = 0;
    std::int32_t PowerPending = 0;
    std::int32_t PercentPending = 0;
    std::int32_t PowerFailed = 0;
    std::int32_t OperandHeld = 0;
    std::int32_t HelpOpen = 0;
    std::int32_t OpJustPressed = 0;

    std::u16string EntryText;
    std::u16string FirstOperand;
    std::u16string SecondOperand;
    std::u16string PowerBase;
    std::u16string PowerExponent;
    std::u16string MemoryText;
    std::u16string OpSignText;

    bool operator==(const CalculatorState&) const = default;
};

// Every variable by name, in declaration order, for traces and tests.
struct IntegerField {
    std::string_view name;
    std::int32_t CalculatorState::*member;
};
struct TextField {
    std::string_view name;
    std::u16string CalculatorState::*member;
};

inline constexpr std::array<IntegerField, 18> kIntegerFields{{
    {"DigitCount", &CalculatorState::DigitCount},
    {"CommaTyped", &CalculatorState::CommaTyped},
    {"ActiveOp", &CalculatorState::ActiveOp},
    {"OpSignDue", &CalculatorState::OpSignDue},
    {"ResultShown", &CalculatorState::ResultShown},
    {"ChainResult", &CalculatorState::ChainResult},
    {"OpSlotA", &CalculatorState::OpSlotA},
    {"OpSlotB", &CalculatorState::OpSlotB},
    {"OpSlotToggle", &CalculatorState::OpSlotToggle},
    {"LastOp", &CalculatorState::LastOp},
    {"ChainEval", &CalculatorState::ChainEval},
    {"EntryNegative", &CalculatorState::EntryNegative},
    {"PowerPending", &CalculatorState::PowerPending},
    {"PercentPending", &CalculatorState::PercentPending},
    {"PowerFailed", &CalculatorState::PowerFailed},
    {"OperandHeld", &CalculatorState::OperandHeld},
    {"HelpOpen", &CalculatorState::HelpOpen},
    {"OpJustPressed", &CalculatorState::OpJustPressed},
}};

inline constexpr std::array<TextField, 7> kTextFields{{
    {"EntryText", &CalculatorState::EntryText},
    {"FirstOperand", &CalculatorState::FirstOperand},
    {"SecondOperand", &CalculatorState::SecondOperand},
    {"PowerBase", &CalculatorState::PowerBase},
    {"PowerExponent", &CalculatorState::PowerExponent},
    {"MemoryText", &CalculatorState::MemoryText},
    {"OpSignText", &CalculatorState::OpSignText},
}};

} // namespace calc
