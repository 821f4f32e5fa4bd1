/*
 * Scroll bars of two kinds, a scrolling container's own window bars and stand-alone scroll bar
 * controls, share TScrollMetrics' clamping and target arithmetic. In a TScrollingWinControl,
 * CalcAutoRange measures the visible children's extent and sets each TControlScrollBar's range and
 * page; a change of a bar's position calls ScrollBy, which shifts every child by the difference
 * and invalidates. Scroll messages and the mouse wheel reach the container, go to the matching
 * bar, let OnScroll adjust the target, and then set the position. TScrollBar keeps its range in
 * its own SCROLLBAR window and reports moves through OnChange.
 */
#include "ui/ScrollBars.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/Os.h"

using namespace plat;

namespace {

// Lines the wheel scrolls per WHEEL_DELTA, as XP's default.
constexpr int WheelScrollLines = 3;

// Where the user holds the thumb. The message carries 16 bits; a larger range asks the bar.
int ThumbPosition(HWND wnd, int bar, const TScrollMetrics& m, WPARAM wParam)
{
    // HIWORD keeps only 16 bits, so it is exact only for ranges within 0 to 65535; a thumb at
    // 70000 would arrive as 70000 - 65536 = 4464.
    const int carried = HIWORD(wParam);
    if (m.Min() >= 0 && m.Max() <= 0xFFFF)
        return carried;
    SCROLLINFO si;
    si.fMask = SIF_TRACKPOS;
    // Without a window, or when the query fails, the 16-bit value is used.
    if (wnd && Os().GetScrollInfo(wnd, bar, si))
        return si.nTrackPos;
    return carried;
}

SCROLLINFO Info(int min, int max, int page, int pos)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = min;
    si.nMax = max;
    si.nPage = static_cast<UINT>(page);
    si.nPos = pos;
    return si;
}

} // namespace

int TScrollMetrics::MaxPosition() const
{
    // A page covers FPageSize positions, so the last position where a full page still fits is Max
    // - (Page - 1): Min 0, Max 999 and Page 200 give 800. A page larger than the range gives Min.
    return std::max(FMin, FMax - std::max(FPageSize - 1, 0));
}

int TScrollMetrics::ClampPosition(int position) const
{
    return std::max(FMin, std::min(position, MaxPosition()));
}

int TScrollMetrics::ScrollTarget(TScrollCode code, int thumb) const
{
    // The page step is LargeChange when set, else the page size, else SmallChange.
    const long long page = LargeChange > 0 ? LargeChange : FPageSize > 0 ? FPageSize : SmallChange;
    // A long long lets steps that would pass int's range be clamped instead of overflowing.
    long long to = FPosition;
    switch (code) {
    case scLineUp:
        to -= SmallChange;
        break;
    case scLineDown:
        to += SmallChange;
        break;
    case scPageUp:
        to -= page;
        break;
    case scPageDown:
        to += page;
        break;
    case scPosition:
    case scTrack:
        to = thumb;
        break;
    case scTop:
        to = FMin;
        break;
    case scBottom:
        to = MaxPosition();
        break;
    // scEndScroll leaves the target at the current position.
    case scEndScroll:
        break;
    }
    // The value is first held within int and then within Min and MaxPosition.
    return ClampPosition(static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(to, INT32_MAX))));
}

TControlScrollBar::TControlScrollBar(TScrollingWinControl& Control, TScrollBarKind Kind)
    : FControl(Control)
    , FKind(Kind)
{
    SmallChange = 8;
}

void TControlScrollBar::SetParams(int AMin, int AMax, int APageSize)
{
    FMin = AMin;
    // A Max below Min is raised to Min, and a negative page becomes 0.
    FMax = std::max(AMin, AMax);
    FPageSize = std::max(0, APageSize);
    // A hidden bar always sits at Min.
    const int position = FVisible ? ClampPosition(FPosition) : FMin;
    if (position != FPosition)
        SetPosition(position);
    else
        Update();
}

