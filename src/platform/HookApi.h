#pragma once
// Windows hooks and the hidden windows that receive their events (user32).
#include <functional>

#include "platform/Types.h"

namespace plat {

// The structures a WH_MOUSE and a WH_CBT hook get through lParam, laid out as in a 32-bit
// process when the seam's handles are 32 bits wide.
struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd = 0;
    UINT wHitTestCode = 0;
    std::uintptr_t dwExtraInfo = 0;
};

struct CBTACTIVATESTRUCT {
    BOOL fMouse = 0;
    HWND hWndActive = 0;
};

// The procedure of a window made by AllocateHWnd: a bound handler rather than a class.
using TWndMethod = std::function<LRESULT(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)>;

class IHookApi {
public:
    virtual ~IHookApi() = default;
    // proc is the address of a hook procedure with the standard calling convention.
    virtual HHOOK SetWindowsHookExW(int idHook, FARPROC proc, HMODULE module, DWORD threadId) = 0;
    virtual BOOL UnhookWindowsHookEx(HHOOK hook) = 0;
    virtual LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) = 0;
    // Nonzero when the window answered in time; its reply then lands in *result.
    virtual LRESULT SendMessageTimeoutW(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result)
        = 0;

    // A hidden window of our own whose messages go to method; 0 when none could be made.
    virtual HWND AllocateHWnd(TWndMethod method) = 0;
    virtual void DeallocateHWnd(HWND wnd) = 0;
    virtual LRESULT DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    virtual int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type) = 0;
};

} // namespace plat
