#include "ui/StdCtrls.h"

#include "ui/DrawText.h"
#include "ui/DrawTextFlags.h"
#include "ui/Forms.h"

using namespace plat;

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

void TButton::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    Changed(TChange::State);
}

void TButton::SetImages(TImageList* images, int index)
{
    FImages = images;
    FImageIndex = index;
    Changed(TChange::Picture);
}

void TButton::SetGlyph(const TBitmap& glyph)
{
    FGlyph = glyph;
    Changed(TChange::Picture);
}

const TBitmap* TButton::Picture() const
{
    if (FImages) {
        if (const TBitmap* p = FImages->Picture(FImageIndex))
            return p;
    }
    return FGlyph.Empty() ? nullptr : &FGlyph;
}

void TButton::Click()
{
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm())
            form->ModalResult = ModalResult;
    TWinControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    TabStop = true;
}

void TCheckBox::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    FChecked = value;
    Changed(TChange::State);
    Click();
}

TCustomLabel::TCustomLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TCustomLabel::Changed(TChange what)
{
    TGraphicControl::Changed(what);
    if (what == TChange::Text || what == TChange::Font)
        AdjustBounds();
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || FAdjusting)
        return;
    TCanvas* canvas = WidgetSet().MeasureCanvas();
    if (!canvas)
        return;
    FAdjusting = true;
    canvas->Font = Font();
    TRect r { 0, 0, Width(), 0 };
    std::string text = Caption().empty() ? " " : Caption();
    DrawTextOn(*canvas, text, r,
        DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | (FShowAccelChar ? 0u : DT_NOPREFIX));
    int left = FAlignment == taRightJustify ? Left() + Width() - r.Width() : Left();
    SetBounds(left, Top(), r.Width(), r.Height());
    FAdjusting = false;
}

void TCustomLabel::DoDrawText(TCanvas& canvas, TRect& r, unsigned flags)
{
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    canvas.Font = Font();
    if (Enabled() || (flags & DT_CALCRECT)) {
        DrawTextOn(canvas, Caption(), r, flags);
        return;
    }
    TRect shifted { r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1 };
    canvas.Font.Color = clBtnHighlight;
    DrawTextOn(canvas, Caption(), shifted, flags);
    canvas.Font.Color = clBtnShadow;
    DrawTextOn(canvas, Caption(), r, flags);
}

void TCustomLabel::Paint(TCanvas& canvas)
{
    if (!FTransparent) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(ClientRect());
    }
    canvas.Brush.Style = TBrushStyle::bsClear;
    TRect r = ClientRect();
    unsigned flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u)
        | (FAlignment == taCenter              ? DT_CENTER
                : FAlignment == taRightJustify ? DT_RIGHT
                                               : DT_LEFT);
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(canvas, calc, flags | DT_CALCRECT);
        int dy = FLayout == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        r.Top += dy;
        r.Bottom += dy;
    }
    DoDrawText(canvas, r, flags);
}
