// Controls as windows: the ui's own window classes, making a window from a control's CreateParams,
// routing every message of it to the control, mirroring the state every control shares, and
// painting the windows the ui draws itself through GDI.
#include "ui/win32/Win32Widgets.h"

#include "ui/win32/Win32Internal.h"

#include <algorithm>
#include <vector>

namespace win32ui {

namespace {

// Registers three window classes: forms, panels for child controls, and a hidden application
// window. CreateHandle makes each control's window, either from one of these classes or from a
// named system class that it subclasses. ControlWndProc sends every message to the control's
// WndProc. What the control leaves to its default handler comes back through DefaultHandler: to
// the system procedure saved in SystemProcProp for a subclassed control, and otherwise to
// double-buffered painting and DefWindowProcW. ControlChanged pushes a control's changed
// properties to its window. FollowForm copies the state and position that the user or the system
// gave a form's window back into the form.
const wchar_t FormClass[] = L"OrdaviaForm";
const wchar_t PanelClass[] = L"OrdaviaPanel";
const wchar_t AppClass[] = L"OrdaviaApp";
// A system control's own procedure, kept while ours stands in front of it.
const wchar_t SystemProcProp[] = L"OrdaviaSystemProc";

// The executable's module handle, used both to register the classes and to create their windows.
HINSTANCE Instance()
{
    return ::GetModuleHandleW(nullptr);
}

// Controls of the ui's own classes are attached during WM_NCCREATE from lpCreateParams. A
// subclassed system control has no control in lpCreateParams and gets ours only after
// CreateWindowExW returns, so its earlier messages reach the system procedure directly. Messages
// arriving while no control is attached go to the saved system procedure or DefWindowProcW.
LRESULT CALLBACK ControlWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (auto* control = static_cast<TWinControl*>(cs->lpCreateParams))
            control->AttachHandle(H(wnd));
    }
    TWinControl* control = ControlOf(wnd);
    WNDPROC system = reinterpret_cast<WNDPROC>(::GetPropW(wnd, SystemProcProp));
    if (!control)
        return system ? ::CallWindowProcW(system, wnd, msg, wParam, lParam)
                      : ::DefWindowProcW(wnd, msg, wParam, lParam);
    // After WM_NCDESTROY the handle is no longer valid, so the control is detached and the saved
    // procedure removed before the final call that frees the system control's own data.
    if (msg == WM_NCDESTROY) {
        // The window goes before the control (the system destroys children with their parent).
        control->AttachHandle(0);
        ::RemovePropW(wnd, SystemProcProp);
        return system ? ::CallWindowProcW(system, wnd, msg, wParam, lParam)
                      : ::DefWindowProcW(wnd, msg, wParam, lParam);
    }
    // The result starts at 0 and is whatever the control's WndProc or DefaultHandler leaves in it.
    TMessage m { msg, wParam, lParam, 0 };
    SafeCall(control, [&] { control->WndProc(m); });
    return m.Result;
}

// Set by UseWin32Widgets; until then the application window's messages get only default handling.
TWin32WidgetSet* Installed = nullptr;

LRESULT CALLBACK AppWndProcStatic(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Installed ? Installed->AppWndProc(wnd, msg, wParam, lParam) : ::DefWindowProcW(wnd, msg, wParam, lParam);
}

} // namespace

// Form and panel classes ask for CS_DBLCLKS so double-click messages are generated; the
// application class does not. Forms and the application window share icon resource 1, while panels
// have none. TaskbarCreated is registered so TrayMessage can notice a restarted shell.
TWin32WidgetSet::TWin32WidgetSet()
{
    INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&icc);
    HICON icon = ::LoadIconA(Instance(), MAKEINTRESOURCEA(1));
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ControlWndProc;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.lpszClassName = FormClass;
    ::RegisterClassW(&wc);
    wc.hIcon = nullptr;
    wc.lpszClassName = PanelClass;
    ::RegisterClassW(&wc);
    wc.style = 0;
    wc.lpfnWndProc = AppWndProcStatic;
    wc.hIcon = icon;
    wc.lpszClassName = AppClass;
    ::RegisterClassW(&wc);
    TaskbarCreatedMsg = ::RegisterWindowMessageW(L"TaskbarCreated");
}

