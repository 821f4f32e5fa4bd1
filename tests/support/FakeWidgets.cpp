/*
 * Realises the ui layer on the fake desktop. Each windowed control gets a fake window whose
 * procedure is the control's own WndProc, and later changes to the control are copied onto that
 * window. Messages the controls pass on to default handling are answered here from per-window
 * maps, as the system's check boxes, tab controls, edits and combo boxes would answer them. Timers
 * are kept as due times on the desktop's clock and fire only inside AdvanceTime. Modal forms, tray
 * icon, popup menus and icons are recorded for assertions and answered as the test has scripted.
 */
#include "support/FakeWidgets.h"

#include "base/Utf.h"

#include <algorithm>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"

namespace fake {

TFakeWidgetSet::TFakeWidgetSet(TFakeDesktop& desktop)
    : Desktop(desktop)
{
    SetWidgetSet(this);
}

TFakeWidgetSet::~TFakeWidgetSet()
{
    SetWidgetSet(nullptr);
}

HWND TFakeWidgetSet::CreateHandle(TWinControl& control)
{
    TCreateParams params;
    control.CreateParams(params);
    const bool child = (params.Style & WS_CHILD) != 0;
    // A child window needs a parent; without one no window is made and the control gets handle 0.
    if (child && !params.WndParent)
        return 0;
    TWindowInit init;
    // The ui's own windows are named after their control, so a test finds them by name.
    init.ClassName = !params.WinClassName.empty() ? params.WinClassName
        : control.Name.empty()                    ? "TWinControl"
                                                  : control.Name;
    init.Title = params.Caption;
    if (child)
        init.Parent = params.WndParent;
    else
        init.Owner = params.WndParent;
    // Only a form's window is enlarged by the frame; for other controls the frame is empty, so the
    // window rect is exactly the control's bounds.
    const TRect frame = dynamic_cast<TForm*>(&control) ? FormFrame : TRect {};
    init.Rect = { params.X, params.Y, params.X + params.Width + frame.Left + frame.Right,
        params.Y + params.Height + frame.Top + frame.Bottom };
    init.Visible = (params.Style & WS_VISIBLE) != 0;
    init.Enabled = (params.Style & WS_DISABLED) == 0;
    init.Topmost = false;
    // The window's procedure holds the control by reference and returns whatever Result the
    // control's WndProc left, so the window has to go before the control does.
    init.Proc = [&control](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        TMessage m { msg, wParam, lParam, 0 };
        control.WndProc(m);
        return m.Result;
    };
    return Desktop.CreateFakeWindow(init);
}

void TFakeWidgetSet::DestroyHandle(TWinControl& control)
{
    Desktop.DestroyFakeWindow(control.WindowHandle());
}

void TFakeWidgetSet::ControlChanged(TControl& control, TChange what)
{
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    // A form is given its window when it first shows, as on Windows.
    if (what == TChange::Visible && control.Visible() && dynamic_cast<TForm*>(&control))
        windowed->HandleNeeded();
    // Controls without a window, or not yet given one, have nothing to mirror.
    if (!windowed || !windowed->HandleAllocated())
        return;
    TWindow* w = Desktop.Window(windowed->WindowHandle());
    if (!w)
        return;
    // ShowWindow is called only when the two disagree, so a repeated Visible change sends no
    // second show or hide.
    if (what == TChange::Visible && w->Visible != control.Visible())
        Desktop.ShowWindow(w->Handle, control.Visible() ? SW_SHOW : SW_HIDE);
    // The title is set directly, so unlike SetWindowTextW the window hears no WM_SETTEXT.
    if (what == TChange::Text)
        w->Title = control.Caption();
    if (what == TChange::Enabled)
        w->Enabled = control.Enabled();
    if (what == TChange::Bounds) {
        // A form's Width and Height are its client size: its window is larger by its frame.
        const TRect frame = dynamic_cast<TForm*>(&control) ? FormFrame : TRect {};
        w->Rect = { control.Left(), control.Top(), control.Left() + control.Width() + frame.Left + frame.Right,
            control.Top() + control.Height() + frame.Top + frame.Bottom };
    }
}

void TFakeWidgetSet::InvalidateRect(TControl& control, const TRect& r)
{
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed || !windowed->HandleAllocated())
        return;
    RECT rc = { r.Left, r.Top, r.Right, r.Bottom };
    // The rect is passed in the control's terms and with erase FALSE; the desktop only records the
    // window and the rect.
    Desktop.InvalidateRect(windowed->WindowHandle(), &rc, FALSE);
}

