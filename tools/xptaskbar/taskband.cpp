/*
 * Keeps a Unicode toolbar of task buttons, one per shown window plus a drop-down button per group
 * of windows with the same group key. Windows maps each handle to its KnownWindow record (title,
 * key, icon slot, command, group), Groups holds the groups by id, and Data owns the ButtonData
 * each button's dwData points to. Know records a window; AppendGroup and JoinOrAppend give it a
 * button, Remove takes the button away, and Forget drops the record too. After each change,
 * RefreshGroup, SetActive and Relayout bring the drop-down text, the checked states and the widths
 * back in line. The subclassed toolbar procedure answers the cross-process icon query and check,
 * and adds the faults TaskFaults turns on; DrawButton paints each button.
 */
#include "taskband.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "utf.h"

namespace {

// ToolbarProc is a static callback with no instance pointer, so it reads the band from here;
// Create sets it, and a second Create would take over the first band's toolbar.
TaskBand* Band; // the one band of the process; its toolbar subclass needs it

// Window buttons are check buttons, so the checked state can mark the active window; BTNS_NOPREFIX
// keeps an '&' in a title from turning into an underline.
const BYTE WindowStyle = BTNS_CHECK | BTNS_NOPREFIX;
const BYTE DropStyle = BTNS_DROPDOWN | BTNS_NOPREFIX;

} // namespace

// Band is set before the toolbar is subclassed at the end, since ToolbarProc reads it. The two
// query message strings must match the ones the probe registers, or the ids won't agree between
// the processes.
HWND TaskBand::Create(HWND parent, bool vertical, const TaskFaults& faults)
{
    Band = this;
    Vertical = vertical;
    Faults = faults;
    IconQueryMsg = RegisterWindowMessageW(L"Primesc de la Aplicatie cererea de interogare image_list");
    IconReplyMsg = RegisterWindowMessageW(L"Trimit catre aplicatie id-ul iconului");
    IconCheckMsg = RegisterWindowMessageW(L"xptaskbar icon check");

    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_LIST | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT
        | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    // Wrapping lets vertical buttons stack; Relayout makes each as wide as the band.
    if (vertical)
        style |= TBSTYLE_WRAPABLE;
    // A Unicode toolbar: it keeps its texts in UTF-16, answers TB_GETBUTTONTEXTW with them
    // and TB_GETBUTTONTEXTA with their ANSI form, as the XP task band does.
    ToolbarWnd = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, parent, (HMENU)1, GetModuleHandleW(nullptr), nullptr);
    if (!ToolbarWnd)
        return nullptr;
    // Must come before any button is added, so the toolbar knows the size of the TBBUTTON it gets.
    SendMessageW(ToolbarWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    Images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 8);
    SendMessageW(ToolbarWnd, TB_SETIMAGELIST, 0, (LPARAM)Images);
    // 160 px is the widest a button gets; Relayout narrows them from there.
    SendMessageW(ToolbarWnd, TB_SETBUTTONSIZE, 0, MAKELONG(160, ButtonHeight));
    Font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    BoldFont = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    // Subclassed with the W call: an A window procedure would turn the toolbar into an ANSI window.
    OriginalProc = (WNDPROC)SetWindowLongPtrW(ToolbarWnd, GWLP_WNDPROC, (LONG_PTR)ToolbarProc);
    return ToolbarWnd;
}

// Calls the original procedure directly, skipping ToolbarProc, so the band's own queries never see
// the injected faults.
LRESULT TaskBand::Tb(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcW(OriginalProc, ToolbarWnd, msg, wParam, lParam);
}

