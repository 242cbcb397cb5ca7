// The standard error box that reports a fault: the application title, the
// fault's message with a full stop where it ends in a character that sorts
// above the full stop, the error icon and one OK button, modal over the
// program's windows.
#pragma once

#include <string>
#include <string_view>

namespace calc::shell {

struct ErrorBox {
    std::u16string title;
    std::u16string text;

    bool operator==(const ErrorBox&) const = default;
};

// The message with "." appended when its last character has a code above that
// of "." (U+002E): a message ending in a letter or digit gets a full stop, one
// ending in "." does not.
std::u16string errorBoxText(std::u16string_view message);

} // namespace calc::shell
