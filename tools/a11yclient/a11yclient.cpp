// A small accessibility client, as a screen reader reads a window: from another process, through
// oleacc, it prints what the window's controls say about themselves.
//   a11yclient rows TITLE       the rows of the list in the top-level window TITLE:
//                               "row<TAB>name<TAB>checked|unchecked[<TAB>selected][<TAB>focused]"
//   a11yclient controls TITLE   every child window: "control<TAB>class<TAB>window text<TAB>name"
//   a11yclient focus TITLE      the control with the keyboard focus: "focus<TAB>class<TAB>text[<TAB>list]"
//   a11yclient text CLASS       the WM_GETTEXT text of the first top-level window of CLASS
// It ends with "ok", or "error: why" and exit code 1.
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include <oleacc.h>

namespace {

// Converts a null-terminated wide string to UTF-8. The first call measures the length including
// the terminator, so n-1 characters are kept; a null input or a failed measure gives an empty
// string, and an empty input (n = 1) skips the second call.
std::string Utf8(const wchar_t* w)
{
    if (!w)
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
    return s;
}

// The reverse of Utf8, with the same sizing rule.
std::wstring Wide(const char* s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, s, -1, &w[0], n);
    return w;
}

// Flushes so the error line is out before the process exits, and returns 1 for use as the exit
// code.
int Fail(const char* why)
{
    std::printf("error: %s\n", why);
    std::fflush(stdout);
    return 1;
}

// Callback for EnumChildWindows: the LPARAM is the output vector, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK AddChild(HWND wnd, LPARAM l)
{
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(wnd);
    return TRUE;
}

// EnumChildWindows visits every descendant, not only the direct children.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> out;
    EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&out));
    return out;
}

// Builds a VT_I4 VARIANT holding a child id; CHILDID_SELF names the object itself.
VARIANT Child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Gives an empty string when the call fails or there is no name. SysFreeString accepts a null
// BSTR.
std::string NameOf(IAccessible* acc, long id)
{
    BSTR name = nullptr;
    std::string s;
    if (acc->get_accName(Child(id), &name) == S_OK && name)
        s = Utf8(name);
    SysFreeString(name);
    return s;
}

// Role and state share this one path through a member pointer. It returns -1 when the getter fails
// or the result is not VT_I4.
long LongOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* acc, long id)
{
    VARIANT v;
    VariantInit(&v);
    if ((acc->*get)(Child(id), &v) != S_OK || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

// Asks for the window's client-area object. A non-null result is a reference the caller must
// Release.
IAccessible* ClientObject(HWND wnd)
{
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(
            wnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

// Prints only the first descendant whose role is a list, then stops. Rows are numbered from 0,
// counting only the children that are list items.
int Rows(HWND top)
{
    for (HWND wnd : Children(top)) {
        IAccessible* acc = ClientObject(wnd);
        if (!acc)
            continue;
        if (LongOf(&IAccessible::get_accRole, acc, CHILDID_SELF) != ROLE_SYSTEM_LIST) {
            acc->Release();
            continue;
        }
        long count = 0;
        // If this call fails, count stays 0 and no rows are printed.
        acc->get_accChildCount(&count);
        const long self = LongOf(&IAccessible::get_accState, acc, CHILDID_SELF);
        std::printf("list\t%s\t%ld children%s\n", NameOf(acc, CHILDID_SELF).c_str(), count,
            (self & STATE_SYSTEM_FOCUSED) ? "\tfocused" : "");
        int row = 0;
        for (long id = 1; id <= count; ++id) {
            if (LongOf(&IAccessible::get_accRole, acc, id) != ROLE_SYSTEM_LISTITEM)
                continue;
            const long state = LongOf(&IAccessible::get_accState, acc, id);
            std::printf("row%d\t%s\t%s%s%s\n", row++, NameOf(acc, id).c_str(),
                (state & STATE_SYSTEM_CHECKED) ? "checked" : "unchecked",
                (state & STATE_SYSTEM_SELECTED) ? "\tselected" : "", (state & STATE_SYSTEM_FOCUSED) ? "\tfocused" : "");
        }
        acc->Release();
        std::printf("ok\n");
        return 0;
    }
    return Fail("no window with an accessible list");
}

int Controls(HWND top)
{
    for (HWND wnd : Children(top)) {
        wchar_t cls[128] = {}, text[256] = {};
        GetClassNameW(wnd, cls, 128);
        // The buffer length is given in characters, so longer texts are cut to 255 characters plus
        // the terminator.
        SendMessageW(wnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
        std::string name;
        if (IAccessible* acc = ClientObject(wnd)) {
            name = NameOf(acc, CHILDID_SELF);
            acc->Release();
        }
        std::printf("control\t%s\t%s\t%s\n", Utf8(cls).c_str(), Utf8(text).c_str(), name.c_str());
    }
    std::printf("ok\n");
    return 0;
}

// The window with the keyboard focus in the thread of top, as the system tells any process.
int Focus(HWND top)
{
    // GetGUIThreadInfo needs cbSize set.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info))
        return Fail("no thread information");
    wchar_t cls[128] = {}, text[256] = {};
    if (info.hwndFocus) {
        GetClassNameW(info.hwndFocus, cls, 128);
        SendMessageW(info.hwndFocus, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    }
    long role = -1;
    // The "list" field is printed only when the focused window's client object has the list role.
    if (IAccessible* acc = info.hwndFocus ? ClientObject(info.hwndFocus) : nullptr) {
        role = LongOf(&IAccessible::get_accRole, acc, CHILDID_SELF);
        acc->Release();
    }
    std::printf(
        "focus\t%s\t%s\t%s\nok\n", Utf8(cls).c_str(), Utf8(text).c_str(), role == ROLE_SYSTEM_LIST ? "list" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Every command needs its argument, so fewer than three words stops here.
    if (argc < 3)
        return Fail("usage: a11yclient rows|controls TITLE, or text CLASS");
    // COM is initialized before any oleacc call.
    CoInitialize(nullptr);
    const std::string what = argv[1];
    int rc;
    if (what == "text") {
        HWND wnd = FindWindowW(Wide(argv[2]).c_str(), nullptr);
        if (!wnd)
            return Fail("no such window class");
        wchar_t text[512] = {};
        SendMessageW(wnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
        std::printf("text\t%s\nok\n", Utf8(text).c_str());
        rc = 0;
    } else {
        HWND top = FindWindowW(nullptr, Wide(argv[2]).c_str());
        if (!top)
            return Fail("no such window");
        // Any command word other than rows or focus lists the controls.
        rc = what == "rows" ? Rows(top) : what == "focus" ? Focus(top) : Controls(top);
    }
    std::fflush(stdout);
    CoUninitialize();
    return rc;
}