LRESULT CALLBACK TaskBand::ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TaskBand& b = *Band;
    // wParam carries the icon and lParam the image index; CheckIcon answers 0, 1 or 2.
    if (msg == b.IconCheckMsg)
        return b.CheckIcon((HICON)wParam, (int)lParam);
    if (msg == b.IconQueryMsg) {
        // The asker waits in its SendMessage; the reply must reach it before we return.
        if (b.Faults.NoIconReply)
            return 0;
        // ImageList_GetIcon makes a new icon, which is either handed to the asker or destroyed
        // here.
        HICON icon = ImageList_GetIcon(b.Images, (int)wParam, ILD_NORMAL);
        if (!icon)
            return 0;
        // lParam is the asker's reply window. The reply is sent, not posted, so it arrives while
        // the asker is still blocked in its own SendMessage.
        if (IsWindow((HWND)lParam))
            SendMessageW((HWND)lParam, b.IconReplyMsg, (WPARAM)icon, 0); // the asker owns it now
        else
            DestroyIcon(icon);
        return 0;
    }
    switch (msg) {
    case TB_BUTTONCOUNT:
        if (b.Faults.UnsettledCount)
            return CallWindowProcW(b.OriginalProc, hwnd, msg, wParam, lParam) + (b.CountCalls++ & 1);
        break;
    case TB_GETBUTTON:
        // Refuses just the one button index; a negative GetButtonZero turns this off.
        if (b.Faults.GetButtonZero >= 0 && (int)wParam == b.Faults.GetButtonZero)
            return 0;
        break;
    case TB_GETBUTTONTEXTA:
    case TB_GETBUTTONTEXTW:
        // -1 is the answer the toolbar gives for a command it doesn't have, for both the A and W
        // form.
        if (b.Faults.NoText)
            return -1;
        break;
    }
    return CallWindowProcW(b.OriginalProc, hwnd, msg, wParam, lParam);
}

namespace {
// 16 x 16 pixels of a picture drawn on white.
struct Pixels16 {
    // 16 rows of 16 32-bit pixels, top row first (negative height), blue in the low byte.
    DWORD Bits[256];
    // Draws into a temporary 32-bit DIB filled white and keeps a copy of its pixels; every GDI
    // object made here is freed before it returns.
    template <typename Draw> Pixels16(HDC screen, Draw draw)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 16;
        bi.bmiHeader.biHeight = -16;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT r = { 0, 0, 16, 16 };
        FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
        draw(dc);
        // GDI may batch the drawing; the flush makes sure it has landed in the section's memory
        // before the copy.
        GdiFlush();
        memcpy(Bits, bits, sizeof Bits);
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    // The sum of absolute blue, green and red differences with alpha ignored: 0 for identical
    // pictures, at most 256 * 3 * 255 = 195840.
    long long Distance(const Pixels16& o) const
    {
        long long d = 0;
        for (int i = 0; i < 256; ++i)
            for (int shift : { 0, 8, 16 })
                d += abs((int)((Bits[i] >> shift) & 0xFF) - (int)((o.Bits[i] >> shift) & 0xFF));
        return d;
    }
};
} // namespace

// Draws the given icon and each image-list entry on white and compares them. The answer is 1 when
// the entry at index is at least as close as any other (ties count), 2 when another entry is
// closer or index is out of range (asked stays -1), and 0 when the handle is not an icon. Example:
// distances 500, 0, 0 with index 2 give asked 0 = best 0, so 1.
LRESULT TaskBand::CheckIcon(HICON icon, int index) const
{
    ICONINFO ii = {};
    if (!icon || !GetIconInfo(icon, &ii))
        return 0;
    // GetIconInfo was only there to test the handle; the bitmap copies it makes are the caller's
    // to delete.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    HDC screen = GetDC(nullptr);
    Pixels16 shown(screen, [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL); });
    long long asked = -1, best = -1;
    for (int i = 0; i < ImageList_GetImageCount(Images); ++i) {
        Pixels16 image(screen, [&](HDC dc) { ImageList_Draw(Images, i, dc, 0, 0, ILD_NORMAL); });
        long long d = shown.Distance(image);
        if (i == index)
            asked = d;
        if (best < 0 || d < best)
            best = d;
    }
    ReleaseDC(nullptr, screen);
    return asked >= 0 && asked <= best ? 1 : 2;
}

// Windows of other processes may hand us icons we cannot copy; they get the default one.
int TaskBand::AddIcon(int slot, HICON icon)
{
    // Slot -1 appends a new image, any other slot replaces it. A null icon or a failed copy falls
    // back to the stock application icon; if that fails too, the slot comes back unchanged.
    int index = icon ? ImageList_ReplaceIcon(Images, slot, icon) : -1;
    if (index < 0)
        index = ImageList_ReplaceIcon(Images, slot, LoadIconW(nullptr, IDI_APPLICATION));
    return index < 0 ? slot : index;
}

