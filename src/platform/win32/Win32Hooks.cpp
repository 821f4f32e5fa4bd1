#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

// Outside namespace plat: the <windows.h> macros used here name the system's types.
namespace {

using plat::TWndMethod;

const wchar_t UtilWindowClass[] = L"OrdaviaUtilWindow";

// The handler of the window being created; the window takes it over at WM_NCCREATE and keeps
// it in its user data until it is gone.
TWndMethod* PendingMethod = nullptr;

LRESULT CALLBACK UtilWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE && PendingMethod) {
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(PendingMethod));
        PendingMethod = nullptr;
    }
    auto* method = reinterpret_cast<TWndMethod*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY && method) {
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        LRESULT r = ::DefWindowProcW(wnd, msg, wParam, lParam);
        delete method;
        return r;
    }
    if (!method)
        return ::DefWindowProcW(wnd, msg, wParam, lParam);
    // Nothing may unwind through the system's frames.
    try {
        return (*method)(reinterpret_cast<plat::HWND>(wnd), msg, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

bool RegisterUtilWindowClass()
{
    WNDCLASSW wc {};
    wc.lpfnWndProc = UtilWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = UtilWindowClass;
    return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateUtilWindow(TWndMethod method)
{
    static const bool registered = RegisterUtilWindowClass();
    if (!registered)
        return nullptr;
    PendingMethod = new TWndMethod(std::move(method));
    // A message-only window: it receives posted and sent messages and is never shown or listed.
    HWND wnd = ::CreateWindowExW(
        0, UtilWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    delete PendingMethod; // only when no window took it over
    PendingMethod = nullptr;
    return wnd;
}

} // namespace

namespace plat {

HHOOK TWin32HookApi::SetWindowsHookExW(int idHook, FARPROC proc, HMODULE module, DWORD threadId)
{
    return reinterpret_cast<HHOOK>(::SetWindowsHookExW(
        idHook, reinterpret_cast<::HOOKPROC>(proc), reinterpret_cast<::HINSTANCE>(module), threadId));
}

BOOL TWin32HookApi::UnhookWindowsHookEx(HHOOK hook)
{
    return ::UnhookWindowsHookEx(reinterpret_cast<::HHOOK>(hook));
}

LRESULT TWin32HookApi::CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(reinterpret_cast<::HHOOK>(hook), code, wParam, lParam);
}

LRESULT TWin32HookApi::SendMessageTimeoutW(
    HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result)
{
    ++CrossProcessCounts.SendMessages;
    DWORD_PTR reply = 0;
    LRESULT ok = ::SendMessageTimeoutW(reinterpret_cast<::HWND>(wnd), msg, wParam, lParam, flags, timeout, &reply);
    if (result)
        *result = reply;
    return ok;
}

HWND TWin32HookApi::AllocateHWnd(TWndMethod method)
{
    return reinterpret_cast<HWND>(CreateUtilWindow(std::move(method)));
}

void TWin32HookApi::DeallocateHWnd(HWND wnd)
{
    ::DestroyWindow(reinterpret_cast<::HWND>(wnd));
}

LRESULT TWin32HookApi::DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(reinterpret_cast<::HWND>(wnd), msg, wParam, lParam);
}

int TWin32HookApi::MessageBoxW(HWND owner, const char* text, const char* caption, UINT type)
{
    return ::MessageBoxW(reinterpret_cast<::HWND>(owner), plat::TWide(text), plat::TWide(caption), type);
}

} // namespace plat
