/*
 * Keeps a tree of controls. Components own and delete those made with them as owner. Controls keep
 * bounds, visibility, font, caption and colour, and report each change through Changed to the
 * widget set, to the parent's auto-size and to children that share the font. Windowed controls get
 * handles from the widget set, children in tab order, and are found from a handle through one map.
 * WndProc reflects parent-bound notifications to the sending child, turns input into mouse and key
 * events with optional form key preview, and passes the rest on. Tab order, focus moves, auto-size
 * and painting of windowless children follow.
 */
#include "ui/Controls.h"

#include <algorithm>

#include <map>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "platform/Os.h"
#include "ui/Forms.h"
#include "ui/Hints.h"

using namespace plat;

namespace {

std::map<HWND, TWinControl*>& WindowsOfControls()
{
    // Filled by AttachHandle and read by FindControl, so a message for any handle can be traced
    // back to its control.
    static std::map<HWND, TWinControl*> windows;
    return windows;
}

// WM_GETDLGCODE's answer bits and WM_SETCURSOR's hit-test code for the client area.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr WORD HTCLIENT = 1;

// Coordinates are signed 16-bit values: a point 5 pixels left of the client area arrives as 0xFFFB
// and comes out as -5.
int LowSigned(LPARAM v)
{
    return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(v)));
}
int HighSigned(std::uintptr_t v)
{
    return static_cast<std::int16_t>(HIWORD(v));
}

