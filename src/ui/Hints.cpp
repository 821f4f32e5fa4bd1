#include "ui/Hints.h"

#include "platform/Os.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"

namespace {

THintManager* Current = nullptr;

// While a hint shows, how often the manager looks whether the mouse is still where it was.
constexpr unsigned WatchInterval = 100;
// The hint goes below the pointer: XP's arrow reaches about this far below its hot spot.
constexpr int CursorHeightMargin = 20;

bool Inside(const TRect& r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// The control whose hint stands at pt of a window: a windowless child under the point or the
// window's own control, then the nearest one up the parents that shows hints. local is pt in
// that control's client coordinates.
TControl* HintControlAt(TWinControl& window, TPoint pt, TPoint& local)
{
    TControl* c = &window;
    local = pt;
    const auto& children = window.Controls();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TControl* child = *it;
        if (!child->Windowed() && child->Visible() && Inside(child->BoundsRect(), pt)) {
            c = child;
            local = { pt.X - child->Left(), pt.Y - child->Top() };
            break;
        }
    }
    while (c && !c->ShowHint) {
        local = { local.X + c->Left(), local.Y + c->Top() };
        c = c->Parent();
    }
    return c;
}

} // namespace

THintManager::THintManager(TComponent* AOwner)
    : TComponent(AOwner)
    , FTimer(new TTimer(this))
{
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) { Tick(); };
    Current = this;
}

THintManager::~THintManager()
{
    Hide();
    if (Current == this)
        Current = nullptr;
}

void THintManager::StartTimer(unsigned ms)
{
    FTimer->SetEnabled(false);
    FTimer->SetInterval(ms);
    FTimer->SetEnabled(true);
}

void THintManager::MouseMove(TWinControl& Control, TShiftState Shift, int X, int Y)
{
    FWnd = Control.WindowHandle();
    FPos = { X, Y };
    FCursor = WidgetSet().CursorPos();
    TPoint local;
    // A held button is a drag, and a captured mouse may be anywhere: no hint for either.
    const bool dragging = (Shift & (ssLeft | ssRight | ssMiddle)) != 0;
    const bool inside = Inside(Control.ClientRect(), FPos);
    TControl* c = dragging || !inside ? nullptr : HintControlAt(Control, FPos, local);
    if (!c) {
        Hide();
        FHaveArea = false;
        return;
    }
    if (FHaveArea && c == FInfo.HintControl && Inside(FInfo.CursorRect, local))
        return;
    FHaveArea = false;
    if (FShowing) {
        Ask();
        return;
    }
    // The pause starts again with every move: the hint waits for the mouse to rest.
    StartTimer(HintPause);
}

void THintManager::Ask()
{
    FTimer->SetEnabled(false);
    TWinControl* window = FindControl(FWnd);
    TPoint local;
    TControl* c = window ? HintControlAt(*window, FPos, local) : nullptr;
    if (!c) {
        Hide();
        return;
    }
    THintInfo info;
    info.HintControl = c;
    info.CursorPos = local;
    info.CursorRect = c->ClientRect();
    info.HintStr = c->Hint;
    plat::POINT screen { FPos.X, FPos.Y };
    plat::Os().ClientToScreen(FWnd, screen);
    info.HintPos = { screen.x, screen.y + CursorHeightMargin };
    SafeCall(c, [&] { c->DoHintShow(info); });
    FInfo = info;
    // A cancelled hint holds no area: the next rest anywhere asks again.
    if (!info.CanShow || info.HintStr.empty()) {
        Hide();
        return;
    }
    FHaveArea = true;
    WidgetSet().ShowHintWindow(info);
    FShowing = true;
    FShownAt = plat::Os().GetTickCount();
    StartTimer(WatchInterval);
}

void THintManager::Tick()
{
    // A move over our windows would have been seen before the timer: the mouse left them.
    if (WidgetSet().CursorPos() != FCursor) {
        Hide();
        FHaveArea = false;
        return;
    }
    if (!FShowing)
        Ask();
    else if (plat::Os().GetTickCount() - FShownAt >= HintHidePause)
        Hide();
}

void THintManager::Hide()
{
    FTimer->SetEnabled(false);
    if (!FShowing)
        return;
    FShowing = false;
    WidgetSet().HideHintWindow();
}

void THintManager::CancelHint()
{
    Hide();
}

void THintManager::ControlDestroyed(TControl& Control)
{
    if (FInfo.HintControl != &Control)
        return;
    Hide();
    FHaveArea = false;
    FInfo = THintInfo();
}

THintManager* Hints()
{
    if (!Current && Application)
        new THintManager(Application);
    return Current;
}

void HintMouseMove(TWinControl& Control, TShiftState Shift, int X, int Y)
{
    if (THintManager* hints = Hints())
        hints->MouseMove(Control, Shift, X, Y);
}

void CancelHint()
{
    if (Current)
        Current->CancelHint();
}

void HintControlDestroyed(TControl& Control)
{
    if (Current)
        Current->ControlDestroyed(Control);
}
