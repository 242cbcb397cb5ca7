// Every window class of the program keeps the C++ object behind a window in
// the window's user data: the object is handed over as CreateWindowEx's last
// argument, attached when the window is first told of its creation, and
// detached once the window is gone.
#pragma once

#include <windows.h>

namespace calc::win {

// The object behind `window`, or null before it is attached (and after the
// window's last message, WM_NCDESTROY, which still gets the object).
template <class T> T* windowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}

} // namespace calc::win
