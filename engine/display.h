// What the calculator shows: the number LP, its minus sign LZ (nothing or
// "-"), the operation sign LPZ and the memory dot Shape1. The handlers write it
// as they work and read LP and LZ back; a window draws it after each key.
#pragma once

#include <string>

namespace calc {

struct Display {
    std::u16string LP;
    std::u16string LZ;
    std::u16string LPZ;
    bool Shape1 = false;

    bool operator==(const Display&) const = default;
};

} // namespace calc
