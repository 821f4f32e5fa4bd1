/*
 * Lets two system-wide hot keys move the active window's taskbar group one place toward the start
 * or the end. THotKeySettings reads and writes the modifier bits and the key choice in the
 * registry and checks each value on its own. TKeyboardMover owns a hidden window that receives
 * WM_HOTKEY. Apply registers ids 1 and 2 for the current taskbar edge, FollowTaskbarEdge repeats
 * this when the taskbar moves between a side and the top or bottom, and MoveActiveGroup performs
 * the move on the taskbar snapshot.
 */
#include "app/KeyboardMove.h"

#include <vector>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "ui/Registry.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {
// The hot key ids; Apply and Unregister register slot i as id i + 1.
constexpr int IdToStart = 1, IdToEnd = 2;
constexpr char ModifiersValue[] = "Modifiers";
constexpr char KeysValue[] = "Keys";

// A REG_DWORD of the key, or false when it is missing or of another type or size.
bool ReadDword(TRegistry& reg, const char* name, int& value)
{
    // Both type and size must match, so a value of any other size is left at its default.
    if (reg.GetDataType(name) != rdInteger || reg.GetDataSize(name) != 4)
        return false;
    value = reg.ReadInteger(name);
    return true;
}

std::string KeyName(UINT vk)
{
    switch (vk) {
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_PRIOR:
        return "Page Up";
    case VK_NEXT:
        return "Page Down";
    case VK_HOME:
        return "Home";
    case VK_END:
        return "End";
    default:
        // Keys outside the list read as their number, e.g. "key 0".
        return "key " + std::to_string(vk);
    }
}
} // namespace

void THotKeySettings::Load()
{
    *this = THotKeySettings();
    TRegistry reg;
    try {
        if (!reg.OpenKeyReadOnly(HotKeysKey))
            return;
        int v = 0;
        // Only the four modifier bits are accepted; any other bit rejects the whole value. Keys
        // must lie in the TMoveKeys range.
        if (ReadDword(reg, ModifiersValue, v)
            && (v & ~static_cast<int>(MOD_CONTROL | MOD_ALT | MOD_SHIFT | MOD_WIN)) == 0)
            Modifiers = static_cast<UINT>(v);
        if (ReadDword(reg, KeysValue, v) && v >= mkArrows && v <= mkHomeEnd)
            Keys = static_cast<TMoveKeys>(v);
    } catch (const Exception&) {
        // What could not be read keeps its default.
    }
}

void THotKeySettings::Save() const
{
    TRegistry reg;
    try {
        if (reg.OpenKey(HotKeysKey, true)) {
            reg.WriteInteger(ModifiersValue, static_cast<int>(Modifiers));
            reg.WriteInteger(KeysValue, Keys);
        }
    } catch (const Exception&) {
        // The choice holds for this run.
    }
}

// The modifiers always come in the order Ctrl, Alt, Shift, Win, whatever the bits; e.g. MOD_SHIFT
// | MOD_CONTROL with VK_LEFT gives "Ctrl+Shift+Left".
std::string HotKeyText(UINT Modifiers, UINT Vk)
{
    std::string s;
    if (Modifiers & MOD_CONTROL)
        s += "Ctrl+";
    if (Modifiers & MOD_ALT)
        s += "Alt+";
    if (Modifiers & MOD_SHIFT)
        s += "Shift+";
    if (Modifiers & MOD_WIN)
        s += "Win+";
    return s + KeyName(Vk);
}

TKeyboardMover::TKeyboardMover()
{
    // Messages for the hidden window go to WndProc, which handles the hot keys.
    FWindow = Os().AllocateHWnd([this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return WndProc(w, m, wp, lp); });
}

TKeyboardMover::~TKeyboardMover()
{
    // The hot keys are released before the window they were registered on is freed.
    Unregister();
    if (FWindow)
        Os().DeallocateHWnd(FWindow);
}

void TKeyboardMover::Unregister()
{
    for (int i = 0; i < 2; ++i)
        if (FRegistered[i]) {
            Os().UnregisterHotKey(FWindow, i + 1);
            FRegistered[i] = false;
        }
    // Modifiers, VkToStart and VkToEnd read 0 while nothing is registered; ShowHotKeys and
    // TimerOrderTimer rely on this.
    Modifiers = VkToStart = VkToEnd = 0;
}

