// The memory register: store (the store key), clear (a double click on it) and
// recall. Memory copies texts with their sign and converts nothing; Clear
// leaves it alone. The dot Shape1 shows while it holds a value.
#include "engine/calculator.h"

#include "engine/numbertext.h"

namespace calc {

void Calculator::LPAClick() {
    if (display_.LP.empty()) return;
    s_.MemoryText = withSign(display_.LP, display_.LZ == u"-");
    display_.Shape1 = true;
}

void Calculator::LPADblClick() {
    s_.MemoryText.clear();
    display_.Shape1 = false;
}

// The recalled number carries the memory's own sign: a minus moves into LZ,
// and a memory without one clears a minus that was showing.
void Calculator::LPVClick() {
    if (s_.MemoryText.empty()) return;
    std::u16string digits = s_.MemoryText;
    if (digits.front() == u'-') {
        display_.LZ = u"-";
        s_.EntryNegative = 1;
        digits.erase(0, 1);
    } else {
        display_.LZ.clear();
        s_.EntryNegative = 0;
    }
    if (s_.ResultShown == 1) {
        s_.OperandHeld = 0;
        s_.ResultShown = 0;
    }
    serveOpSign();
    display_.LP = digits;
    s_.EntryText = digits;
}

} // namespace calc
