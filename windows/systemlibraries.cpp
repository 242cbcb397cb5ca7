/*
 * Looks up system functions at run time, so that a missing DLL or export becomes a null pointer to
 * test rather than a failed start. Both loaders keep their first outcome in a function-local
 * static, so a failure is remembered and not retried. The accessibility loader also notes whether
 * it started COM, which the ending function reads.
 */
#include "windows/systemlibraries.h"

#include <commctrl.h>
#include <objbase.h>

namespace calc::win {

namespace {

HMODULE loadSystemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// GetProcAddress answers with one function type for all; a function pointer
// of type void() converts to any other.
template <typename Function> Function* function(HMODULE library, const char* name) {
    // A failed load passes through as null, so callers need test only the function pointer.
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

bool comStarted = false;

} // namespace

void useCommonControls() {
    static const bool registered = [] {
        auto* initialise = function<decltype(InitCommonControlsEx)>(
            loadSystemLibrary(L"comctl32.dll"), "InitCommonControlsEx");
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        return initialise != nullptr && initialise(&controls) != FALSE;
    }();
    (void)registered;
}

const AccessibilityRuntime* accessibilityRuntime() {
    static const AccessibilityRuntime* const loaded = []() -> const AccessibilityRuntime* {
        HMODULE com = loadSystemLibrary(L"ole32.dll");
        auto* startCom = function<decltype(CoInitializeEx)>(com, "CoInitializeEx");
        HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        HMODULE oleaut = loadSystemLibrary(L"oleaut32.dll");
        static AccessibilityRuntime runtime{
            function<decltype(CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
            function<decltype(LresultFromObject)>(oleacc, "LresultFromObject"),
            function<decltype(SysAllocString)>(oleaut, "SysAllocString")};
        // Checked before COM starts, so an incomplete runtime leaves nothing to end.
        if (startCom == nullptr || runtime.createStdAccessibleObject == nullptr ||
            runtime.lresultFromObject == nullptr || runtime.sysAllocString == nullptr)
            return nullptr;
        // S_FALSE, meaning COM was already started on this thread, also counts as success and
        // needs its own CoUninitialize. A failure still returns the runtime.
        comStarted = SUCCEEDED(startCom(nullptr, COINIT_APARTMENTTHREADED));
        return &runtime;
    }();
    return loaded;
}

void endAccessibilityRuntime() {
    if (!comStarted) return;
    // Cleared first, so a second call does nothing.
    comStarted = false;
    if (auto* endCom =
            function<decltype(CoUninitialize)>(GetModuleHandleW(L"ole32.dll"), "CoUninitialize"))
        endCom();
}

} // namespace calc::win
