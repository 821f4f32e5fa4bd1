#pragma once
// The theme the program's own drawing follows. The program uses the system's visual style, so
// the theme's colours and text font are the system's; controls that draw themselves register
// to hear when the theme is set, removed or needs a redraw.
#include <functional>
#include <map>

#include "ui/Graphics.h"

// Kinds of theme notification (the message's WParam).
constexpr int ThemeSet = 0;
constexpr int ThemeSetOnRegister = 3;
constexpr int ThemeRemoved = 4;
constexpr int ThemeRedraw = 5;

class TThemeManager {
public:
    bool Active() const { return FActive; }
    // A theme comes into force (kind 0) or goes (kind 4); every listener hears it.
    void SetActive(bool value);

    TColor PanelNormal = clBtnFace;
    TColor ButtonNormal = clBtnFace;
    TFont WindowTextNormal { "Tahoma", -11, 0, clWindowText };

    using TListener = std::function<void(int kind)>;
    // A listener registered while a theme is active hears kind 3 at once.
    void Register(const void* key, TListener listener);
    void Unregister(const void* key);
    void Notify(int kind);

private:
    bool FActive = false;
    std::map<const void*, TListener> Listeners;
};

TThemeManager& ThemeManager();
