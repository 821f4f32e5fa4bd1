#include "hooklib/win32/Win32HookSystem.h"

#include <windows.h>

namespace {

// Security for the kinds' named objects: the current user's SID alone is granted access, so a
// process of another user on this desktop cannot open, hold or rewrite them and leaves the kind
// inert there. Plain static storage, filled on first use: nothing runs at load.
struct TOwnUserOnly {
    bool Tried;
    bool Ready;
    SECURITY_ATTRIBUTES Attributes;
    SECURITY_DESCRIPTOR Descriptor;
    union {
        TOKEN_USER User;
        unsigned char UserBytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    };
    union {
        ACL Acl;
        unsigned char AclBytes[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE];
    };
};
TOwnUserOnly OwnUserOnly;

bool BuildOwnUserOnly(TOwnUserOnly& s)
{
    HANDLE token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    BOOL ok = ::GetTokenInformation(token, TokenUser, s.UserBytes, sizeof s.UserBytes, &size);
    ::CloseHandle(token);
    if (!ok)
        return false;
    return ::InitializeAcl(&s.Acl, sizeof s.AclBytes, ACL_REVISION)
        && ::AddAccessAllowedAce(&s.Acl, ACL_REVISION, GENERIC_ALL, s.User.User.Sid)
        && ::InitializeSecurityDescriptor(&s.Descriptor, SECURITY_DESCRIPTOR_REVISION)
        && ::SetSecurityDescriptorDacl(&s.Descriptor, TRUE, &s.Acl, FALSE);
}

// Without a user to name, the objects keep the default security the token gives them.
SECURITY_ATTRIBUTES* OwnUserOnlyAttributes()
{
    TOwnUserOnly& s = OwnUserOnly;
    if (!s.Tried) {
        s.Tried = true;
        s.Ready = BuildOwnUserOnly(s);
        s.Attributes.nLength = sizeof s.Attributes;
        s.Attributes.lpSecurityDescriptor = &s.Descriptor;
        s.Attributes.bInheritHandle = FALSE;
    }
    return s.Ready ? &s.Attributes : nullptr;
}

::HANDLE K(plat::HANDLE h)
{
    return reinterpret_cast<::HANDLE>(h);
}
::HWND W(plat::HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
} // namespace

plat::DWORD TWin32HookSystem::GetLastError()
{
    return ::GetLastError();
}

plat::DWORD TWin32HookSystem::GetCurrentProcessId()
{
    return ::GetCurrentProcessId();
}

plat::HANDLE TWin32HookSystem::OpenProcess(plat::DWORD access, plat::BOOL inherit, plat::DWORD processId)
{
    return reinterpret_cast<plat::HANDLE>(::OpenProcess(access, inherit, processId));
}

plat::BOOL TWin32HookSystem::IsWindow(plat::HWND wnd)
{
    return ::IsWindow(W(wnd));
}

plat::HANDLE TWin32HookSystem::CreateMutexA(plat::BOOL initialOwner, const char* name)
{
    return reinterpret_cast<plat::HANDLE>(::CreateMutexA(OwnUserOnlyAttributes(), initialOwner, name));
}

plat::BOOL TWin32HookSystem::ReleaseMutex(plat::HANDLE mutex)
{
    return ::ReleaseMutex(K(mutex));
}

plat::DWORD TWin32HookSystem::WaitForSingleObject(plat::HANDLE handle, plat::DWORD milliseconds)
{
    return ::WaitForSingleObject(K(handle), milliseconds);
}

plat::HANDLE TWin32HookSystem::CreateFileMappingA(
    plat::HANDLE file, plat::DWORD protect, plat::DWORD sizeHigh, plat::DWORD sizeLow, const char* name)
{
    return reinterpret_cast<plat::HANDLE>(
        ::CreateFileMappingA(K(file), OwnUserOnlyAttributes(), protect, sizeHigh, sizeLow, name));
}

void* TWin32HookSystem::MapViewOfFile(
    plat::HANDLE mapping, plat::DWORD access, plat::DWORD offsetHigh, plat::DWORD offsetLow, plat::DWORD size)
{
    return ::MapViewOfFile(K(mapping), access, offsetHigh, offsetLow, size);
}

plat::BOOL TWin32HookSystem::UnmapViewOfFile(const void* view)
{
    return ::UnmapViewOfFile(view);
}
plat::BOOL TWin32HookSystem::CloseHandle(plat::HANDLE handle)
{
    return ::CloseHandle(K(handle));
}

plat::HHOOK TWin32HookSystem::SetWindowsHookExA(
    int idHook, plat::FARPROC proc, plat::HMODULE module, plat::DWORD threadId)
{
    return reinterpret_cast<plat::HHOOK>(::SetWindowsHookExA(
        idHook, reinterpret_cast<::HOOKPROC>(proc), reinterpret_cast<::HINSTANCE>(module), threadId));
}

plat::BOOL TWin32HookSystem::UnhookWindowsHookEx(plat::HHOOK hook)
{
    return ::UnhookWindowsHookEx(reinterpret_cast<::HHOOK>(hook));
}

plat::LRESULT TWin32HookSystem::CallNextHookEx(plat::HHOOK hook, int code, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return ::CallNextHookEx(reinterpret_cast<::HHOOK>(hook), code, wParam, lParam);
}

plat::BOOL TWin32HookSystem::PostMessageA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return ::PostMessageA(W(wnd), msg, wParam, lParam);
}

plat::LRESULT TWin32HookSystem::SendMessageTimeoutA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam,
    plat::LPARAM lParam, plat::UINT flags, plat::UINT timeout, std::uintptr_t* result)
{
    DWORD_PTR reply = 0;
    LRESULT ok = ::SendMessageTimeoutA(W(wnd), msg, wParam, lParam, flags, timeout, &reply);
    if (result)
        *result = reply;
    return ok;
}