// Created on first request as a zero-size tool window, which keeps it off the taskbar. It owns the
// tray icon and popup menus and takes the title stored by ApplicationTitleChanged.
plat::HWND TWin32WidgetSet::ApplicationHandle()
{
    if (!AppWnd)
        AppWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, AppClass, plat::Wide(AppTitle).c_str(),
            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    return H(AppWnd);
}

void TWin32WidgetSet::ApplicationTitleChanged(const std::string& title)
{
    // Stored even before the window exists, so a later-created application window takes the
    // current title.
    AppTitle = title;
    if (AppWnd)
        ::SetWindowTextW(AppWnd, plat::Wide(title).c_str());
}

plat::HWND TWin32WidgetSet::CreateHandle(TWinControl& control)
{
    // Child identifiers start at 100 and grow by one per child created, never reused; top-level
    // windows get none.
    static int nextId = 100;
    TCreateParams params;
    control.CreateParams(params);
    const bool child = (params.Style & WS_CHILD) != 0;
    // A child window cannot exist without a parent, so no handle is made until the parent has one.
    if (child && !params.WndParent)
        return 0;
    const bool system = !params.WinClassName.empty();
    std::wstring systemClass = plat::Wide(params.WinClassName);
    const wchar_t* cls = system ? systemClass.c_str() : child ? PanelClass : FormClass;
    int x = params.X, y = params.Y, w = params.Width, h = params.Height;
    // For a top-level window, the given size is the client area. AdjustWindowRectEx grows it by
    // the frame and caption of these styles, so the outer size passed on is larger.
    if (!child) {
        RECT r = { 0, 0, w, h };
        ::AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
        w = r.right - r.left;
        h = r.bottom - r.top;
    }
    HMENU id = child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)) : nullptr;
    // Only the ui's own classes get &control as lpCreateParams, which ControlWndProc picks up at
    // WM_NCCREATE; system classes get nullptr.
    HWND wnd = ::CreateWindowExW(params.ExStyle, cls, plat::Wide(params.Caption).c_str(), params.Style, x, y, w, h,
        W(params.WndParent), id, Instance(), system ? nullptr : &control);
    if (!wnd)
        return 0;
    control.AttachHandle(H(wnd));
    // Subclassing happens only after creation, so a system control's creation messages never pass
    // through ControlWndProc.
    if (system) {
        // Ours comes first; the system's procedure stays the control's default handler.
        LONG_PTR old = ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWndProc));
        ::SetPropW(wnd, SystemProcProp, reinterpret_cast<HANDLE>(old));
    }
    // Forms get their colour key and placement; other controls get their font without a redraw,
    // since the new window has not painted yet.
    if (auto* form = dynamic_cast<TForm*>(&control)) {
        if (form->TransparentColor)
            ::SetLayeredWindowAttributes(wnd, ColorRef(form->TransparentColorValue), 0, LWA_COLORKEY);
        PlaceForm(*form);
    } else {
        ::SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(win32ui::FontHandle(control.Font())), FALSE);
    }
    return H(wnd);
}

void TWin32WidgetSet::DestroyHandle(TWinControl& control)
{
    // A handle that no longer names a window is left alone; a live one is detached by
    // ControlWndProc when WM_NCDESTROY arrives.
    HWND wnd = W(control.WindowHandle());
    if (!wnd || !::IsWindow(wnd))
        return;
    ::DestroyWindow(wnd);
}

