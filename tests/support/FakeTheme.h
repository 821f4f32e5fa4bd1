#pragma once
// A visual style a test switches on and off: which parts it lacks and which colours it gives.
// Made, it is the program's theme services; destroyed, the style-less base is back.
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "ui/Theme.h"

namespace fake {

class TFakeThemeServices : public TThemeServices {
public:
    TFakeThemeServices();
    ~TFakeThemeServices() override;

    // A style is in force (off by default: the classic look, as under Wine).
    bool Enabled = false;
    // The colours the style defines, by element, part, state and TMT_ property.
    std::map<std::tuple<TThemedElement, int, int, int>, TColor> Colors;
    // Parts the style lacks (XP's Luna has no list view items); every other part is defined.
    std::set<std::pair<TThemedElement, int>> MissingParts;
    // How often the style was dropped to be read again.
    int Updates = 0;

    void SetColor(const TThemedElementDetails& d, int property, TColor color)
    {
        Colors[{ d.Element, d.Part, d.State, property }] = color;
    }

    bool ThemesEnabled() override { return Enabled; }
    void UpdateThemes() override { ++Updates; }

protected:
    bool StylePartDefined(const TThemedElementDetails& d) override;
    bool StyleColor(const TThemedElementDetails& d, int property, TColor& color) override;
};

} // namespace fake
