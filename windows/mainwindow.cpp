#include "windows/mainwindow.h"

#include "input/facelayout.h"
#include "input/keytable.h"
#include "input/pastekeys.h"
#include "shell/hittest.h"
#include "shell/placement.h"
#include "shell/signlabel.h"
#include "shell/windowtexts.h"
#include "windows/clipboard.h"
#include "windows/controlaccessible.h"
#include "windows/displaymenu.h"
#include "windows/facefonts.h"
#include "windows/facepicture.h"
#include "windows/faceresources.h"
#include "windows/scaling.h"
#include "windows/systemlibraries.h"
#include "windows/widetext.h"
#include "windows/windowobject.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace calc::win {

namespace {

constexpr wchar_t kClassName[] = L"PocketcalcMain";
// Posted to itself while the window is made: make the control windows.
constexpr UINT kCreateControlsMessage = kPressControlMessage + 1;
// A fixed single border with the system menu, minimise and close.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

COLORREF colour(const Rgb& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

std::u16string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return utf16(path);
        }
        path.resize(path.size() * 2);
    }
}

void registerClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS; // double clicks reach the key areas as such
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The face colour: nothing of another colour shows while the window repaints.
    windowClass.hbrBackground = CreateSolidBrush(colour(kFaceColour));
    windowClass.lpszClassName = kClassName;
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, kAppIcon, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, kAppIcon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClassExW(&windowClass);
}

void drawLabel(HDC dc, HFONT font, const std::u16string& text, RECT rect) {
    if (text.empty()) return;
    SelectObject(dc, font);
    const std::wstring shown = wide(text);
    // One line from the top-left corner, cut at the rectangle's edges.
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &rect,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance)
    : instance_(instance), session_(*this, executablePath()) {}

MainWindow::~MainWindow() {
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(face_), static_cast<HGDIOBJ>(fontLZ_),
                           static_cast<HGDIOBJ>(fontLP_), static_cast<HGDIOBJ>(fontLPZ_)})
        if (object != nullptr) DeleteObject(object);
}

bool MainWindow::create(int show) {
    registerClass(instance_, proc);
    const SIZE outer = outerSize(kMainClientSize.width, kMainClientSize.height, kStyle, 0, dpi_);
    window_ = CreateWindowExW(0, kClassName, wide(shell::kMainWindowCaption).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                              instance_, this);
    if (window_ == nullptr) return false;
    centreOnDesktop();
    // Once more, in case the centre lies on a monitor of another resolution.
    centreOnDesktop();
    ShowWindow(window_, show);
    UpdateWindow(window_);
    return true;
}

void MainWindow::centreOnDesktop() {
    if (const UINT dpi = GetDpiForWindow(window_); dpi != dpi_) applyResolution(dpi);
    const SIZE outer = outerSize(kMainClientSize.width, kMainClientSize.height, kStyle, 0, dpi_);
    const Rect desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const shell::Point topLeft = shell::centredOnDesktop(desktop, outer.cx, outer.cy);
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The face picture, the fonts and the children for a resolution, then a full redraw.
void MainWindow::applyResolution(UINT dpi) {
    dpi_ = dpi;
    session_.setResolution(static_cast<int>(dpi));
    if (HBITMAP face = loadFacePicture(instance_, dpi)) {
        if (face_ != nullptr) DeleteObject(face_);
        face_ = face;
    }
    // The first frame shows no text, so the fonts wait for the first key; until
    // then LPZ keeps its stored size.
    if (fontLPZ_ != nullptr) createFonts();
    LPZ_ = fontLPZ_ != nullptr ? measureLPZ(shown_.LPZ) : scaled(kLPZ.rect, dpi);
    controls_.place(dpi, LPZ_);
    InvalidateRect(window_, nullptr, FALSE);
}

void MainWindow::createFonts() {
    for (HFONT* font : {&fontLZ_, &fontLP_, &fontLPZ_})
        if (*font != nullptr) DeleteObject(*font);
    fontLZ_ = createFaceFont(instance_, kLZ.fontPixels, dpi_);
    fontLP_ = createFaceFont(instance_, kLP.fontPixels, dpi_);
    fontLPZ_ = createFaceFont(instance_, kLPZ.fontPixels, dpi_);
}

// LPZ takes the size of its text in its font.
RECT MainWindow::measureLPZ(const std::u16string& text) const {
    const std::wstring measured = wide(shell::signLabelMeasuredText(text));
    RECT extent{0, 0, 0, 0};
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, fontLPZ_);
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &extent,
              DT_CALCRECT | DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    const Rect fitted = shell::signLabelRect({extent.right, extent.bottom}, static_cast<int>(dpi_));
    return {fitted.left, fitted.top, fitted.left + fitted.width, fitted.top + fitted.height};
}

