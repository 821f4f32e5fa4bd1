/*
 * Keeps one theme manager that records whether a theme is active and passes each notification kind
 * to listeners stored by an address key. It also builds element, part and state triples from
 * control states, and holds a replaceable style-services object. SetActive calls Notify only when
 * the value really changes. For ThemeSet, Notify first makes the current services re-read the
 * style, then calls a copy of the listeners. ThemeServices() answers the installed object, or a
 * function-local style-less base when none is installed.
 */
#include "ui/Theme.h"

#include <vector>

#include "platform/ThemeConsts.h"

using namespace plat;

void TThemeManager::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    Notify(value ? ThemeSet : ThemeRemoved);
}

void TThemeManager::Register(const void* key, TListener listener)
{
    // A second Register with the same key replaces the earlier listener rather than adding one.
    Listeners[key] = listener;
    if (FActive)
        listener(ThemeSetOnRegister);
}

void TThemeManager::Unregister(const void* key)
{
    Listeners.erase(key);
}

void TThemeManager::Notify(int kind)
{
    // The style is read afresh before any listener repaints or asks its colours.
    if (kind == ThemeSet)
        ThemeServices().UpdateThemes();
    // A listener may unregister while it hears the news.
    std::vector<TListener> now;
    // Calling a copy means erasing from Listeners inside a callback cannot invalidate this loop; a
    // listener removed mid-loop still hears this kind.
    for (auto& [key, listener] : Listeners)
        now.push_back(listener);
    for (auto& listener : now)
        listener(kind);
}

TThemeManager& ThemeManager()
{
    static TThemeManager manager;
    return manager;
}

const char* ThemedElementName(TThemedElement element)
{
    switch (element) {
    case teButton:
        return "teButton";
    case teHeader:
        return "teHeader";
    case teListView:
        return "teListView";
    }
    return "?";
}

TThemedElementDetails CheckBoxDetails(bool checked, bool mixed, bool hot, bool pressed, bool enabled)
{
    // Each check state has its four states in the order normal, hot, pressed, disabled.
    int first = mixed ? CBS_MIXEDNORMAL : checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
    // Disabled, pressed and hot pick 3, 2 and 1 in that order of precedence, so checked, hot and
    // enabled gives CBS_CHECKEDNORMAL + 1.
    int offset = !enabled ? 3 : pressed ? 2 : hot ? 1 : 0;
    return { teButton, BP_CHECKBOX, first + offset };
}

TThemedElementDetails HeaderItemDetails(bool hot, bool pressed)
{
    return { teHeader, HP_HEADERITEM, pressed ? HIS_PRESSED : hot ? HIS_HOT : HIS_NORMAL };
}

TThemedElementDetails HeaderBackgroundDetails()
{
    return { teHeader, 0, 0 };
}

TThemedElementDetails ListItemDetails(bool selected, bool focused, bool hot)
{
    int state = selected ? (focused ? LISS_SELECTED : LISS_SELECTEDNOTFOCUS) : hot ? LISS_HOT : LISS_NORMAL;
    return { teListView, LVP_LISTITEM, state };
}

bool TThemeServices::IsPartDefined(const TThemedElementDetails& details)
{
    return ThemesEnabled() && StylePartDefined(details);
}

TColor TThemeServices::GetColor(const TThemedElementDetails& details, int property, TColor fallback)
{
    // StyleColor may write color and still answer false, so a failure returns fallback itself
    // rather than color.
    TColor color = fallback;
    if (ThemesEnabled() && StyleColor(details, property, color))
        return color;
    return fallback;
}

namespace {
TThemeServices* Current = nullptr;
} // namespace

TThemeServices& ThemeServices()
{
    static TThemeServices styleless;
    // Current is never owned here; the installed object must outlive its use or be reset with
    // nullptr.
    return Current ? *Current : styleless;
}

void SetThemeServices(TThemeServices* services)
{
    Current = services;
}
