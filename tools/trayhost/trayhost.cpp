// trayhost: a notification area of its own for the e2e suite under Wine.
//
// Wine's Shell_NotifyIcon hands the icon to the first top-level "Shell_TrayWnd" window as a
// WM_COPYDATA message (dwData the NIM_ command, the data Wine's own layout of the icon). This
// program makes such a window, topmost and made last so that it is the one found, and lays it
// over the right end of the taskbar, left of the clock. It draws the icons it is given and, as
// the shell does, posts an icon's callback message to its window when the mouse is used on it.
// On start it announces itself with the registered "TaskbarCreated" message, so programs that
// started earlier put their icons back. Every change is printed on stdout, one line each:
//   ready tray=<hwnd> x=<left> y=<top>
//   add|modify|delete hwnd=<owner> id=<id> msg=<callback> tip=<text> slot=<n>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TIcon {
    DWORD Owner;
    UINT Id;
    UINT Callback;
    std::string Tip;
    HICON Image;
};

std::vector<TIcon> Icons;
HWND Tray;
const int Slot = 22;
const int Height = 30;

// The fixed part of Wine's message: the fields of NOTIFYICONDATA it passes on, then the icon's
// format; the icon's mask and colour bits follow (after a balloon icon's format in later Wines).
#pragma pack(push, 4)
struct TWineNotify {
    LONG hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    UINT uTimeout;
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    GUID guidItem;
    UINT width, height, planes, bpp;
};
#pragma pack(pop)

std::string Narrow(const WCHAR* w)
{
    char buf[256];
    int n = WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return n > 0 ? std::string(buf) : std::string();
}

void Say(const char* what, const TIcon& icon, size_t slot)
{
    std::printf("%s hwnd=%lu id=%u msg=%u tip=%s slot=%u\n", what, static_cast<unsigned long>(icon.Owner), icon.Id,
        icon.Callback, icon.Tip.c_str(), static_cast<unsigned>(slot));
    std::fflush(stdout);
}

void Relayout()
{
    RECT r;
    GetWindowRect(Tray, &r);
    int width = Slot * static_cast<int>(Icons.empty() ? 1 : Icons.size()) + 6;
    SetWindowPos(Tray, HWND_TOPMOST, r.right - width, r.top, width, Height, SWP_NOACTIVATE);
    InvalidateRect(Tray, nullptr, TRUE);
}

HICON IconFrom(const TWineNotify& n, const BYTE* data, DWORD size)
{
    LONG mask = static_cast<LONG>((n.width * n.height + 15) / 16 * 2);
    LONG colour = static_cast<LONG>((n.planes * n.width * n.height * n.bpp + 15) / 16 * 2);
    for (DWORD offset : { static_cast<DWORD>(sizeof n), static_cast<DWORD>(sizeof n + 16) })
        if (size == offset + mask + colour)
            return CreateIcon(
                GetModuleHandleA(nullptr), n.width, n.height, n.planes, n.bpp, data + offset, data + offset + mask);
    return nullptr;
}

LRESULT Incoming(const COPYDATASTRUCT& cds)
{
    if (cds.cbData < sizeof(TWineNotify))
        return FALSE;
    const auto& n = *static_cast<const TWineNotify*>(cds.lpData);
    size_t found = Icons.size();
    for (size_t i = 0; i < Icons.size(); ++i)
        if (Icons[i].Owner == static_cast<DWORD>(n.hWnd) && Icons[i].Id == n.uID)
            found = i;
    switch (cds.dwData) {
    case NIM_ADD:
        if (found != Icons.size())
            return FALSE;
        Icons.push_back({ static_cast<DWORD>(n.hWnd), n.uID, 0, "", nullptr });
        found = Icons.size() - 1;
        break;
    case NIM_MODIFY:
        if (found == Icons.size())
            return FALSE;
        break;
    case NIM_DELETE:
        if (found == Icons.size())
            return FALSE;
        Say("delete", Icons[found], found);
        if (Icons[found].Image)
            DestroyIcon(Icons[found].Image);
        Icons.erase(Icons.begin() + static_cast<long>(found));
        Relayout();
        return TRUE;
    default:
        return FALSE;
    }
    TIcon& icon = Icons[found];
    if (n.uFlags & NIF_MESSAGE)
        icon.Callback = n.uCallbackMessage;
    if (n.uFlags & NIF_TIP)
        icon.Tip = Narrow(n.szTip);
    if (n.uFlags & NIF_ICON) {
        if (icon.Image)
            DestroyIcon(icon.Image);
        icon.Image = IconFrom(n, static_cast<const BYTE*>(cds.lpData), cds.cbData);
    }
    Say(cds.dwData == NIM_ADD ? "add" : "modify", icon, found);
    Relayout();
    return TRUE;
}

void Paint(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT rc;
    GetClientRect(wnd, &rc);
    // The colour of the taskbar's own notification area beside it.
    HBRUSH back = CreateSolidBrush(RGB(0x17, 0x8F, 0xE8));
    FillRect(dc, &rc, back);
    DeleteObject(back);
    for (size_t i = 0; i < Icons.size(); ++i)
        if (Icons[i].Image)
            DrawIconEx(dc, 4 + Slot * static_cast<int>(i) + 3, (rc.bottom - 16) / 2, Icons[i].Image, 16, 16, 0, nullptr,
                DI_NORMAL);
    EndPaint(wnd, &ps);
}

LRESULT CALLBACK TrayProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COPYDATA:
        return Incoming(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_PAINT:
        Paint(wnd);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
        int slot = (static_cast<short>(LOWORD(lParam)) - 4) / Slot;
        if (slot >= 0 && slot < static_cast<int>(Icons.size())) {
            const TIcon& icon = Icons[static_cast<size_t>(slot)];
            if (icon.Callback)
                PostMessageA(reinterpret_cast<HWND>(static_cast<UINT_PTR>(icon.Owner)), icon.Callback, icon.Id, msg);
        }
        return 0;
    }
    case WM_KEYDOWN:
        // The keyboard on the focused area (Win+B on XP): the context-menu key, or Shift+F10, is a
        // right click on the first icon, as the shell gives icons of the first version.
        if (!Icons.empty() && Icons[0].Callback
            && (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))) {
            HWND owner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Icons[0].Owner));
            PostMessageA(owner, Icons[0].Callback, Icons[0].Id, WM_RBUTTONDOWN);
            PostMessageA(owner, Icons[0].Callback, Icons[0].Id, WM_RBUTTONUP);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Over the right end of the taskbar already running, left of its clock.
    RECT bar
        = { 0, GetSystemMetrics(SM_CYSCREEN) - Height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    // Wine's own desktop has an empty one: then the bottom of the screen, as with no taskbar.
    RECT other;
    if (HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr))
        if (GetWindowRect(taskbar, &other) && !IsRectEmpty(&other))
            bar = other;
    int right = bar.right - 78;

    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TrayProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = "Shell_TrayWnd";
    RegisterClassA(&wc);
    Tray = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP, right - Slot - 6,
        bar.bottom - Height, Slot + 6, Height, nullptr, nullptr, instance, nullptr);
    if (!Tray)
        return 1;
    ShowWindow(Tray, SW_SHOWNOACTIVATE);
    RECT r;
    GetWindowRect(Tray, &r);
    std::printf(
        "ready tray=%lu x=%ld y=%ld\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(Tray)), r.left, r.top);
    std::fflush(stdout);
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