void TFakeWidgetSet::ShowHintWindow(const THintInfo& Info)
{
    HintVisible = true;
    HintsShown.push_back(Info);
}

void TFakeWidgetSet::SetCursor(int cursor)
{
    CursorsShown.push_back(cursor);
}

namespace {

// A system control tells its parent of a change with WM_COMMAND, the code in the high word.
void NotifyParent(TFakeDesktop& desktop, HWND wnd, UINT code)
{
    TWindow* w = desktop.Window(wnd);
    // A window with no parent notifies no one. The control id in the low word is left 0, and the
    // sender's handle goes in lParam.
    if (w && w->Parent)
        desktop.SendMessageW(w->Parent, WM_COMMAND, static_cast<WPARAM>(code) << 16, static_cast<LPARAM>(wnd));
}

// Text in messages is UTF-16, as the wide windows of the program take and give it.
LRESULT CopyText(const std::string& text, WPARAM room, LPARAM into)
{
    // Room is counted in UTF-16 units and includes the terminator; no room or no buffer writes
    // nothing and returns 0.
    if (room == 0 || !into)
        return 0;
    std::u16string wide = Utf8ToUtf16(text);
    // The text is cut to fit, e.g. "hello" with room 4 copies "hel" and a terminator and returns
    // 3, the units copied without the terminator.
    size_t n = std::min(wide.size(), static_cast<size_t>(room) - 1);
    wide.copy(reinterpret_cast<char16_t*>(into), n);
    reinterpret_cast<char16_t*>(into)[n] = u'\0';
    return static_cast<LRESULT>(n);
}

std::string TextAt(LPARAM text)
{
    // A null text reads as the empty string.
    return text ? Utf16ToUtf8(reinterpret_cast<const char16_t*>(text)) : std::string();
}

} // namespace