TShiftState MouseShiftState(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    // The mouse message flags carry no Alt bit, so the key state is queried; a negative value
    // means the key is down.
    if (Os().GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

} // namespace

TWinControl* FindControl(HWND wnd)
{
    auto it = WindowsOfControls().find(wnd);
    return it == WindowsOfControls().end() ? nullptr : it->second;
}

TShiftState KeyboardShiftState()
{
    TShiftState shift = 0;
    if (Os().GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (Os().GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (Os().GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

TComponent::TComponent(TComponent* AOwner)
    : FOwner(AOwner)
{
    // The owner lists each component it owns and deletes them in its own destructor.
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components go first, while this one is still whole.
    DestroyComponents();
    if (FOwner) {
        auto& siblings = FOwner->FComponents;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Taken from the back and unlinked before delete, so the child's destructor finds no owner
        // and leaves this list alone while it is being emptied.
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
    HintControlDestroyed(*this);
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // No change means no notification, so layout code that sets the same bounds does not start
    // Changed again.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Changed(TChange::Bounds);
}

int ScaleValue(int v, int M, int D)
{
    // Multiplies by M / D with halves rounded away from zero; a D of 0 leaves v as it is. For
    // example, 5 with 3/2 is 7.5, giving (15 + 1) / 2 = 8, and -5 gives -8.
    if (D == 0)
        return v;
    const long long p = static_cast<long long>(v) * M;
    return static_cast<int>(p >= 0 ? (p + D / 2) / D : -((-p + D / 2) / D));
}

void TControl::ChangeScale(int M, int D)
{
    SetBounds(ScaleValue(FLeft, M, D), ScaleValue(FTop, M, D), ScaleValue(FWidth, M, D), ScaleValue(FHeight, M, D));
    // Only a font of the control's own is scaled; one taken from the parent arrives already scaled
    // through the parent's font change.
    if (!ParentFont) {
        TFont f = FFont;
        f.Height = ScaleValue(f.Height, M, D);
        SetFont(f);
    }
}

void TWinControl::ChangeScale(int M, int D)
{
    TControl::ChangeScale(M, D);
    // Children with the parent's font took the scaled one as it was set.
    const std::vector<TControl*> children = Controls();
    // The loop runs over a copy, so changes to the child list while the children rescale do not
    // disturb it.
    for (TControl* child : children)
        child->ChangeScale(M, D);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    // Leaves the old parent's lists before joining the new one's, so the control is not left
    // listed under the old parent.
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
    // The topmost ancestor, or null when that ancestor is not a form.
    return dynamic_cast<TForm*>(c);
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    Changed(TChange::Visible);
    // Runs after Changed, so the visibility change has already been reported when VisibleChanged
    // runs.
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
    // Any explicit font, even an equal one, stops the control following its parent's font.
    ParentFont = false;
    if (value == FFont)
        return;
    FFont = value;
    Changed(TChange::Font);
}

// Takes the parent's font without clearing ParentFont, so later changes to the parent's font keep
// arriving.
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

void TControl::DoHintShow(THintInfo& Info)
{
    if (OnShowHint)
        OnShowHint(this, Info);
}

void TControl::Click()
{
    // A copy runs: the handler may detach itself (and attach itself again) while it runs.
    if (TNotifyEvent handler = OnClick)
        handler(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Paint(TCanvas&) { }

void TControl::Invalidate()
{
    WidgetSet().ControlChanged(*this, TChange::Picture);
}

void TControl::InvalidateRect(const TRect& r)
{
    WidgetSet().InvalidateRect(*this, r);
}

void TControl::Changed(TChange what)
{
    // Bounds and visibility affect the parent's auto-size.
    if (FParent && (what == TChange::Bounds || what == TChange::Visible))
        FParent->ChildChanged();
    WidgetSet().ControlChanged(*this, what);
    // Children that share the font take the new one, and through their own Changed it reaches
    // every level below.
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
    // Handles go first while the children are still linked, so DestroyHandle can reach the
    // children's handles.
    DestroyHandle();
    // Children lose their parent pointer, so their own destructors, which may run later, do not
    // call RemoveControl on this control.
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::AttachHandle(HWND handle)
{
    // Removes the old entry only if it still names this control, since another control may have
    // been entered under that handle since.
    if (FHandle && FindControl(FHandle) == this)
        WindowsOfControls().erase(FHandle);
    FHandle = handle;
    if (FHandle)
        WindowsOfControls()[FHandle] = this;
}

void TWinControl::HandleNeeded()
{
    if (FHandle)
        return;
    HWND wnd = WidgetSet().CreateHandle(*this);
    // A null handle leaves the control without a window; the next call tries again.
    if (!wnd)
        return;
    // The widget set may already have attached the handle itself, in which case it is not entered
    // twice.
    if (FHandle != wnd)
        AttachHandle(wnd);
    CreateWnd();
    // Children are made in tab order, which is the order the dialog manager tabs through.
    for (TWinControl* child : TabList())
        child->HandleNeeded();
}

void TWinControl::DestroyHandle()
{
    if (!FHandle)
        return;
    // The children's windows go first, then this one, then its map entry.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->DestroyHandle();
    WidgetSet().DestroyHandle(*this);
    AttachHandle(0);
}

void TWinControl::RecreateWnd()
{
    // Only a control that already has a window gets a new one.
    if (!FHandle)
        return;
    DestroyHandle();
    HandleNeeded();
    // New windows are made in tab order, which this change reports.
    Changed(TChange::TabOrder);
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = Caption();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (Visible())
        Params.Style |= WS_VISIBLE;
    if (!Enabled())
        Params.Style |= WS_DISABLED;
    // A control that takes the focus itself is a tab stop; one that holds others lets the
    // dialog manager tab into its children instead.
    if (TabStop)
        Params.Style |= WS_TABSTOP;
    else
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    // Asking for the parent's handle creates that window first if it is needed.
    Params.WndParent = Parent() ? Parent()->Handle() : 0;
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // These arrive at the parent but concern the child that sent them, which gets them first.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (ReflectToChild(Message))
            return;
        break;
    case WM_SETFOCUS:
        if (TForm* form = ParentForm())
            if (form != this)
                form->ActiveControl = this;
        DoEnter();
        break;
    case WM_KILLFOCUS:
        DoExit();
        break;
    case WM_SETCURSOR:
        // Only for this control's own window and its client area; elsewhere the default cursor
        // handling runs.
        if (Cursor != crDefault && static_cast<HWND>(Message.WParam) == FHandle
            && LOWORD(static_cast<std::uintptr_t>(Message.LParam)) == HTCLIENT) {
            WidgetSet().SetCursor(Cursor);
            Message.Result = TRUE;
            return;
        }
        break;
    default:
        // A notification no child took ends here: the parent carries on with its default.
        if (Message.Msg >= CN_BASE && Message.Msg < CN_BASE + WM_USER)
            return;
        // Input events: true means the event was handled and the default is skipped.
        if (DoInput(Message))
            return;
        break;
    }
    DefaultHandler(Message);
}

bool TWinControl::ReflectToChild(TMessage& Message)
{
    HWND from = 0;
    if (Message.Msg == WM_NOTIFY) {
        // WM_NOTIFY names its sender in the header; the other reflected messages carry the
        // sender's handle in lParam.
        if (Message.LParam)
            from = reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom;
    } else {
        from = static_cast<HWND>(Message.LParam);
    }
    // A message from this control's own window, or from a window no control owns, is not
    // reflected.
    TWinControl* child = from && from != FHandle ? FindControl(from) : nullptr;
    if (!child)
        return false;
    // Reflected as CN_BASE plus the original message, so the child's WndProc can tell it from its
    // own messages.
    TMessage reflected { CN_BASE + Message.Msg, Message.WParam, Message.LParam, 0 };
    child->WndProc(reflected);
    Message.Result = reflected.Result;
    // A colour nobody chose leaves the parent's default brush.
    bool colour = Message.Msg >= WM_CTLCOLOREDIT && Message.Msg <= WM_CTLCOLORSTATIC;
    return !colour || reflected.Result != 0;
}

bool TWinControl::PreviewKey(TMessage& Message)
{
    TForm* form = ParentForm();
    // Only a control inside a form with KeyPreview set; the form itself gets its keys the ordinary
    // way.
    if (!form || form == this || !form->KeyPreview)
        return false;
    if (Message.Msg == WM_CHAR) {
        char32_t key = CharOf(Message);
        // The first half of a surrogate pair yields no character yet.
        if (!key)
            return false;
        const char32_t typed = key;
        form->KeyPress(key);
        return PutChar(Message, typed, key);
    }
    int key = static_cast<int>(Message.WParam);
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
        form->KeyDown(key, KeyboardShiftState());
    else
        form->KeyUp(key, KeyboardShiftState());
    // The form may replace the key, and 0 swallows it, so the control's own handlers are skipped.
    Message.WParam = static_cast<WPARAM>(key);
    return key == 0;
}

bool TWinControl::DoInput(TMessage& Message)
{
    // For most mouse messages these are client coordinates; WM_MOUSEWHEEL carries screen
    // coordinates.
    const int x = LowSigned(Message.LParam);
    const int y = HighSigned(static_cast<std::uintptr_t>(Message.LParam));
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        TMouseButton button = Message.Msg == WM_LBUTTONDOWN ? mbLeft
            : Message.Msg == WM_RBUTTONDOWN                 ? mbRight
                                                            : mbMiddle;
        CancelHint();
        MouseDown(button, MouseShiftState(Message.WParam), x, y);
        return false;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        TMouseButton button = Message.Msg == WM_LBUTTONDBLCLK ? mbLeft
            : Message.Msg == WM_RBUTTONDBLCLK                 ? mbRight
                                                              : mbMiddle;
        // A double click is reported as a press with ssDouble, and the left button also raises
        // DblClick; false lets the default handling run too.
        MouseDown(button, MouseShiftState(Message.WParam) | ssDouble, x, y);
        if (button == mbLeft)
            DblClick();
        return false;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        TMouseButton button = Message.Msg == WM_LBUTTONUP ? mbLeft : Message.Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
        MouseUp(button, MouseShiftState(Message.WParam), x, y);
        return false;
    }
    case WM_MOUSEMOVE: {
        const TShiftState shift = MouseShiftState(Message.WParam);
        HintMouseMove(*this, shift, x, y);
        MouseMove(shift, x, y);
        return false;
    }
    case WM_MOUSEWHEEL: {
        CancelHint();
        // Signed: a turn toward the user gives a negative delta, usually a multiple of 120.
        int delta = HighSigned(Message.WParam);
        // The low word of wParam holds the MK_ flags, so the same shift mapping applies.
        if (DoMouseWheel(MouseShiftState(LOWORD(Message.WParam)), delta, TPoint { x, y })) {
            // OnMouseWheel handled it, so the result is 0 and the default is skipped.
            Message.Result = 0;
            return true;
        }
        return false;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
            CancelHint();
        if (PreviewKey(Message))
            return true;
        int key = static_cast<int>(Message.WParam);
        if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
            KeyDown(key, KeyboardShiftState());
        else
            KeyUp(key, KeyboardShiftState());
        // The handler may change the key. The new one goes on to the default handling, and 0
        // swallows the message.
        Message.WParam = static_cast<WPARAM>(key);
        return key == 0;
    }
    case WM_CHAR: {
        if (PreviewKey(Message))
            return true;
        char32_t key = CharOf(Message);
        if (!key)
            return false;
        const char32_t typed = key;
        KeyPress(key);
        return PutChar(Message, typed, key);
    }
    default:
        return false;
    }
}

void TWinControl::KeyDown(int& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

char32_t TWinControl::CharOf(TMessage& Message)
{
    // WM_CHAR brings UTF-16 units one at a time.
    const auto unit = static_cast<char16_t>(Message.WParam);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A high surrogate is kept until its low half arrives.
        FHighSurrogate = unit;
        return 0;
    }
    char16_t high = FHighSurrogate;
    FHighSurrogate = 0;
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return high ? 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD;
    return unit;
}

bool TWinControl::PutChar(TMessage& Message, char32_t before, char32_t after)
{
    // Another character of the same plane takes the typed one's place; one past it cannot be put
    // into the second half of a pair, and the typed one stays.
    if (after != before && after <= 0xFFFF && before <= 0xFFFF)
        Message.WParam = static_cast<WPARAM>(after);
    // True when the handler set the character to 0, which swallows the message.
    return after == 0;
}

void TWinControl::KeyPress(char32_t& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

void TWinControl::KeyUp(int& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

bool TWinControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

LRESULT TWinControl::SendToWindow(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Without a window nothing is sent and 0 comes back; unlike Handle(), this creates no window.
    return FHandle ? Os().SendMessageW(FHandle, msg, wParam, lParam) : 0;
}

bool TWinControl::CanFocus() const
{
    // Every control up to the top must be visible and enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        return;
    if (TForm* form = ParentForm())
        if (form != this)
            form->ActiveControl = this;
    if (HWND wnd = Handle())
        Os().SetFocus(wnd);
}

bool TWinControl::Focused() const
{
    return FHandle && Os().GetFocus() == FHandle;
}

bool TWinControl::MouseCapture() const
{
    return FHandle && Os().GetCapture() == FHandle;
}

void TWinControl::SetMouseCapture(bool value)
{
    if (value) {
        if (HWND wnd = Handle())
            Os().SetCapture(wnd);
    } else if (MouseCapture()) {
        Os().ReleaseCapture();
    }
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    std::vector<TWinControl*> list;
    for (TControl* c : FTabList)
        list.push_back(static_cast<TWinControl*>(c));
    return list;
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!Parent())
        return;
    auto& list = Parent()->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped into the list after removal: with three siblings, 7 puts the control last and -2
    // puts it first.
    value = std::max(0, std::min(value, static_cast<int>(list.size())));
    list.insert(list.begin() + value, this);
    Changed(TChange::TabOrder);
}

namespace {
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& into)
{
    // Depth first, each parent before its children, which is the order Tab moves through.
    for (TWinControl* child : parent.TabList()) {
        into.push_back(child);
        CollectTabOrder(*child, into);
    }
}
} // namespace

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop)
{
    std::vector<TWinControl*> order;
    CollectTabOrder(*this, order);
    if (order.empty())
        return nullptr;
    const int count = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), current);
    // Without a known current control, the start sits just before the first control (forward) or
    // just after the last (backward), so the first step lands on the first or last one. With 4
    // controls going backward: ((0 - 1) % 4 + 4) % 4 = 3.
    int start = at == order.end() ? (forward ? count - 1 : 0) : static_cast<int>(at - order.begin());
    for (int step = 1; step <= count; ++step) {
        // Wraps around at either end; at most one full round is tried.
        int i = ((start + (forward ? step : -step)) % count + count) % count;
        TWinControl* c = order[static_cast<size_t>(i)];
        if (c == current)
            continue;
        // A container passes the focus on to its children rather than taking it.
        if ((!checkTabStop || c->TabStop) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    WidgetSet().DefaultHandler(*this, Message);
}

plat::LRESULT TWinControl::Perform(plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Runs the message through this control's WndProc directly, not through the system.
    TMessage m { msg, wParam, lParam, 0 };
    WndProc(m);
    return m.Result;
}

void TWinControl::SetAutoSize(bool value)
{
    FAutoSize = value;
    // Turning it on fits the control to its children at once.
    AdjustSize();
}

void TWinControl::PaintWindow(TCanvas& canvas)
{
    canvas.SetViewport(ClientRect());
    PaintBackground(canvas);
    for (TControl* c : FControls) {
        // Windowed children paint themselves. Windowless ones are painted in list order into their
        // own bounds, so later ones cover earlier ones.
        if (c->Windowed() || !c->Visible())
            continue;
        canvas.SetViewport(c->BoundsRect());
        c->Paint(canvas);
    }
}

void TWinControl::PaintBackground(TCanvas& canvas)
{
    // A control that shows its parent's background paints none of its own.
    if (ParentBackground)
        return;
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    // Only windowed controls take part in tab order.
    if (control->Windowed())
        FTabList.push_back(control);
    ChildChanged();
}

void TWinControl::RemoveControl(TControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    ChildChanged();
}

void TWinControl::ChildChanged()
{
    AdjustSize();
}

void TWinControl::AdjustSize()
{
    // FAdjusting stops re-entry: moving the children below reports to ChildChanged, which would
    // call AdjustSize again.
    if (!FAutoSize || FAdjusting)
        return;
    FAdjusting = true;
    bool any = false;
    // The bounding box of the visible children.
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
        // Children are shifted so the box starts at 0,0. Children at (10,5) sized 20x20 and at
        // (40,30) sized 10x10 give a box from (10,5) to (50,40); they move to (0,0) and (30,25),
        // and the control becomes 40x35 while keeping its own left and top.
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
    // The last in the list is painted last, so it shows on top; tab order is unchanged.
    siblings.push_back(this);
    FParent->Invalidate();
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner)
{
}

void TCustomControl::WndProc(TMessage& Message)
{
    // The control reads the arrows and characters itself; the dialog manager keeps Tab and Enter.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    TWinControl::WndProc(Message);
}

void TCustomControl::PaintWindow(TCanvas& canvas)
{
    canvas.SetViewport(ClientRect());
    // Paint takes the place of PaintBackground here, so the control draws its whole client area
    // before its windowless children.
    Paint(canvas);
    for (TControl* c : Controls()) {
        if (c->Windowed() || !c->Visible())
            continue;
        canvas.SetViewport(c->BoundsRect());
        c->Paint(canvas);
    }
}
