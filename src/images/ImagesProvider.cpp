#include "images/ImagesProvider.h"

#include "platform/HookConsts.h"

using namespace plat;

const char* const IconQueryMessageName = "Primesc de la Aplicatie cererea de interogare image_list";
const char* const IconReplyMessageName = "Trimit catre aplicatie id-ul iconului";
const char* const IconReleaseMessageName = "Ordavia images.dll release icons";

HWND TImagesProvider::FindToolbar()
{
    HWND w = System.FindWindowExA(0, 0, "Shell_TrayWnd", nullptr);
    if (w)
        w = System.FindWindowExA(w, 0, "ReBarWindow32", nullptr);
    if (w)
        w = System.FindWindowExA(w, 0, "MSTaskSwWClass", nullptr);
    if (w)
        w = System.FindWindowExA(w, 0, "ToolbarWindow32", nullptr);
    return w;
}

void TImagesProvider::RegisterMessages()
{
    if (QueryMsg)
        return;
    QueryMsg = System.RegisterWindowMessageA(IconQueryMessageName);
    ReplyMsg = System.RegisterWindowMessageA(IconReplyMessageName);
    ReleaseMsg = System.RegisterWindowMessageA(IconReleaseMessageName);
}

std::uint32_t TImagesProvider::StartHook()
{
    if (HookHandle)
        return static_cast<std::uint32_t>(HookHandle);
    HWND toolbar = FindToolbar();
    if (!toolbar || !Module || !HookProc)
        return 0;
    DWORD thread = System.GetWindowThreadProcessId(toolbar, nullptr);
    if (!thread)
        return 0;
    RegisterMessages();
    if (!QueryMsg || !ReplyMsg || !ReleaseMsg)
        return 0;
    HookHandle = System.SetWindowsHookExA(WH_CALLWNDPROC, HookProc, Module, thread);
    if (!HookHandle)
        return 0;
    HookedToolbar = toolbar;
    return static_cast<std::uint32_t>(HookHandle);
}

bool TImagesProvider::StopHook()
{
    if (!HookHandle)
        return true;
    // The icons live in the taskbar's process: only its copy can destroy them, and only while
    // the hook still brings it the message.
    if (System.IsWindow(HookedToolbar)) {
        std::uintptr_t ignored = 0;
        System.SendMessageTimeoutA(HookedToolbar, ReleaseMsg, 0, 0, SMTO_ABORTIFHUNG, ReleaseTimeout, &ignored);
    }
    bool unhooked = System.UnhookWindowsHookEx(HookHandle) != 0;
    // A taskbar that has ended took its thread's hooks with it.
    if (!unhooked && System.IsWindow(HookedToolbar))
        return false;
    HookHandle = 0;
    HookedToolbar = 0;
    return true;
}

LRESULT TImagesProvider::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Every message sent to the taskbar's thread passes here: registered ones alone are looked at.
    if (nCode == HC_ACTION && lParam) {
        const TCallWndProcInfo& m = *reinterpret_cast<const TCallWndProcInfo*>(lParam);
        if (m.message >= 0xC000) {
            RegisterMessages();
            if (m.message == QueryMsg)
                Answer(m.hwnd, m.wParam, static_cast<HWND>(m.lParam));
            else if (m.message == ReleaseMsg)
                ReleaseIcons();
        }
    }
    // The hook's handle is known only in the program's process; the system ignores it here.
    return System.CallNextHookEx(0, nCode, wParam, lParam);
}

void TImagesProvider::Answer(HWND toolbar, WPARAM index, HWND asker)
{
    if (toolbar != Toolbar) {
        Toolbar = FindToolbar();
        if (toolbar != Toolbar)
            return;
    }
    HIMAGELIST images = static_cast<HIMAGELIST>(System.SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    if (images != Images) {
        // Icons of a list the toolbar no longer shows are of no more use to anyone.
        ReleaseIcons();
        Images = images;
    }
    if (!images)
        return;
    int count = System.ImageList_GetImageCount(images);
    if (count <= 0 || index >= static_cast<WPARAM>(count))
        return;
    // The previous icon of this slot was drawn within its own query; the asker may or may not
    // have been able to destroy it, so it goes now, and a failure means it is already gone.
    HICON& slot = Slots[index % IconSlots];
    if (slot)
        System.DestroyIcon(slot);
    slot = System.ImageList_GetIcon(images, static_cast<int>(index), ILD_NORMAL);
    if (!slot || !System.IsWindow(asker))
        return;
    // Never held by a window that does not answer: the taskbar would hang with it.
    std::uintptr_t ignored = 0;
    System.SendMessageTimeoutA(asker, ReplyMsg, slot, 0, SMTO_ABORTIFHUNG, ReplyTimeout, &ignored);
}

void TImagesProvider::ReleaseIcons()
{
    for (HICON& slot : Slots) {
        if (slot)
            System.DestroyIcon(slot);
        slot = 0;
    }
    Images = 0;
}

int TImagesProvider::LiveIcons() const
{
    int n = 0;
    for (HICON slot : Slots)
        n += slot != 0;
    return n;
}
