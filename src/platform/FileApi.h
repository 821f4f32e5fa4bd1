#pragma once
// Files and folders (kernel32): the current directory, a file's attributes, reading a file whole.
// File handles are closed with CloseHandle.
#include <string>

#include "platform/Types.h"

namespace plat {

class IFileApi {
public:
    virtual ~IFileApi() = default;
    // Empty on failure.
    virtual std::string GetCurrentDirectoryW() = 0;
    virtual BOOL SetCurrentDirectoryW(const char* path) = 0;
    // INVALID_FILE_ATTRIBUTES when there is no such file or folder.
    virtual DWORD GetFileAttributesW(const char* fileName) = 0;
    // No security attributes, no template; INVALID_HANDLE_VALUE on failure.
    virtual HANDLE CreateFileW(
        const char* fileName, DWORD access, DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes)
        = 0;
    // The low 32 bits; INVALID_FILE_SIZE on failure.
    virtual DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) = 0;
    // Synchronous: no overlapped structure.
    virtual BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read) = 0;
};

} // namespace plat
