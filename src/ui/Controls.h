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

// A parent hands the notifications a child window sends it (WM_COMMAND, WM_NOTIFY, scroll and
// colour messages) back to the child's control as CN_BASE + the message, with the same parameters.
constexpr plat::UINT CN_BASE = 0xBC00;

// How a windowed control's window is made: a system class with its styles, or the ui's own class
// (an empty WinClassName) for windows the control paints itself.
struct TCreateParams {
    std::string WinClassName;
    std::string Caption;
    plat::DWORD Style = 0;
    plat::DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    plat::HWND WndParent = 0;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// The modifier keys and mouse buttons held during an input event.
enum TShiftStateBits { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

// The system's cursors by the VCL's numbers; crDefault leaves the window class's own.
enum TCursor {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crHourGlass = -11,
    // A column divider held: the system has no split pointer, so it shows as crSizeWE.
    crHSplit = -14,
    crNo = -18,
    crHandPoint = -21,
    crSizeAll = -22,
};

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent
    = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
// A typed character, a whole code point (the two halves of a surrogate pair come as one).
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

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

class TControl;
class TWinControl;
class TForm;

// A control's hint at one point, as the control is asked for it when the mouse rests there.
struct THintInfo {
    TControl* HintControl = nullptr;
    // The mouse, in HintControl's client coordinates.
    TPoint CursorPos;
    // The area the hint belongs to (a row), in the same coordinates: the hint stays while the mouse
    // stays inside and is asked for again once it leaves.
    TRect CursorRect;
    // Where the hint window's top-left goes, on the screen.
    TPoint HintPos;
    std::string HintStr;
    // Cleared to show no hint here.
    bool CanShow = true;
};
using TShowHintEvent = std::function<void(TObject* Sender, THintInfo& Info)>;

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

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // The pointer shown over the control.
    TCursor Cursor = crDefault;

    // Asked for the hint at Info.CursorPos, Info filled with Hint and the whole client area; the
    // default runs OnShowHint. A control with rows names the row's text and rect.
    virtual void DoHintShow(THintInfo& Info);
    TShowHintEvent OnShowHint;

    virtual void Click();
    virtual void DblClick();
    // Decoded mouse input, in the control's client coordinates; the defaults run the events.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Controls without a window paint themselves onto their parent's canvas, in their own
    // coordinates.
    virtual void Paint(TCanvas& canvas);
    virtual bool Windowed() const { return false; }
    void Invalidate();
    // Only r (client coordinates) needs painting again.
    void InvalidateRect(const TRect& r);
    // Last among its parent's children: painted over its siblings.
    void BringToFront();
    // Multiplies the bounds and an own font's height by M / D: a form laid out at one DPI shown at
    // another. A windowed control scales its children after itself.
    virtual void ChangeScale(int M, int D);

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
    void ChangeScale(int M, int D) override;
    // For the widget set: the window now standing for this control.
    void AttachHandle(plat::HWND handle);

    // How the control's window is made; each control family says its class and styles.
    virtual void CreateParams(TCreateParams& Params);
    // Every message of the control's window passes here: one table decodes input, focus and the
    // notifications reflected from the parent, and hands the rest to DefaultHandler.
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

    // Position among the parent's windowed children when Tab moves the focus.
    int TabOrder() const;
    void SetTabOrder(int value);
    // The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;
    // The next (or previous) control after current in this control's tab order, at any depth, that
    // can take the focus; wraps around. nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop);

    // The keyboard focus: only a control that is visible and enabled, and its parents too, can take it.
    bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    // Every mouse message goes to this control until released.
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    TMouseWheelEvent OnMouseWheel;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Decoded keyboard, wheel and focus input; the defaults run the events. A handler that sets
    // Key to 0 keeps the key from the window's own handling.
    virtual void KeyDown(int& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void KeyUp(int& Key, TShiftState Shift);
    // True when the wheel was handled; WheelDelta is in WHEEL_DELTA steps, MousePos on the screen.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void DoEnter();
    virtual void DoExit();

protected:
    virtual void PaintBackground(TCanvas& canvas);
    // Runs once the window exists: the control puts the state it keeps into the new window.
    virtual void CreateWnd() { }
    // Makes the window again, in its place among its siblings: for a change of the styles the
    // system reads only when it makes a window.
    void RecreateWnd();
    // Sends a message to the control's window when it has one (0 otherwise).
    plat::LRESULT SendToWindow(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam);
    // After a child came, went, moved, resized, showed or hid.
    virtual void ChildChanged();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AdjustSize();

    // Decodes the input messages into the virtuals above; true when the message was input.
    bool DoInput(TMessage& Message);
    // Hands a notification from a child window to the child's control; true when it took it.
    bool ReflectToChild(TMessage& Message);
    // A key the form looks at first when its KeyPreview is set.
    bool PreviewKey(TMessage& Message);
    // WM_CHAR brings UTF-16 units: the character they make, or 0 while a pair is half there.
    char32_t CharOf(TMessage& Message);
    // What a handler left of a character goes back into the message; true when it took it away.
    static bool PutChar(TMessage& Message, char32_t before, char32_t after);
    char16_t FHighSurrogate = 0;

    std::vector<TControl*> FControls;
    // The windowed children in tab order (TWinControl, kept as TControl for the friend above).
    std::vector<TControl*> FTabList;
    plat::HWND FHandle = 0;
    bool FAutoSize = false;
    bool FAdjusting = false;
};

// v * M / D, rounded to the nearest pixel (halves away from zero), as the layout is scaled.
int ScaleValue(int v, int M, int D);

// The control whose window this is; nullptr for a window the ui did not make.
TWinControl* FindControl(plat::HWND wnd);
// The modifier keys held now, for input messages that do not carry them.
TShiftState KeyboardShiftState();

// A control with a window that it paints itself through the canvas (an owner-drawn list, a ruler).
// Paint draws the client area; the windowless children are painted over it.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    void WndProc(TMessage& Message) override;
    void PaintWindow(TCanvas& canvas) override;
};
