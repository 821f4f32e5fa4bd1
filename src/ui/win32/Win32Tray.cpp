// The notification-area icon and its owner-drawn popup menu.
#include "ui/win32/Win32Internal.h"

#include <algorithm>
#include <cstring>

namespace win32ui {

namespace {

// Puts one icon for the application window in the shell's notification area and opens a popup menu
// from it. TrayIconChanged rebuilds the icon's HICON, then adds, modifies or removes the shell's
// entry. The shell sends mouse activity over the icon to the application window as TrayCallback,
// and TrayMessage turns it into the icon's click events. Popup builds a temporary system menu from
// the menu's visible items. When that menu is owner-drawn, each entry carries its TMenuItem
// pointer, which MeasureMenuItem and DrawMenuItem read back while OpenMenu points at the open
// menu. When the taskbar is re-created, TaskbarCreatedMsg triggers adding the icon again.
const UINT TrayCallback = WM_APP + 1;
// Add, modify and delete must all name the same pair of application window and this identifier, or
// the shell treats them as different icons.
const UINT TrayId = 1;
const int Gutter = 28; // the picture column of the menu
const int TextGap = 10; // between the column and the text
const int RightGap = 24; // after the text

// One cached font per weight, indexed by the bool (0 regular, 1 bold), built from the system's
// menu font on first request and kept for the process's life. Default items use the bold one both
// when measured and when drawn, so their measured width matches what is painted.
HFONT MenuFont(bool bold)
{
    static HFONT fonts[2] = { nullptr, nullptr };
    if (!fonts[bold]) {
        NONCLIENTMETRICSW ncm = {};
        ncm.cbSize = sizeof ncm;
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
        LOGFONTW lf = ncm.lfMenuFont;
        if (bold)
            lf.lfWeight = FW_BOLD;
        fonts[bold] = ::CreateFontIndirectW(&lf);
    }
    return fonts[bold];
}

} // namespace

void TWin32WidgetSet::RemoveTrayIcon()
{
    // The shell never accepted the icon, so there is nothing to delete.
    if (!TrayAdded)
        return;
    NOTIFYICONDATAW nid = {};
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    nid.hWnd = W(ApplicationHandle());
    nid.uID = TrayId;
    ::Shell_NotifyIconW(NIM_DELETE, &nid);
    TrayAdded = false;
}

void TWin32WidgetSet::AddTrayIcon()
{
    if (!Tray)
        return;
    NOTIFYICONDATAW nid = {};
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE; // understood by every shell since Windows 95
    nid.hWnd = W(ApplicationHandle());
    nid.uID = TrayId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = TrayCallback;
    nid.hIcon = TrayHicon;
    // The tip holds 63 units and its end; a longer one is cut between characters.
    std::string tip = Tray->Hint();
    std::wstring wide = plat::Wide(tip);
    // The room is the tip buffer's length less one unit, which the zeroed structure keeps as the
    // terminator.
    const size_t room = sizeof nid.szTip / sizeof nid.szTip[0] - 1;
    // Each pass drops the last UTF-8 character and converts again, so the limit is checked in
    // UTF-16 units, where a character outside the basic plane takes two.
    while (wide.size() > room) {
        tip.resize(Utf8CharBoundary(tip, tip.size() - 1));
        wide = plat::Wide(tip);
    }
    std::copy(wide.begin(), wide.end(), nid.szTip);
    // TrayAdded records whether the shell accepted an add; a failed modify falls through to adding
    // again.
    if (TrayAdded && ::Shell_NotifyIconW(NIM_MODIFY, &nid))
        return;
    // Not there (yet, or any more since the taskbar was made again): add it.
    TrayAdded = ::Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
}

void TWin32WidgetSet::TrayIconChanged(TTrayIcon& icon)
{
    Tray = &icon;
    // The previous HICON is freed before the new one is made; with no picture the shell gets a
    // null icon.
    if (TrayHicon)
        ::DestroyIcon(TrayHicon);
    TrayHicon = icon.Picture() ? IconFromPicture(*icon.Picture()) : nullptr;
    if (icon.IconVisible()) {
        AddTrayIcon();
        return;
    }
    RemoveTrayIcon();
}

void TWin32WidgetSet::TrayIconDestroying(TTrayIcon& icon)
{
    // Only the icon currently shown is torn down; another icon's destruction leaves the tray
    // alone.
    if (Tray != &icon)
        return;
    RemoveTrayIcon();
    if (TrayHicon)
        ::DestroyIcon(TrayHicon);
    TrayHicon = nullptr;
    Tray = nullptr;
}

void TWin32WidgetSet::Popup(TPopupMenu& menu, int x, int y)
{
    HMENU popup = ::CreatePopupMenu();
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        TMenuItem* item = menu.Items[i];
        if (!item->Visible)
            continue;
        UINT flags = item->Enabled ? MF_ENABLED : MF_GRAYED;
        // Identifiers are the index plus one, because TrackPopupMenu returns 0 when nothing is
        // chosen. Hidden items are skipped but keep their index, so an identifier still maps back:
        // Items[3] gets id 4 and returns as Items[4 - 1].
        UINT id = static_cast<UINT>(i + 1);
        // The item pointer is passed as the owner-draw data and comes back in itemData of
        // WM_MEASUREITEM and WM_DRAWITEM.
        if (menu.OwnerDraw)
            ::AppendMenuW(popup, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(item));
        else
            ::AppendMenuW(popup, flags | MF_STRING, id, plat::Wide(item->Caption).c_str());
        if (item->Default)
            ::SetMenuDefaultItem(popup, id, FALSE);
    }
    UINT align = menu.Alignment == paRight ? TPM_RIGHTALIGN
        : menu.Alignment == paCenter       ? TPM_CENTERALIGN
                                           : TPM_LEFTALIGN;
    // Opened low on the screen (from a taskbar at the bottom), it rises from the point.
    if (y > ::GetSystemMetrics(SM_CYSCREEN) / 2)
        align |= TPM_BOTTOMALIGN;
    HWND owner = W(ApplicationHandle());
    // The owner must be in front, or the menu stays open when the user clicks elsewhere.
    ::SetForegroundWindow(owner);
    // OpenMenu lets DrawMenuItem ask this menu for pictures while it is tracked; it is cleared
    // again before the chosen item's handler runs.
    OpenMenu = &menu;
    // With TPM_RETURNCMD the chosen identifier is returned instead of posted as WM_COMMAND, and
    // TPM_NONOTIFY keeps the owner from getting menu notifications.
    UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(popup, align | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    OpenMenu = nullptr;
    ::PostMessageW(owner, WM_NULL, 0, 0);
    ::DestroyMenu(popup);
    if (chosen >= 1 && chosen <= menu.Items.size()) {
        TMenuItem* item = menu.Items[chosen - 1];
        SafeCall(item, [item] { item->Click(); });
    }
}

void TWin32WidgetSet::MeasureMenuItem(MEASUREITEMSTRUCT& mis)
{
    auto* item = reinterpret_cast<TMenuItem*>(mis.itemData);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, MenuFont(item->Default));
    // Width example: text 80 pixels wide and a 15-pixel check mark give 28 + 10 + 80 + 24 - 15 =
    // 127.
    SIZE size = { 0, 0 };
    std::wstring caption = plat::Wide(item->Caption);
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // The system adds the width of a check mark to an owner-drawn item; the gutter takes its place.
    mis.itemWidth = static_cast<UINT>(
        std::max(0, Gutter + TextGap + static_cast<int>(size.cx) + RightGap - ::GetSystemMetrics(SM_CXMENUCHECK)));
    // Never under 24 pixels: a text height of 16 gives 26, one of 13 gives 24.
    mis.itemHeight = static_cast<UINT>(std::max(24, static_cast<int>(size.cy) + 10));
}

