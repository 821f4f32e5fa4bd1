#include "ui/Controls.h"

#include <algorithm>

#include "ui/Forms.h"

TComponent::TComponent(TComponent* AOwner)
    : FOwner(AOwner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner) {
        auto& siblings = FOwner->FComponents;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        last->FOwner = nullptr;
        delete last;
    }
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TControl::~TControl()
{
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Changed(TChange::Bounds);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(this);
        if (ParentFont)
            InheritFont(FParent->Font());
    }
}

TForm* TControl::ParentForm()
{
    TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return dynamic_cast<TForm*>(c);
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    Changed(TChange::Visible);
    VisibleChanged();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Changed(TChange::Enabled);
}

void TControl::SetCaption(const std::string& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    Changed(TChange::Text);
}

void TControl::SetFont(const TFont& value)
{
    ParentFont = false;
    if (value == FFont)
        return;
    FFont = value;
    Changed(TChange::Font);
}

void TControl::InheritFont(const TFont& value)
{
    if (value == FFont)
        return;
    FFont = value;
    Changed(TChange::Font);
}

void TControl::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    Changed(TChange::Color);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::Paint(TCanvas&) { }

void TControl::Invalidate()
{
    WidgetSet().ControlChanged(*this, TChange::Picture);
}

void TControl::Changed(TChange what)
{
    if (FParent && (what == TChange::Bounds || what == TChange::Visible))
        FParent->ChildChanged();
    WidgetSet().ControlChanged(*this, what);
    if (what == TChange::Font)
        if (auto* self = dynamic_cast<TWinControl*>(this))
            for (TControl* c : self->Controls())
                if (c->ParentFont)
                    c->InheritFont(FFont);
}

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner)
{
}

TWinControl::~TWinControl()
{
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
    DestroyHandle();
}

plat::HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (!FHandle)
        FHandle = WidgetSet().CreateHandle(*this);
}

void TWinControl::DestroyHandle()
{
    if (FHandle)
        WidgetSet().DestroyHandle(*this);
    FHandle = 0;
}

void TWinControl::WndProc(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    WidgetSet().DefaultHandler(*this, Message);
}

plat::LRESULT TWinControl::Perform(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam)
{
    TMessage m { msg, wParam, lParam, 0 };
    WndProc(m);
    return m.Result;
}

void TWinControl::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustSize();
}

void TWinControl::PaintWindow(TCanvas& canvas)
{
    canvas.SetViewport(ClientRect());
    PaintBackground(canvas);
    for (TControl* c : FControls) {
        if (c->Windowed() || !c->Visible())
            continue;
        canvas.SetViewport(c->BoundsRect());
        c->Paint(canvas);
    }
}

void TWinControl::PaintBackground(TCanvas& canvas)
{
    if (ParentBackground)
        return;
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    ChildChanged();
}

void TWinControl::RemoveControl(TControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    ChildChanged();
}

void TWinControl::ChildChanged()
{
    AdjustSize();
}

void TWinControl::AdjustSize()
{
    if (!FAutoSize || FAdjusting)
        return;
    FAdjusting = true;
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (TControl* c : FControls) {
        if (!c->Visible())
            continue;
        if (!any) {
            minX = c->Left();
            minY = c->Top();
            maxX = c->Left() + c->Width();
            maxY = c->Top() + c->Height();
            any = true;
            continue;
        }
        minX = std::min(minX, c->Left());
        minY = std::min(minY, c->Top());
        maxX = std::max(maxX, c->Left() + c->Width());
        maxY = std::max(maxY, c->Top() + c->Height());
    }
    if (any) {
        if (minX != 0 || minY != 0) {
            std::vector<TControl*> children = FControls;
            for (TControl* c : children)
                if (c->Visible())
                    c->SetBounds(c->Left() - minX, c->Top() - minY, c->Width(), c->Height());
        }
        SetBounds(Left(), Top(), maxX - minX, maxY - minY);
    }
    FAdjusting = false;
}

void TControl::BringToFront()
{
    if (!FParent)
        return;
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
    FParent->Invalidate();
}
