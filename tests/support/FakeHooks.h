#pragma once
// The fake desktop as the hook library's code sees the system: lets a test run copies of the
// library beside the one the desktop starts, as other processes of the desktop would.
#include "support/FakeDesktop.h"
#include "hooklib/KIV_Hook_Hook.h"

namespace fake {

// The library's copy in the program's process, calling the system through this desktop. The
// desktop's own objects are gone when this is destroyed, so it ends the copy without them.
struct TFakeDesktop::THookLibrarySystem : IHookSystem {
    TFakeDesktop* Desktop;
    bool Started = false;
    // The process this copy runs in; 0 for the program's.
    DWORD ProcessId = 0;
    // The user this copy's process runs as.
    std::string User;

    explicit THookLibrarySystem(TFakeDesktop* desktop)
        : Desktop(desktop)
    {
    }
    // Virtual: the tests derive systems that deny, and the copy is destroyed as this type.
    virtual ~THookLibrarySystem()
    {
        Desktop = nullptr;
        if (Started)
            LibraryEnd();
    }

    DWORD GetLastError() override { return Desktop ? Desktop->GetLastError() : 0; }
    DWORD GetCurrentProcessId() override
    {
        return ProcessId ? ProcessId : Desktop ? Desktop->GetCurrentProcessId() : 0;
    }
    HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId) override
    {
        return Desktop ? Desktop->OpenProcess(access, inherit, processId) : 0;
    }
    // The first to create a name makes it its user's; another user's process is denied it.
    bool Admitted(const char* name)
    {
        auto owner = Desktop->HookObjectUsers.emplace(name ? name : "", User).first;
        if (owner->second == User)
            return true;
        Desktop->SetLastError(5); // ERROR_ACCESS_DENIED
        return false;
    }
    BOOL IsWindow(HWND wnd) override { return Desktop ? Desktop->IsWindow(wnd) : FALSE; }
    HANDLE CreateMutexA(BOOL initialOwner, const char* name) override
    {
        return Desktop && Admitted(name) ? Desktop->CreateMutexW(initialOwner, name) : 0;
    }
    BOOL ReleaseMutex(HANDLE mutex) override { return Desktop ? Desktop->ReleaseMutex(mutex) : FALSE; }
    DWORD WaitForSingleObject(HANDLE handle, DWORD ms) override
    {
        return Desktop ? Desktop->WaitForSingleObject(handle, ms) : WAIT_FAILED;
    }
    HANDLE CreateFileMappingA(HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name) override
    {
        return Desktop && Admitted(name) ? Desktop->CreateFileMappingW(file, protect, sizeHigh, sizeLow, name) : 0;
    }
    void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD size) override
    {
        return Desktop ? Desktop->MapViewOfFile(mapping, access, offsetHigh, offsetLow, size) : nullptr;
    }
    BOOL UnmapViewOfFile(const void* view) override { return Desktop ? Desktop->UnmapViewOfFile(view) : FALSE; }
    BOOL CloseHandle(HANDLE handle) override { return Desktop ? Desktop->CloseHandle(handle) : FALSE; }
    HHOOK SetWindowsHookExA(int idHook, FARPROC proc, HMODULE module, DWORD threadId) override
    {
        return Desktop ? Desktop->SetWindowsHookExW(idHook, proc, module, threadId) : 0;
    }
    BOOL UnhookWindowsHookEx(HHOOK hook) override { return Desktop ? Desktop->UnhookWindowsHookEx(hook) : FALSE; }
    LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override
    {
        return Desktop ? Desktop->CallNextHookEx(hook, code, wParam, lParam) : 0;
    }
    BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return Desktop ? Desktop->PostMessageW(wnd, msg, wParam, lParam) : FALSE;
    }
    LRESULT SendMessageTimeoutA(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result) override
    {
        return Desktop ? Desktop->SendMessageTimeoutW(wnd, msg, wParam, lParam, flags, timeout, result) : 0;
    }
};

} // namespace fake
