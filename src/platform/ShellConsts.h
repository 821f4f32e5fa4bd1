#pragma once
// Constants of the shell area with their documented values. Like Consts.h, never include together
// with <windows.h>.
#include "platform/HookConsts.h"

namespace plat {

constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

} // namespace plat