void TWin32WidgetSet::ControlChanged(TControl& control, TChange what)
{
    // A control without a window is painted by its parent, so any change repaints the whole
    // parent.
    if (!control.Windowed()) {
        TWinControl* parent = control.Parent();
        if (parent && parent->HandleAllocated())
            ::InvalidateRect(W(parent->WindowHandle()), nullptr, FALSE);
        return;
    }
    auto& windowed = static_cast<TWinControl&>(control);
    auto* form = dynamic_cast<TForm*>(&control);
    // A form gets its window when it first shows.
    if (form && what == TChange::Visible && form->Visible())
        windowed.HandleNeeded();
    // Windowed controls without a handle wait: their window is created from the current properties
    // anyway.
    if (!windowed.HandleAllocated())
        return;
    HWND wnd = W(windowed.WindowHandle());
    switch (what) {
    case TChange::Bounds:
        if (form) {
            PlaceForm(*form);
            ::InvalidateRect(wnd, nullptr, FALSE);
        } else {
            ::MoveWindow(wnd, control.Left(), control.Top(), control.Width(), control.Height(), TRUE);
        }
        break;
    case TChange::Visible:
        if (form && form->Visible()) {
            PlaceForm(*form);
            ::ShowWindow(wnd, ShowCommand(*form));
            if (form->FormStyle == TFormStyle::fsStayOnTop)
                ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else {
            ::ShowWindow(wnd, control.Visible() ? SW_SHOWNA : SW_HIDE);
        }
        break;
    case TChange::Enabled:
        ::EnableWindow(wnd, control.Enabled());
        break;
    case TChange::Text:
        ::SetWindowTextW(wnd, plat::Wide(control.Caption()).c_str());
        break;
    case TChange::Font:
        ::SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(win32ui::FontHandle(control.Font())), TRUE);
        ::InvalidateRect(wnd, nullptr, FALSE);
        break;
    case TChange::Color:
    case TChange::Picture:
        ::InvalidateRect(wnd, nullptr, FALSE);
        break;
    case TChange::TabOrder: {
        // The dialog manager tabs in z-order: the window goes right after its predecessor.
        int order = windowed.TabOrder();
        HWND after = HWND_TOP;
        // Example: TabOrder 2 places the window right after TabList()[1]; TabOrder 0 moves it to
        // the top of the z-order.
        if (order > 0)
            after = W(control.Parent()->TabList()[static_cast<size_t>(order - 1)]->WindowHandle());
        ::SetWindowPos(wnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    case TChange::State:
        // Only a showing window whose actual state differs from the form's is changed, so a state
        // just read back by FollowForm is not applied again.
        if (form && ::IsWindowVisible(wnd) && WindowStateOf(wnd) != form->WindowState())
            ::ShowWindow(wnd, ShowCommand(*form));
        break;
    }
}

int TWin32WidgetSet::ShowCommand(TForm& form)
{
    switch (form.WindowState()) {
    case wsMaximized:
        return SW_SHOWMAXIMIZED;
    case wsMinimized:
        // A maximized form always activates; ShowNoActivate is honoured only for minimized and
        // normal.
        return form.ShowNoActivate ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED;
    case wsNormal:
        break;
    }
    // A normal form whose window is still maximized or minimized is restored rather than just
    // shown.
    if (::IsZoomed(W(form.WindowHandle())) || ::IsIconic(W(form.WindowHandle())))
        return SW_RESTORE;
    return form.ShowNoActivate ? SW_SHOWNOACTIVATE : SW_SHOW;
}

// Returns 0 when the parent draws no background for its children, no style is active or the export
// is missing.
plat::LRESULT TWin32WidgetSet::ControlColor(TWinControl& control, plat::WPARAM dc)
{
    TWinControl* parent = control.Parent();
    const TUxTheme& ux = UxTheme();
    if (!parent || !parent->ParentBackground || !control.HandleAllocated() || !ux.Themed()
        || !ux.DrawThemeParentBackground)
        return 0;
    // What the parent paints under its children is its own parent's background: that is drawn
    // here with the control's place as the origin, as the parent draws it for itself.
    HDC hdc = reinterpret_cast<HDC>(dc);
    POINT org;
    ::SetViewportOrgEx(hdc, -control.Left(), -control.Top(), &org);
    ux.DrawThemeParentBackground(W(parent->WindowHandle()), hdc, nullptr);
    ::SetViewportOrgEx(hdc, org.x, org.y, nullptr);
    ::SetBkMode(hdc, TRANSPARENT);
    // With the background already painted, the null brush keeps the control from filling over it.
    return reinterpret_cast<plat::LRESULT>(::GetStockObject(NULL_BRUSH));
}

TWindowState TWin32WidgetSet::WindowStateOf(::HWND wnd)
{
    // Minimized is tested first, so a window that is both iconic and zoomed counts as minimized.
    return ::IsIconic(wnd) ? wsMinimized : ::IsZoomed(wnd) ? wsMaximized : wsNormal;
}

void TWin32WidgetSet::FollowForm(TForm& form, ::HWND wnd)
{
    // Only what the user or the system did to a showing window; a hidden one is placed by the form.
    if (!::IsWindowVisible(wnd))
        return;
    TWindowState state = WindowStateOf(wnd);
    if (state == wsNormal) {
        RECT r;
        if (::GetWindowRect(wnd, &r))
            form.SetBounds(r.left, r.top, form.Width(), form.Height());
    }
    form.SetWindowState(state);
}

void TWin32WidgetSet::InvalidateRect(TControl& control, const TRect& r)
{
    auto* windowed = control.Windowed() ? static_cast<TWinControl*>(&control) : nullptr;
    if (!windowed || !windowed->HandleAllocated()) {
        // For a control without a window this repaints the whole parent. For a windowed control
        // without a handle ControlChanged does nothing, because the handle does not exist yet.
        ControlChanged(control, TChange::Picture);
        return;
    }
    RECT rc = { r.Left, r.Top, r.Right, r.Bottom };
    ::InvalidateRect(W(windowed->WindowHandle()), &rc, FALSE);
}

void TWin32WidgetSet::Paint(TWinControl& control, HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(wnd, &ps);
    RECT rc;
    ::GetClientRect(wnd, &rc);
    // Sizes are kept at least 1 pixel so that a zero-size client still gets a bitmap.
    int w = std::max(1L, rc.right), h = std::max(1L, rc.bottom);
    // Painted off screen first: the balloon repaints while the cursor drags it along.
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP buffer = ::CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = ::SelectObject(mem, buffer);
    // Controls without ParentBackground must cover the whole buffer themselves.
    if (control.ParentBackground) {
        const TUxTheme& ux = UxTheme();
        if (ux.Themed() && ux.DrawThemeParentBackground) {
            ux.DrawThemeParentBackground(wnd, mem, nullptr);
        } else {
            ::FillRect(mem, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        }
    }
    {
        // The block ends the canvas before the buffer is copied to the screen and freed.
        TGdiCanvas canvas(mem);
        // Only the invalid part reaches the screen; a control may skip the rest.
        canvas.Update = ps.rcPaint;
        control.PaintWindow(canvas);
    }
    ::BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(buffer);
    ::DeleteDC(mem);
    ::EndPaint(wnd, &ps);
}

void TWin32WidgetSet::DefaultHandler(TWinControl& control, TMessage& m)
{
    HWND wnd = W(control.WindowHandle());
    if (!wnd)
        return;
    // A subclassed system control is drawn and managed by its own procedure; the cases below apply
    // only to the ui's own classes.
    if (WNDPROC system = reinterpret_cast<WNDPROC>(::GetPropW(wnd, SystemProcProp))) {
        m.Result = ::CallWindowProcW(system, wnd, m.Msg, m.WParam, m.LParam);
        return;
    }
    switch (m.Msg) {
    case WM_PAINT:
        Paint(control, wnd);
        m.Result = 0;
        return;
    case WM_ERASEBKGND:
        m.Result = 1; // WM_PAINT covers every pixel
        return;
    // The default handling runs first, so the window's new place and state are final when the form
    // reads them.
    case WM_WINDOWPOSCHANGED:
        m.Result = ::DefWindowProcW(wnd, m.Msg, m.WParam, m.LParam);
        if (auto* form = dynamic_cast<TForm*>(&control))
            FollowForm(*form, wnd);
        return;
    default:
        m.Result = ::DefWindowProcW(wnd, m.Msg, m.WParam, m.LParam);
    }
}

} // namespace win32ui

void UseWin32Widgets()
{
    // One widget set for the process; Installed is set before it is handed out, so the application
    // window's messages reach it from the start.
    static win32ui::TWin32WidgetSet widgets;
    win32ui::Installed = &widgets;
    SetWidgetSet(&widgets);
    SetThemeServices(&win32ui::Win32ThemeServices());
}
