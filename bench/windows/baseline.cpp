// The start-up floor for the Windows program: a bare Win32 window of the same
// style and client size, centred the same way, that shows the same 100 % face
// picture from its resources and nothing else. bench/startup-wine.sh starts it
// alternately with pocketcalc.exe under Wine.
#include <windows.h>

namespace {

HBITMAP face = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HDC picture = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(picture, face);
        BitBlt(dc, 0, 0, 320, 521, picture, 0, 0, SRCCOPY);
        SelectObject(picture, old);
        DeleteDC(picture);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    face = static_cast<HBITMAP>(
        LoadImageW(instance, L"face100", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = CreateSolidBrush(RGB(75, 73, 216));
    windowClass.lpszClassName = L"StartupBaseline";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, 320, 521};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left =
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2 - width / 2;
    const int top =
        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2 - height / 2;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Baseline", style, left, top,
                                  width, height, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
