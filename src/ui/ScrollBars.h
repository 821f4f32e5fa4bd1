#pragma once
// Scroll bars: a windowed control's own bars (TControlScrollBar, held by TScrollingWinControl), the
// scroll bar control (TScrollBar) and a box that scrolls the controls it holds (TScrollBox). Each bar
// keeps range, page and position in the object and mirrors them into the window with SetScrollInfo;
// the user's scrolling comes back as WM_HSCROLL / WM_VSCROLL scroll codes.
#include <functional>

#include "ui/Controls.h"
#include "ui/Forms.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
// The system's scroll codes (SB_LINEUP ... SB_ENDSCROLL) by the VCL's names, in the same order.
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;
using TControlScrollEvent
    = std::function<void(TObject* Sender, TScrollBarKind Kind, TScrollCode ScrollCode, int& ScrollPos)>;

// What every scroll bar keeps, and where a scroll code takes its position.
class TScrollMetrics {
public:
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    // How much of the range shows at once; 0 for a bar without a proportional thumb.
    int PageSize() const { return FPageSize; }
    int Position() const { return FPosition; }
    // A line (the arrows, the wheel) and a page (the track beside the thumb); a LargeChange of 0
    // pages by PageSize.
    int SmallChange = 1;
    int LargeChange = 0;

    // As Windows keeps it: the page's start goes no further than where the page reaches Max.
    int MaxPosition() const;
    int ClampPosition(int position) const;
    // Where code moves the position; thumb is where the user holds the thumb.
    int ScrollTarget(TScrollCode code, int thumb) const;

protected:
    int FMin = 0;
    int FMax = 0;
    int FPageSize = 0;
    int FPosition = 0;
};

class TScrollingWinControl;

// One of a window's own scroll bars (WS_HSCROLL / WS_VSCROLL). Moving it scrolls its control's
// contents through TScrollingWinControl::ScrollBy.
class TControlScrollBar : public TScrollMetrics {
public:
    TControlScrollBar(TScrollingWinControl& Control, TScrollBarKind Kind);

    TScrollBarKind Kind() const { return FKind; }
    void SetMin(int value) { SetParams(value, FMax, FPageSize); }
    void SetMax(int value) { SetParams(FMin, value, FPageSize); }
    void SetPageSize(int value) { SetParams(FMin, FMax, value); }
    // The range and the page at once; the position keeps within them.
    void SetParams(int AMin, int AMax, int APageSize);
    void SetPosition(int value);
    // The contents follow the thumb while the user drags it; otherwise they move when it is let go.
    bool Tracking = false;
    // A hidden bar never shows and keeps its position at Min.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Showing in the window: visible, with something to scroll.
    bool IsScrollBarVisible() const { return FVisible && MaxPosition() > FMin; }

    // A scroll code from the window's own bar (WM_HSCROLL / WM_VSCROLL without a control).
    void ScrollMessage(const TMessage& Message);
    // Scrolls by lines as the user does (the wheel): up for a positive count.
    void ScrollLines(int Lines);
    // Puts range, page and position into the window.
    void Update();

private:
    void UserScroll(TScrollCode code, int position);

    TScrollingWinControl& FControl;
    TScrollBarKind FKind;
    bool FVisible = true;
};

// A windowed control with its own scroll bars. With AutoScroll the bars' range follows the extent
// of the children, and moving a bar moves the children.
class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* AOwner);

    TControlScrollBar HorzScrollBar;
    TControlScrollBar VertScrollBar;
    // The user moved a bar (arrows, track, thumb, wheel); ScrollPos may be changed.
    TControlScrollEvent OnScroll;

    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    // Scrolls so that the child shows whole (as far as it fits).
    void ScrollInView(TControl* AControl);
    // The contents move by (DeltaX, DeltaY): the children shift and the window repaints. A control
    // that paints its own rows overrides it.
    virtual void ScrollBy(int DeltaX, int DeltaY);

    void WndProc(TMessage& Message) override;
    // The vertical bar scrolls three lines per WHEEL_DELTA.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

protected:
    friend class TControlScrollBar;
    // The user scrolled Bar: runs OnScroll.
    virtual void Scroll(TControlScrollBar& Bar, TScrollCode ScrollCode, int& ScrollPos);
    // The bars' range and page from the children's extent and the client area they leave.
    void CalcAutoRange();
    // The sunken edge around the client area, in pixels (0 without one).
    virtual int EdgeWidth() const { return 0; }
    // A system metric once there is a window to ask about; XP's value before.
    int Metric(int index, int fallback) const;

    void CreateWnd() override;
    void Changed(TChange what) override;
    void ChildChanged() override;

private:
    bool FAutoScroll = true;
    bool FCalculating = false;
    bool FScrolling = false;
    // A wheel's part of a step, kept for the next message.
    int FWheelDelta = 0;
};

// A box of controls with a sunken edge that scrolls them when they reach beyond it.
class TScrollBox : public TScrollingWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);

    // bsSingle gives the sunken edge (WS_EX_CLIENTEDGE), bsNone none.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    void CreateParams(TCreateParams& Params) override;

protected:
    int EdgeWidth() const override;

private:
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

// The scroll bar control (class "SCROLLBAR"). Its parent reflects WM_HSCROLL / WM_VSCROLL to it.
class TScrollBar : public TWinControl, public TScrollMetrics {
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return FKind; }
    // Turning the bar swaps its width and height.
    void SetKind(TScrollBarKind value);
    void SetMin(int value) { SetParams(FPosition, value, FMax); }
    void SetMax(int value) { SetParams(FPosition, FMin, value); }
    void SetPosition(int value) { SetParams(value, FMin, FMax); }
    void SetParams(int APosition, int AMin, int AMax);
    void SetPageSize(int value);

    // Every change of Position, by the user or by the program.
    TNotifyEvent OnChange;
    // The user scrolled; ScrollPos is where the bar goes and may be changed.
    TScrollEvent OnScroll;

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    virtual void Change();

private:
    void UpdateScrollInfo();
    TScrollBarKind FKind = sbHorizontal;
};
