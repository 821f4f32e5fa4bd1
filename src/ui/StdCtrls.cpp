#include "ui/StdCtrls.h"

#include "ui/DrawTextFlags.h"
#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "ui/Forms.h"

using namespace plat;

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

TButton::~TButton()
{
    DestroyHandle();
    delete FShownPicture;
}

void TButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd()
{
    SyncPicture();
    FitCaption();
}

namespace {
// Room a push button leaves around its text, and between its picture and the text.
constexpr int ButtonTextPadding = 8;
constexpr int ButtonPictureGap = 6;
} // namespace

void TButton::FitCaption()
{
    TCanvas* canvas = WidgetSet().MeasureCanvas();
    if (!canvas || !HandleAllocated() || FFitting)
        return;
    std::string shown;
    for (size_t i = 0; i < Caption().size(); ++i) {
        if (Caption()[i] == '&' && i + 1 < Caption().size())
            ++i;
        shown += Caption()[i];
    }
    canvas->Font = Font();
    int needed = 2 * ButtonTextPadding + canvas->TextWidth(shown);
    if (const TBitmap* picture = Picture())
        needed += picture->Width() + ButtonPictureGap;
    if (needed <= Width())
        return;
    // A button held by its right edge grows to the left, so its neighbours keep their place.
    int grow = needed - Width();
    bool rightHeld = (Anchors & akRight) && !(Anchors & akLeft);
    FFitting = true;
    SetBounds(rightHeld ? Left() - grow : Left(), Top(), needed, Height());
    FFitting = false;
}

void TButton::WndProc(TMessage& Message)
{
    if (Message.Msg == CN_BASE + WM_COMMAND && HIWORD(Message.WParam) == BN_CLICKED) {
        Click();
        return;
    }
    TWinControl::WndProc(Message);
}

void TButton::Changed(TChange what)
{
    TWinControl::Changed(what);
    if (what == TChange::State)
        SendToWindow(BM_SETSTYLE, FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    else if (what == TChange::Picture)
        SyncPicture();
    if (what == TChange::Text || what == TChange::Font || what == TChange::Picture)
        FitCaption();
}

void TButton::SyncPicture()
{
    if (!HandleAllocated())
        return;
    TImageList* old = FShownPicture;
    FShownPicture = nullptr;
    BUTTON_IMAGELIST list;
    list.margin = { 2, 0, 0, 0 };
    list.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    if (const TBitmap* picture = Picture()) {
        FShownPicture = new TImageList(picture->Width(), picture->Height());
        FShownPicture->Add(*picture);
        list.himl = WidgetSet().ImageListHandle(*FShownPicture);
    }
    SendToWindow(BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    delete old;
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

void TCheckBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::CreateWnd()
{
    SendToWindow(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::WndProc(TMessage& Message)
{
    // The box has toggled its own mark; the control takes the state it shows.
    if (Message.Msg == CN_BASE + WM_COMMAND && HIWORD(Message.WParam) == BN_CLICKED) {
        SetChecked(SendToWindow(BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED));
        return;
    }
    TWinControl::WndProc(Message);
}

void TCheckBox::Changed(TChange what)
{
    TWinControl::Changed(what);
    if (what == TChange::State)
        SendToWindow(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    FChecked = value;
    Changed(TChange::State);
    Click();
}

TStaticText::TStaticText(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TStaticText::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "STATIC";
    // A static holds no children for the dialog manager to tab into.
    Params.ExStyle &= ~WS_EX_CONTROLPARENT;
    Params.Style |= FAlignment == taCenter ? SS_CENTER : FAlignment == taRightJustify ? SS_RIGHT : SS_LEFT;
    if (!FShowAccelChar)
        Params.Style |= SS_NOPREFIX;
}

void TStaticText::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    RecreateWnd();
}

void TStaticText::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    RecreateWnd();
}

void TStaticText::RecreateWnd()
{
    if (!HandleAllocated())
        return;
    DestroyHandle();
    HandleNeeded();
    // The new window goes back to its place among its siblings.
    Changed(TChange::TabOrder);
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
    canvas->DrawText(
        text, r, DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | (FShowAccelChar ? 0u : DT_NOPREFIX));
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
        canvas.DrawText(Caption(), r, flags);
        return;
    }
    TRect shifted { r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1 };
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(Caption(), shifted, flags);
    canvas.Font.Color = clBtnShadow;
    canvas.DrawText(Caption(), r, flags);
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
