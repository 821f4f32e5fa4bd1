#pragma once
// Constants of the hooks area with their documented values. Like Consts.h, never include
// together with <windows.h>.
#include "platform/Consts.h"

namespace plat {

// SetWindowsHookEx types
constexpr int WH_KEYBOARD = 2;
constexpr int WH_CBT = 5;
constexpr int WH_MOUSE = 7;
constexpr int WH_SHELL = 10;

// Hook codes
constexpr int HC_ACTION = 0;
constexpr int HC_NOREMOVE = 3;
constexpr int HCBT_ACTIVATE = 5;
constexpr int HCBT_CLICKSKIPPED = 6;

// SendMessageTimeout flags
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

// MessageBox
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr int IDOK = 1;

constexpr DWORD SYNCHRONIZE = 0x00100000;

constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_TIMEOUT = 1460;

} // namespace plat
