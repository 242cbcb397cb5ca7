// Windows virtual-key codes, the codes of the keyboard map, for the keys that
// have no character code of their own. Every shell's key translation uses them.
#pragma once

#include <cstdint>

namespace calc::vk {

constexpr std::uint16_t Back = 8, Tab = 9, Clear = 12, Return = 13, Escape = 27, Space = 32;
constexpr std::uint16_t Prior = 33, Next = 34, End = 35, Home = 36;
constexpr std::uint16_t Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr std::uint16_t Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                        Divide = 111, F1 = 112;
constexpr std::uint16_t Oem1 = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190,
                        Oem2 = 191, Oem3 = 192, Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222,
                        Oem102 = 226;

} // namespace calc::vk
