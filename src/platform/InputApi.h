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
    // Looks at (and with PM_REMOVE takes) the first posted message for wnd within the range.
    virtual BOOL PeekMessageA(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove) = 0;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;

} // namespace plat