void TaskBand::Know(HWND hwnd, const std::string& title, const std::string& key, const std::string& app, HICON icon)
{
    // operator[] creates the record for a new window. Calling Know again for a known window keeps
    // its slot and only replaces the icon there.
    KnownWindow& k = Windows[hwnd];
    k.Title = title;
    k.GroupKey = key;
    k.AppName = app;
    // A window without a slot reuses one Forget freed before the image list grows.
    if (k.Image < 0 && !FreeImages.empty()) {
        k.Image = FreeImages.back();
        FreeImages.pop_back();
    }
    k.Image = AddIcon(k.Image, icon);
}

bool TaskBand::HasButton(HWND hwnd) const
{
    const KnownWindow* k = Find(hwnd);
    // Command 0 means the window is known but has no button.
    return k && k->Command;
}

const KnownWindow* TaskBand::Find(HWND hwnd) const
{
    auto it = Windows.find(hwnd);
    return it == Windows.end() ? nullptr : &it->second;
}

std::vector<HWND> TaskBand::KnownWindows() const
{
    std::vector<HWND> result;
    for (const auto& w : Windows)
        result.push_back(w.first);
    return result;
}

std::vector<HWND> TaskBand::WindowsWithButtons() const
{
    std::vector<HWND> result;
    for (const auto& w : Windows)
        if (w.second.Command)
            result.push_back(w.first);
    return result;
}

ButtonData* TaskBand::NewData(int command, HWND hwnd)
{
    // Data owns it until DeleteCommand; the button's dwData holds the same pointer.
    ButtonData* d = new ButtonData { hwnd };
    Data[command] = d;
    return d;
}

void TaskBand::InsertButton(
    int index, int command, int image, BYTE state, BYTE style, const std::string& text, HWND hwnd)
{
    TBBUTTON b = {};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    b.dwData = (DWORD_PTR)NewData(command, hwnd);
    // The string only has to outlive the message, since the toolbar keeps its own copy.
    std::wstring wide = Widen(text); // the toolbar copies it
    b.iString = (INT_PTR)wide.c_str();
    // An index at or past the end appends, so AppendGroup can pass the current count.
    if (index >= (int)Tb(TB_BUTTONCOUNT))
        Tb(TB_ADDBUTTONSW, 1, (LPARAM)&b);
    else
        Tb(TB_INSERTBUTTONW, index, (LPARAM)&b);
}

// Found by command id: another process may have moved the button since we placed it.
void TaskBand::DeleteCommand(int command)
{
    // -1 when the toolbar has no such command; the ButtonData is freed either way.
    int index = (int)Tb(TB_COMMANDTOINDEX, command);
    if (index >= 0)
        Tb(TB_DELETEBUTTON, index);
    auto it = Data.find(command);
    if (it != Data.end()) {
        delete it->second;
        Data.erase(it);
    }
}

void TaskBand::SetState(int command, BYTE set, BYTE clear)
{
    // -1 for an unknown command, which is skipped. Example: state 0x04 (enabled) with set =
    // TBSTATE_CHECKED becomes 0x05; when nothing changes no message is sent.
    LRESULT s = Tb(TB_GETSTATE, command);
    if (s == -1)
        return;
    BYTE now = (BYTE)((s | set) & ~clear);
    if (now != (BYTE)s)
        Tb(TB_SETSTATE, command, MAKELONG(now, 0));
}

void TaskBand::SetText(int command, const std::string& text)
{
    std::wstring wide = Widen(text);
    TBBUTTONINFOW bi = {};
    bi.cbSize = sizeof(bi);
    bi.dwMask = TBIF_TEXT;
    bi.pszText = &wide[0];
    Tb(TB_SETBUTTONINFOW, command, (LPARAM)&bi);
    // Repainted by hand because DrawButton draws the text itself.
    InvalidateRect(ToolbarWnd, nullptr, TRUE);
}

