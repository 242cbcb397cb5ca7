/*
 * Ends a fault's message with a full stop, judging by its last code unit.
 */
#include "shell/errorbox.h"

namespace calc::shell {

std::u16string errorBoxText(std::u16string_view message) {
    std::u16string text(message);
    // An empty message stays empty; "!" (U+0021) gains nothing.
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

} // namespace calc::shell
