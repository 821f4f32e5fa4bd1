/*
 * Answers the theme services' queries from the test's tables: a part is defined unless listed as
 * missing, and a colour exists only where one was set for that exact element, part, state and
 * property.
 */
#include "support/FakeTheme.h"

namespace fake {

TFakeThemeServices::TFakeThemeServices()
{
    SetThemeServices(this);
}

TFakeThemeServices::~TFakeThemeServices()
{
    SetThemeServices(nullptr);
}

bool TFakeThemeServices::StylePartDefined(const TThemedElementDetails& d)
{
    return MissingParts.count({ d.Element, d.Part }) == 0;
}

bool TFakeThemeServices::StyleColor(const TThemedElementDetails& d, int property, TColor& color)
{
    auto it = Colors.find({ d.Element, d.Part, d.State, property });
    if (it == Colors.end())
        return false;
    color = it->second;
    return true;
}

} // namespace fake
