// The accessible object of a control window, for screen readers (Microsoft
// Active Accessibility, which UI Automation reads too): the system's standard
// object for the window, with the control's role (a push button for a key
// area or the help area, static text for a display label, a graphic for the
// memory dot), the window text as its name, and for the push buttons a
// "Press" action that clicks them.
#pragma once

#include <windows.h>

namespace calc::win {

// Posted to the main window by a control's "Press" action; wParam is the
// control's id.
inline constexpr UINT kPressControlMessage = WM_APP + 1;

// The answer to WM_GETOBJECT for a control window of the given role
// (ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_STATICTEXT or ROLE_SYSTEM_GRAPHIC).
LRESULT answerGetObject(HWND control, LONG role, WPARAM wParam, LPARAM lParam);

} // namespace calc::win
