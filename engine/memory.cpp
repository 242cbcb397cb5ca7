// The memory register: store (the store key), clear (a double click on it) and
// recall. Memory copies texts with their sign and converts nothing; Clear
// leaves it alone. The dot Shape1 shows while it holds a value.
#include "engine/calculator.h"

#include "engine/numbertext.h"

namespace calc {

void Calculator::LPAClick() {
    if (LP_.empty()) return;
    s_.MemoryText = withSign(LP_, LZ_ == u"-");
    Shape1_ = true;
}

void Calculator::LPADblClick() {
    s_.MemoryText.clear();
    Shape1_ = false;
}

// The recalled number carries the memory's own sign: a minus moves into LZ,
// and a memory without one clears a minus that was showing.
void Calculator::LPVClick() {
    if (s_.MemoryText.empty()) return;
    std::u16string digits = s_.MemoryText;
    if (digits.front() == u'-') {
        LZ_ = u"-";
        s_.EntryNegative = 1;
        digits.erase(0, 1);
    } else {
        LZ_.clear();
        s_.EntryNegative = 0;
    }
    if (s_.ResultShown == 1) {
        s_.OperandHeld = 0;
        s_.ResultShown = 0;
    }
    serveOpSign();
    LP_ = digits;
    s_.EntryText = digits;
}

} // namespace calc