std::string TaskBand::DropText(const TaskGroup& g) const
{
    // A collapsed group of 3 "Notes" windows reads "3 Notes"; expanded, the drop-down is hidden
    // and shows just the app name.
    return g.Collapsed ? std::to_string(g.Windows.size()) + " " + g.AppName : g.AppName;
}

void TaskBand::AppendGroup(const std::vector<HWND>& windows, bool collapsed)
{
    // Windows that are unknown or already have a button are left out; when none are left, nothing
    // is added.
    std::vector<HWND> ws;
    for (HWND w : windows)
        if (IsKnown(w) && !HasButton(w))
            ws.push_back(w);
    if (ws.empty())
        return;

    int id = NextGroup++;
    TaskGroup& g = Groups[id];
    // The group takes its key, app name and drop-down icon from its first window.
    const KnownWindow& first = Windows[ws[0]];
    g.Key = first.GroupKey;
    g.AppName = first.AppName;
    g.Collapsed = collapsed && ws.size() >= 2; // XP folds only groups of two or more
    g.DropCommand = NewCommand();
    g.Windows = ws;

    int index = (int)Tb(TB_BUTTONCOUNT);
    // Collapsed: the drop-down shows and the window buttons are hidden; expanded, the other way
    // round. All of them go at the end of the bar, the drop-down first.
    BYTE dropState = TBSTATE_ENABLED | (g.Collapsed ? 0 : TBSTATE_HIDDEN);
    InsertButton(index++, g.DropCommand, first.Image, dropState, DropStyle, DropText(g), ws[0]);
    for (HWND w : ws) {
        KnownWindow& k = Windows[w];
        k.Command = NewCommand();
        k.Group = id;
        BYTE state = TBSTATE_ENABLED | (g.Collapsed ? TBSTATE_HIDDEN : 0);
        InsertButton(index++, k.Command, k.Image, state, WindowStyle, k.Title, w);
    }
    // The new buttons start unchecked, so the active window's check is set again.
    SetActive(ActiveWnd);
    Relayout();
}

void TaskBand::JoinOrAppend(HWND hwnd)
{
    auto it = Windows.find(hwnd);
    // Unknown windows and windows that already have a button are ignored.
    if (it == Windows.end() || it->second.Command)
        return;
    KnownWindow& k = it->second;
    // The window joins the first group in id order with the same key, or else starts a new
    // expanded group of its own.
    for (auto& entry : Groups) {
        TaskGroup& g = entry.second;
        if (g.Key != k.GroupKey)
            continue;
        // The group's rightmost index is taken from the current positions, since another process
        // may have moved buttons; the new button goes right after it.
        int last = (int)Tb(TB_COMMANDTOINDEX, g.DropCommand);
        for (HWND w : g.Windows)
            last = std::max(last, (int)Tb(TB_COMMANDTOINDEX, Windows[w].Command));
        k.Command = NewCommand();
        k.Group = entry.first;
        g.Windows.push_back(hwnd);
        BYTE state = TBSTATE_ENABLED | (g.Collapsed ? TBSTATE_HIDDEN : 0);
        InsertButton(last + 1, k.Command, k.Image, state, WindowStyle, k.Title, hwnd);
        RefreshGroup(entry.first);
        Relayout();
        return;
    }
    AppendGroup({ hwnd }, false);
}

void TaskBand::Remove(HWND hwnd)
{
    auto it = Windows.find(hwnd);
    // Only windows with a button are affected; the record stays, so a later JoinOrAppend can give
    // it a button again.
    if (it == Windows.end() || !it->second.Command)
        return;
    KnownWindow& k = it->second;
    int id = k.Group;
    DeleteCommand(k.Command);
    k.Command = 0;
    k.Group = 0;
    auto g = Groups.find(id);
    if (g != Groups.end()) {
        auto& ws = g->second.Windows;
        ws.erase(std::remove(ws.begin(), ws.end(), hwnd), ws.end());
        // The last member's departure also removes the drop-down and the group.
        if (ws.empty()) {
            DeleteCommand(g->second.DropCommand);
            Groups.erase(g);
        } else {
            RefreshGroup(id);
        }
    }
    Relayout();
}

