#pragma once
// The mouse and keyboard as the system sees them now, and the input waiting in the queue (user32).
#include <cstdint>

#include "platform/Types.h"

namespace plat {

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class IInputApi {
public:
    virtual ~IInputApi() = default;
    // Bit 15: the key is down now; bit 0: it was pressed since the previous query.
    virtual std::int16_t GetAsyncKeyState(int vKey) = 0;
    virtual BOOL GetCursorPos(POINT& point) = 0;
    virtual HWND WindowFromPoint(POINT point) = 0;
    // The key as the thread's messages have seen it so far: bit 15 down, bit 0 toggled.
    virtual std::int16_t GetKeyState(int vKey) = 0;
    // Looks at (and with PM_REMOVE takes) the first posted message for wnd within the range.
    virtual BOOL PeekMessageW(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove) = 0;
    // A system-wide key combination whose press posts WM_HOTKEY (wParam id) to wnd; fails with
    // ERROR_HOTKEY_ALREADY_REGISTERED when another program holds it.
    virtual BOOL RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT vk) = 0;
    virtual BOOL UnregisterHotKey(HWND wnd, int id) = 0;
};

constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr UINT MOD_WIN = 0x0008;
constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;

} // namespace plat