// The state system controls keep in their windows, as far as the controls read it back.
void TFakeWidgetSet::DefaultHandler(TWinControl& control, TMessage& message)
{
    HWND wnd = control.WindowHandle();
    // Every message is recorded first, whether or not a case below handles it.
    ReachedDefault.push_back(message.Msg);
    TWindow* w = Desktop.Window(wnd);
    const bool combo = w && w->ClassName == "COMBOBOX";
    // Using operator[] makes an empty list for a window on first use.
    auto items = [&]() -> std::vector<std::string>& { return SystemItems[wnd]; };
    switch (message.Msg) {
    case BM_SETCHECK:
    case TCM_SETCURSEL:
        // A check state and a selected tab share one value per window, stored as given in wParam.
        SystemState[wnd] = static_cast<LRESULT>(message.WParam);
        break;
    case BM_GETCHECK:
    case TCM_GETCURSEL:
        // A window never set reads 0, and the read itself stores that 0.
        message.Result = SystemState[wnd];
        break;
    case WM_SETTEXT:
        if (w)
            w->Title = TextAt(message.LParam);
        message.Result = TRUE;
        // An edit reports every change of its text, the program's own too.
        if (w && w->ClassName == "EDIT")
            NotifyParent(Desktop, wnd, EN_CHANGE);
        break;
    case WM_GETTEXTLENGTH:
        // The length is in UTF-16 units, the same count WM_GETTEXT copies.
        message.Result = w ? static_cast<LRESULT>(Utf8ToUtf16(w->Title).size()) : 0;
        break;
    case WM_GETTEXT:
        message.Result = w ? CopyText(w->Title, message.WParam, message.LParam) : 0;
        break;
    case CB_RESETCONTENT:
        items().clear();
        // Emptying the list also clears the selection to CB_ERR.
        SystemState[wnd] = CB_ERR;
        break;
    case CB_ADDSTRING:
        items().push_back(TextAt(message.LParam));
        // Items are appended unsorted, so the index returned is always the last one.
        message.Result = static_cast<LRESULT>(items().size()) - 1;
        break;
    case CB_GETCOUNT:
        message.Result = static_cast<LRESULT>(items().size());
        break;
    case CB_GETLBTEXT: {
        size_t i = message.WParam;
        const auto& list = items();
        // The room given is the item's length plus its terminator, so the whole item is copied; an
        // index past the end gives CB_ERR.
        message.Result = i < list.size() ? CopyText(list[i], Utf8ToUtf16(list[i]).size() + 1, message.LParam) : CB_ERR;
        break;
    }
    case CB_SETCURSEL: {
        // Another index than an item's selects nothing; the face shows the item selected.
        size_t i = message.WParam;
        const auto& list = items();
        // With 3 items, index 5 stores and returns CB_ERR and blanks the face; index 1 stores 1
        // and shows the second item.
        message.Result = SystemState[wnd] = i < list.size() ? static_cast<LRESULT>(i) : CB_ERR;
        if (w)
            w->Title = i < list.size() ? list[i] : std::string();
        break;
    }
    case CB_GETCURSEL:
        // Checked with count first so a combo box that never had a selection reads CB_ERR, not 0.
        message.Result = SystemState.count(wnd) ? SystemState[wnd] : CB_ERR;
        break;
    case CB_SHOWDROPDOWN:
        // Only a real change of the dropped state notifies the parent: opening an open list or
        // closing a closed one sends nothing.
        if ((message.WParam != 0) != (DroppedDown.count(wnd) != 0)) {
            if (message.WParam)
                DroppedDown.insert(wnd);
            else
                DroppedDown.erase(wnd);
            NotifyParent(Desktop, wnd, message.WParam ? CBN_DROPDOWN : CBN_CLOSEUP);
        }
        message.Result = TRUE;
        break;
    case CB_GETDROPPEDSTATE:
        message.Result = DroppedDown.count(wnd) ? TRUE : FALSE;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Only combo boxes report focus to their parent; other classes just record the message.
        if (combo)
            NotifyParent(Desktop, wnd, message.Msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        break;
    default:
        break;
    }
}

void TFakeWidgetSet::BringToFront(TForm& form)
{
    BroughtToFront.push_back(form.WindowHandle());
}

int TFakeWidgetSet::ShowModal(TForm& form)
{
    // The modal is recorded before it shows, so an answering callback can already see it in
    // Modals.
    TModal m;
    m.Caption = form.Caption();
    if (auto* box = dynamic_cast<TMessageForm*>(&form)) {
        m.MessageBox = true;
        m.Text = box->Text;
        m.Type = box->DlgType;
        m.Buttons = box->ButtonSet;
    }
    Modals.push_back(m);
    // Shown while it runs, as the system's modal loop shows it: its OnShow runs at every showing.
    form.Show();
    int result = mrCancel;
    // Order of answers: the test's AnswerModal if set, else a message box's first button, else
    // mrCancel.
    if (AnswerModal)
        result = AnswerModal(form);
    else if (auto* box = dynamic_cast<TMessageForm*>(&form))
        result = box->Buttons.front()->ModalResult;
    // Hidden once answered, so the form is shown only for the answer's duration.
    form.Hide();
    return result;
}

void TFakeWidgetSet::TimerChanged(TTimer& timer)
{
    // A stopped timer or a zero interval is dropped; a (re)started one is due a full interval from
    // now.
    if (timer.Enabled() && timer.Interval() > 0)
        Due[&timer] = Desktop.Now + timer.Interval();
    else
        Due.erase(&timer);
}

void TFakeWidgetSet::AdvanceTime(DWORD ms)
{
    // Example: interval 100 started at Now 0 is due at 100; AdvanceTime(250) fires at 100 and 200,
    // finds 300 beyond 250, and leaves Now at 250.
    DWORD end = Desktop.Now + ms;
    for (;;) {
        // Posted messages are delivered before each pick, including those a previous tick posted.
        Desktop.PumpMessages();
        const TTimer* next = nullptr;
        // end + 1 stands for nothing due; only timers due by end are picked, the earliest first,
        // and among equal times the first in the map's pointer order.
        DWORD at = end + 1;
        for (auto& [timer, due] : Due)
            if (due <= end && due < at) {
                at = due;
                next = timer;
            }
        if (!next)
            break;
        // The clock is set to the tick's own time, so a handler reads Now as that moment.
        Desktop.Now = at;
        auto* timer = const_cast<TTimer*>(next);
        // The tick starts the next period, unless the handler stopped or restarted the timer.
        Due[next] = at + timer->Interval();
        // The due time is written before the handler runs, so a handler that stops or restarts the
        // timer overwrites it through TimerChanged.
        SafeCall(timer, [timer] { timer->Timer(); });
    }
    Desktop.Now = end;
}

void TFakeWidgetSet::TrayIconChanged(TTrayIcon& icon)
{
    // Becoming visible counts an add, becoming hidden a delete, any other change to a shown icon a
    // modify; changes to a hidden icon count nothing.
    if (icon.IconVisible() && !Tray.Shown) {
        Tray.Shown = true;
        ++Tray.Adds;
    } else if (!icon.IconVisible() && Tray.Shown) {
        Tray.Shown = false;
        ++Tray.Deletes;
    } else if (Tray.Shown) {
        ++Tray.Modifies;
    }
    // Hint and icon index are always copied, shown or not, so the next add carries them.
    Tray.Hint = icon.Hint();
    Tray.IconIndex = icon.IconIndex();
}

void TFakeWidgetSet::TaskbarCreated()
{
    // Only a shown icon is added again; a hidden one stays absent.
    if (Tray.Shown)
        ++Tray.Adds;
    if (Application && Application->OnTaskbarCreated)
        SafeCall(Application, [] { Application->OnTaskbarCreated(Application); });
}

void TFakeWidgetSet::TrayIconDestroying(TTrayIcon&)
{
    // Destroying a shown icon counts one delete; a hidden one counts none.
    if (Tray.Shown) {
        Tray.Shown = false;
        ++Tray.Deletes;
    }
}

void TFakeWidgetSet::Popup(TPopupMenu& menu, int, int)
{
    std::vector<std::string> captions;
    // Only visible captions are recorded, but PopupChoice indexes all items, hidden ones included.
    for (TMenuItem* item : menu.Items)
        if (item->Visible)
            captions.push_back(item->Caption);
    Popups.push_back(captions);
    // A choice out of range, such as the default -1, clicks nothing.
    if (PopupChoice >= 0 && PopupChoice < static_cast<int>(menu.Items.size())) {
        TMenuItem* item = menu.Items[static_cast<size_t>(PopupChoice)];
        SafeCall(item, [item] { item->Click(); });
    }
}

HWND TFakeWidgetSet::ApplicationHandle()
{
    // The hidden application window is made once, on first request, with the latest title.
    if (!AppWindow) {
        TWindowInit init;
        init.ClassName = "TApplication";
        init.Title = AppTitle;
        init.Visible = false;
        AppWindow = Desktop.CreateFakeWindow(init);
    }
    return AppWindow;
}

void TFakeWidgetSet::ApplicationTitleChanged(const std::string& title)
{
    AppTitle = title;
    // Before the window exists only AppTitle is kept; creation uses it.
    if (TWindow* w = Desktop.Window(AppWindow))
        w->Title = title;
}

bool TFakeWidgetSet::DrawIcon(HICON icon, TBitmap& onto, int x, int y)
{
    auto picture = IconPictures.find(icon);
    if (picture != IconPictures.end()) {
        const TPixels& p = picture->second;
        // A pixel with a zero top (alpha) byte is skipped, leaving what was under it.
        for (int dy = 0; dy < p.Height(); ++dy)
            for (int dx = 0; dx < p.Width(); ++dx)
                if (p.Pixel(dx, dy) >> 24)
                    onto.SetPixel(x + dx, y + dy, p.Pixel(dx, dy));
        return true;
    }
    // The colour is the handle's low 24 bits made opaque, e.g. handle 0x123456 fills with
    // 0xFF123456.
    std::uint32_t colour = 0xFF000000 | (static_cast<std::uint32_t>(icon) & 0xFFFFFF);
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx)
            onto.SetPixel(x + dx, y + dy, colour);
    return true;
}

TBitmap TFakeWidgetSet::MessageIcon(TMsgDlgType)
{
    // Every dialog type gets the same blank 32 x 32 bitmap.
    return TBitmap(32, 32);
}

} // namespace fake
