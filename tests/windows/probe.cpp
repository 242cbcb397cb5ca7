// Test helper for the Windows program under Wine: reads its windows from
// outside the process, as a screen reader or an automation tool would, and
// prints them as JSON, one object a line, for the end-to-end test to check.
//
//   probe [--accessible] [CAPTION]
//   probe --press NAME
//   probe --clipboard
//
// Finds the top-level window with that caption (the main window,
// "Калькулятор", by default) and prints, first, the virtual desktop
// ({"desktop": [left, top, width, height]}), the program's active and focused
// windows ({"active": HWND, "focus": HWND}), then every top-level window of
// that process (the help window and a message box among them), each followed
// by its child windows: handle, parent, owner, class, text, control id,
// styles, visibility and rectangles on the screen. With --accessible, also
// the accessible name, value and role of each one's client object, and the
// main window's accessible children as {"accessible": ...} lines (slower:
// every object is asked across the process boundary). A popup menu's window
// (class "#32768") also lists its items' texts, and a static control the icon
// it shows (0 for none). Exits with 1 when no such window exists, and prints
// nothing then.
//
// With --press, does the default action of the main window's child named
// NAME through its accessible object, as a screen reader's "press" would, and
// prints nothing; exits with 2 when there is no such child or it refuses.
// With --clipboard, prints the clipboard's Unicode text as Windows programs
// see it, as one JSON string; exits with 2 when it holds none.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// From the interface's own declaration: the IID_IAccessible that a static
// link takes from the import library is not the identifier itself.
const IID kAccessible = __uuidof(IAccessible);

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::string quoted(const std::wstring& text) {
    std::string out = "\"";
    for (const char c : utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string handle(HWND window) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

std::string rect(const RECT& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
}

// A window's text through WM_GETTEXT, which the system carries across
// processes; an edit control keeps its text nowhere else.
std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring bstrText(BSTR text) {
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

VARIANT self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Name, value, role and place of one accessible object (or one of its simple
// children) as JSON members.
std::string accessibleMembers(IAccessible* object, VARIANT child) {
    BSTR name = nullptr;
    BSTR value = nullptr;
    VARIANT role;
    VariantInit(&role);
    const bool hasName = SUCCEEDED(object->get_accName(child, &name));
    const bool hasValue = SUCCEEDED(object->get_accValue(child, &value));
    object->get_accRole(child, &role);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, child);
    std::string out = "\"name\":" + (hasName ? quoted(bstrText(name)) : std::string("null"));
    out += ",\"value\":" + (hasValue ? quoted(bstrText(value)) : std::string("null"));
    out += ",\"role\":" + std::to_string(role.vt == VT_I4 ? role.lVal : -1);
    out += ",\"location\":[" + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(width) + "," + std::to_string(height) + "]";
    return out;
}

std::string clientAccessible(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return "null";
    const std::string out = "{" + accessibleMembers(object, self()) + "}";
    object->Release();
    return out;
}

// The texts of a popup menu's items, read through the menu's handle.
std::string menuItems(HWND window) {
    DWORD_PTR menu = 0;
    if (!SendMessageTimeoutW(window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 2000, &menu) || !menu)
        return "null";
    std::string out = "[";
    const int count = GetMenuItemCount(reinterpret_cast<HMENU>(menu));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(reinterpret_cast<HMENU>(menu), static_cast<UINT>(i), text, 256,
                       MF_BYPOSITION);
        out += (i > 0 ? "," : "") + quoted(text);
    }
    return out + "]";
}

// The icon a static control shows, as a number (0 for none).
std::string staticIcon(HWND window) {
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(window, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
    return std::to_string(icon);
}

// Extra members for the kinds of window that need them.
std::string kindMembers(HWND window) {
    const std::wstring kind = className(window);
    if (kind == L"#32768") return ",\"menu\":" + menuItems(window);
    if (_wcsicmp(kind.c_str(), L"Static") == 0) return ",\"icon\":" + staticIcon(window);
    return {};
}

void printWindow(HWND window, HWND parent, bool accessible) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf(
        "{\"hwnd\":%s,\"parent\":%s,\"owner\":%s,\"class\":%s,\"text\":%s,\"id\":%ld,"
        "\"style\":%lu,\"exstyle\":%lu,\"visible\":%s,\"rect\":%s,\"client\":[%ld,%ld,%ld,"
        "%ld],\"accessible\":%s%s}\n",
        handle(window).c_str(), handle(parent).c_str(), handle(GetWindow(window, GW_OWNER)).c_str(),
        quoted(className(window)).c_str(), quoted(windowText(window)).c_str(),
        static_cast<long>(GetWindowLongPtrW(window, GWLP_ID)),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
        IsWindowVisible(window) ? "true" : "false", rect(outer).c_str(), origin.x, origin.y,
        static_cast<long>(client.right), static_cast<long>(client.bottom),
        accessible ? clientAccessible(window).c_str() : "null", kindMembers(window).c_str());
}

// The accessible children of the main window's client object, whether they
// are objects of their own or simple elements of it.
void printAccessibleChildren(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return;
    long count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = children[static_cast<std::size_t>(i)];
            // A child known by its id may still be an object of its own.
            IDispatch* own = nullptr;
            if (child.vt == VT_I4 && object->get_accChild(child, &own) == S_OK && own) {
                child.vt = VT_DISPATCH;
                child.pdispVal = own;
            }
            std::string members;
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                IAccessible* element = nullptr;
                if (SUCCEEDED(child.pdispVal->QueryInterface(kAccessible,
                                                             reinterpret_cast<void**>(&element)))) {
                    members = accessibleMembers(element, self());
                    element->Release();
                }
            } else if (child.vt == VT_I4) {
                members = accessibleMembers(object, child);
            }
            if (!members.empty()) std::printf("{\"accessible\":{%s}}\n", members.c_str());
            VariantClear(&child);
        }
    }
    object->Release();
}

