// The system DLLs that only some runs of the program need, loaded the first
// time they are needed instead of at start-up, so that a start maps only what
// every start uses: the common controls (the help window's text box and the
// error box in their look), and COM with the accessibility runtime (the
// controls' accessible objects, which only screen readers and other assistive
// technologies ask for). Each is loaded by name from the system folder (the
// manifest's side-by-side assembly still chooses the common controls'
// version) and stays loaded until the program ends.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace calc::win {

// Registers the common controls' window classes, once, before a window that
// uses them is made.
void useCommonControls();

// The accessibility runtime's functions, with COM started on the calling
// thread the first time; nullptr where the runtime cannot be loaded.
struct AccessibilityRuntime {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&SysAllocString) sysAllocString;
};
const AccessibilityRuntime* accessibilityRuntime();

// Ends COM on this thread, where accessibilityRuntime() started it.
void endAccessibilityRuntime();

} // namespace calc::win
