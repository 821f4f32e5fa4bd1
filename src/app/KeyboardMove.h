#pragma once
// Moving from the keyboard: two system-wide hot keys move the active window's taskbar group one
// place toward the start or the end of the taskbar, for anyone who would rather not drag.
#include <functional>
#include <string>

#include "platform/InputApi.h"

// The keys of the two moves, beside the modifiers: the arrows run along the taskbar (Left and
// Right, or Up and Down on a taskbar at a side).
enum TMoveKeys { mkArrows, mkPageUpDown, mkHomeEnd };

// The hot keys as the settings keep them; each value read falls back to its default on its own.
struct THotKeySettings {
    // MOD_CONTROL, MOD_ALT, MOD_SHIFT, MOD_WIN; 0 turns the hot keys off.
    plat::UINT Modifiers = plat::MOD_CONTROL | plat::MOD_ALT | plat::MOD_SHIFT;
    TMoveKeys Keys = mkArrows;

    void Load();
    void Save() const;
};

constexpr char HotKeysKey[] = "Software\\Velmora\\Ordavia\\HotKeys";

// "Ctrl+Alt+Shift+Left".
std::string HotKeyText(plat::UINT Modifiers, plat::UINT Vk);

class TKeyboardMover {
public:
    TKeyboardMover();
    ~TKeyboardMover();
    TKeyboardMover(const TKeyboardMover&) = delete;
    TKeyboardMover& operator=(const TKeyboardMover&) = delete;

    // Registers the two combinations the settings give for the taskbar's edge now.
    void Apply(const THotKeySettings& Settings);
    // Registers again when the taskbar moved between a side and the top or bottom.
    void FollowTaskbarEdge();
    // Stops listening to the keys.
    void Unregister();

    // The combinations in force (0 when off): id 1 toward the start, id 2 toward the end.
    plat::UINT Modifiers = 0;
    plat::UINT VkToStart = 0, VkToEnd = 0;
    // What the user must know about the combinations; empty when both work.
    std::string Problem;

    // Moves the active window's group one place: -1 toward the start, +1 toward the end. False
    // when there is no such group or it is at that end already.
    bool MoveActiveGroup(int Direction);

    // Nothing moves while a drag on the taskbar is under way.
    std::function<bool()> DragInProgress;
    // After each move the keys made.
    std::function<void()> OnMoved;
    plat::HWND Window() const { return FWindow; }

private:
    plat::LRESULT WndProc(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam);

    plat::HWND FWindow = 0;
    THotKeySettings FSettings;
    bool FVertical = false;
    bool FRegistered[2] = { false, false };
};
