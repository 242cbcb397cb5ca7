#include "windows/displaymenu.h"

namespace calc::win {

namespace {

constexpr UINT kCopyCommand = 1;
constexpr UINT kPasteCommand = 2;

} // namespace

DisplayMenuChoice showDisplayMenu(HWND window, POINT screen) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return DisplayMenuChoice::nothing;
    AppendMenuW(menu, MF_STRING, kCopyCommand, L"Копировать");
    AppendMenuW(menu, MF_STRING, kPasteCommand, L"Вставить");
    // The menu's choice comes back here rather than as WM_COMMAND, and either
    // button chooses an item.
    const UINT command = static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                         screen.x, screen.y, window, nullptr));
    DestroyMenu(menu);
    if (command == kCopyCommand) return DisplayMenuChoice::copy;
    if (command == kPasteCommand) return DisplayMenuChoice::paste;
    return DisplayMenuChoice::nothing;
}

} // namespace calc::win