void TControlScrollBar::SetPosition(int value)
{
    value = FVisible ? ClampPosition(value) : FMin;
    if (value == FPosition)
        return;
    // Delta is the old position minus the new: moving from 0 to 40 gives -40, so the children
    // shift 40 pixels up or left.
    const int delta = FPosition - value;
    FPosition = value;
    Update();
    FControl.ScrollBy(FKind == sbHorizontal ? delta : 0, FKind == sbVertical ? delta : 0);
}

void TControlScrollBar::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    // Hiding first returns the bar to Min, which scrolls the children back to their unscrolled
    // places before the range is worked out again.
    if (!FVisible)
        SetPosition(FMin);
    FControl.CalcAutoRange();
    Update();
}

void TControlScrollBar::Update()
{
    if (!FControl.HandleAllocated())
        return;
    // A hidden bar is given nothing to scroll, which hides it.
    SCROLLINFO si = FVisible ? Info(FMin, FMax, FPageSize, FPosition) : Info(0, 0, 0, 0);
    // Nothing is sent before the window exists; CreateWnd sends it later.
    Os().SetScrollInfo(FControl.WindowHandle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, si, TRUE);
}

void TControlScrollBar::ScrollMessage(const TMessage& Message)
{
    const int code = LOWORD(Message.WParam);
    // Codes at or past scEndScroll are ignored, and thumb drags are followed only when Tracking is
    // set, so otherwise the bar moves only at the final scPosition.
    if (!FVisible || code >= scEndScroll || (code == scTrack && !Tracking))
        return;
    const auto sc = static_cast<TScrollCode>(code);
    int thumb = FPosition;
    if (sc == scTrack || sc == scPosition)
        thumb
            = ThumbPosition(FControl.WindowHandle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, *this, Message.WParam);
    UserScroll(sc, ScrollTarget(sc, thumb));
}

void TControlScrollBar::ScrollLines(int Lines)
{
    if (!FVisible || Lines == 0)
        return;
    // Positive Lines scroll up and lower the position: 3 lines with SmallChange 8 move 24 toward
    // Min.
    const long long to = static_cast<long long>(FPosition) - static_cast<long long>(Lines) * SmallChange;
    UserScroll(Lines > 0 ? scLineUp : scLineDown,
        ClampPosition(static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(to, INT32_MAX)))));
}

void TControlScrollBar::UserScroll(TScrollCode code, int position)
{
    // OnScroll sees the target first and may change it through the reference; SetPosition then
    // takes that value and clamps it again.
    FControl.Scroll(*this, code, position);
    SetPosition(position);
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner)
    , HorzScrollBar(*this, sbHorizontal)
    , VertScrollBar(*this, sbVertical)
{
}

void TScrollingWinControl::SetAutoScroll(bool value)
{
    if (value == FAutoScroll)
        return;
    FAutoScroll = value;
    CalcAutoRange();
}

void TScrollingWinControl::Scroll(TControlScrollBar& Bar, TScrollCode ScrollCode, int& ScrollPos)
{
    // ScrollPos is passed by reference, so the handler's change becomes the position the caller
    // sets.
    if (OnScroll)
        OnScroll(this, Bar.Kind(), ScrollCode, ScrollPos);
}