LRESULT CALLBACK MainWindow::proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<MainWindow>(window, message, lParam);
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE) self->window_ = window;
    if (message == WM_NCDESTROY) {
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        dpi_ = GetDpiForWindow(window_);
        applyResolution(dpi_);
        // The children draw nothing: they are made once the face is up, when
        // this message comes out of the queue after the first paint.
        PostMessageW(window_, kCreateControlsMessage, 0, 0);
        return 0;
    case kCreateControlsMessage: controls_.create(instance_, window_, dpi_, shown_, LPZ_); return 0;
    case WM_ERASEBKGND: return 1; // the paint covers the whole client area
    case WM_PAINT: paint(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: mouse(message, point); return 0;
    // The session takes no click from these; the system still makes the
    // right button's release a context menu request.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: mouse(message, point); break;
    // Lost while a press was held: no release makes a click.
    case WM_CAPTURECHANGED:
        if (!releasing_) session_.mouseLost();
        return 0;
    case WM_CONTEXTMENU: contextMenu(lParam); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && setCursor()) return TRUE;
        break;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) =
            outerSize(kMainClientSize.width, kMainClientSize.height, kStyle, 0, LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED: {
        applyResolution(LOWORD(wParam));
        const RECT* r = reinterpret_cast<RECT*>(lParam);
        SetWindowPos(window_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    // A press through a control's accessible object, taken like a click.
    case kPressControlMessage:
        session_.areaAction(areaOfControl(static_cast<int>(wParam)));
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Drawn into a bitmap first and copied to the screen in one go, so nothing flickers.
void MainWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT& r = ps.rcPaint;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width > 0 && height > 0) {
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP pixels = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ oldPixels = SelectObject(buffer, pixels);
        SetViewportOrgEx(buffer, -r.left, -r.top, nullptr);
        FillRect(buffer, &r,
                 reinterpret_cast<HBRUSH>(GetClassLongPtrW(window_, GCLP_HBRBACKGROUND)));
        if (face_ != nullptr) {
            HDC picture = CreateCompatibleDC(dc);
            HGDIOBJ oldPicture = SelectObject(picture, face_);
            BitBlt(buffer, r.left, r.top, width, height, picture, r.left, r.top, SRCCOPY);
            SelectObject(picture, oldPicture);
            DeleteDC(picture);
        }
        drawDisplay(buffer);
        BitBlt(dc, r.left, r.top, width, height, buffer, r.left, r.top, SRCCOPY);
        SelectObject(buffer, oldPixels);
        DeleteObject(pixels);
        DeleteDC(buffer);
    }
    EndPaint(window_, &ps);
}

// The display labels in their stacking order, then the memory dot over them.
void MainWindow::drawDisplay(HDC dc) const {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour(kDisplayTextColour));
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    drawLabel(dc, fontLZ_, shown_.LZ, scaled(kLZ.rect, dpi_));
    drawLabel(dc, fontLP_, shown_.LP, scaled(kLP.rect, dpi_));
    drawLabel(dc, fontLPZ_, shown_.LPZ, LPZ_);
    SelectObject(dc, oldFont);
    if (!shown_.Shape1) return;
    // A filled circle with an outline one pixel wide, inside its square.
    const COLORREF red = colour(kShape1Colour);
    HPEN pen = CreatePen(PS_INSIDEFRAME, std::max(1, scaled(1, dpi_)), red);
    HBRUSH brush = CreateSolidBrush(red);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const RECT dot = scaled(kShape1Rect, dpi_);
    Ellipse(dc, dot.left, dot.top, dot.right, dot.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// The left button's press takes the mouse until its release, which the
// session needs to decide a click.
void MainWindow::mouse(UINT message, POINT point) {
    using Kind = shell::MouseEvent::Kind;
    using Button = shell::MouseButton;
    Kind kind = Kind::Press;
    if (message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP)
        kind = Kind::Release;
    if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
        kind = Kind::DoubleClick;
    Button button = Button::Left;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK)
        button = Button::Right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_MBUTTONDBLCLK)
        button = Button::Middle;
    if (button == Button::Left && kind != Kind::Release) SetCapture(window_);
    if (button == Button::Left && kind == Kind::Release && GetCapture() == window_) {
        releasing_ = true; // our own release of the mouse loses no press
        ReleaseCapture();
        releasing_ = false;
    }
    session_.mouse({kind, button, {point.x, point.y}});
}

