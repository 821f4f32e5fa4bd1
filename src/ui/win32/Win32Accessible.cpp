// The system's accessible object over a control's model: IAccessible answered from the model, and
// handed to a client through oleacc's LresultFromObject. oleacc, ole32 and oleaut32 are loaded
// when the first client asks, so the program's imports stay those of a plain XP program.
#include "ui/Accessible.h"
#include "ui/win32/Win32Internal.h"

#include <oleacc.h>

#include <memory>

namespace win32ui {

namespace {

// {618736E0-3C3D-11CF-810C-00AA00389B71}
const GUID IidAccessible = { 0x618736e0, 0x3c3d, 0x11cf, { 0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 } };
// {00020400-0000-0000-C000-000000000046}
const GUID IidDispatch = { 0x00020400, 0x0000, 0x0000, { 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };
// {00000000-0000-0000-C000-000000000046}
const GUID IidUnknown = { 0x00000000, 0x0000, 0x0000, { 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Entry points found at run time in the three libraries; each stays null when its library or
// export is missing.
struct TOleAcc {
    typedef LRESULT(WINAPI* TLresultFromObject)(REFIID, WPARAM, LPUNKNOWN);
    typedef HRESULT(WINAPI* TCreateStdAccessibleObject)(HWND, LONG, REFIID, void**);
    typedef HRESULT(WINAPI* TCoInitialize)(LPVOID);
    typedef BSTR(WINAPI* TSysAllocString)(const OLECHAR*);
    TLresultFromObject LresultFromObject = nullptr;
    TCreateStdAccessibleObject CreateStdAccessibleObject = nullptr;
    TSysAllocString SysAllocString = nullptr;
    // CreateStdAccessibleObject is left out because only get_accParent needs it, and that method
    // checks it itself.
    bool Ready() const { return LresultFromObject && SysAllocString; }
};

template <typename T> T Proc(HMODULE module, const char* name)
{
    // Casting through void* converts the FARPROC to the target function-pointer type in two steps.
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

const TOleAcc& OleAcc()
{
    // The lambda runs once, on the first call; if any library fails to load, every pointer stays
    // null, Ready stays false and loading is never retried. The modules are never freed.
    static TOleAcc api = [] {
        TOleAcc a;
        HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
        HMODULE ole32 = ::LoadLibraryW(L"ole32.dll");
        HMODULE oleaut32 = ::LoadLibraryW(L"oleaut32.dll");
        if (!oleacc || !ole32 || !oleaut32)
            return a;
        // The object crosses to the client's process through COM on this (the ui) thread.
        if (auto coInitialize = Proc<TOleAcc::TCoInitialize>(ole32, "CoInitialize"))
            coInitialize(nullptr);
        a.LresultFromObject = Proc<TOleAcc::TLresultFromObject>(oleacc, "LresultFromObject");
        a.CreateStdAccessibleObject = Proc<TOleAcc::TCreateStdAccessibleObject>(oleacc, "CreateStdAccessibleObject");
        a.SysAllocString = Proc<TOleAcc::TSysAllocString>(oleaut32, "SysAllocString");
        return a;
    }();
    return api;
}

BSTR MakeBstr(const std::string& text)
{
    // Objects exist only after Ready() held, so SysAllocString is non-null whenever this runs.
    return OleAcc().SysAllocString(plat::Wide(text).c_str());
}

// A child id as a client passes it; anything but a plain number names nothing.
bool ChildOf(const VARIANT& v, long& child)
{
    if (v.vt != VT_I4)
        return false;
    child = v.lVal;
    return true;
}

class TAccessible : public IAccessible {
public:
    TAccessible(HWND wnd, std::shared_ptr<TAccessibleModel> model)
        : Wnd(wnd)
        , Model(std::move(model))
    {
    }
    // The object is freed only through Release once the count reaches zero.
    virtual ~TAccessible() = default;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        // IAccessible derives from IDispatch, which derives from IUnknown, so all three IIDs hand
        // back the same pointer.
        if (IsEqualGUID(riid, IidUnknown) || IsEqualGUID(riid, IidDispatch) || IsEqualGUID(riid, IidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&Refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // When the count reaches zero the object deletes itself; n is read before delete, so the
        // return never touches freed memory.
        LONG n = ::InterlockedDecrement(&Refs);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    // IDispatch: clients call the IAccessible methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        // The count is still set to 0 so a caller that ignores the error reads no type
        // information.
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        // The parent is the system's standard object for the whole window; once the model is no
        // longer alive, or the export is missing, there is no parent.
        if (!Model->Alive() || !OleAcc().CreateStdAccessibleObject)
            return S_FALSE;
        return OleAcc().CreateStdAccessibleObject(Wnd, OBJID_WINDOW, IidDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_POINTER;
        *count = Model->ChildCount();
        // The count is written even when the model is no longer alive; only the return code marks
        // it as failed.
        return Model->Alive() ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** child) override
    {
        if (!child)
            return E_POINTER;
        *child = nullptr;
        long id = 0;
        long role = 0;
        // A child is valid when the model answers a role for its id; CHILDID_SELF goes through the
        // same check.
        if (!ChildOf(varChild, id) || !Model->Role(id, role))
            return E_INVALIDARG;
        // Every child is a simple element answered by this object.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* name) override
    {
        return Text(varChild, name, [this](long id, std::string& s) { return Model->Name(id, s); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* value) override { return Empty(varChild, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* text) override
    {
        return Empty(varChild, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        role->vt = VT_EMPTY;
        long id = 0, value = 0;
        // role is left VT_EMPTY on failure, so the client never reads a stale value.
        if (!ChildOf(varChild, id) || !Model->Role(id, value))
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = value;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        state->vt = VT_EMPTY;
        long id = 0, value = 0;
        if (!ChildOf(varChild, id) || !Model->State(id, value))
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = value;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* text) override { return Empty(varChild, text); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* text) override
    {
        return Empty(varChild, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        focus->vt = VT_EMPTY;
        // A negative id from the model means nothing in the control has the focus.
        const long id = Model->Focus();
        if (id < 0)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        selection->vt = VT_EMPTY;
        // An empty list answers S_FALSE with an empty VARIANT, which tells the client nothing is
        // selected.
        const std::vector<long> ids = Model->Selection();
        if (ids.empty())
            return S_FALSE;
        // The list selects one row at a time; of several the first is told.
        selection->vt = VT_I4;
        selection->lVal = ids.front();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* action) override
    {
        return Text(varChild, action, [this](long id, std::string& s) { return Model->DefaultAction(id, s); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT varChild) override
    {
        long id = 0;
        if (!ChildOf(varChild, id))
            return E_INVALIDARG;
        // flags are passed unchecked to the model, which decides whether the selection can be
        // made.
        return Model->Select(id, flags) ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT varChild) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        long id = 0;
        TRect r;
        if (!ChildOf(varChild, id) || !Model->Location(id, r))
            return E_INVALIDARG;
        *left = r.Left;
        *top = r.Top;
        *width = r.Right - r.Left;
        *height = r.Bottom - r.Top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT varStart, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        end->vt = VT_EMPTY;
        long id = 0, role = 0;
        if (!ChildOf(varStart, id) || !Model->Role(id, role))
            return E_INVALIDARG;
        // Children are numbered 1 to count. With count 5: SELF with FIRSTCHILD gives 1, child 5
        // with NEXT gives 6 and answers S_FALSE, and LASTCHILD on an empty list gives 0, also
        // S_FALSE.
        const long count = Model->ChildCount();
        // Any direction not handled below leaves to at 0, so it falls out as S_FALSE.
        long to = 0;
        if (id == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD)
            to = 1;
        else if (id == CHILDID_SELF && direction == NAVDIR_LASTCHILD)
            to = count;
        else if (id != CHILDID_SELF && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN))
            to = id + 1;
        else if (id != CHILDID_SELF && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP))
            to = id - 1;
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (!child)
            return E_POINTER;
        child->vt = VT_EMPTY;
        // The model gets the client's coordinates unchanged; a negative id means the point is
        // outside the control.
        const long id = Model->HitTest(x, y);
        if (id < 0)
            return S_FALSE;
        child->vt = VT_I4;
        child->lVal = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override
    {
        long id = 0;
        std::string action;
        // The action text is read only to check that the child has a default action; an id without
        // one answers E_INVALIDARG before DoDefaultAction is tried.
        if (!ChildOf(varChild, id) || !Model->DefaultAction(id, action))
            return E_INVALIDARG;
        return Model->DoDefaultAction(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // read fills the text for one child id. An invalid child gives E_INVALIDARG, and an empty text
    // gives S_FALSE with a null BSTR.
    template <typename F> HRESULT Text(const VARIANT& varChild, BSTR* out, F read)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        long id = 0;
        std::string text;
        if (!ChildOf(varChild, id) || !read(id, text))
            return E_INVALIDARG;
        if (text.empty())
            return S_FALSE;
        *out = MakeBstr(text);
        // A null BSTR from SysAllocString is reported as out of memory.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    // What the model has no text for: valid children answer "nothing", others an error.
    HRESULT Empty(const VARIANT& varChild, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        long id = 0, role = 0;
        if (!ChildOf(varChild, id) || !Model->Role(id, role))
            return E_INVALIDARG;
        return S_FALSE;
    }

    // Starts at 1 for the reference the creator holds, which AccessibleObject gives up after
    // handing the object out.
    LONG Refs = 1;
    HWND Wnd;
    // Shared ownership keeps the model alive while clients hold the object, even after the control
    // is gone; Alive() tells the two cases apart.
    std::shared_ptr<TAccessibleModel> Model;
};

} // namespace

plat::LRESULT TWin32WidgetSet::AccessibleObject(
    TWinControl& control, const std::shared_ptr<TAccessibleModel>& model, plat::WPARAM wParam)
{
    const TOleAcc& api = OleAcc();
    // The answer is 0 when the libraries did not load, when there is no model, or when the control
    // has no window yet.
    if (!api.Ready() || !model || !control.HandleAllocated())
        return 0;
    auto* object = new TAccessible(W(control.WindowHandle()), model);
    // LresultFromObject takes its own reference for the client.
    LRESULT result = api.LresultFromObject(IidAccessible, wParam, static_cast<IAccessible*>(object));
    // Drops the creator's reference; if LresultFromObject took none, this frees the object at
    // once.
    object->Release();
    // LresultFromObject answers a negative error code on failure; any result that is not positive
    // becomes 0, the answer for no object.
    return result > 0 ? result : 0;
}

} // namespace win32ui