void TKeyboardMover::Apply(const THotKeySettings& Settings)
{
    Unregister();
    FSettings = Settings;
    // The edge is measured even when the keys are off, so FVertical matches the taskbar and
    // FollowTaskbarEdge only re-applies after a real change.
    const RECT bar = GetTaskbarRect();
    const TTaskbarEdge edge = TaskbarEdgeOf(bar);
    FVertical = edge == teLeft || edge == teRight;
    Problem.clear();
    // With modifiers 0 nothing is registered and Problem stays empty.
    if (Settings.Modifiers == 0)
        return;
    // Page and Home keys do not depend on the edge. Arrows become Up and Down only on a left or
    // right taskbar.
    UINT start = VK_LEFT, end = VK_RIGHT;
    if (Settings.Keys == mkPageUpDown) {
        start = VK_PRIOR;
        end = VK_NEXT;
    } else if (Settings.Keys == mkHomeEnd) {
        start = VK_HOME;
        end = VK_END;
    } else if (FVertical) {
        start = VK_UP;
        end = VK_DOWN;
    }
    Modifiers = Settings.Modifiers;
    VkToStart = start;
    VkToEnd = end;
    std::vector<std::string> taken, failed;
    const UINT keys[2] = { start, end };
    for (int i = 0; i < 2; ++i) {
        // Without a window, registration counts as failed and the last error is not consulted.
        FRegistered[i] = FWindow && Os().RegisterHotKey(FWindow, i + 1, Modifiers, keys[i]);
        if (!FRegistered[i])
            (FWindow && Os().GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? taken : failed)
                .push_back(HotKeyText(Modifiers, keys[i]));
    }
    // Each list holds one or two entries, so two are joined with "and". Keys already in use are
    // reported before other failures, so when both kinds occur only the keys in use are named,
    // e.g. "Ctrl+Alt+Shift+Left is already in use by another program."
    auto join = [](const std::vector<std::string>& v) { return v.size() == 2 ? v[0] + " and " + v[1] : v[0]; };
    if (!taken.empty())
        Problem = join(taken) + (taken.size() == 2 ? " are" : " is")
            + " already in use by another program. Choose other keys.";
    else if (!failed.empty())
        Problem = join(failed) + " could not be set up. Choose other keys.";
}

void TKeyboardMover::FollowTaskbarEdge()
{
    // Only the arrow choice depends on the edge, and nothing is registered while the keys are off.
    if (FSettings.Modifiers == 0 || FSettings.Keys != mkArrows)
        return;
    const RECT bar = GetTaskbarRect();
    // No taskbar to look at: the keys stay as they are.
    if (bar.left == bar.right || bar.top == bar.bottom)
        return;
    const TTaskbarEdge edge = TaskbarEdgeOf(bar);
    // Apply runs again only when the orientation flipped between a side and the top or bottom.
    if ((edge == teLeft || edge == teRight) != FVertical)
        Apply(FSettings);
}

bool TKeyboardMover::MoveActiveGroup(int Direction)
{
    // Refuses to move while a drag is under way, when the caller supplied that check.
    if (DragInProgress && DragInProgress())
        return false;
    TStringList groups;
    HWND active = 0;
    SnapshotTaskbar(false, &groups, active);
    // Falls back to the foreground window when the snapshot names no active window.
    if (!active)
        active = Os().GetForegroundWindow();
    int from = -1;
    // The search stops at the first group holding the active window, and groups with no visible
    // button are skipped.
    for (int i = 0; active && i < groups.Count() && from < 0; ++i) {
        const TGrupButtons* g = GroupAt(groups, i);
        if (!g->HasVisible)
            continue;
        for (HWND w : *g->Windows)
            if (w == active)
                from = i;
    }
    // Steps past groups without visible buttons; e.g. from 3 with Direction -1, a hidden group 2
    // and a visible group 1 give to = 1.
    int to = from;
    if (from >= 0)
        do
            to += Direction;
        while (to >= 0 && to < groups.Count() && !GroupAt(groups, to)->HasVisible);
    bool moved = false;
    if (from >= 0 && to >= 0 && to < groups.Count())
        moved = MoveGroup(from, Direction < 0 ? to : to + 1, &groups);
    // The snapshot is freed on every path, whether or not anything moved.
    FreeGroupList(&groups);
    if (moved && OnMoved)
        OnMoved();
    return moved;
}

LRESULT TKeyboardMover::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HOTKEY) {
        // The hot key's id arrives in wParam: id 1 moves toward the start and id 2 toward the end.
        if (wParam == IdToStart || wParam == IdToEnd)
            MoveActiveGroup(wParam == IdToStart ? -1 : +1);
        return 0;
    }
    return Os().DefWindowProcW(wnd, msg, wParam, lParam);
}
