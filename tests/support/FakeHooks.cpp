// The fake desktop's hooks area: hook chains a test fires, hidden receiver windows, message
// boxes, and the hook library itself as a module whose exports are its native code.
#include <algorithm>

#include "support/FakeHooks.h"
#include "platform/HookConsts.h"

namespace fake {

// Creates the hook library's state on first use, bound to this desktop; later calls return the
// same object.
TFakeDesktop::THookLibrarySystem& TFakeDesktop::HookSystem()
{
    if (!HookLibraryCopy)
        HookLibraryCopy = std::make_shared<THookLibrarySystem>(this);
    return *HookLibraryCopy;
}

void TFakeDesktop::RegisterHookLibrary()
{
    // The exports map these names to the addresses of the native functions and of the LastError
    // variable.
    RegisterModule(HookLibraryFileName,
        { { "AttachReceiver", reinterpret_cast<FARPROC>(&AttachReceiver) },
            { "DetachReceiver", reinterpret_cast<FARPROC>(&DetachReceiver) },
            { "LastError", reinterpret_cast<FARPROC>(&LastError) } });
    if (HookWrappers)
        return; // another desktop's copy is still alive; it keeps the process's one copy
    HookSystem();
    // Loading and at once freeing the module only obtains its handle for the explicit start below.
    HMODULE module = LoadLibraryW(HookLibraryFileName);
    FreeLibrary(module);
    StartHookLibrary(module);
}

void TFakeDesktop::StartHookLibrary(HMODULE module)
{
    // The start call gets a fixed install path built from the library's file name.
    LibraryStart(*HookLibraryCopy, module, (std::string("C:\\Program Files\\Ordavia\\") + HookLibraryFileName).c_str());
    HookLibraryCopy->Started = true;
}

void TFakeDesktop::HookLibraryLoadsChanged(HMODULE module, int loads)
{
    // Unloads are modelled only when HookLibraryUnloads is set and the library state exists.
    if (!HookLibraryUnloads || !HookLibraryCopy)
        return;
    // The test's callback runs before EndHookLibrary, so it still sees a started library. Going
    // back to one load restarts the library unless another desktop's copy holds it.
    if (loads == 0 && HookLibraryCopy->Started) {
        if (OnHookLibraryUnload)
            OnHookLibraryUnload();
        EndHookLibrary();
    } else if (loads == 1 && !HookLibraryCopy->Started && !HookWrappers) {
        StartHookLibrary(module);
    }
}

void TFakeDesktop::EndHookLibrary()
{
    // Guarded, so ending twice, or ending before a start, does nothing.
    if (HookLibraryCopy && HookLibraryCopy->Started) {
        LibraryEnd();
        HookLibraryCopy->Started = false;
    }
}

HHOOK TFakeDesktop::SetWindowsHookExW(int idHook, FARPROC proc, HMODULE module, DWORD threadId)
{
    // A nonzero FailSetHook is an injected error code; the call fails with it.
    if (FailSetHook) {
        LastError = FailSetHook;
        return 0;
    }
    if (!proc) {
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    // New hooks go to the front, so the newest hook runs first. Handles step by four from
    // NextHook, so each one is distinct.
    HHOOK h = NextHook;
    NextHook += 4;
    Hooks.insert(Hooks.begin(), { h, idHook, proc, module, threadId });
    return h;
}

BOOL TFakeDesktop::UnhookWindowsHookEx(HHOOK hook)
{
    auto it = std::find_if(Hooks.begin(), Hooks.end(), [&](const TFakeHook& h) { return h.Handle == hook; });
    if (it == Hooks.end()) {
        LastError = 1404; // ERROR_INVALID_HOOK_HANDLE
        return FALSE;
    }
    // The handle is looked up first, so an unknown hook reports the invalid-handle error even
    // while a failure is injected. An injected failure leaves the hook installed.
    if (FailUnhook) {
        LastError = FailUnhook;
        return FALSE;
    }
    Hooks.erase(it);
    return TRUE;
}

LRESULT TFakeDesktop::RunHook(size_t index, int nCode, WPARAM wParam, LPARAM lParam)
{
    using TProc = LRESULT(KIV_HOOK_STDCALL*)(int, WPARAM, LPARAM);
    // The entry is copied because the procedure may set or remove hooks and change Hooks. The
    // RunningHooks stack tells CallNextHookEx which hook is running, including nested calls.
    TFakeHook hook = Hooks[index];
    RunningHooks.push_back(hook.Handle);
    LRESULT r = reinterpret_cast<TProc>(hook.Proc)(nCode, wParam, lParam);
    RunningHooks.pop_back();
    return r;
}

LRESULT TFakeDesktop::FireHook(int idHook, int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only the first matching hook runs; the chain goes on only if it calls CallNextHookEx.
    for (size_t i = 0; i < Hooks.size(); ++i)
        if (Hooks[i].IdHook == idHook)
            return RunHook(i, nCode, wParam, lParam);
    return 0;
}

LRESULT TFakeDesktop::CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    // Counts every call, including those that find no next hook.
    ++NextHookCalls;
    // As on NT, the chain position is the hook that is running; the handle counts only when
    // a test calls a hook procedure directly.
    HHOOK current = RunningHooks.empty() ? hook : RunningHooks.back();
    auto it = std::find_if(Hooks.begin(), Hooks.end(), [&](const TFakeHook& h) { return h.Handle == current; });
    if (it == Hooks.end())
        return 0;
    int idHook = it->IdHook;
    // For example, with hooks [B id 2, A id 3, C id 2], a call while B runs runs C, and a call
    // while C runs returns 0.
    for (++it; it != Hooks.end(); ++it)
        if (it->IdHook == idHook)
            return RunHook(static_cast<size_t>(it - Hooks.begin()), code, wParam, lParam);
    return 0;
}

LRESULT TFakeDesktop::SendMessageTimeoutW(
    HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT /*flags*/, UINT /*timeout*/, std::uintptr_t* result)
{
    TWindow* w = Window(wnd);
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return 0;
    }
    if (!CrossCall(w->ProcessId, wnd))
        return 0;
    // A hung window times out before the message is recorded, so Sent holds only delivered
    // messages.
    if (HungWindows.count(wnd)) {
        LastError = ERROR_TIMEOUT;
        return 0;
    }
    Sent.push_back({ wnd, msg, wParam, lParam });
    LRESULT reply = Deliver(wnd, msg, wParam, lParam);
    if (result)
        *result = static_cast<std::uintptr_t>(reply);
    return 1;
}

HWND TFakeDesktop::AllocateHWnd(TWndMethod method)
{
    // A nonzero FailAllocateHWnd makes the call fail. Otherwise the result is a hidden window
    // whose procedure is the given method.
    if (FailAllocateHWnd) {
        LastError = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    TWindowInit init;
    init.ClassName = "OrdaviaUtilWindow";
    init.Visible = false;
    init.Proc = std::move(method);
    return CreateFakeWindow(init);
}

void TFakeDesktop::DeallocateHWnd(HWND wnd)
{
    DestroyFakeWindow(wnd);
}

// Every message gets a reply of 0.
LRESULT TFakeDesktop::DefWindowProcW(HWND /*wnd*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

int TFakeDesktop::MessageBoxW(HWND owner, const char* text, const char* caption, UINT type)
{
    // A null text or caption is stored as empty. Every box is recorded for the test and answered
    // with IDOK.
    MessageBoxes.push_back({ owner, text ? text : "", caption ? caption : "", type });
    return IDOK;
}

} // namespace fake
