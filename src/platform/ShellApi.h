#pragma once
// The program's place among the desktop's programs: its own file, and bringing a window of
// another instance forward, opening a document (kernel32, user32 and shell32).
#include <string>

#include "platform/Types.h"

namespace plat {

class IShellApi {
public:
    virtual ~IShellApi() = default;
    // The full path of a module's file; module 0 is the program's own file. Empty on failure.
    virtual std::string GetModuleFileNameW(HMODULE module) = 0;
    virtual BOOL IsIconic(HWND wnd) = 0;
    virtual BOOL BringWindowToTop(HWND wnd) = 0;
    // Opens a file as the user's shell would (shell32); above 32 on success. Null parameters and
    // directory pass as null.
    virtual HMODULE ShellExecuteW(
        HWND wnd, const char* operation, const char* file, const char* parameters, const char* directory, int showCmd)
        = 0;
};

} // namespace plat
