#pragma once
// The theme the program's own drawing follows. The program uses the system's visual style, so
// the theme's colours and text font are the system's; controls that draw themselves register
// to hear when the theme is set, removed or needs a redraw. Owner-drawn controls name the parts
// of the style they draw (a check box in its state, a header item, a selected list item), ask
// the style's colours through ThemeServices(), and draw the parts through their canvas, which
// falls back to the classic look when no style is in force.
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
    // The background of grids and lists.
    TColor Grid = clWindow;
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

// The style's classes the program draws parts of, named after the system class whose look each is.
enum TThemedElement { teButton, teHeader, teListView };
// "teButton", ... for logs and test messages.
const char* ThemedElementName(TThemedElement element);

// One part of a class in one state, by the numbers uxtheme takes (platform/ThemeConsts.h).
struct TThemedElementDetails {
    TThemedElement Element = teButton;
    int Part = 0;
    int State = 0;
    friend bool operator==(const TThemedElementDetails& a, const TThemedElementDetails& b)
    {
        return a.Element == b.Element && a.Part == b.Part && a.State == b.State;
    }
    friend bool operator!=(const TThemedElementDetails& a, const TThemedElementDetails& b) { return !(a == b); }
};

// A check box's box. Disabled wins over pressed, pressed over hot; mixed wins over checked.
TThemedElementDetails CheckBoxDetails(bool checked, bool mixed, bool hot, bool pressed, bool enabled);
// A header item; pressed wins over hot.
TThemedElementDetails HeaderItemDetails(bool hot, bool pressed);
// The header's background past its last item: part 0, the header class itself.
TThemedElementDetails HeaderBackgroundDetails();
// A list item's background: selected (with or without the focus), else hot, else normal.
TThemedElementDetails ListItemDetails(bool selected, bool focused, bool hot);

// What the visual style in force offers the program's drawing. The base stands for no style
// at all (the classic look, as without a widget set); the win32 side installs one reading
// uxtheme, the tests one they switch.
class TThemeServices {
public:
    TThemeServices() = default;
    virtual ~TThemeServices() = default;
    TThemeServices(const TThemeServices&) = delete;
    TThemeServices& operator=(const TThemeServices&) = delete;

    // A visual style is in force for this program.
    virtual bool ThemesEnabled() { return false; }
    // The style in force defines the part (its state aside), so drawing it shows the style.
    bool IsPartDefined(const TThemedElementDetails& details);
    // A colour property of the part (a TMT_ id) as the style gives it; fallback when no style is
    // in force or the style does not define it.
    TColor GetColor(const TThemedElementDetails& details, int property, TColor fallback);
    // The style changed (ThemeManager() heard kind 0, the main form's WM_THEMECHANGED): what was
    // read of the old one is dropped and read again when next asked.
    virtual void UpdateThemes() { }

protected:
    // Asked only while a style is in force.
    virtual bool StylePartDefined(const TThemedElementDetails&) { return false; }
    virtual bool StyleColor(const TThemedElementDetails&, int /*property*/, TColor& /*color*/) { return false; }
};

TThemeServices& ThemeServices();
// nullptr puts the style-less base back.
void SetThemeServices(TThemeServices* services);
