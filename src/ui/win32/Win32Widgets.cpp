// Forms and controls as windows: creation, mirroring each change of state, message routing,
// painting through GDI, the modal and the main message loops, and window timers.
#include "ui/win32/Win32Widgets.h"

#include "ui/win32/Win32Internal.h"

#include <algorithm>
#include <vector>

namespace win32ui {

namespace {

const char FormClass[] = "OrdaviaForm";
const char PanelClass[] = "OrdaviaPanel";
const char AppClass[] = "OrdaviaApp";
const char ControlProp[] = "OrdaviaControl";

HINSTANCE Instance()
{
    return ::GetModuleHandleA(nullptr);
}

// A function the system exports, as the type the caller wants.
template <class T> T Export(HMODULE module, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

LRESULT CALLBACK ControlWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* control = static_cast<TWinControl*>(cs->lpCreateParams);
        ::SetPropA(wnd, ControlProp, control);
        control->AttachHandle(H(wnd));
    }
    TWinControl* control = ControlOf(wnd);
    if (!control)
        return ::DefWindowProcA(wnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::RemovePropA(wnd, ControlProp);
        return ::DefWindowProcA(wnd, msg, wParam, lParam);
    }
    TMessage m { msg, wParam, lParam, 0 };
    SafeCall(control, [&] { control->WndProc(m); });
    return m.Result;
}

TWin32WidgetSet* Installed = nullptr;

LRESULT CALLBACK AppWndProcStatic(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Installed ? Installed->AppWndProc(wnd, msg, wParam, lParam) : ::DefWindowProcA(wnd, msg, wParam, lParam);
}

struct TFormStyles {
    DWORD Style;
    DWORD ExStyle;
};

TFormStyles StylesOf(const TForm& form)
{
    TFormStyles s { WS_CLIPCHILDREN, WS_EX_CONTROLPARENT };
    switch (form.BorderStyle) {
    case TBorderStyle::bsNone:
        s.Style |= WS_POPUP;
        break;
    case TBorderStyle::bsDialog:
        s.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        s.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case TBorderStyle::bsToolWindow:
        s.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        s.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case TBorderStyle::bsSingle:
        s.Style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        break;
    }
    if (form.FormStyle == TFormStyle::fsStayOnTop)
        s.ExStyle |= WS_EX_TOPMOST;
    if (form.TransparentColor)
        s.ExStyle |= WS_EX_LAYERED;
    if (form.ShowNoActivate)
        s.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    return s;
}

// The tooltip of a form, made when its first control with a hint appears.
HWND TooltipOf(HWND form)
{
    HWND tip = static_cast<HWND>(::GetPropA(form, "OrdaviaTooltip"));
    if (tip)
        return tip;
    tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, Instance(), nullptr);
    ::SetPropA(form, "OrdaviaTooltip", tip);
    return tip;
}

} // namespace

TWinControl* ControlOf(HWND wnd)
{
    return wnd ? static_cast<TWinControl*>(::GetPropA(wnd, ControlProp)) : nullptr;
}

void Guarded(TObject* sender, const std::function<void()>& call)
{
    SafeCall(sender, call);
}

const TUxTheme& UxTheme()
{
    static TUxTheme theme = [] {
        TUxTheme t;
        if (HMODULE ux = ::LoadLibraryA("uxtheme.dll")) {
            t.DrawThemeParentBackground = Export<TUxTheme::TDrawThemeParentBackground>(ux, "DrawThemeParentBackground");
            t.EnableThemeDialogTexture = Export<TUxTheme::TEnableThemeDialogTexture>(ux, "EnableThemeDialogTexture");
            t.IsAppThemed = Export<TUxTheme::TIsAppThemed>(ux, "IsAppThemed");
        }
        return t;
    }();
    return theme;
}