// The accessible default action of the main window's child named `name`.
int press(HWND main, const std::wstring& name) {
    HWND child = nullptr;
    for (HWND c = GetWindow(main, GW_CHILD); c != nullptr && child == nullptr;
         c = GetWindow(c, GW_HWNDNEXT))
        if (windowText(c) == name) child = c;
    IAccessible* object = nullptr;
    if (child == nullptr ||
        FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return 2;
    const HRESULT done = object->accDoDefaultAction(self());
    object->Release();
    return SUCCEEDED(done) ? 0 : 2;
}

int printClipboard() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) return 2;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    const auto* text = memory ? static_cast<const wchar_t*>(GlobalLock(memory)) : nullptr;
    if (text) {
        std::printf("%s\n", quoted(text).c_str());
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text ? 0 : 2;
}

struct Search {
    DWORD process = 0;
    std::vector<HWND> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process) search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK collectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    int next = 1;
    if (argc == 2 && std::wstring(argv[1]) == L"--clipboard") return printClipboard();
    if (argc == 3 && std::wstring(argv[1]) == L"--press") {
        HWND main = FindWindowW(nullptr, L"Калькулятор");
        if (!main) return 1;
        CoInitialize(nullptr);
        const int status = press(main, argv[2]);
        CoUninitialize();
        return status;
    }
    const bool accessible = next < argc && std::wstring(argv[next]) == L"--accessible";
    if (accessible) ++next;
    const wchar_t* caption = next < argc ? argv[next] : L"Калькулятор";
    HWND main = FindWindowW(nullptr, caption);
    if (!main) return 1;
    if (accessible) CoInitialize(nullptr);
    std::printf("{\"desktop\":[%d,%d,%d,%d]}\n", GetSystemMetrics(SM_XVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // Which window of the program is active and which holds the keyboard
    // focus, as its input thread sees it.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
    std::printf("{\"active\":%s,\"focus\":%s}\n", handle(thread.hwndActive).c_str(),
                handle(thread.hwndFocus).c_str());
    Search search;
    GetWindowThreadProcessId(main, &search.process);
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
        printWindow(window, nullptr, accessible);
        std::vector<HWND> children;
        EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children)
            printWindow(child, GetParent(child), accessible);
    }
    if (accessible) {
        printAccessibleChildren(main);
        CoUninitialize();
    }
    return 0;
}
