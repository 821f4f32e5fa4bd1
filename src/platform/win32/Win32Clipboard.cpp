// The clipboard area of the seam: one thin call each onto user32 and kernel32.
#include "platform/win32/Win32Os.h"

#include <windows.h>

namespace plat {

namespace {
::HGLOBAL G(HANDLE mem)
{
    // Seam handles are integers; each wrapper casts them back to the native HGLOBAL before the
    // call.
    return reinterpret_cast<::HGLOBAL>(mem);
}
} // namespace

BOOL TWin32ClipboardApi::OpenClipboard(HWND newOwner)
{
    // The integer window handle is cast to a native HWND the same way.
    return ::OpenClipboard(reinterpret_cast<::HWND>(newOwner));
}

BOOL TWin32ClipboardApi::EmptyClipboard()
{
    return ::EmptyClipboard();
}

HANDLE TWin32ClipboardApi::SetClipboardData(UINT format, HANDLE mem)
{
    return reinterpret_cast<HANDLE>(::SetClipboardData(format, G(mem)));
}

BOOL TWin32ClipboardApi::CloseClipboard()
{
    return ::CloseClipboard();
}

HANDLE TWin32ClipboardApi::GlobalAlloc(UINT flags, DWORD bytes)
{
    return reinterpret_cast<HANDLE>(::GlobalAlloc(flags, bytes));
}

void* TWin32ClipboardApi::GlobalLock(HANDLE mem)
{
    // The pointer stays valid until the matching GlobalUnlock.
    return ::GlobalLock(G(mem));
}

BOOL TWin32ClipboardApi::GlobalUnlock(HANDLE mem)
{
    return ::GlobalUnlock(G(mem));
}

HANDLE TWin32ClipboardApi::GlobalFree(HANDLE mem)
{
    // Win32 answers a null handle when freeing succeeds and the handle itself when it fails.
    return reinterpret_cast<HANDLE>(::GlobalFree(G(mem)));
}

} // namespace plat