TWin32WidgetSet::TWin32WidgetSet()
{
    INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&icc);
    HICON icon = ::LoadIconA(Instance(), MAKEINTRESOURCEA(1));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ControlWndProc;
    wc.hInstance = Instance();
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    wc.hIcon = icon;
    wc.lpszClassName = FormClass;
    ::RegisterClassA(&wc);
    wc.hIcon = nullptr;
    wc.lpszClassName = PanelClass;
    ::RegisterClassA(&wc);
    wc.lpfnWndProc = AppWndProcStatic;
    wc.hIcon = icon;
    wc.lpszClassName = AppClass;
    ::RegisterClassA(&wc);
    TaskbarCreatedMsg = ::RegisterWindowMessageA("TaskbarCreated");
}

plat::HWND TWin32WidgetSet::ApplicationHandle()
{
    if (!AppWnd)
        AppWnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, AppClass, AppTitle.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
            0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    return H(AppWnd);
}

void TWin32WidgetSet::ApplicationTitleChanged(const std::string& title)
{
    AppTitle = title;
    if (AppWnd)
        ::SetWindowTextA(AppWnd, title.c_str());
}

plat::HWND TWin32WidgetSet::CreateHandle(TWinControl& control)
{
    static int nextId = 100;
    HWND wnd = nullptr;
    if (auto* form = dynamic_cast<TForm*>(&control)) {
        TFormStyles s = StylesOf(*form);
        RECT r = { 0, 0, form->Width(), form->Height() };
        ::AdjustWindowRectEx(&r, s.Style, FALSE, s.ExStyle);
        wnd = ::CreateWindowExA(s.ExStyle, FormClass, form->Caption().c_str(), s.Style, form->Left(), form->Top(),
            r.right - r.left, r.bottom - r.top, W(ApplicationHandle()), nullptr, Instance(), &control);
        if (!wnd)
            return 0;
        if (form->TransparentColor)
            ::SetLayeredWindowAttributes(wnd, ColorRef(form->TransparentColorValue), 0, LWA_COLORKEY);
        control.AttachHandle(H(wnd));
        PlaceForm(*form);
        CreateChildren(control);
        return H(wnd);
    }

    TWinControl* parent = control.Parent();
    HWND parentWnd = parent ? W(parent->Handle()) : nullptr;
    if (!parentWnd)
        return 0;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (control.Visible() ? WS_VISIBLE : 0)
        | (control.Enabled() ? 0 : WS_DISABLED) | (control.TabStop ? WS_TABSTOP : 0);
    DWORD exStyle = 0;
    const char* cls = PanelClass;
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        cls = "BUTTON";
        style |= button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    } else if (dynamic_cast<TCheckBox*>(&control)) {
        cls = "BUTTON";
        style |= BS_AUTOCHECKBOX;
    } else if (dynamic_cast<TPageControl*>(&control)) {
        cls = WC_TABCONTROLA;
        style |= WS_CLIPCHILDREN;
    } else {
        style |= WS_CLIPCHILDREN;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    bool ours = cls == PanelClass;
    wnd = ::CreateWindowExA(exStyle, cls, control.Caption().c_str(), style, control.Left(), control.Top(),
        control.Width(), control.Height(), parentWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
        Instance(), ours ? &control : nullptr);
    if (!wnd)
        return 0;
    ::SetPropA(wnd, ControlProp, &control);
    control.AttachHandle(H(wnd));
    ::SendMessageA(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.Font())), FALSE);
    if (control.ShowHint && !control.Hint.empty()) {
        TOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = ::GetAncestor(wnd, GA_ROOT);
        ti.uId = reinterpret_cast<UINT_PTR>(wnd);
        ti.lpszText = const_cast<char*>(control.Hint.c_str());
        ::SendMessageA(TooltipOf(ti.hwnd), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    if (auto* button = dynamic_cast<TButton*>(&control))
        SyncButtonPicture(*button);
    if (auto* check = dynamic_cast<TCheckBox*>(&control))
        ::SendMessageA(wnd, BM_SETCHECK, check->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    CreateChildren(control);
    if (auto* pages = dynamic_cast<TPageControl*>(&control))
        SyncPageControl(*pages);
    return H(wnd);
}

void TWin32WidgetSet::CreateChildren(TWinControl& parent)
{
    std::vector<TControl*> children = parent.Controls();
    for (TControl* c : children)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->HandleNeeded();
}

void TWin32WidgetSet::DestroyHandle(TWinControl& control)
{
    HWND wnd = W(control.WindowHandle());
    auto pictures = ButtonPictures.find(dynamic_cast<TButton*>(&control));
    if (pictures != ButtonPictures.end()) {
        ::ImageList_Destroy(pictures->second);
        ButtonPictures.erase(pictures);
    }
    if (wnd && ::IsWindow(wnd)) {
        ::RemovePropA(wnd, ControlProp);
        if (HWND tip = static_cast<HWND>(::GetPropA(wnd, "OrdaviaTooltip"))) {
            ::RemovePropA(wnd, "OrdaviaTooltip");
            ::DestroyWindow(tip);
        }
        ::DestroyWindow(wnd);
    }
}

void TWin32WidgetSet::PlaceForm(TForm& form)
{
    HWND wnd = W(form.WindowHandle());
    if (!wnd)
        return;
    TFormStyles s = StylesOf(form);
    RECT r = { 0, 0, form.Width(), form.Height() };
    ::AdjustWindowRectEx(&r, s.Style, FALSE, s.ExStyle);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (form.Position == TPosition::poScreenCenter) {
        RECT work = {};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        int left = work.left + (work.right - work.left - w) / 2;
        int top = work.top + (work.bottom - work.top - h) / 2;
        if (left != form.Left() || top != form.Top()) {
            form.SetBounds(left, top, form.Width(), form.Height()); // comes back here with the new place
            return;
        }
    }
    ::SetWindowPos(wnd, nullptr, form.Left(), form.Top(), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32WidgetSet::ControlChanged(TControl& control, TChange what)
{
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
        if (auto* pages = dynamic_cast<TPageControl*>(&control))
            SyncPageControl(*pages);
        break;
    case TChange::Visible:
        if (form && form->Visible()) {
            PlaceForm(*form);
            ::ShowWindow(wnd, form->ShowNoActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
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
        ::SetWindowTextA(wnd, control.Caption().c_str());
        if (auto* sheet = dynamic_cast<TTabSheet*>(&control))
            if (sheet->PageControl() && sheet->PageControl()->HandleAllocated())
                SyncPageControl(*sheet->PageControl());
        break;
    case TChange::Font:
        ::SendMessageA(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.Font())), TRUE);
        ::InvalidateRect(wnd, nullptr, FALSE);
        break;
    case TChange::Color:
        ::InvalidateRect(wnd, nullptr, FALSE);
        break;
    case TChange::Picture:
        if (auto* button = dynamic_cast<TButton*>(&control))
            SyncButtonPicture(*button);
        ::InvalidateRect(wnd, nullptr, FALSE);
        break;
    case TChange::State:
        if (auto* button = dynamic_cast<TButton*>(&control))
            ::SendMessageA(wnd, BM_SETSTYLE, button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        else if (auto* check = dynamic_cast<TCheckBox*>(&control))
            ::SendMessageA(wnd, BM_SETCHECK, check->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        else if (auto* pages = dynamic_cast<TPageControl*>(&control))
            SyncPageControl(*pages);
        break;
    case TChange::ZOrder:
        break;
    }
}

HIMAGELIST TWin32WidgetSet::ImageListOf(const TImageList* images)
{
    auto it = ImageLists.find(images);
    if (it != ImageLists.end())
        return it->second;
    HIMAGELIST list = ::ImageList_Create(images->Width, images->Height, ILC_COLOR32, images->Count(), 1);
    for (int i = 0; i < images->Count(); ++i) {
        HBITMAP dib = DibFromPicture(*images->Picture(i), false);
        ::ImageList_Add(list, dib, nullptr);
        ::DeleteObject(dib);
    }
    ImageLists[images] = list;
    return list;
}

void TWin32WidgetSet::SyncButtonPicture(TButton& button)
{
    HWND wnd = W(button.WindowHandle());
    if (!wnd)
        return;
    auto old = ButtonPictures.find(&button);
    const TBitmap* picture = button.Picture();
    BUTTON_IMAGELIST bil = {};
    bil.himl = nullptr;
    bil.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    bil.margin = { 2, 0, 0, 0 };
    if (picture) {
        bil.himl = ::ImageList_Create(picture->Width(), picture->Height(), ILC_COLOR32, 1, 0);
        HBITMAP dib = DibFromPicture(*picture, false);
        ::ImageList_Add(bil.himl, dib, nullptr);
        ::DeleteObject(dib);
    }
    ::SendMessageA(wnd, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&bil));
    if (old != ButtonPictures.end()) {
        ::ImageList_Destroy(old->second);
        ButtonPictures.erase(old);
    }
    if (bil.himl)
        ButtonPictures[&button] = bil.himl;
}

void TWin32WidgetSet::SyncPageControl(TPageControl& pages)
{
    HWND tab = W(pages.WindowHandle());
    if (!tab)
        return;
    ::SendMessageA(tab, TCM_DELETEALLITEMS, 0, 0);
    if (pages.Images)
        ::SendMessageA(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ImageListOf(pages.Images)));
    for (int i = 0; i < pages.PageCount(); ++i) {
        TTabSheet* sheet = pages.Pages(i);
        std::string caption = sheet->Caption();
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = &caption[0];
        item.iImage = sheet->ImageIndex();
        ::SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageA(tab, TCM_SETCURSEL, pages.ActivePageIndex(), 0);
    RECT rc;
    ::GetClientRect(tab, &rc);
    ::SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    for (int i = 0; i < pages.PageCount(); ++i)
        pages.Pages(i)->SetBounds(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void TWin32WidgetSet::Paint(TWinControl& control, HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(wnd, &ps);
    RECT rc;
    ::GetClientRect(wnd, &rc);
    int w = std::max(1L, rc.right), h = std::max(1L, rc.bottom);
    // Painted off screen first: the balloon repaints while the cursor drags it along.
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP buffer = ::CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = ::SelectObject(mem, buffer);
    if (control.ParentBackground) {
        const TUxTheme& ux = UxTheme();
        if (ux.Themed() && ux.DrawThemeParentBackground) {
            ux.DrawThemeParentBackground(wnd, mem, nullptr);
        } else {
            ::FillRect(mem, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        }
    }
    {
        TGdiCanvas canvas(mem);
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
    switch (m.Msg) {
    case WM_PAINT:
        Paint(control, wnd);
        m.Result = 0;
        return;
    case WM_ERASEBKGND:
        m.Result = 1; // WM_PAINT covers every pixel
        return;
    case WM_COMMAND:
        if (m.LParam && HIWORD(m.WParam) == BN_CLICKED) {
            HWND child = reinterpret_cast<HWND>(m.LParam);
            TWinControl* target = ControlOf(child);
            if (auto* check = dynamic_cast<TCheckBox*>(target))
                check->SetChecked(::SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED);
            else if (target)
                target->Click();
            m.Result = 0;
            return;
        }
        break;
    case WM_NOTIFY: {
        auto* n = reinterpret_cast<NMHDR*>(m.LParam);
        if (n && n->code == static_cast<UINT>(TCN_SELCHANGE))
            if (auto* pages = dynamic_cast<TPageControl*>(ControlOf(n->hwndFrom))) {
                pages->SetActivePageIndex(static_cast<int>(::SendMessageA(n->hwndFrom, TCM_GETCURSEL, 0, 0)));
                if (pages->OnChange)
                    pages->OnChange(pages);
                m.Result = 0;
                return;
            }
        break;
    }
    case WM_SYSCOMMAND:
        if ((m.WParam & 0xFFF0) == SC_MAXIMIZE)
            if (auto* form = dynamic_cast<TForm*>(&control))
                if (!form->Maximize()) {
                    m.Result = 0;
                    return;
                }
        break;
    case WM_THEMECHANGED:
        if (Application && &control == Application->MainForm)
            ThemeManager().Notify(ThemeSet);
        break;
    case WM_SYSCOLORCHANGE:
        if (Application && &control == Application->MainForm)
            ThemeManager().Notify(ThemeRedraw);
        break;
    default:
        break;
    }
    m.Result = ::DefWindowProcA(wnd, m.Msg, m.WParam, m.LParam);
}

void TWin32WidgetSet::BringToFront(TForm& form)
{
    HWND wnd = W(form.WindowHandle());
    if (!wnd)
        return;
    if (form.ShowNoActivate) {
        ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    ::SetForegroundWindow(wnd);
    ::BringWindowToTop(wnd);
}

bool TWin32WidgetSet::PreTranslate(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = dynamic_cast<TForm*>(ControlOf(root));
    if (!form)
        return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        bool taken = false;
        SafeCall(form, [&] { taken = form->DialogKey(static_cast<int>(msg.wParam)); });
        if (taken)
            return true;
    }
    return ::IsDialogMessageA(root, &msg) != FALSE;
}

void TWin32WidgetSet::RunLoop()
{
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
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
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

namespace {
struct TDisabled {
    HWND Keep;
    std::vector<HWND> Windows;
};
BOOL CALLBACK DisableOthers(HWND wnd, LPARAM param)
{
    auto* d = reinterpret_cast<TDisabled*>(param);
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
    while (form.ModalResult == mrNone) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The quit request is the main loop's; the box gives way to it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            form.ModalResult = mrCancel;
            break;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    for (HWND w : disabled.Windows)
        ::EnableWindow(w, TRUE);
    form.Hide();
    return form.ModalResult;
}

void TWin32WidgetSet::TimerChanged(TTimer& timer)
{
    HWND app = W(ApplicationHandle());
    UINT_PTR id = reinterpret_cast<UINT_PTR>(&timer);
    ::KillTimer(app, id);
    if (timer.Enabled() && timer.Interval() > 0 && timer.OnTimer) {
        ::SetTimer(app, id, timer.Interval(), nullptr);
        LiveTimers.insert(&timer);
    } else {
        LiveTimers.erase(&timer);
    }
}

TPoint TWin32WidgetSet::CursorPos()
{
    POINT p = { 0, 0 };
    ::GetCursorPos(&p);
    return { p.x, p.y };
}

TCanvas* TWin32WidgetSet::MeasureCanvas()
{
    if (!Measure) {
        MeasureDc = ::CreateCompatibleDC(nullptr);
        Measure = new TGdiCanvas(MeasureDc);
    }
    return Measure;
}

TColor TWin32WidgetSet::SysColor(int index)
{
    return static_cast<TColor>(::GetSysColor(index));
}

bool TWin32WidgetSet::DrawIcon(plat::HICON icon, TBitmap& onto, int x, int y)
{
    TBitmap picture = PictureFromIcon(reinterpret_cast<HICON>(icon));
    if (picture.Empty())
        return false;
    onto.Draw(x, y, picture);
    return true;
}

void TWin32WidgetSet::DestroyIcon(plat::HICON icon)
{
    ::DestroyIcon(reinterpret_cast<HICON>(icon));
}

TBitmap TWin32WidgetSet::MessageIcon(TMsgDlgType type)
{
    const char* id = type == mtError ? IDI_HAND
        : type == mtInformation      ? IDI_ASTERISK
        : type == mtConfirmation     ? IDI_QUESTION
                                     : IDI_EXCLAMATION;
    return PictureFromIcon(::LoadIconA(nullptr, id), 32);
}

LRESULT TWin32WidgetSet::AppWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(wParam);
        if (LiveTimers.count(timer))
            SafeCall(timer, [timer] { timer->Timer(); });
        return 0;
    }
    switch (msg) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam && Application)
            Application->Terminate();
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    if (TrayMessage(wnd, msg, wParam, lParam, result))
        return result;
    return ::DefWindowProcA(wnd, msg, wParam, lParam);
}

} // namespace win32ui

void UseWin32Widgets()
{
    static win32ui::TWin32WidgetSet widgets;
    win32ui::Installed = &widgets;
    SetWidgetSet(&widgets);
}
