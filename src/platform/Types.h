#pragma once
// Win32 value types as the seam carries them. Handles are integers; an address in another
// process is an integer too, so a 64-bit native build can model a 32-bit taskbar process.
#include <cstdint>

namespace plat {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using HANDLE = std::uintptr_t;
using HWND = std::uintptr_t;
using HMODULE = std::uintptr_t;
using HHOOK = std::uintptr_t;
using HICON = std::uintptr_t;
using FARPROC = std::uintptr_t;
using HKEY = std::uintptr_t;
// A registry key's access mask.
using REGSAM = DWORD;
// An address in some process, not necessarily ours.
using ADDR = std::uintptr_t;

struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }
};

struct POINT {
    LONG x = 0, y = 0;
};

struct OSVERSIONINFO {
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};

} // namespace plat
