// Top-level windows: where a form stands, bringing it forward, the main and the modal message
// loops with the dialog keys, window timers, and the application window's own messages.
#include "ui/win32/Win32Internal.h"

#include <vector>

namespace win32ui {

void TWin32WidgetSet::PlaceForm(TForm& form)
{
    HWND wnd = W(form.WindowHandle());
    if (!wnd)
        return;
    TCreateParams params;
    // The form's width and height are taken as the client size, and AdjustWindowRectEx grows them
    // to the outer size for the window's style.
    form.CreateParams(params);
    RECT r = { 0, 0, form.Width(), form.Height() };
    ::AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (form.Position == TPosition::poScreenCenter) {
        RECT work = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // The outer size is centred in the work area, which leaves out the taskbar: a 1024x738
        // area and a 310x230 window give left 357 and top 254.
        int left = work.left + (work.right - work.left - w) / 2;
        int top = work.top + (work.bottom - work.top - h) / 2;
        if (left != form.Left() || top != form.Top()) {
            // On the call that comes back, Left and Top already match, so it falls through to move
            // the window.
            form.SetBounds(left, top, form.Width(), form.Height()); // comes back here with the new place
            return;
        }
    }
    // A maximized or minimized window keeps its normal place for its restoring; one already where
    // the form is needs no move (the form follows the window's own moves).
    RECT now = {};
    if (::IsZoomed(wnd) || ::IsIconic(wnd)
        || (::GetWindowRect(wnd, &now) && now.left == form.Left() && now.top == form.Top() && now.right - now.left == w
            && now.bottom - now.top == h))
        return;
    ::SetWindowPos(wnd, nullptr, form.Left(), form.Top(), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32WidgetSet::BringToFront(TForm& form)
{
    HWND wnd = W(form.WindowHandle());
    if (!wnd)
        return;
    // A form shown without activation is made topmost instead, and stays topmost afterwards.
    if (form.ShowNoActivate) {
        ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    ::SetForegroundWindow(wnd);
    ::BringWindowToTop(wnd);
}

bool TWin32WidgetSet::PreTranslate(MSG& msg)
{
    // The wheel scrolls what is under the mouse (whose parents get what it leaves), not the focus.
    if (msg.message == WM_MOUSEWHEEL && !::GetCapture()) {
        // The coordinates are screen points, cast to short so positions on monitors left of or
        // above the primary one stay negative.
        POINT at = { static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)) };
        HWND under = ::WindowFromPoint(at);
        // Only windows of this thread are retargeted; over any other window the wheel stays with
        // the focus.
        if (under && ::GetWindowThreadProcessId(under, nullptr) == ::GetCurrentThreadId())
            msg.hwnd = under;
    }
    // A true return means the message was used, and the caller then skips TranslateMessage and
    // DispatchMessage.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<TForm*>(ControlOf(root));
    // Keys in a window whose top-level window is not a form are left to normal dispatch.
    if (!form)
        return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // A control that wants the key itself (an in-place editor, a combo box's open list) keeps
        // it from the form's buttons, as the dialog manager would.
        LRESULT code = ::SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (code & DLGC_WANTALLKEYS)
            return false;
        bool taken = false;
        SafeCall(form, [&] { taken = form->DialogKey(static_cast<int>(msg.wParam)); });
        if (taken)
            return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
        LRESULT code = ::SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        // A control that takes Tab itself, or all keys, keeps it.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return false;
        TWinControl* current = ControlOf(::GetFocus());
        if (!current)
            current = form->ActiveControl;
        bool taken = false;
        SafeCall(
            form, [&] { taken = form->TabKey(current, ::GetKeyState(VK_SHIFT) >= 0, ::GetKeyState(VK_CONTROL) < 0); });
        if (taken)
            return true;
    }
    // Keys the form did not take go to the dialog manager, which dispatches the message itself
    // when it returns true.
    return ::IsDialogMessageW(root, &msg) != FALSE;
}

void TWin32WidgetSet::RunLoop()
{
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void TWin32WidgetSet::Terminate()
{
    ::PostQuitMessage(0);
}

void TWin32WidgetSet::ProcessMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The queue is drained without waiting; WM_QUIT is posted again so the enclosing RunLoop
        // or modal loop also sees it and ends.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

namespace {
struct TDisabled {
    // The modal form's window, which is left enabled.
    HWND Keep;
    // The windows this call disabled, to be enabled again when the modal loop ends.
    std::vector<HWND> Windows;
};
BOOL CALLBACK DisableOthers(HWND wnd, LPARAM param)
{
    auto* d = reinterpret_cast<TDisabled*>(param);
    // Only visible, enabled windows of ours are disabled, so windows already disabled or hidden
    // are left as they were afterwards.
    if (wnd != d->Keep && ::IsWindowVisible(wnd) && ::IsWindowEnabled(wnd) && ControlOf(wnd)) {
        ::EnableWindow(wnd, FALSE);
        d->Windows.push_back(wnd);
    }
    return TRUE;
}
} // namespace

int TWin32WidgetSet::ShowModal(TForm& form)
{
    HWND wnd = W(form.Handle());
    if (!wnd)
        return mrCancel;
    TDisabled disabled { wnd, {} };
    ::EnumThreadWindows(::GetCurrentThreadId(), DisableOthers, reinterpret_cast<LPARAM>(&disabled));
    form.Show();
    ::SetForegroundWindow(wnd);
    MSG msg;
    // The loop runs until a handler sets ModalResult; if it is not mrNone on entry, the form is
    // hidden again at once.
    while (form.ModalResult == mrNone) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The quit request is the main loop's; the box gives way to it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            form.ModalResult = mrCancel;
            break;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The other windows are enabled before the form hides, so the window that gets activation next
    // can be one of them.
    for (HWND w : disabled.Windows)
        ::EnableWindow(w, TRUE);
    form.Hide();
    return form.ModalResult;
}

void TWin32WidgetSet::TimerChanged(TTimer& timer)
{
    HWND app = W(ApplicationHandle());
    // The timer's address is its id, unique while the timer exists; KillTimer first restarts a
    // running timer with a changed interval and does nothing if none was set.
    UINT_PTR id = reinterpret_cast<UINT_PTR>(&timer);
    ::KillTimer(app, id);
    if (timer.Enabled() && timer.Interval() > 0 && timer.OnTimer) {
        ::SetTimer(app, id, timer.Interval(), nullptr);
        LiveTimers.insert(&timer);
    } else {
        // Disabled timers, zero intervals and missing handlers are dropped from LiveTimers.
        LiveTimers.erase(&timer);
    }
}

TPoint TWin32WidgetSet::CursorPos()
{
    POINT p = { 0, 0 };
    ::GetCursorPos(&p);
    return { p.x, p.y };
}

LRESULT TWin32WidgetSet::AppWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(wParam);
        // The id is looked up before it is used as a pointer, so a WM_TIMER queued for a timer
        // since stopped or destroyed is dropped.
        if (LiveTimers.count(timer))
            SafeCall(timer, [timer] { timer->Timer(); });
        return 0;
    }
    switch (msg) {
    case WM_QUERYENDSESSION:
        // The session is always allowed to end; the application terminates only when
        // WM_ENDSESSION's wParam says it really is ending.
        return TRUE;
    case WM_ENDSESSION:
        if (wParam && Application)
            Application->Terminate();
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    // Everything else goes to the tray handler first, then to the default procedure.
    if (TrayMessage(wnd, msg, wParam, lParam, result))
        return result;
    return ::DefWindowProcW(wnd, msg, wParam, lParam);
}

} // namespace win32ui
