/*
 * Creates the demo's top-level windows and paints them: each is tinted from a palette colour
 * chosen by its number and gets a generated rounded icon showing the first letter of its title's
 * last word. RegisterDemoClass stores the callbacks in the shared Events and registers the class,
 * so it must run before CreateDemoWindow. CreateDemoWindow cascades windows over the free area,
 * stores the number in GWLP_USERDATA for Paint and MakeIcon's colour, and sets the small and big
 * icons. The window procedure reports showing, hiding, activation, renaming and destruction
 * through Events, and destroys both icons when the window goes.
 */
#include "demowindows.h"

#include "utf.h"

namespace {

const wchar_t DemoClass[] = L"XpTaskbarDemoWindow";
const COLORREF Colours[] = { RGB(0xD0, 0x31, 0x2D), RGB(0x2E, 0x9E, 0x3E), RGB(0xE8, 0x8A, 0x10), RGB(0x7B, 0x3F, 0xB8),
    RGB(0x1B, 0x95, 0x9A), RGB(0x8B, 0x5A, 0x2B), RGB(0xC8, 0x2F, 0x9A), RGB(0x2C, 0x4C, 0xA8) };
const int ColourCount = sizeof(Colours) / sizeof(Colours[0]);

DemoEvents Events;

// Moves each channel four fifths of the way toward white: a red of 0xD0 (208) becomes 255 - 47 / 5
// = 246.
COLORREF Tint(COLORREF c)
{
    return RGB(255 - (255 - GetRValue(c)) / 5, 255 - (255 - GetGValue(c)) / 5, 255 - (255 - GetBValue(c)) / 5);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The number given at creation picks the colour, wrapping every ColourCount windows.
    COLORREF c = Colours[GetWindowLongPtrW(hwnd, GWLP_USERDATA) % ColourCount];
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = CreateSolidBrush(Tint(c));
    FillRect(dc, &rc, back);
    DeleteObject(back);
    wchar_t title[256] = L"";
    GetWindowTextW(hwnd, title, sizeof(title) / sizeof(title[0]));
    HFONT big = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, big);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c);
    RECT tr = rc;
    // Keeps the bottom 16 pixels clear so the title stays above the handle line drawn below it.
    tr.bottom -= 16;
    DrawTextW(dc, title, -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(big);
    wchar_t handle[32];
    wsprintfW(handle, L"hwnd %lu", (unsigned long)(UINT_PTR)hwnd);
    SetTextColor(dc, RGB(0x60, 0x60, 0x60));
    tr = rc;
    tr.top = rc.bottom - 20;
    old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, handle, -1, &tr, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING:
        // Minimized, the window leaves the screen as under Explorer: its button is its place.
        // (Wine ignores ARW_HIDE and would put an icon title over the taskbar.)
        if (IsIconic(hwnd)) {
            WINDOWPOS* wp = (WINDOWPOS*)lParam;
            // -32000 is the off-screen position of a minimized window; clearing SWP_NOMOVE makes
            // the move apply even when the caller asked for no move.
            wp->x = wp->y = -32000;
            wp->flags &= ~SWP_NOMOVE;
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* wp = (const WINDOWPOS*)lParam;
        if ((wp->flags & SWP_SHOWWINDOW) && Events.Shown)
            Events.Shown(hwnd);
        if ((wp->flags & SWP_HIDEWINDOW) && Events.Hidden)
            Events.Hidden(hwnd);
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && Events.Activated)
            Events.Activated(hwnd);
        break;
    case WM_SETTEXT: {
        // The default handler stores the new title first, so the repaint and the Renamed callback
        // both see the new text.
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (Events.Renamed)
            Events.Renamed(hwnd);
        return r;
    }
    case WM_DESTROY:
        if (Events.Destroyed)
            Events.Destroyed(hwnd);
        // Setting each icon to none returns the previous one, the icon MakeIcon made for this
        // window, which is then freed.
        for (int which : { ICON_SMALL, ICON_BIG }) {
            HICON icon = (HICON)SendMessageW(hwnd, WM_SETICON, which, 0);
            if (icon)
                DestroyIcon(icon);
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// "Window 12" gets a 1, "a.txt" an A: the first character of the title's last word, with
// its surrogate partner when it has one.
std::wstring IconLetter(const std::wstring& title)
{
    if (title.empty())
        return L"?";
    size_t space = title.find_last_of(L' ');
    // A title ending in a space, or with no space, uses its first character: "Window 12" has its
    // space at 6 and gives "1", while "Window " gives "W".
    size_t at = space == std::wstring::npos || space + 1 == title.size() ? 0 : space + 1;
    // A high surrogate takes its following unit along, so the letter is never half a character.
    size_t len = title[at] >= 0xD800 && title[at] <= 0xDBFF && at + 1 < title.size() ? 2 : 1;
    std::wstring letter = title.substr(at, len);
    CharUpperBuffW(&letter[0], (DWORD)letter.size());
    return letter;
}

} // namespace

HICON MakeIcon(int size, int colour, const std::wstring& letter)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colourBits = CreateCompatibleBitmap(screen, size, size);
    HBITMAP maskBits = CreateBitmap(size, size, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);
    // The corner radius is a quarter of the size: 4 pixels on a 16-pixel icon.
    int round = size / 4;

    // Mask: 1 lets the screen through (the corners), 0 shows the colour bitmap.
    HGDIOBJ old = SelectObject(dc, maskBits);
    PatBlt(dc, 0, 0, size, size, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    RoundRect(dc, 0, 0, size, size, round, round);

    SelectObject(dc, colourBits);
    // The corners are black here and white in the mask, which leaves the screen unchanged there.
    PatBlt(dc, 0, 0, size, size, BLACKNESS);
    COLORREF c = Colours[colour % ColourCount];
    HBRUSH fill = CreateSolidBrush(c);
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2));
    SelectObject(dc, fill);
    SelectObject(dc, edge);
    RoundRect(dc, 0, 0, size, size, round, round);
    HFONT font = CreateFontW(
        -(size * 3 / 4), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, L"Tahoma");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r = { 0, 0, size, size };
    DrawTextW(dc, letter.c_str(), (int)letter.size(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Selecting the original bitmap back releases colourBits from the DC before it is made into an
    // icon.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(fill);
    DeleteObject(edge);
    DeleteDC(dc);

    ICONINFO ii = {};
    ii.fIcon = TRUE;
    ii.hbmMask = maskBits;
    ii.hbmColor = colourBits;
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so they are freed here and the icon alone is
    // returned.
    DeleteObject(maskBits);
    DeleteObject(colourBits);
    return icon;
}

bool RegisterDemoClass(const DemoEvents& events)
{
    Events = events;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = DemoClass;
    return RegisterClassW(&wc) != 0;
}

HWND CreateDemoWindow(const std::string& title, int number, const RECT& freeArea)
{
    const int width = 300, height = 120, step = 32;
    // Windows cascade down this many rows, then start a new column one width plus 20 pixels to the
    // right: with 738 pixels free, rows is (738 - 30 - 120) / 32 = 18, and window 20 falls in
    // column 1, row 2.
    int rows = (freeArea.bottom - freeArea.top - 30 - height) / step;
    if (rows < 1)
        rows = 1;
    int x = freeArea.left + 40 + (number % rows) * step + (number / rows) * (width + 20);
    int y = freeArea.top + 30 + (number % rows) * step;
    std::wstring wide = Widen(title);
    HWND hwnd = CreateWindowExW(0, DemoClass, wide.c_str(), WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, number);
    std::wstring letter = IconLetter(wide);
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)MakeIcon(16, number, letter));
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, (LPARAM)MakeIcon(32, number, letter));
    return hwnd;
}
