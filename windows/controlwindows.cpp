/*
 * Keeps a set of child windows that give each control of the drawn face a name, a role and a place
 * for screen readers. ControlWindows::create() makes them once, place() moves them when the
 * resolution changes, and show() carries display changes over to their texts and to the memory
 * dot's visibility. One window procedure serves all three classes, and the role kept in a window's
 * user data is what tells them apart when answerGetObject() is called. Calls to place() and show()
 * before create() do nothing.
 */
#include "windows/controlwindows.h"

#include "input/facelayout.h"
#include "shell/hittest.h"
#include "shell/windowtexts.h"
#include "windows/controlaccessible.h"
#include "windows/scaling.h"
#include "windows/widetext.h"

#include <oleacc.h>

#include <cstdint>

namespace calc::win {

namespace {

constexpr wchar_t kKeyAreaClass[] = L"PocketcalcKeyArea";
constexpr wchar_t kLabelClass[] = L"PocketcalcLabel";
constexpr wchar_t kShapeClass[] = L"PocketcalcShape";

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Windows then repeats the hit test with the windows underneath that belong to the same
    // thread, so the children must be created on the main window's thread.
    case WM_NCHITTEST: return HTTRANSPARENT; // the main window beneath takes the mouse
    case WM_GETOBJECT:
        return answerGetObject(window, static_cast<LONG>(GetWindowLongPtrW(window, GWLP_USERDATA)),
                               wParam, lParam);
    // Nonzero says the background is dealt with, so nothing is painted over the face.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The pair is needed though nothing is drawn: it marks the area as up to date, and without
        // it Windows would keep sending WM_PAINT.
        BeginPaint(window, &paint); // the main window draws what shows here
        EndPaint(window, &paint);
        return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerClasses(HINSTANCE instance) {
    // The static's initializer runs on the first call alone, so the classes are registered once,
    // with that call's instance.
    static const bool registered = [instance] {
        for (const wchar_t* name : {kKeyAreaClass, kLabelClass, kShapeClass}) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = controlProc;
            windowClass.hInstance = instance;
            windowClass.lpszClassName = name;
            RegisterClassExW(&windowClass);
        }
        return true;
    }();
    (void)registered;
}

// Each class stands for one accessible role, which the window keeps in its user data.
LONG roleOf(const wchar_t* windowClass) {
    // Compares addresses, not letters: callers must pass one of the three constants above. An
    // equal string stored elsewhere would be taken for a graphic.
    if (windowClass == kKeyAreaClass) return ROLE_SYSTEM_PUSHBUTTON;
    if (windowClass == kLabelClass) return ROLE_SYSTEM_STATICTEXT;
    return ROLE_SYSTEM_GRAPHIC;
}

// Made at its place, so that it is not moved again before the window shows.
HWND createChild(HINSTANCE instance, HWND main, const wchar_t* windowClass, const wchar_t* text,
                 int id, bool visible, const RECT& r) {
    const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0U);
    HWND child =
        CreateWindowExW(WS_EX_NOPARENTNOTIFY, windowClass, text, style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, main,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), instance, nullptr);
    if (child != nullptr) SetWindowLongPtrW(child, GWLP_USERDATA, roleOf(windowClass));
    return child;
}

// Moves a child without drawing anything: the main window draws the face.
void move(HWND child, const RECT& r) {
    // SWP_NOCOPYBITS keeps Windows from carrying the old pixels along to the new place, and
    // SWP_NOREDRAW from repainting either place.
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOREDRAW);
}

void setText(HWND child, const std::u16string& text) {
    SetWindowTextW(child, wide(text).c_str());
}

} // namespace

int areaOfControl(int id) {
    // Key areas have consecutive ids, so id 4 gives area 0 and id 5 gives area 1. The help area's
    // id 30 lies apart from them, after LPZ and the memory dot, and is matched by itself.
    if (id >= kFirstKeyAreaId && id < kFirstKeyAreaId + shell::kHelpAreaIndex)
        return id - kFirstKeyAreaId;
    return id == kLabel1Id ? shell::kHelpAreaIndex : shell::kNoArea;
}

// The children are made in the order of their ids, which settles their stacking order, so a new
// control has to be added at its id's place. created() looks at LZ_ alone, the first one made.
void ControlWindows::create(HINSTANCE instance, HWND main, UINT dpi, const Display& display,
                            const RECT& lpz) {
    if (created()) return;
    registerClasses(instance);
    LZ_ = createChild(instance, main, kLabelClass, wide(display.LZ).c_str(), kLZId, true,
                      scaled(kLZ.rect, dpi));
    LP_ = createChild(instance, main, kLabelClass, wide(display.LP).c_str(), kLPId, true,
                      scaled(kLP.rect, dpi));
    // One index serves the key table, keyAreas_ and the area number, and the id is that index plus
    // 4.
    for (std::size_t i = 0; i < kKeyTable.size(); ++i) {
        const int area = static_cast<int>(i);
        keyAreas_[i] =
            createChild(instance, main, kKeyAreaClass, wide(shell::accessibleName(area)).c_str(),
                        kFirstKeyAreaId + area, true, scaled(kKeyTable[i].area, dpi));
    }
    // `lpz` is already in window pixels, so unlike the fixed rectangles it isn't scaled.
    LPZ_ = createChild(instance, main, kLabelClass, wide(display.LPZ).c_str(), kLPZId, true, lpz);
    Shape1_ = createChild(instance, main, kShapeClass, wide(shell::kMemoryDotName).c_str(),
                          kShape1Id, display.Shape1, scaled(kShape1Rect, dpi));
    // The key area class makes the help area a push button for screen readers, with a "Press"
    // action.
    Label1_ = createChild(instance, main, kKeyAreaClass,
                          wide(shell::accessibleName(shell::kHelpAreaIndex)).c_str(), kLabel1Id,
                          true, scaled(kHelpArea, dpi));
}

void ControlWindows::place(UINT dpi, const RECT& lpz) {
    if (!created()) return;
    move(LZ_, scaled(kLZ.rect, dpi));
    move(LP_, scaled(kLP.rect, dpi));
    for (std::size_t i = 0; i < kKeyTable.size(); ++i)
        move(keyAreas_[i], scaled(kKeyTable[i].area, dpi));
    move(LPZ_, lpz);
    move(Shape1_, scaled(kShape1Rect, dpi));
    move(Label1_, scaled(kHelpArea, dpi));
}

void ControlWindows::show(const Display& before, const Display& display, const RECT& lpz) {
    if (!created()) return;
    if (display.LZ != before.LZ) setText(LZ_, display.LZ);
    if (display.LP != before.LP) setText(LP_, display.LP);
    if (display.LPZ != before.LPZ) setText(LPZ_, display.LPZ);
    // Moved even when the text is unchanged, as the rectangle is passed in without its earlier
    // value to compare with.
    move(LPZ_, lpz);
    // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; without those
    // flags the dot would shrink to nothing in the corner.
    SetWindowPos(Shape1_, nullptr, 0, 0, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW |
                     (display.Shape1 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

} // namespace calc::win