void TScrollingWinControl::ScrollBy(int DeltaX, int DeltaY)
{
    // No move means no child is touched and nothing is repainted.
    if (DeltaX == 0 && DeltaY == 0)
        return;
    // The extent the range follows does not change: every child moves by the same amount.
    FScrolling = true;
    std::vector<TControl*> children = Controls();
    for (TControl* c : children)
        c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
    // While FScrolling is set, ChildChanged skips CalcAutoRange for the children being moved.
    FScrolling = false;
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl)
{
    if (!AControl || AControl->Parent() != this)
        return;
    // The page sizes that CalcAutoRange set serve as the visible client extent.
    const int clientWidth = HorzScrollBar.PageSize();
    const int clientHeight = VertScrollBar.PageSize();
    auto shift = [](int start, int size, int client) {
        // Past the far side: bring the far side in, unless that pushes the near side out.
        if (start < 0)
            return start;
        // With a client of 100, a child at 80 with width 50 gives min(80, 30) = 30; a child 150
        // wide gives 80, which puts its left edge at 0.
        if (start + size > client)
            return std::min(start, start + size - client);
        return 0;
    };
    // SetPosition clamps, so a control near the content's end may not come fully into view.
    HorzScrollBar.SetPosition(HorzScrollBar.Position() + shift(AControl->Left(), AControl->Width(), clientWidth));
    VertScrollBar.SetPosition(VertScrollBar.Position() + shift(AControl->Top(), AControl->Height(), clientHeight));
}

int TScrollingWinControl::Metric(int index, int fallback) const
{
    // Without a window the given fallback is used in place of the system metric.
    return HandleAllocated() ? Os().GetSystemMetrics(index) : fallback;
}

void TScrollingWinControl::CalcAutoRange()
{
    // FCalculating blocks re-entry while the bars are being set below.
    if (!FAutoScroll || FCalculating)
        return;
    FCalculating = true;
    // The extent in the contents' own coordinates, whatever the bars' positions now.
    int right = 0, bottom = 0;
    for (TControl* c : Controls()) {
        if (!c->Visible())
            continue;
        // Adding the position back undoes the scroll: a child at Left -40 with position 40 ends at
        // content x 0.
        right = std::max(right, c->Left() + HorzScrollBar.Position() + c->Width());
        bottom = std::max(bottom, c->Top() + VertScrollBar.Position() + c->Height());
    }
    const int edge = EdgeWidth();
    const int width = Width() - 2 * edge, height = Height() - 2 * edge;
    const int vertWidth = Metric(SM_CXVSCROLL, 17), horzHeight = Metric(SM_CYHSCROLL, 17);
    // One bar takes room from the other's page: the second pass settles it.
    int clientWidth = width, clientHeight = height;
    // For example, with a 200 by 100 box, content of 190 by 150 and bars 17 wide: the vertical bar
    // is needed, so the width drops to 183; 190 then exceeds 183, so the horizontal bar is needed
    // and the height drops to 83. The second pass confirms both.
    for (int pass = 0; pass < 2; ++pass) {
        bool vert = VertScrollBar.Visible() && bottom > clientHeight;
        clientWidth = width - (vert ? vertWidth : 0);
        bool horz = HorzScrollBar.Visible() && right > clientWidth;
        clientHeight = height - (horz ? horzHeight : 0);
    }
    // The range runs from 0 to extent - 1, with the client size as the page: extent 190 and client
    // 183 give Max 189 and a largest position of 7.
    HorzScrollBar.SetParams(0, std::max(right - 1, 0), std::max(clientWidth, 0));
    VertScrollBar.SetParams(0, std::max(bottom - 1, 0), std::max(clientHeight, 0));
    FCalculating = false;
}

void TScrollingWinControl::CreateWnd()
{
    TWinControl::CreateWnd();
    // The range is worked out only now, once the handle exists, because the bar metrics are read
    // from the system and Update sends nothing before a window exists.
    CalcAutoRange();
    HorzScrollBar.Update();
    VertScrollBar.Update();
}

void TScrollingWinControl::Changed(TChange what)
{
    TWinControl::Changed(what);
    // A new size changes the client room, and with it the pages and whether the bars are needed.
    if (what == TChange::Bounds)
        CalcAutoRange();
}

void TScrollingWinControl::ChildChanged()
{
    TWinControl::ChildChanged();
    if (!FScrolling)
        CalcAutoRange();
}

