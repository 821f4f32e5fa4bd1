#pragma once
// The program's place among the desktop's programs: its own file, and bringing a window of
// another instance forward (kernel32 and user32).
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
};

} // namespace plat
