#pragma once
// Processes, their memory, modules, errors, time and version (kernel32).
#include <string>

#include "platform/Types.h"

namespace plat {

class IProcessApi {
public:
    virtual ~IProcessApi() = default;
    virtual DWORD GetCurrentProcessId() = 0;
    virtual HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId) = 0;
    virtual BOOL ReadProcessMemory(HANDLE process, ADDR source, void* dest, DWORD size, DWORD* read) = 0;
    virtual BOOL WriteProcessMemory(HANDLE process, ADDR dest, const void* source, DWORD size, DWORD* written) = 0;
    virtual ADDR VirtualAllocEx(HANDLE process, ADDR address, DWORD size, DWORD allocationType, DWORD protect) = 0;
    virtual BOOL VirtualFreeEx(HANDLE process, ADDR address, DWORD size, DWORD freeType) = 0;

    virtual HMODULE GetModuleHandleW(const char* name) = 0;
    virtual HMODULE LoadLibraryW(const char* fileName) = 0;
    virtual BOOL FreeLibrary(HMODULE module) = 0;
    virtual FARPROC GetProcAddress(HMODULE module, const char* name) = 0;
    // The file of a module of another process (psapi); module 0 is the program's own file. Empty
    // when the process cannot be read (opened with PROCESS_QUERY_INFORMATION | PROCESS_VM_READ).
    virtual std::string GetModuleFileNameExW(HANDLE process, HMODULE module) = 0;

    virtual DWORD GetLastError() = 0;
    virtual void SetLastError(DWORD code) = 0;
    // The system's message text for an error code (FormatMessage), without a trailing newline.
    virtual std::string SysErrorMessage(DWORD code) = 0;

    virtual void Sleep(DWORD milliseconds) = 0;
    virtual DWORD GetTickCount() = 0;
    virtual BOOL GetVersionExW(OSVERSIONINFO& info) = 0;
    // One regional setting of a locale (LOCALE_USER_DEFAULT with LOCALE_SDECIMAL ...) as text;
    // answers its length in characters with the NUL, 0 when it cannot be read.
    virtual int GetLocaleInfoW(DWORD locale, DWORD type, std::string& data) = 0;
};

} // namespace plat