void TScrollingWinControl::WndProc(TMessage& Message)
{
    // The window's own bars say nothing in lParam; a scroll bar control's go to its control.
    if ((Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) && Message.LParam == 0) {
        (Message.Msg == WM_HSCROLL ? HorzScrollBar : VertScrollBar).ScrollMessage(Message);
        Message.Result = 0;
        return;
    }
    TWinControl::WndProc(Message);
}

bool TScrollingWinControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (!VertScrollBar.IsScrollBarVisible())
        return false;
    // Deltas add up across events so that small wheel moves make whole steps, and the remainder
    // carries over: 60 and then 60, with WHEEL_DELTA at 120, make one step of 3 lines.
    FWheelDelta += WheelDelta;
    const int steps = FWheelDelta / WHEEL_DELTA;
    FWheelDelta -= steps * WHEEL_DELTA;
    VertScrollBar.ScrollLines(steps * WheelScrollLines);
    return true;
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TScrollingWinControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // The edge is part of how the window is made.
    RecreateWnd();
    // The edge changes the room inside, so the ranges are worked out again.
    CalcAutoRange();
}

void TScrollBox::CreateParams(TCreateParams& Params)
{
    TScrollingWinControl::CreateParams(Params);
    if (FBorderStyle == TBorderStyle::bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

int TScrollBox::EdgeWidth() const
{
    // Without a window the edge is taken as 2 pixels.
    return FBorderStyle == TBorderStyle::bsSingle ? Metric(SM_CXEDGE, 2) : 0;
}

TScrollBar::TScrollBar(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 121, 17);
    TabStop = true;
    FMax = 100;
    LargeChange = 1;
}

void TScrollBar::SetKind(TScrollBarKind value)
{
    if (value == FKind)
        return;
    FKind = value;
    // Width and height swap, so the bar turns to the new direction while keeping the same shape.
    SetBounds(Left(), Top(), Height(), Width());
    // SBS_HORZ / SBS_VERT is part of how the window is made.
    RecreateWnd();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    FMin = AMin;
    FMax = std::max(AMin, AMax);
    // The page cannot exceed the number of positions: Min 0 and Max 9 allow a page of at most 10.
    FPageSize = std::min(FPageSize, FMax - FMin + 1);
    const int position = ClampPosition(APosition);
    const bool moved = position != FPosition;
    FPosition = position;
    UpdateScrollInfo();
    // OnChange fires only when the position really moved, after the window has been updated.
    if (moved)
        Change();
}

void TScrollBar::SetPageSize(int value)
{
    FPageSize = std::max(0, std::min(value, FMax - FMin + 1));
    SetParams(FPosition, FMin, FMax);
}

void TScrollBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "SCROLLBAR";
    Params.Style |= FKind == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWnd()
{
    UpdateScrollInfo();
}

void TScrollBar::UpdateScrollInfo()
{
    if (HandleAllocated())
        Os().SetScrollInfo(WindowHandle(), SB_CTL, Info(FMin, FMax, FPageSize, FPosition), TRUE);
}

void TScrollBar::WndProc(TMessage& Message)
{
    // The SCROLLBAR window's scroll messages arrive here with CN_BASE added.
    if (Message.Msg == CN_BASE + WM_HSCROLL || Message.Msg == CN_BASE + WM_VSCROLL) {
        const int code = LOWORD(Message.WParam);
        // Unlike the container's bars, this bar follows scTrack always, and scEndScroll goes
        // through with the current position.
        if (code <= scEndScroll) {
            const auto sc = static_cast<TScrollCode>(code);
            const int thumb = sc == scTrack || sc == scPosition
                ? ThumbPosition(WindowHandle(), SB_CTL, *this, Message.WParam)
                : FPosition;
            int position = ScrollTarget(sc, thumb);
            // OnScroll may change the position before it is set.
            Scroll(sc, position);
            SetPosition(position);
        }
        Message.Result = 0;
        return;
    }
    TWinControl::WndProc(Message);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos)
{
    if (OnScroll)
        OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::Change()
{
    if (OnChange)
        OnChange(this);
}
