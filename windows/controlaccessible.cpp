/*
 * Answers WM_GETOBJECT with an accessible object wrapped around the system's standard one for the
 * same window. answerGetObject() gets the standard object from the runtime, wraps it in a
 * ControlAccessible and passes the wrapper to LresultFromObject, whose result goes back to the
 * client. The client's later calls arrive at the wrapper, which reads the name from the window at
 * that moment, takes the role from its constructor and posts a press to the parent window. The
 * wrapper lives by its reference count and gives up the standard object when that count reaches
 * zero.
 */
#include "windows/controlaccessible.h"

#include "windows/systemlibraries.h"

#include <oleacc.h>

#include <string>

namespace calc::win {

namespace {

// True when a call is about the control as a whole rather than a numbered part of it. The type is
// tested first because lVal holds a number only in a VT_I4 variant. Calls with any other child go
// to the standard object unchanged.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Everything not about the control's role, name and action is the standard
// object's answer: its place, state (visible or not), parent and neighbours.
class ControlAccessible final : public IAccessible {
  public:
    // Takes over the caller's reference to `standard` without an AddRef, so the caller must not
    // release it afterwards. `runtime` is kept by reference and has to outlive the object.
    ControlAccessible(const AccessibilityRuntime& runtime, HWND control, LONG role,
                      IAccessible* standard)
        : runtime_(runtime), control_(control), role_(role), standard_(standard) {}
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves
        // all three interfaces. It also gives the same IUnknown address each time, by which COM
        // clients tell whether two pointers mean one object.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            // The caller receives a reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is copied to a local because `delete this` ends the life of references_,
        // and the return value is still needed after it.
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(id, riid, locale, flags, params, result, exception, argument);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!isSelf(child)) return standard_->get_accName(child, name);
        // The extra unit is for the terminating zero, which GetWindowTextW writes but leaves out
        // of its result. For the caption "1" the length is 1, the buffer holds 2 units and the
        // call returns 1, so the resize leaves just "1". An empty label gives an empty name and
        // still S_OK.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(control_, text.data(), static_cast<int>(text.size()))));
        *name = runtime_.sysAllocString(text.c_str());
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = role_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // Labels and the memory dot have no press of their own, so they fall through to the
        // standard answer. accDoDefaultAction() makes the same test, which keeps the action
        // offered and the action done in step.
        if (!isSelf(child) || !pressable()) return standard_->get_accDefaultAction(child, action);
        *action = runtime_.sysAllocString(L"Press");
        return *action != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // Pressing is a click: the main window handles it from its queue like one.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!isSelf(child) || !pressable()) return standard_->accDoDefaultAction(child);
        // Posted, not sent: the client's call returns before the press is handled, so a dialog
        // that the press opens can't hold the client up. S_OK therefore means only that the
        // request was made. The id in wParam is the one areaOfControl() turns into an area.
        PostMessageW(GetParent(control_), kPressControlMessage,
                     static_cast<WPARAM>(GetDlgCtrlID(control_)), 0);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // Private, so the object can't be put on the stack or deleted from outside; Release() is the
    // one way to end it. It gives back the reference taken over in the constructor.
    ~ControlAccessible() { standard_->Release(); }
    bool pressable() const { return role_ == ROLE_SYSTEM_PUSHBUTTON; }

    // Starts at one, the reference that belongs to whoever called `new`.
    long references_ = 1;
    const AccessibilityRuntime& runtime_;
    HWND control_;
    LONG role_;
    IAccessible* standard_;
};

} // namespace

LRESULT answerGetObject(HWND control, LONG role, WPARAM wParam, LPARAM lParam) {
    // Only the low 32 bits of lParam carry the object id. OBJID_CLIENT is -4, and in a 64-bit
    // process it may arrive as 0x00000000FFFFFFFC, which equals -4 only after the cast to LONG.
    // Requests for other parts, such as the window frame, get the system's default answer.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return DefWindowProcW(control, WM_GETOBJECT, wParam, lParam);
    const AccessibilityRuntime* runtime = accessibilityRuntime();
    IAccessible* standard = nullptr;
    // Without the runtime or a standard object there is nothing to forward to, so the window falls
    // back to the default answer and loses only its own role, name and action. The null test has
    // to come first, as the call goes through `runtime`.
    if (runtime == nullptr ||
        FAILED(runtime->createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&standard))))
        return DefWindowProcW(control, WM_GETOBJECT, wParam, lParam);
    auto* accessible = new ControlAccessible(*runtime, control, role, standard);
    const LRESULT answer = runtime->lresultFromObject(__uuidof(IAccessible), wParam, accessible);
    accessible->Release(); // LresultFromObject holds its own reference
    return answer;
}

} // namespace calc::win
