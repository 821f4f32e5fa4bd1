#pragma once
// Components and controls. A control keeps its bounds, visibility, text, font and colour in the
// object; setters store the value, re-lay out an auto-sizing parent and then tell the widget set,
// which mirrors the change into the window when there is one.
#include <functional>
#include <string>
#include <vector>

#include "ui/Graphics.h"
#include "ui/WidgetSet.h"

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A window message as a control's window procedure sees it.
struct TMessage {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    plat::LRESULT Result = 0;
};

// Owns the components made with it as owner and frees them, the last made first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;
    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    // Runs once the owning form has made all its components with their design values.
    virtual void Loaded() { }

protected:
    // Frees the owned components now, the last made first; a form does so while it is whole.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TWinControl;
class TForm;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return { 0, 0, FWidth, FHeight }; }

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);
    // The form the control stands on (the control itself for a form).
    TForm* ParentForm();

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    const TFont& Font() const { return FFont; }
    // An own font: the control stops following its parent's.
    void SetFont(const TFont& value);
    // Takes the parent's font, now and whenever the parent's changes.
    bool ParentFont = true;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    std::string Hint;
    bool ShowHint = false;
    int Anchors = akLeft | akTop;
    int Tag = 0;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    virtual void Click();
    virtual void DblClick();
    // Controls without a window paint themselves onto their parent's canvas, in their own
    // coordinates.
    virtual void Paint(TCanvas& canvas);
    virtual bool Windowed() const { return false; }
    void Invalidate();
    // Last among its parent's children: painted over its siblings.
    void BringToFront();

protected:
    void InheritFont(const TFont& value);
    // After every change of state: the parent re-lays out, then the widget set is told.
    virtual void Changed(TChange what);
    virtual void VisibleChanged() { }

private:
    friend class TWinControl;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    TFont FFont;
    TColor FColor = clBtnFace;
};

// A control without a window of its own.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    bool Windowed() const override { return true; }
    // Children in z-order, the bottom one first.
    const std::vector<TControl*>& Controls() const { return FControls; }

    // The window, made on demand as reading a handle does on Windows; 0 without a widget set.
    plat::HWND Handle();
    plat::HWND WindowHandle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded();
    void DestroyHandle();
    // For the widget set: the window now standing for this control.
    void AttachHandle(plat::HWND handle) { FHandle = handle; }

    // Every message of the control's window passes here; the base hands it to DefaultHandler.
    virtual void WndProc(TMessage& Message);
    void DefaultHandler(TMessage& Message);
    plat::LRESULT Perform(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam);

    // Grows or shrinks to the bounding box of the visible children and shifts them so that the
    // box starts at the client origin, after every change of a child.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    // Background, then the windowless children in z-order.
    virtual void PaintWindow(TCanvas& canvas);
    bool TabStop = false;
    // The parent's own background shows through instead of Color (a themed tab sheet's body).
    bool ParentBackground = false;

protected:
    virtual void PaintBackground(TCanvas& canvas);

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ChildChanged();
    void AdjustSize();

    std::vector<TControl*> FControls;
    plat::HWND FHandle = 0;
    bool FAutoSize = false;
    bool FAdjusting = false;
};
