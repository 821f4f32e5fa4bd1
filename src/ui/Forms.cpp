/*
 * Carries a form from creation to closing, and runs the application object. FinishCreate ends a
 * form's creation: it scales the form to the screen's DPI, calls Loaded on each component, then
 * calls OnCreate. Close, the window messages and the modal loop come together in ModalResult,
 * CloseQuery and the action chosen in OnClose. The global Application owns the forms and runs the
 * widget set's message loop. It also receives the exceptions that event handlers let escape
 * through SafeCall, which rethrows them instead when no application exists.
 */
#include "ui/Forms.h"

#include <algorithm>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "platform/HookConsts.h"
#include "platform/Os.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/Theme.h"

using namespace plat;

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner)
{
    // A form starts hidden; Show or Run makes it visible.
    SetVisible(false);
}

TForm::~TForm()
{
    // The components go while the form is still whole: their windows are children of its own.
    DestroyComponents();
    DestroyHandle();
}

void TForm::FinishCreate()
{
    const int ppi = plat::Os().GetScreenDeviceCaps(plat::LOGPIXELSY);
    // The screen's DPI is passed as the multiplier and the design DPI as the divisor. A query that
    // answers 0 or less leaves the form as designed.
    if (Scaled && ppi > 0 && ppi != DesignPixelsPerInch)
        ChangeScale(ppi, DesignPixelsPerInch);
    // Iterates a separate vector, so a Loaded that adds or removes components does not disturb the
    // loop.
    std::vector<TComponent*> made = Components();
    for (TComponent* c : made)
        c->Loaded();
    if (OnCreate)
        SafeCall(this, [this] { OnCreate(this); });
}

void TForm::ChangeScale(int M, int D)
{
    // Read before the base call, so the form keeps its place whatever the base scaling does to
    // Left and Top.
    const int left = Left(), top = Top();
    TWinControl::ChangeScale(M, D);
    // Room for the frame and the caption, which the system sizes itself.
    constexpr int Frame = 8, Caption = 30;
    const int screenW = plat::Os().GetSystemMetrics(plat::SM_CXSCREEN);
    const int screenH = plat::Os().GetSystemMetrics(plat::SM_CYSCREEN);
    int l = left, t = top;
    // On a 1024-wide screen, a form 1000 wide at left 100 needs 1116 pixels with its frame. It
    // moves to max(0, 1024 - 1000 - 16) = 8.
    if (screenW > 0 && l + Width() + 2 * Frame > screenW)
        l = std::max(0, screenW - Width() - 2 * Frame);
    if (screenH > 0 && t + Height() + Caption + Frame > screenH)
        t = std::max(0, screenH - Height() - Caption - Frame);
    // Only the position is corrected here; the size stays as the scaling left it.
    SetBounds(l, t, Width(), Height());
}

void TForm::VisibleChanged()
{
    if (Visible()) {
        if (OnShow)
            OnShow(this);
    } else if (OnHide) {
        OnHide(this);
    }
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    // For a modal form, setting ModalResult is all that Close does; OnCloseQuery and OnClose are
    // not asked here.
    if (FModal) {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // Any action other than caNone ends either in the Hide below or, for the main form, in ending
    // the application.
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm == this) {
        Application->Terminate();
        return;
    }
    Hide();
}

int TForm::ShowModal()
{
    FModal = true;
    // Reset so that a result left over from an earlier showing cannot be read as this one.
    ModalResult = mrNone;
    int result = mrNone;
    try {
        result = WidgetSet().ShowModal(*this);
    } catch (...) {
        // FModal is cleared on both the normal and the throwing path, so a failed modal loop does
        // not leave Close stuck in its modal branch.
        FModal = false;
        throw;
    }
    FModal = false;
    return result;
}

void TForm::SetWindowState(TWindowState value)
{
    if (value == FWindowState)
        return;
    FWindowState = value;
    Changed(TChange::State);
}

void TForm::BringToFront()
{
    WidgetSet().BringToFront(*this);
}

namespace {
// A depth-first search in Controls order that returns the first match. A hidden or disabled
// container is skipped with its whole subtree, because the continue comes before the recursion.
TButton* FindButton(TWinControl& parent, bool wantDefault)
{
    for (TControl* c : parent.Controls()) {
        if (!c->Visible() || !c->Enabled())
            continue;
        if (auto* b = dynamic_cast<TButton*>(c))
            if (wantDefault ? b->Default() : b->Cancel())
                return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* found = FindButton(*w, wantDefault))
                return found;
    }
    return nullptr;
}
} // namespace

bool TForm::DialogKey(int key)
{
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    // Enter looks for the default button and Esc for the cancel button. Any other key is refused
    // above, before the search.
    TButton* b = FindButton(*this, key == VK_RETURN);
    if (!b)
        return false;
    b->Click();
    return true;
}

bool TForm::Maximize()
{
    bool callDefault = true;
    if (OnMaximize)
        OnMaximize(this, callDefault);
    return callDefault;
}

void TForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // Assigned rather than ORed, so the base class's style bits are replaced. The border style
    // then adds its own.
    Params.Style = WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_CONTROLPARENT;
    switch (BorderStyle) {
    case TBorderStyle::bsNone:
        Params.Style |= WS_POPUP;
        break;
    case TBorderStyle::bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case TBorderStyle::bsToolWindow:
        Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case TBorderStyle::bsSingle:
        // Only the single border adds a minimize box. None of the cases adds a maximize box.
        Params.Style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        break;
    }
    if (FormStyle == TFormStyle::fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
    if (TransparentColor)
        Params.ExStyle |= WS_EX_LAYERED;
    if (ShowNoActivate)
        Params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    // Owned by the application's window: no taskbar button of its own.
    Params.WndParent = WidgetSet().ApplicationHandle();
}

void TForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop))
        next->SetFocus();
}

namespace {
TPageControl* FirstPageControl(TWinControl& parent)
{
    for (TControl* c : parent.Controls()) {
        if (auto* pages = dynamic_cast<TPageControl*>(c))
            return pages;
        if (c->Windowed())
            if (TPageControl* inner = FirstPageControl(static_cast<TWinControl&>(*c)))
                return inner;
    }
    return nullptr;
}
} // namespace

bool TForm::TabKey(TWinControl* current, bool forward, bool ctrl)
{
    if (!ctrl) {
        TWinControl* next = FindNextControl(current, forward, true);
        if (!next)
            return false;
        next->SetFocus();
        return true;
    }
    TPageControl* pages = nullptr;
    // The nearest page control around the current control wins. Failing that, the form's first one
    // in depth-first order is used.
    for (TControl* c = current; c && !pages; c = c->Parent())
        pages = dynamic_cast<TPageControl*>(c);
    if (!pages)
        pages = FirstPageControl(*this);
    if (!pages || pages->PageCount() < 2)
        return false;
    const int n = pages->PageCount();
    // Adding n - 1 steps backward without going negative. With 3 pages, backward from page 0 gives
    // (0 + 2) % 3 = 2, and forward from page 2 gives 3 % 3 = 0.
    pages->SetActivePageIndex((pages->ActivePageIndex() + (forward ? 1 : n - 1)) % n);
    // The focus left on the page now hidden goes to the new page's first tab stop.
    bool onOldPage = false;
    // The search starts at the parent, so when the page control itself holds the focus, it keeps
    // it.
    for (TControl* c = current ? current->Parent() : nullptr; c && !onOldPage; c = c->Parent())
        onOldPage = c == pages;
    if (!current || onOldPage) {
        // The new page's first tab stop takes the focus; if it has none, the page control takes it
        // when it can.
        if (TWinControl* first = pages->ActivePage()->FindNextControl(nullptr, true, true))
            first->SetFocus();
        else if (pages->CanFocus())
            pages->SetFocus();
    }
    return true;
}

void TForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a system command itself, so they are masked off
        // before the comparison. A refused maximize is answered here and never reaches the default
        // handling.
        if ((Message.WParam & 0xFFF0) == SC_MAXIMIZE && !Maximize()) {
            Message.Result = 0;
            return;
        }
        break;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        // Only the main form passes theme changes on, so each system change reaches the theme
        // manager once rather than once per form.
        if (Application && this == Application->MainForm)
            ThemeManager().Notify(Message.Msg == WM_THEMECHANGED ? ThemeSet : ThemeRedraw);
        break;
    case WM_CLOSE:
        // The close message is handled entirely by Close and never reaches the default handling.
        // Whether the window goes away is decided there.
        Close();
        Message.Result = 0;
        return;
    case WM_QUERYENDSESSION:
        // Answering 1 lets the session end; answering 0 asks the system to keep it.
        Message.Result = CloseQuery() ? 1 : 0;
        return;
    case WM_ENDSESSION:
        // A nonzero WParam means the session really is ending. Only the main form then ends the
        // application.
        if (Message.WParam && Application && Application->MainForm == this)
            Application->Terminate();
        Message.Result = 0;
        return;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

TApplication* Application = nullptr;

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    // Forms go before the application's own window and state.
    DestroyComponents();
}

void TApplication::SetTitle(const std::string& value)
{
    FTitle = value;
    WidgetSet().ApplicationTitleChanged(FTitle);
}

void TApplication::Run()
{
    // Without a main form there is nothing to show and no loop is run.
    if (!MainForm)
        return;
    // A quit requested while the windows were made ends the loop at once: nothing to show.
    if (ShowMainForm && !FTerminated)
        SafeCall(this, [this] { MainForm->Show(); });
    // Checked again, because the main form's show handlers may have called Terminate.
    if (!FTerminated)
        WidgetSet().RunLoop();
}

void TApplication::Terminate()
{
    FTerminated = true;
    WidgetSet().Terminate();
}

void TApplication::ProcessMessages()
{
    WidgetSet().ProcessMessages();
}

void TApplication::HandleException(TObject* Sender, const Exception& E)
{
    // With no handler installed, the standard error box shows the message.
    if (!OnException) {
        ShowException(E);
        return;
    }
    try {
        OnException(Sender, E);
    } catch (const Exception& inner) {
        ShowException(inner);
    }
}

void TApplication::ShowException(const Exception& E)
{
    std::string text = E.Message;
    // Adds a period when the last character sorts above '.'. "Disk full" becomes "Disk full.",
    // while "(code 5)" ends with ')', which sorts below '.', and is left alone.
    if (!text.empty() && text.back() > '.')
        text += '.';
    Os().MessageBoxW(0, text.c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

plat::HWND TApplication::Handle()
{
    return WidgetSet().ApplicationHandle();
}

void CreateApplication()
{
    // A second call keeps the existing application object.
    if (!Application)
        Application = new TApplication();
}

void DestroyApplication()
{
    delete Application;
    // Reset to null, so SafeCall rethrows from now on and CreateApplication can make a new
    // application.
    Application = nullptr;
}

void SafeCall(TObject* Sender, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        // Without an application object there is no handler, so the exception goes on to the
        // caller unchanged.
        if (!Application)
            throw;
        Application->HandleException(Sender, e);
    } catch (const std::exception& e) {
        if (!Application)
            throw;
        // A standard exception is wrapped in an Exception carrying its what() text. Thrown values
        // of any other type pass through untouched.
        Application->HandleException(Sender, Exception(e.what()));
    }
}