// A pointing hand over the help area, the arrow everywhere else.
bool MainWindow::setCursor() const {
    POINT point;
    if (!GetCursorPos(&point) || !ScreenToClient(window_, &point)) return false;
    const bool hand = shell::pointingHandAt({point.x, point.y}, static_cast<int>(dpi_));
    SetCursor(LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
    return true;
}

bool MainWindow::keyDown(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr || (root != window_ && root != help_)) return false;
    if (session_.keyDown(static_cast<std::uint16_t>(message.wParam))) return true;
    // In the help window these keys stay the text box's own.
    return root == window_ && clipboardKey(static_cast<UINT>(message.wParam));
}

// The standard copy and paste keys that the keyboard map leaves free:
// Ctrl+Insert and Shift+Insert, with no other modifier held.
bool MainWindow::clipboardKey(UINT key) {
    if (key != VK_INSERT) return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_MENU) < 0 || control == shift) return false;
    if (control)
        copyDisplay();
    else
        pasteNumber();
    return true;
}

// A right click on the display panel, or the keyboard's menu key, opens the
// display's menu; anywhere else the click does nothing.
void MainWindow::contextMenu(LPARAM lParam) {
    RECT panel = scaled(kDisplayPanel, dpi_);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) { // from the keyboard: under the panel's left corner
        at = {panel.left, panel.bottom};
        ClientToScreen(window_, &at);
    } else {
        POINT local = at;
        ScreenToClient(window_, &local);
        if (!PtInRect(&panel, local)) return;
    }
    switch (showDisplayMenu(window_, at)) {
    case DisplayMenuChoice::copy: copyDisplay(); break;
    case DisplayMenuChoice::paste: pasteNumber(); break;
    case DisplayMenuChoice::nothing: break;
    }
}

// The number as the display shows it, minus first; nothing when it is empty.
void MainWindow::copyDisplay() {
    const std::u16string text = copyText(shown_);
    if (!text.empty()) putOnClipboard(window_, text);
}

// A number on the clipboard takes the place of the entry; any other text
// pastes nothing.
void MainWindow::pasteNumber() {
    if (const std::optional<std::u16string> text = clipboardText(window_)) session_.paste(*text);
}

// Only what changed is drawn again, once the current message has been handled.
void MainWindow::showDisplay(const Display& display) {
    if (fontLPZ_ == nullptr) {
        createFonts();
        LPZ_ = measureLPZ(shown_.LPZ);
    }
    const auto redraw = [this](const RECT& r) { InvalidateRect(window_, &r, FALSE); };
    if (display.LZ != shown_.LZ) redraw(scaled(kLZ.rect, dpi_));
    if (display.LP != shown_.LP) redraw(scaled(kLP.rect, dpi_));
    if (display.LPZ != shown_.LPZ) {
        redraw(LPZ_);
        LPZ_ = measureLPZ(display.LPZ);
        redraw(LPZ_);
    }
    if (display.Shape1 != shown_.Shape1) redraw(scaled(kShape1Rect, dpi_));
    controls_.show(shown_, display, LPZ_);
    shown_ = display;
}

// The box is modal over both windows: the system disables its owner, the main
// window, and the help window is disabled here, so no click or key reaches the
// calculator until it is answered. Disabling the active window leaves the
// thread with none, and the box then gets no owner: the main window is made
// the active one first.
void MainWindow::showErrorBox(const shell::ErrorBox& box) {
    HWND help = help_;
    if (help != nullptr) {
        if (GetActiveWindow() == help) SetActiveWindow(window_);
        EnableWindow(help, FALSE);
    }
    useCommonControls();
    MessageBoxW(window_, wide(box.text).c_str(), wide(box.title).c_str(), MB_OK | MB_ICONERROR);
    if (help != nullptr && help == help_) EnableWindow(help, TRUE);
}

void MainWindow::closeMainWindow() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::openHelpWindow() {
    help_ = win::openHelpWindow(instance_, window_, *this);
}

void MainWindow::helpWindowClosing() {
    session_.helpWindowClosed();
}

void MainWindow::helpWindowDestroyed() {
    help_ = nullptr;
}

} // namespace calc::win
