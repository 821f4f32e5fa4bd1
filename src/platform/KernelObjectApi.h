#pragma once
// Named and unnamed kernel objects: mappings, mutexes, handles.
#include "platform/Types.h"

namespace plat {

class IKernelObjectApi {
public:
    virtual ~IKernelObjectApi() = default;
    virtual BOOL CloseHandle(HANDLE handle) = 0;
    // name == nullptr or "" makes an unnamed object. The paging file is the only backing used.
    virtual HANDLE CreateFileMappingW(HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name) = 0;
    virtual HANDLE OpenFileMappingW(DWORD access, BOOL inherit, const char* name) = 0;
    virtual void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD size) = 0;
    virtual BOOL UnmapViewOfFile(const void* view) = 0;
    virtual HANDLE CreateMutexW(BOOL initialOwner, const char* name) = 0;
    virtual HANDLE OpenMutexW(DWORD access, BOOL inherit, const char* name) = 0;
    virtual BOOL ReleaseMutex(HANDLE mutex) = 0;
    virtual DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) = 0;
};

} // namespace plat
