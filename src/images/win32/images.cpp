// images.dll: the program calls StartHook and StopHook in its own process; the system loads the
// same file into the taskbar's process, where the hook procedure runs.
#include "images/win32/Win32ImagesSystem.h"

#include <windows.h>

static_assert(sizeof(TCallWndProcInfo) == sizeof(::CWPSTRUCT), "CWPSTRUCT layout");
static_assert(offsetof(TCallWndProcInfo, hwnd) == offsetof(::CWPSTRUCT, hwnd), "CWPSTRUCT.hwnd");
static_assert(offsetof(TCallWndProcInfo, message) == offsetof(::CWPSTRUCT, message), "CWPSTRUCT.message");

namespace {
TWin32ImagesSystem System;
TImagesProvider Provider(System);

LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return Provider.CallWndProc(nCode, wParam, lParam);
}
} // namespace

extern "C" DWORD WINAPI StartHook()
{
    return Provider.StartHook();
}

extern "C" BYTE WINAPI StopHook()
{
    return Provider.StopHook() ? 1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        Provider.Module = reinterpret_cast<plat::HMODULE>(instance);
        Provider.HookProc = reinterpret_cast<plat::FARPROC>(&CallWndProc);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded while the process runs on (the hook went without StopHook, as when the
        // program was ended): what this copy still holds goes with it.
        Provider.ReleaseIcons();
    }
    return TRUE;
}