void TaskBand::Forget(HWND hwnd)
{
    // The button goes first, then the record; the image slot is kept for the next Know to reuse,
    // and the old picture stays in the list until it is replaced.
    Remove(hwnd);
    auto it = Windows.find(hwnd);
    if (it == Windows.end())
        return;
    if (it->second.Image >= 0)
        FreeImages.push_back(it->second.Image);
    Windows.erase(it);
    if (ActiveWnd == hwnd)
        ActiveWnd = nullptr;
}

// After the group's membership changed: the drop-down names the first window, shows the
// count, and a collapsed group that is down to one window opens up again.
void TaskBand::RefreshGroup(int id)
{
    // The caller passes an existing id; operator[] would otherwise create an empty group, which
    // the next check returns on.
    TaskGroup& g = Groups[id];
    if (g.Windows.empty())
        return;
    // Example: a collapsed group of two loses one window, so the drop-down is hidden and the
    // remaining button is shown again.
    if (g.Collapsed && g.Windows.size() < 2) {
        g.Collapsed = false;
        SetState(g.DropCommand, TBSTATE_HIDDEN, 0);
        for (HWND w : g.Windows)
            SetState(Windows[w].Command, 0, TBSTATE_HIDDEN);
    }
    auto d = Data.find(g.DropCommand);
    // The drop-down's ButtonData follows the first member, so what a reader finds behind dwData is
    // a window of the group.
    if (d != Data.end())
        d->second->Window = g.Windows[0];
    Tb(TB_CHANGEBITMAP, g.DropCommand, MAKELPARAM(Windows[g.Windows[0]].Image, 0));
    SetText(g.DropCommand, DropText(g));
    SetActive(ActiveWnd);
}

void TaskBand::SetTitle(HWND hwnd, const std::string& title)
{
    auto it = Windows.find(hwnd);
    // A title that hasn't changed is ignored. Windows without a button still keep the new title,
    // for a button they get later.
    if (it == Windows.end() || it->second.Title == title)
        return;
    it->second.Title = title;
    if (it->second.Command)
        SetText(it->second.Command, title);
}

void TaskBand::SetActive(HWND active)
{
    // Every group is visited: only the active window's button ends up checked, and a drop-down
    // only while its collapsed group holds that window; a null active unchecks them all.
    ActiveWnd = active;
    for (const auto& entry : Groups) {
        const TaskGroup& g = entry.second;
        bool any = false;
        for (HWND w : g.Windows) {
            bool on = w == active;
            any |= on;
            SetState(Windows[w].Command, on ? TBSTATE_CHECKED : 0, on ? 0 : TBSTATE_CHECKED);
        }
        bool drop = any && g.Collapsed;
        SetState(g.DropCommand, drop ? TBSTATE_CHECKED : 0, drop ? 0 : TBSTATE_CHECKED);
    }
}

HWND TaskBand::WindowOfCommand(int command) const
{
    // A linear scan; drop-down commands and unknown ids give nullptr.
    for (const auto& w : Windows)
        if (w.second.Command == command)
            return w.first;
    return nullptr;
}

std::vector<HWND> TaskBand::GroupOfDropCommand(int command) const
{
    // Empty when the command is not a drop-down.
    for (const auto& g : Groups)
        if (g.second.DropCommand == command)
            return g.second.Windows;
    return {};
}

