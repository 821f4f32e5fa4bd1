/*
 * Keyboard, cursor, hot key and posted-message state of the fake desktop. Tests press keys and hot
 * keys, and the code under test reads them back through the calls it makes on Windows. A hot key
 * press becomes a WM_HOTKEY entry in the posted queue, which PeekMessageW then returns.
 */
#include "support/FakeDesktop.h"

namespace fake {

std::int16_t TFakeDesktop::GetAsyncKeyState(int vKey)
{
    // operator[] makes a released key on first query. Bit 0x8000 means held now and bit 1 means
    // pressed since the last call; reading clears bit 1, so an immediate second call returns only
    // the held bit.
    TKeyState& k = Keys[vKey];
    std::uint16_t state = (k.Down ? 0x8000 : 0) | (k.PressedSinceQuery ? 1 : 0);
    k.PressedSinceQuery = false;
    return static_cast<std::int16_t>(state);
}

BOOL TFakeDesktop::GetCursorPos(POINT& point)
{
    point = Cursor;
    return TRUE;
}

namespace {
bool Contains(const RECT& r, POINT p)
{
    // Right and bottom edges are exclusive: {0,0,10,10} contains (9,9) but not (10,5).
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

HWND TFakeDesktop::WindowFromPoint(POINT point)
{
    // The first visible top window in ZOrder's order that contains the point wins, then its first
    // matching child at each level replaces it until no child matches.
    for (HWND top : ZOrder) {
        TWindow* w = Window(top);
        if (!w->Visible || !Contains(w->Rect, point))
            continue;
        // The deepest visible child under the point answers, as on Windows.
        for (bool descended = true; descended;) {
            descended = false;
            for (HWND c : w->Children) {
                TWindow* child = Window(c);
                if (child->Visible && Contains(child->Rect, point)) {
                    w = child;
                    descended = true;
                    break;
                }
            }
        }
        return w->Handle;
    }
    return 0;
}

std::int16_t TFakeDesktop::GetKeyState(int vKey)
{
    return static_cast<std::int16_t>(Keys[vKey].Down ? 0x8000 : 0);
}

void TFakeDesktop::PressKey(int vKey)
{
    Keys[vKey].Down = true;
    Keys[vKey].PressedSinceQuery = true;
}

void TFakeDesktop::ReleaseKey(int vKey)
{
    Keys[vKey].Down = false;
}

} // namespace fake

namespace fake {

BOOL TFakeDesktop::RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT vk)
{
    const auto key = std::make_pair(modifiers, vk);
    // A combination held elsewhere or already registered here fails, even when the same window and
    // id ask again.
    if (HotKeysHeldElsewhere.count(key) || HotKeys.count(key)) {
        LastError = ERROR_HOTKEY_ALREADY_REGISTERED;
        return FALSE;
    }
    HotKeys[key] = { wnd, id };
    return TRUE;
}

BOOL TFakeDesktop::UnregisterHotKey(HWND wnd, int id)
{
    for (auto it = HotKeys.begin(); it != HotKeys.end(); ++it)
        if (it->second.Wnd == wnd && it->second.Id == id) {
            HotKeys.erase(it);
            return TRUE;
        }
    LastError = ERROR_INVALID_PARAMETER;
    return FALSE;
}

bool TFakeDesktop::PressHotKey(UINT modifiers, UINT vk)
{
    auto it = HotKeys.find({ modifiers, vk });
    if (it == HotKeys.end())
        return false;
    // lParam packs the key in the high word and the modifiers in the low word: MOD_CONTROL (2)
    // with 'A' (0x41) gives 0x00410002.
    PostMessageW(
        it->second.Wnd, WM_HOTKEY, static_cast<WPARAM>(it->second.Id), static_cast<LPARAM>((vk << 16) | modifiers));
    return true;
}

BOOL TFakeDesktop::PeekMessageW(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove)
{
    // Posted is searched front to back; a null wnd matches any window, and without PM_REMOVE the
    // message stays queued.
    for (auto it = Posted.begin(); it != Posted.end(); ++it) {
        if ((wnd && it->Wnd != wnd) || it->Msg < filterMin || it->Msg > filterMax)
            continue;
        msg = { it->Wnd, it->Msg, it->WParam, it->LParam };
        if (remove & PM_REMOVE)
            Posted.erase(it);
        return TRUE;
    }
    return FALSE;
}

} // namespace fake
