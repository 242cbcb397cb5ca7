#include "windows/clipboard.h"

#include <cstring>

namespace calc::win {

namespace {

// Another program may hold the clipboard for a moment; wait a little for it.
bool openClipboard(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(20);
    }
    return false;
}

} // namespace

bool putOnClipboard(HWND owner, const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    void* locked = GlobalLock(memory);
    if (locked == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(locked, text.c_str(), bytes); // with its terminating zero
    GlobalUnlock(memory);
    if (!openClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once set, the memory belongs to the clipboard.
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) GlobalFree(memory);
    return set;
}

std::optional<std::u16string> clipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner)) return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const char16_t*>(GlobalLock(memory))) {
            // Up to the first zero, and never past the block's end.
            const std::size_t units = GlobalSize(memory) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < units && locked[length] != u'\0')
                ++length;
            text.emplace(locked, length);
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace calc::win