// Horizontal: buttons up to 160 px, shrinking to share the band. Vertical: one per row.
void TaskBand::Relayout()
{
    RECT rc;
    GetClientRect(ToolbarWnd, &rc);
    // Only visible buttons share the width; hidden buttons still get the same width set below.
    int count = (int)Tb(TB_BUTTONCOUNT), visible = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        if (Tb(TB_GETBUTTON, i, (LPARAM)&b) && !(b.fsState & TBSTATE_HIDDEN))
            ++visible;
    }
    int width = rc.right;
    if (!Vertical) {
        width = 160;
        // Example: 600 px and 5 visible buttons give 120 each; 100 px and 5 give 20, raised to the
        // 36 px minimum.
        if (visible && rc.right / visible < width)
            width = std::max(36, (int)rc.right / visible);
    }
    // Widths are applied by command id, so the button order doesn't matter here.
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        if (!Tb(TB_GETBUTTON, i, (LPARAM)&b))
            continue;
        TBBUTTONINFOW bi = {};
        bi.cbSize = sizeof(bi);
        bi.dwMask = TBIF_SIZE;
        bi.cx = (WORD)width;
        Tb(TB_SETBUTTONINFOW, b.idCommand, (LPARAM)&bi);
    }
    InvalidateRect(ToolbarWnd, nullptr, TRUE);
}

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom)
{
    int h = r.bottom - r.top;
    for (int y = 0; y < h; ++y) {
        // t runs from 0 on the top row to 255 on the bottom row; with h = 3 the rows get 0, 127,
        // 255, and a single row gets the top colour.
        int t = h > 1 ? y * 255 / (h - 1) : 0;
        auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
        COLORREF c = RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
            mix(GetBValue(top), GetBValue(bottom)));
        RECT line = { r.left, r.top + y, r.right, r.top + y + 1 };
        SetBkColor(dc, c);
        // An opaque ExtTextOutW with no text fills the line with the background colour.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
}

// Drawn by hand: the toolbar's own flat look is unreadable on the blue band.
void TaskBand::DrawButton(NMTBCUSTOMDRAW* cd) const
{
    HDC dc = cd->nmcd.hdc;
    RECT r = cd->nmcd.rc;
    // For a toolbar item the item spec is the button's command id.
    int command = (int)cd->nmcd.dwItemSpec;
    wchar_t text[256] = L"";
    TBBUTTONINFOW bi = {};
    bi.cbSize = sizeof(bi);
    bi.dwMask = TBIF_TEXT | TBIF_IMAGE | TBIF_STATE | TBIF_STYLE;
    bi.pszText = text;
    bi.cchText = sizeof(text) / sizeof(text[0]);
    // The answer is the button's index, or -1 for an unknown command, in which case nothing is
    // drawn.
    if (Tb(TB_GETBUTTONINFOW, command, (LPARAM)&bi) < 0)
        return;
    // A checked button (the active window) and one being pressed both draw sunken.
    bool down = (bi.fsState & TBSTATE_CHECKED) || (cd->nmcd.uItemState & CDIS_SELECTED);
    bool hot = (cd->nmcd.uItemState & CDIS_HOT) != 0;

    // The gradient is clipped to the rounded shape, and the clip is removed again before the
    // border is framed around that same shape.
    InflateRect(&r, -1, -1);
    HRGN shape = CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 5, 5);
    SelectClipRgn(dc, shape);
    if (down)
        VerticalGradient(dc, r, RGB(0x1E, 0x4B, 0xB4), RGB(0x23, 0x57, 0xCE));
    else if (hot)
        VerticalGradient(dc, r, RGB(0x6E, 0xA8, 0xFF), RGB(0x4B, 0x8C, 0xF7));
    else
        VerticalGradient(dc, r, RGB(0x5A, 0x99, 0xF8), RGB(0x37, 0x78, 0xEC));
    SelectClipRgn(dc, nullptr);
    HBRUSH border = CreateSolidBrush(down ? RGB(0x12, 0x2E, 0x7A) : RGB(0x1F, 0x4E, 0xC0));
    FrameRgn(dc, shape, border, 1, 1);
    DeleteObject(border);
    DeleteObject(shape);

    int h = r.bottom - r.top;
    if (bi.iImage >= 0)
        ImageList_Draw(Images, bi.iImage, dc, r.left + 5, r.top + (h - 16) / 2, ILD_TRANSPARENT);
    // Text starts 25 px in, past the margin and the 16 px icon.
    RECT tr = { r.left + 25, r.top, r.right - 5, r.bottom };
    if (bi.fsStyle & BTNS_DROPDOWN) {
        // the small arrow of a folded group
        POINT arrow[3] = { { r.right - 13, r.top + h / 2 - 2 }, { r.right - 6, r.top + h / 2 - 2 },
            { r.right - 10, r.top + h / 2 + 2 } };
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
        Polygon(dc, arrow, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        // The arrow needs 12 px, which the text gives up.
        tr.right -= 12;
    }
    if (down)
        OffsetRect(&tr, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, down ? BoldFont : Font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}
