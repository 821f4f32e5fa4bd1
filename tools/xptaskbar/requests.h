// What other processes ask of the running bar, by WM_COPYDATA to its Shell_TrayWnd.
#pragma once

#include <windows.h>

// Opens a demo window: the data is "APP\nTITLE" in UTF-8; the answer is the new window's handle.
const ULONG_PTR OpenWindowRequest = 0x4E45504F; // "OPEN"