void TWin32WidgetSet::DrawMenuItem(const DRAWITEMSTRUCT& dis)
{
    auto* item = reinterpret_cast<TMenuItem*>(dis.itemData);
    HDC dc = dis.hDC;
    RECT rc = dis.rcItem;
    bool selected = (dis.itemState & ODS_SELECTED) != 0;
    bool grayed = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;

    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_MENU));
    // A soft column behind the pictures, shaded from the menu's colour to a light blue-grey.
    for (int x = 0; x < Gutter; ++x) {
        // t runs from 0 at the left edge towards 255. Example: x = 14 gives t = 127, and the red
        // channel mix(248, 212) = 248 + (-36 * 127) / 255 = 248 - 17 = 231.
        int t = x * 255 / Gutter;
        auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
        COLORREF c = RGB(mix(248, 212), mix(248, 218), mix(252, 234));
        HPEN pen = ::CreatePen(PS_SOLID, 1, c);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        ::MoveToEx(dc, rc.left + x, rc.top, nullptr);
        ::LineTo(dc, rc.left + x, rc.bottom);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    // Only enabled items are highlighted; a selected grayed item keeps the plain background.
    if (selected && !grayed) {
        HBRUSH fill = ::CreateSolidBrush(RGB(193, 210, 238));
        HPEN frame = ::CreatePen(PS_SOLID, 1, RGB(49, 106, 197));
        HGDIOBJ oldBrush = ::SelectObject(dc, fill), oldPen = ::SelectObject(dc, frame);
        ::Rectangle(dc, rc.left + 1, rc.top, rc.right - 1, rc.bottom);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(fill);
        ::DeleteObject(frame);
    }
    if (OpenMenu)
        if (const TBitmap* picture = OpenMenu->ItemPicture(*item)) {
            TGdiCanvas canvas(dc);
            // The picture is centred in the gutter horizontally and in the item vertically.
            canvas.Draw(rc.left + (Gutter - picture->Width()) / 2,
                rc.top + (rc.bottom - rc.top - picture->Height()) / 2, *picture);
        }
    // The text starts after the gutter and its gap and keeps 4 pixels from the right edge.
    RECT text = { rc.left + Gutter + TextGap, rc.top, rc.right - 4, rc.bottom };
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    // DT_HIDEPREFIX is added when the system sets ODS_NOACCEL, hiding the underline under an
    // ampersand-marked letter while keyboard cues are off.
    HGDIOBJ oldFont = ::SelectObject(dc, MenuFont(item->Default));
    ::DrawTextW(dc, plat::Wide(item->Caption).c_str(), -1, &text,
        DT_SINGLELINE | DT_VCENTER | DT_LEFT | ((dis.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    ::SelectObject(dc, oldFont);
}

bool TWin32WidgetSet::TrayMessage(HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (msg == TrayCallback) {
        result = 0;
        if (!Tray)
            return true;
        // With the version-1 structure, the low word of lParam is the mouse message that happened
        // over the icon.
        switch (LOWORD(lParam)) {
        case WM_LBUTTONDBLCLK:
            Tray->DblClick();
            break;
        case WM_LBUTTONUP:
            Tray->Click();
            break;
        case WM_RBUTTONUP:
            SafeCall(Tray, [this] { Tray->RightClick(); });
            break;
        default:
            break;
        }
        return true;
    }
    // The zero check keeps a failed registration from matching message 0.
    if (TaskbarCreatedMsg && msg == TaskbarCreatedMsg) {
        // A new taskbar knows no icons: put ours back.
        TrayAdded = false;
        if (Tray && Tray->IconVisible())
            AddTrayIcon();
        if (Application && Application->OnTaskbarCreated)
            SafeCall(Application, [] { Application->OnTaskbarCreated(Application); });
        result = 0;
        return true;
    }
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Only menus are measured here; for other owner-drawn controls false is returned so they
        // are handled elsewhere.
        if (mis->CtlType != ODT_MENU)
            return false;
        MeasureMenuItem(*mis);
        result = TRUE;
        return true;
    }
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (dis->CtlType != ODT_MENU)
            return false;
        DrawMenuItem(*dis);
        result = TRUE;
        return true;
    }
    return false;
}

} // namespace win32ui
