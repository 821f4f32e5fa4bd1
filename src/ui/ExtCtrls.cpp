/*
 * Paints pictures and outlined rectangles inside graphic controls, and keeps the widget set
 * informed about timers. An image copies the picture it is given and stamps its own Transparent
 * flag on the copy. With AutoSize on, it takes the picture's size, both when the picture arrives
 * and when AutoSize is switched on. A shape fits its outline inside its bounds according to its
 * pen. The timer's setters report to the widget set through TimerChanged only when a value
 * actually changes, and the destructor clears Enabled before making its final report.
 */
#include "ui/ExtCtrls.h"

#include <algorithm>

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TBitmap& picture)
{
    FPicture = picture;
    // The copy takes the image's own setting, not the flag the passed picture carried, so
    // SetTransparent and SetPicture can come in either order.
    FPicture.Transparent = FTransparent;
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Changed(TChange::Picture);
}

void TImage::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TImage::SetTransparent(bool value)
{
    FTransparent = value;
    FPicture.Transparent = value;
    Changed(TChange::Picture);
}

void TImage::Paint(TCanvas& canvas)
{
    if (FPicture.Empty())
        return;
    // A picture larger than the control gets a negative offset and is cut off on both sides: a
    // 20-wide picture in a 10-wide control starts at x = -5.
    int x = Center ? (Width() - FPicture.Width()) / 2 : 0;
    int y = Center ? (Height() - FPicture.Height()) / 2 : 0;
    canvas.Draw(x, y, FPicture);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType value)
{
    FShape = value;
    Invalidate();
}

void TShape::SetBrush(const TBrush& value)
{
    FBrush = value;
    Invalidate();
}

void TShape::SetPen(const TPen& value)
{
    FPen = value;
    Invalidate();
}

void TShape::Paint(TCanvas& canvas)
{
    canvas.Brush = FBrush;
    canvas.Pen = FPen;
    // The outline stays inside the bounds whatever the pen's width.
    int inset = FPen.Style == TPenStyle::psClear ? 0 : FPen.Width / 2;
    // With a 3-pixel pen on a 65 by 65 shape, inset is 1 and extra is 2, giving {1, 1, 64, 64}. A
    // clear pen or a 1-pixel pen keeps the full {0, 0, 65, 65}.
    int extra = FPen.Style == TPenStyle::psClear ? 0 : std::max(0, FPen.Width - 1);
    TRect r { inset, inset, inset + Width() - extra, inset + Height() - extra };
    if (FShape == TShapeType::stRoundRect) {
        // The corner is a quarter of the shorter side: 63 / 4 gives 15 for the rectangle above.
        int corner = std::min(r.Width(), r.Height()) / 4;
        canvas.RoundRect(r, corner, corner);
    } else {
        canvas.Rectangle(r);
    }
}

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner)
{
    WidgetSet().TimerChanged(*this);
}

TTimer::~TTimer()
{
    // Cleared first, so the widget set's last report about this timer shows it stopped.
    FEnabled = false;
    WidgetSet().TimerChanged(*this);
}

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    WidgetSet().TimerChanged(*this);
}

void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval)
        return;
    FInterval = value;
    WidgetSet().TimerChanged(*this);
}

void TTimer::Timer()
{
    // A tick that is already queued when the timer is disabled runs nothing.
    if (FEnabled && OnTimer)
        OnTimer(this);
}
