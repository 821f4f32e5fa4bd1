#pragma once
// The fake desktop as the icon provider's code sees it: one view per process the provider's
// copies run in, sharing the desktop's icons, which belong to the process that made them.
#include <map>

#include "images/ImagesProvider.h"
#include "support/FakeDesktop.h"

namespace fake {

struct TFakeIcons {
    struct TIcon {
        DWORD Owner;
        HIMAGELIST List;
        int Index;
    };
    std::map<HICON, TIcon> Live;
    // Image lists by handle, with their image counts; an unknown handle holds no images.
    std::map<HIMAGELIST, int> ImageCounts;
    // As on Windows, a process cannot destroy an icon another process made.
    bool ForeignDestroyFails = true;
    HICON NextIcon = 0x20000;

    int LiveIn(DWORD pid) const;
};

struct TFakeImagesSystem : IImagesSystem {
    TFakeDesktop& Desktop;
    TFakeIcons& Icons;
    DWORD ProcessId;

    TFakeImagesSystem(TFakeDesktop& desktop, TFakeIcons& icons, DWORD processId)
        : Desktop(desktop)
        , Icons(icons)
        , ProcessId(processId)
    {
    }

    HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* title) override
    {
        return Desktop.FindWindowExW(parent, childAfter, className, title);
    }
    DWORD GetWindowThreadProcessId(HWND wnd, DWORD* processId) override
    {
        return Desktop.GetWindowThreadProcessId(wnd, processId);
    }
    BOOL IsWindow(HWND wnd) override { return Desktop.IsWindow(wnd); }
    UINT RegisterWindowMessageA(const char* name) override { return Desktop.RegisterWindowMessageW(name); }
    HHOOK SetWindowsHookExA(int idHook, FARPROC proc, HMODULE module, DWORD threadId) override
    {
        return Desktop.SetWindowsHookExW(idHook, proc, module, threadId);
    }
    BOOL UnhookWindowsHookEx(HHOOK hook) override { return Desktop.UnhookWindowsHookEx(hook); }
    LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override
    {
        return Desktop.CallNextHookEx(hook, code, wParam, lParam);
    }
    LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return Desktop.SendMessageW(wnd, msg, wParam, lParam);
    }
    LRESULT SendMessageTimeoutA(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result) override
    {
        return Desktop.SendMessageTimeoutW(wnd, msg, wParam, lParam, flags, timeout, result);
    }
    int ImageList_GetImageCount(HIMAGELIST images) override;
    HICON ImageList_GetIcon(HIMAGELIST images, int index, UINT flags) override;
    BOOL DestroyIcon(HICON icon) override;
};

} // namespace fake
