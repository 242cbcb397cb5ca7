#include "windows/helpwindow.h"

#include "input/facelayout.h"
#include "shell/helpbackground.h"
#include "shell/helptext.h"
#include "shell/windowtexts.h"
#include "windows/facefonts.h"
#include "windows/faceresources.h"
#include "windows/scaling.h"
#include "windows/systemlibraries.h"
#include "windows/widetext.h"
#include "windows/windowobject.h"

namespace calc::win {

namespace {

constexpr wchar_t kClassName[] = L"PocketcalcHelp";
// A fixed single border with the system menu, minimise and close.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class HelpWindow {
  public:
    HelpWindow(HINSTANCE instance, HelpWindowOwner& owner) : instance_(instance), owner_(owner) {}

    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void fitToResolution();
    void createMemo();
    void setFont(UINT dpi);
    HBRUSH backgroundBrush(HDC dc);

    HINSTANCE instance_;
    HelpWindowOwner& owner_;
    HWND window_ = nullptr;
    HWND memo_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr; // made when the system's window colour will not do
};

// The window was sized at the main window's resolution; where the system has
// put it on a monitor of another one, it takes the size for that.
void HelpWindow::fitToResolution() {
    const SIZE outer = outerSize(kHelpClientSize.width, kHelpClientSize.height, kStyle, 0,
                                 GetDpiForWindow(window_));
    RECT now;
    GetWindowRect(window_, &now);
    if (now.right - now.left != outer.cx || now.bottom - now.top != outer.cy)
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

// The text box: read-only, several lines, wrapped at its width (no automatic
// horizontal scrolling), no scroll bars, a sunken border.
void HelpWindow::createMemo() {
    useCommonControls();
    RECT client;
    GetClientRect(window_, &client);
    memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", wide(shell::helpText(u"\r\n")).c_str(),
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, client.right,
                            client.bottom, window_, nullptr, instance_, nullptr);
    setFont(GetDpiForWindow(window_));
    SendMessageW(memo_, EM_SETSEL, 0, 0); // the caret at the start, nothing selected
}

void HelpWindow::setFont(UINT dpi) {
    HFONT old = font_;
    font_ = createFaceFont(instance_, kHelpTextPixels, dpi);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (old != nullptr) DeleteObject(old);
}

// The system's window colour, unless a dark or high-contrast scheme makes navy
// hard to read on it; read each time, as the scheme may change while it is open.
HBRUSH HelpWindow::backgroundBrush(HDC dc) {
    const COLORREF system = GetSysColor(COLOR_WINDOW);
    const Rgb chosen =
        shell::helpBackground({GetRValue(system), GetGValue(system), GetBValue(system)});
    const COLORREF colour = RGB(chosen.red, chosen.green, chosen.blue);
    SetBkColor(dc, colour);
    if (colour == system) return GetSysColorBrush(COLOR_WINDOW);
    if (background_ == nullptr) background_ = CreateSolidBrush(colour);
    return background_;
}

LRESULT CALLBACK HelpWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* help = windowObject<HelpWindow>(window, message, lParam);
    if (help == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE) help->window_ = window;
    if (message == WM_NCDESTROY) {
        help->owner_.helpWindowDestroyed();
        DeleteObject(help->font_);
        if (help->background_ != nullptr) DeleteObject(help->background_);
        delete help;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return help->handle(message, wParam, lParam);
}

LRESULT HelpWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        fitToResolution();
        createMemo();
        return 0;
    case WM_SIZE: MoveWindow(memo_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    // The text box takes the focus whenever the window becomes active.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(memo_);
        return 0;
    case WM_SETFOCUS: SetFocus(memo_); return 0;
    // A read-only text box asks for its colours as a static control does.
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(kHelpTextColour.red, kHelpTextColour.green, kHelpTextColour.blue));
        return reinterpret_cast<LRESULT>(backgroundBrush(dc));
    }
    case WM_GETDPISCALEDSIZE: {
        *reinterpret_cast<SIZE*>(lParam) =
            outerSize(kHelpClientSize.width, kHelpClientSize.height, kStyle, 0, LOWORD(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: {
        setFont(LOWORD(wParam));
        const RECT* r = reinterpret_cast<RECT*>(lParam);
        SetWindowPos(window_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        owner_.helpWindowClosing();
        DestroyWindow(window_);
        return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void registerClass(HINSTANCE instance) {
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = HelpWindow::proc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, kHelpIcon, IMAGE_ICON,
                                                          GetSystemMetrics(SM_CXICON),
                                                          GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, kHelpIcon, IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
        RegisterClassExW(&windowClass);
        return true;
    }();
    (void)registered;
}

} // namespace

HWND openHelpWindow(HINSTANCE instance, HWND main, HelpWindowOwner& owner) {
    registerClass(instance);
    const UINT dpi = GetDpiForWindow(main);
    const SIZE outer = outerSize(kHelpClientSize.width, kHelpClientSize.height, kStyle, 0, dpi);
    auto* help = new HelpWindow(instance, owner);
    // Placed where the system puts a new window; owned by the main window.
    HWND window = CreateWindowExW(0, kClassName, wide(shell::kHelpWindowCaption).c_str(), kStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, main, nullptr,
                                  instance, help);
    if (window == nullptr) {
        delete help;
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    return window;
}

} // namespace calc::win
