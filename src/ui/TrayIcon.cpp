/*
 * Each setter stores its value and calls Changed, which tells the widget set only once Loaded has
 * run. Settings made while the owner loads therefore reach the widget set together through the
 * single Changed call in Loaded.
 */
#include "ui/TrayIcon.h"

#include "ui/Forms.h"
#include "ui/Menus.h"

TTrayIcon::~TTrayIcon()
{
    WidgetSet().TrayIconDestroying(*this);
}

void TTrayIcon::SetIconList(TImageList* value)
{
    // Unlike the other setters there is no equality check, so setting the same list reports a
    // change again.
    FIconList = value;
    Changed();
}

void TTrayIcon::SetIconIndex(int value)
{
    if (value == FIconIndex)
        return;
    FIconIndex = value;
    Changed();
}

void TTrayIcon::SetHint(const std::string& value)
{
    if (value == FHint)
        return;
    FHint = value;
    Changed();
}

void TTrayIcon::SetIconVisible(bool value)
{
    if (value == FIconVisible)
        return;
    FIconVisible = value;
    Changed();
}

const TBitmap* TTrayIcon::Picture() const
{
    return FIconList ? FIconList->Picture(FIconIndex) : nullptr;
}

void TTrayIcon::Loaded()
{
    FLoaded = true;
    Changed();
}

void TTrayIcon::Changed()
{
    if (FLoaded)
        WidgetSet().TrayIconChanged(*this);
}

void TTrayIcon::Click()
{
    if (OnClick)
        SafeCall(this, [this] { OnClick(this); });
}

void TTrayIcon::DblClick()
{
    if (OnDblClick)
        SafeCall(this, [this] { OnDblClick(this); });
}

void TTrayIcon::RightClick()
{
    // The popup opens at the widget set's cursor position, which the windowless base answers as
    // (0, 0).
    if (!FPopupMenu)
        return;
    TPoint p = WidgetSet().CursorPos();
    FPopupMenu->Popup(p.X, p.Y);
}
