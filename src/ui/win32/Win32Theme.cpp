// The visual style through uxtheme, looked up at run time (absent before XP, optional after):
// one theme handle per class, dropped when the style changes; and the classic look drawn with
// GDI wherever no style draws a part.
#include "ui/win32/Win32Internal.h"

#include "platform/ThemeConsts.h"

namespace win32ui {

namespace {

// A function the system exports, as the type the caller wants.
template <class T> T Export(HMODULE module, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// The style's class list for each element, in TThemedElement's order.
const wchar_t* const ClassLists[] = { L"BUTTON", L"HEADER", L"LISTVIEW" };
constexpr int ElementCount = sizeof ClassLists / sizeof ClassLists[0];

// The part and state the style is asked for. No style defines a header's background: comctl32
// paints the header past its last item as a normal item, so we do too.
TThemedElementDetails StylePart(const TThemedElementDetails& d)
{
    if (d.Element == teHeader && d.Part == 0)
        return { teHeader, plat::HP_HEADERITEM, plat::HIS_NORMAL };
    return d;
}

class TWin32ThemeServices : public TThemeServices {
public:
    bool ThemesEnabled() override
    {
        const TUxTheme& ux = UxTheme();
        return ux.OpenThemeData && ux.IsThemeActive && ux.IsThemeActive() && ux.Themed();
    }

    void UpdateThemes() override
    {
        for (int i = 0; i < ElementCount; ++i) {
            if (Handles[i] && UxTheme().CloseThemeData)
                UxTheme().CloseThemeData(Handles[i]);
            Handles[i] = nullptr;
            Opened[i] = false;
        }
    }

    // The style's handle for the element's class, opened on first use; nullptr when the style
    // has no such class.
    HANDLE Theme(TThemedElement element)
    {
        int i = static_cast<int>(element);
        if (i < 0 || i >= ElementCount || !ThemesEnabled())
            return nullptr;
        if (!Opened[i]) {
            Opened[i] = true;
            Handles[i] = UxTheme().OpenThemeData(nullptr, ClassLists[i]);
        }
        return Handles[i];
    }

protected:
    bool StylePartDefined(const TThemedElementDetails& d) override
    {
        HANDLE theme = Theme(d.Element);
        if (!theme)
            return false;
        const TUxTheme& ux = UxTheme();
        return !ux.IsThemePartDefined || ux.IsThemePartDefined(theme, StylePart(d).Part, 0);
    }

    bool StyleColor(const TThemedElementDetails& d, int property, TColor& color) override
    {
        HANDLE theme = Theme(d.Element);
        if (!theme)
            return false;
        const TUxTheme& ux = UxTheme();
        // The style's own system colours are kept apart from the parts' colours.
        if (property >= plat::TMT_FIRSTCOLOR && property <= plat::TMT_LASTCOLOR) {
            if (!ux.GetThemeSysColor)
                return false;
            color = ux.GetThemeSysColor(theme, property - plat::TMT_FIRSTCOLOR);
            return true;
        }
        TThemedElementDetails part = StylePart(d);
        COLORREF value = 0;
        if (!ux.GetThemeColor || FAILED(ux.GetThemeColor(theme, part.Part, part.State, property, &value)))
            return false;
        color = static_cast<TColor>(value);
        return true;
    }

private:
    HANDLE Handles[ElementCount] = {};
    bool Opened[ElementCount] = {};
};

TWin32ThemeServices& Services()
{
    static TWin32ThemeServices services;
    return services;
}

// The look of Windows without a visual style.
void DrawClassicElement(HDC dc, const TThemedElementDetails& d, RECT rc)
{
    switch (d.Element) {
    case teButton:
        if (d.Part == plat::BP_CHECKBOX && d.State >= plat::CBS_UNCHECKEDNORMAL && d.State <= plat::CBS_MIXEDDISABLED) {
            // Four looks (normal, hot, pressed, disabled) per check state; classic boxes do not
            // light up under the mouse.
            int check = (d.State - plat::CBS_UNCHECKEDNORMAL) / 4, look = (d.State - plat::CBS_UNCHECKEDNORMAL) % 4;
            UINT state = DFCS_BUTTONCHECK;
            if (check == 1)
                state |= DFCS_CHECKED;
            if (check == 2)
                state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
            if (look == 2)
                state |= DFCS_PUSHED;
            if (look == 3)
                state |= DFCS_INACTIVE;
            ::DrawFrameControl(dc, &rc, DFC_BUTTON, state);
        }
        break;
    case teHeader:
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        if (d.Part == plat::HP_HEADERITEM && d.State == plat::HIS_PRESSED)
            ::DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
        else
            ::DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT | BF_SOFT);
        break;
    case teListView:
        if (d.Part == plat::LVP_LISTITEM && d.State == plat::LISS_SELECTED)
            ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        else if (d.Part == plat::LVP_LISTITEM && d.State == plat::LISS_SELECTEDNOTFOCUS)
            ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        break;
    }
}

} // namespace

const TUxTheme& UxTheme()
{
    static TUxTheme theme = [] {
        TUxTheme t;
        if (HMODULE ux = ::LoadLibraryW(L"uxtheme.dll")) {
            t.DrawThemeParentBackground = Export<TUxTheme::TDrawThemeParentBackground>(ux, "DrawThemeParentBackground");
            t.EnableThemeDialogTexture = Export<TUxTheme::TEnableThemeDialogTexture>(ux, "EnableThemeDialogTexture");
            t.IsAppThemed = Export<TUxTheme::TIsAppThemed>(ux, "IsAppThemed");
            t.IsThemeActive = Export<TUxTheme::TIsThemeActive>(ux, "IsThemeActive");
            t.OpenThemeData = Export<TUxTheme::TOpenThemeData>(ux, "OpenThemeData");
            t.CloseThemeData = Export<TUxTheme::TCloseThemeData>(ux, "CloseThemeData");
            t.DrawThemeBackground = Export<TUxTheme::TDrawThemeBackground>(ux, "DrawThemeBackground");
            t.GetThemeColor = Export<TUxTheme::TGetThemeColor>(ux, "GetThemeColor");
            t.GetThemeSysColor = Export<TUxTheme::TGetThemeSysColor>(ux, "GetThemeSysColor");
            t.IsThemePartDefined = Export<TUxTheme::TIsThemePartDefined>(ux, "IsThemePartDefined");
        }
        return t;
    }();
    return theme;
}

TThemeServices& Win32ThemeServices()
{
    return Services();
}

void DrawThemedElement(HDC dc, const TThemedElementDetails& details, const RECT& r)
{
    TWin32ThemeServices& services = Services();
    const TUxTheme& ux = UxTheme();
    if (ux.DrawThemeBackground && services.IsPartDefined(details)) {
        TThemedElementDetails part = StylePart(details);
        // Drawn in the context's logical coordinates and within its clip region, as GDI draws.
        if (SUCCEEDED(ux.DrawThemeBackground(services.Theme(details.Element), dc, part.Part, part.State, &r, nullptr)))
            return;
    }
    DrawClassicElement(dc, details, r);
}

} // namespace win32ui
