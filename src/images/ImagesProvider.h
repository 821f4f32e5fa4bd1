#pragma once
// images.dll, the icon provider: the program's copy hooks the taskbar's thread; the copy the
// system then loads into the taskbar's process sees the icon query sent to the toolbar before
// the toolbar does, and replies with an icon of the asked image from the toolbar's image list.
//
// The taskbar's process is not ours: this code allocates nothing from the heap, throws nothing,
// trusts no index or window it is sent, and keeps at most one icon alive per slot, whether or
// not the asker manages to free the one it was given.
#include "platform/Types.h"

namespace plat {
using HIMAGELIST = std::uintptr_t;
}

// What a WH_CALLWNDPROC hook receives in lParam: the message about to reach the window.
struct TCallWndProcInfo {
    plat::LPARAM lParam;
    plat::WPARAM wParam;
    plat::UINT message;
    plat::HWND hwnd;
};

// The system calls the provider makes, named and meaning as in Win32. Like the hook library, the
// DLL carries its own thin adapter onto these; the tests run the same code on the fake desktop.
class IImagesSystem {
public:
    virtual plat::HWND FindWindowExA(plat::HWND parent, plat::HWND childAfter, const char* className, const char* title)
        = 0;
    virtual plat::DWORD GetWindowThreadProcessId(plat::HWND wnd, plat::DWORD* processId) = 0;
    virtual plat::BOOL IsWindow(plat::HWND wnd) = 0;
    virtual plat::UINT RegisterWindowMessageA(const char* name) = 0;
    virtual plat::HHOOK SetWindowsHookExA(int idHook, plat::FARPROC proc, plat::HMODULE module, plat::DWORD threadId)
        = 0;
    virtual plat::BOOL UnhookWindowsHookEx(plat::HHOOK hook) = 0;
    virtual plat::LRESULT CallNextHookEx(plat::HHOOK hook, int code, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    virtual plat::LRESULT SendMessageA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    virtual plat::LRESULT SendMessageTimeoutA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam,
        plat::UINT flags, plat::UINT timeout, std::uintptr_t* result)
        = 0;
    virtual int ImageList_GetImageCount(plat::HIMAGELIST images) = 0;
    virtual plat::HICON ImageList_GetIcon(plat::HIMAGELIST images, int index, plat::UINT flags) = 0;
    virtual plat::BOOL DestroyIcon(plat::HICON icon) = 0;

protected:
    ~IImagesSystem() = default;
};

constexpr int WH_CALLWNDPROC = 4;
constexpr plat::UINT TB_GETIMAGELIST = 0x0400 + 49;
constexpr plat::UINT ILD_NORMAL = 0;

// Icons handed out and not yet known to be done with: slot = image index modulo this.
constexpr int IconSlots = 256;
// How long a reply or the release may wait on a window that does not answer.
constexpr plat::UINT ReplyTimeout = 2000;
constexpr plat::UINT ReleaseTimeout = 5000;

extern const char* const IconQueryMessageName;
extern const char* const IconReplyMessageName;
// Sent by StopHook to the toolbar: the taskbar's copy destroys every icon it still holds.
extern const char* const IconReleaseMessageName;

// One copy of the provider: in the program's process it holds the hook, in the taskbar's the
// icons. All storage is in the object; a constant-initialised global serves each copy.
class TImagesProvider {
public:
    explicit TImagesProvider(IImagesSystem& system)
        : System(system)
    {
    }
    TImagesProvider(const TImagesProvider&) = delete;
    TImagesProvider& operator=(const TImagesProvider&) = delete;

    // The module and hook procedure the system loads into the taskbar's process.
    plat::HMODULE Module = 0;
    plat::FARPROC HookProc = 0;

    // Program side. Nonzero (the hook) once the taskbar's thread is hooked; 0 when there is no
    // taskbar or the hook cannot be set. A second start keeps the first hook.
    std::uint32_t StartHook();
    // Has the taskbar's copy destroy its icons, then removes the hook. True when no hook is left.
    bool StopHook();
    plat::HHOOK Hook() const { return HookHandle; }

    // Taskbar side: one call of the hook procedure, before the window procedure sees the message.
    plat::LRESULT CallWndProc(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
    // Destroys every icon this copy still holds; also when the image list changes.
    void ReleaseIcons();
    int LiveIcons() const;

private:
    // The XP task band's toolbar: Shell_TrayWnd > ReBarWindow32 > MSTaskSwWClass > ToolbarWindow32.
    plat::HWND FindToolbar();
    void RegisterMessages();
    void Answer(plat::HWND toolbar, plat::WPARAM index, plat::HWND asker);

    IImagesSystem& System;
    plat::UINT QueryMsg = 0;
    plat::UINT ReplyMsg = 0;
    plat::UINT ReleaseMsg = 0;
    // Program side.
    plat::HHOOK HookHandle = 0;
    plat::HWND HookedToolbar = 0;
    // Taskbar side.
    plat::HWND Toolbar = 0;
    plat::HIMAGELIST Images = 0;
    plat::HICON Slots[IconSlots] = {};
};
