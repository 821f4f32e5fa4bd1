/*
 * Draws a label whose caption, when too long, is shortened with an ellipsis at its end or in its
 * middle as a path, and which follows the theme manager's colours. The constructor registers
 * ThemeNotify with the manager and the destructor unregisters it. Paint keeps the focus control in
 * step with UsePrefix, fills the background unless transparent, and leaves shNormal to the base
 * label.
 */
#include "checklist/KivLabel.h"

#include "ui/DrawTextFlags.h"
#include "ui/Theme.h"

using namespace plat;

TKivLabel::TKivLabel(TComponent* AOwner)
    : TCustomLabel(AOwner)
{
    SetTransparent(true);
    SetAutoSize(false);
    SetBounds(0, 0, 100, 30);
    // The callback captures this, so the Unregister in the destructor must run before the label is
    // freed.
    ThemeManager().Register(this, [this](int kind) { ThemeNotify(kind); });
    if (ThemeManager().Active())
        SetColor(ThemeManager().PanelNormal);
}

TKivLabel::~TKivLabel()
{
    ThemeManager().Unregister(this);
}

void TKivLabel::SetShowtype(TShowtype value)
{
    if (value == FShowtype)
        return;
    FShowtype = value;
    Invalidate();
}

void TKivLabel::SetUsePrefix(bool value)
{
    if (value == FUsePrefix)
        return;
    FUsePrefix = value;
    Invalidate();
}

void TKivLabel::ThemeNotify(int kind)
{
    switch (kind) {
    case ThemeSet:
    case ThemeSetOnRegister:
        if (ThemeManager().Active()) {
            SetColor(ThemeManager().ButtonNormal);
            SetFont(ThemeManager().WindowTextNormal);
        }
        Invalidate();
        break;
    case ThemeRemoved:
        // With no active theme the label falls back to the window colour; otherwise the theme's
        // colour replaces it at once.
        SetColor(clWindow);
        if (ThemeManager().Active()) {
            SetColor(ThemeManager().ButtonNormal);
            SetFont(ThemeManager().WindowTextNormal);
        }
        Invalidate();
        break;
    case ThemeRedraw:
        Invalidate();
        break;
    default:
        break;
    }
}

void TKivLabel::Paint(TCanvas& canvas)
{
    // With prefixes off the focus control is moved to FSavedFocusControl and cleared; it is put
    // back on the first paint after they are on again.
    if (FUsePrefix && FSavedFocusControl) {
        SetFocusControl(FSavedFocusControl);
        FSavedFocusControl = nullptr;
    } else if (!FUsePrefix && FocusControl()) {
        FSavedFocusControl = FocusControl();
        SetFocusControl(nullptr);
    }
    canvas.Font = Font();
    if (!Transparent()) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(ClientRect());
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    TRect r = ClientRect();
    if (FShowtype == shNormal) {
        TCustomLabel::Paint(canvas);
        return;
    }
    // A caption such as a long file path keeps its last part with DT_PATH_ELLIPSIS, its start with
    // DT_END_ELLIPSIS.
    unsigned flags = FShowtype == ShPath ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS;
    if (Alignment() == taRightJustify)
        flags |= DT_RIGHT;
    else if (Alignment() == taCenter)
        flags |= DT_CENTER;
    flags |= DT_EXPANDTABS;
    if (!FUsePrefix)
        flags |= DT_NOPREFIX;
    canvas.DrawText(Caption(), r, flags);
}
