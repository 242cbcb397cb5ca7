// pocketcalc.exe: the calculator as a native Windows program. One thread, one
// message loop; every key-down of the program's windows passes the keyboard
// map before it is translated and dispatched. The program ends with status 0
// when its main window is destroyed.
#include "windows/mainwindow.h"
#include "windows/systemlibraries.h"

#include <windows.h>

namespace {

int run(calc::win::MainWindow& window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.keyDown(message)) continue; // used up: not translated, not dispatched
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    int status = 1;
    {
        calc::win::MainWindow window(instance);
        if (window.create(show)) status = run(window);
    }
    calc::win::endAccessibilityRuntime();
    return status;
}
