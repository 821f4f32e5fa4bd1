#include "images/win32/Win32ImagesSystem.h"

#include <windows.h>
#include <commctrl.h>

namespace {
::HWND W(plat::HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
::HIMAGELIST L(plat::HIMAGELIST h)
{
    return reinterpret_cast<::HIMAGELIST>(h);
}
} // namespace

plat::HWND TWin32ImagesSystem::FindWindowExA(
    plat::HWND parent, plat::HWND childAfter, const char* className, const char* title)
{
    return reinterpret_cast<plat::HWND>(::FindWindowExA(W(parent), W(childAfter), className, title));
}

plat::DWORD TWin32ImagesSystem::GetWindowThreadProcessId(plat::HWND wnd, plat::DWORD* processId)
{
    DWORD pid = 0;
    DWORD thread = ::GetWindowThreadProcessId(W(wnd), &pid);
    if (processId)
        *processId = pid;
    return thread;
}

plat::BOOL TWin32ImagesSystem::IsWindow(plat::HWND wnd)
{
    return ::IsWindow(W(wnd));
}

plat::UINT TWin32ImagesSystem::RegisterWindowMessageA(const char* name)
{
    return ::RegisterWindowMessageA(name);
}

plat::HHOOK TWin32ImagesSystem::SetWindowsHookExA(
    int idHook, plat::FARPROC proc, plat::HMODULE module, plat::DWORD threadId)
{
    return reinterpret_cast<plat::HHOOK>(::SetWindowsHookExA(
        idHook, reinterpret_cast<::HOOKPROC>(proc), reinterpret_cast<::HINSTANCE>(module), threadId));
}

plat::BOOL TWin32ImagesSystem::UnhookWindowsHookEx(plat::HHOOK hook)
{
    return ::UnhookWindowsHookEx(reinterpret_cast<::HHOOK>(hook));
}

plat::LRESULT TWin32ImagesSystem::CallNextHookEx(plat::HHOOK hook, int code, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return ::CallNextHookEx(reinterpret_cast<::HHOOK>(hook), code, wParam, lParam);
}

plat::LRESULT TWin32ImagesSystem::SendMessageA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return ::SendMessageA(W(wnd), msg, wParam, lParam);
}

plat::LRESULT TWin32ImagesSystem::SendMessageTimeoutA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam,
    plat::LPARAM lParam, plat::UINT flags, plat::UINT timeout, std::uintptr_t* result)
{
    DWORD_PTR reply = 0;
    LRESULT ok = ::SendMessageTimeoutA(W(wnd), msg, wParam, lParam, flags, timeout, &reply);
    if (result)
        *result = reply;
    return ok;
}

int TWin32ImagesSystem::ImageList_GetImageCount(plat::HIMAGELIST images)
{
    return ::ImageList_GetImageCount(L(images));
}

plat::HICON TWin32ImagesSystem::ImageList_GetIcon(plat::HIMAGELIST images, int index, plat::UINT flags)
{
    return reinterpret_cast<plat::HICON>(::ImageList_GetIcon(L(images), index, flags));
}

plat::BOOL TWin32ImagesSystem::DestroyIcon(plat::HICON icon)
{
    return ::DestroyIcon(reinterpret_cast<::HICON>(icon));
}
