// What screen readers and tests outside the process see of the main window:
// one child window per control, whose window text is the control's accessible
// name and whose control id is its place in the window's stacking order; its
// accessible object gives the control's role, and the key areas and the help
// area can be pressed through it. The children draw nothing and answer every
// hit test with HTTRANSPARENT, so the main window below them still draws the
// whole face and takes every click; they take no focus either.
//
// How to find them (from outside: FindWindowW(L"PocketcalcMain", nullptr),
// then GetDlgItem(main, id) and GetWindowTextW, or EnumChildWindows):
//
//   id        class              window text
//   2         PocketcalcLabel    LZ's text: "" or "-"
//   3         PocketcalcLabel    LP's text: the number on the display
//   4 .. 27   PocketcalcKeyArea  the key's caption ("1", "П+", "√" ...), the
//                                key areas in the key table's order (id 4 is
//                                L1, id 27 is LC)
//   28        PocketcalcLabel    LPZ's text: the operation sign, or ""
//   29        PocketcalcShape    the memory dot's name (shell/windowtexts.h);
//                                visible (WS_VISIBLE) while the memory holds a
//                                value, hidden otherwise
//   30        PocketcalcKeyArea  the help area's name, the area under the keys
//
// Every child's rectangle is its control's rectangle at the window's
// resolution; LPZ's follows its text.
#pragma once

#include "engine/display.h"
#include "input/keytable.h"

#include <windows.h>

#include <array>

namespace calc::win {

inline constexpr int kLZId = 2;
inline constexpr int kLPId = 3;
inline constexpr int kFirstKeyAreaId = 4;
inline constexpr int kLPZId = 28;
inline constexpr int kShape1Id = 29;
inline constexpr int kLabel1Id = 30;

// The area of a control id, numbered as in shell/hittest.h (a key area or the
// help area), or shell::kNoArea for any other control.
int areaOfControl(int id);

class ControlWindows {
  public:
    // Creates the children of `main` at the window's resolution, showing
    // `display`; `lpz` is the rectangle LPZ has taken for its text. Nothing is
    // drawn for them, so the window makes them once its face is up. Until
    // then, place() and show() have nothing to do.
    void create(HINSTANCE instance, HWND main, UINT dpi, const Display& display, const RECT& lpz);
    bool created() const { return LZ_ != nullptr; }
    // Places every child at the window's new resolution.
    void place(UINT dpi, const RECT& lpz);
    // The display labels' texts and the memory dot's visibility, where they
    // differ from what was shown `before`.
    void show(const Display& before, const Display& display, const RECT& lpz);

  private:
    HWND LZ_ = nullptr;
    HWND LP_ = nullptr;
    HWND LPZ_ = nullptr;
    HWND Shape1_ = nullptr;
    HWND Label1_ = nullptr;
    std::array<HWND, std::tuple_size_v<decltype(kKeyTable)>> keyAreas_{};
};

} // namespace calc::win
