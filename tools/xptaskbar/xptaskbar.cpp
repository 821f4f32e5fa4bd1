// xptaskbar: a Windows XP style taskbar for the e2e suite and the Linux demo.
// Shell_TrayWnd > ReBarWindow32 > MSTaskSwWClass > ToolbarWindow32, with the buttons laid
// out the way the XP task band lays them out, plus demo windows and a few fault switches.
#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "cmdline.h"
#include "demowindows.h"
#include "requests.h"
#include "taskband.h"
#include "utf.h"

namespace {

// Decides both where CreateBar places the bar and how the group menu opens next to a button.
enum Edge { EdgeBottom, EdgeTop, EdgeLeft, EdgeRight };

// Enough for the benchmark's largest taskbar.
const int MaxWindows = 250;

struct DemoGroup {
    std::string App;
    std::vector<std::string> Titles;
};

// Filled once by ParseOptions before any window exists, then read throughout by the window
// procedures.
struct Options {
    std::vector<DemoGroup> Groups;
    std::set<std::string> Collapse;
    Edge Dock = EdgeBottom;
    TaskFaults Faults;
    bool OwnOnly = false;
};

const char Usage[]
    = "usage: xptaskbar [options]\n"
      "  --window TITLE          one demo window, a group of its own\n"
      "  --windows N             N demo windows \"Window 1\"..\"Window N\", one group each (N up to 250)\n"
      "  --group APP:T1,T2,...   demo windows of one application, grouped\n"
      "  --collapse APP          fold the group(s) of APP into one drop-down button\n"
      "  --edge bottom|top|left|right   where the taskbar is docked (default bottom)\n"
      "  --own-only              show only the demo windows, not other programs' windows\n"
      "  --fault-unsettled-count TB_BUTTONCOUNT alternates between two answers\n"
      "  --fault-getbutton-zero=K TB_GETBUTTON answers 0 for position K\n"
      "  --fault-no-text         TB_GETBUTTONTEXTA and TB_GETBUTTONTEXTW answer -1\n"
      "  --answer-icons          answer the icon query ourselves; by default images.dll does\n"
      "  --help                  this text\n"
      "Demo windows are shown in the order given. Prints \"window <hwnd> <title>\" per demo\n"
      "window and then \"ready toolbar=<hwnd>\" (decimal handles) once the taskbar is up.\n"
      "Titles and names may be in any script: options are read as Unicode, output is UTF-8.\n";

// Also what FreeArea takes off the screen, so demo windows never sit under a horizontal bar.
const int BarThickness = 30; // horizontal bar height
const int BarWidth = 160; // vertical bar width
// Interval of the tray timer that runs Poll and checks the clock.
const int PollMs = 250;

// Globals because the window procedures, hooks and callbacks below receive no context pointer.
Options Opt;
TaskBand Band;
HWND Tray, Rebar, TaskSw;
RECT StartArea, ClockArea;
// Windows created by this process; IsTaskWindow accepts these before it rejects everything else
// from the process.
std::set<HWND> Demo;
// Starts at -1 so that the first timer tick always counts as a new minute and repaints the clock.
int ClockMinute = -1;

bool Vertical()
{
    return Opt.Dock == EdgeLeft || Opt.Dock == EdgeRight;
}

// Returns false so that ParseOptions can end with "return Fail(...)" in a single line.
bool Fail(const std::string& message)
{
    fprintf(stderr, "xptaskbar: %s\n%s", message.c_str(), Usage);
    return false;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and "" gives one empty piece, which the
// --group check then rejects.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

bool ParseOptions(const std::vector<std::string>& argv, bool& help)
{
    int argc = (int)argv.size();
    // Index 0 is the program name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], value;
        bool hasValue = false;
        size_t eq = arg.find('=');
        // Only options starting with "--" are split, so "--edge=top" becomes "--edge" with the
        // value "top", while a bare title containing '=' is left whole.
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Prefers the value after '='; otherwise it consumes the next argument and advances i past
        // it.
        auto takeValue = [&]() {
            if (hasValue)
                return true;
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            help = true;
        } else if (arg == "--window") {
            if (!takeValue())
                return Fail("--window needs a title");
            // A single window forms a group whose application name is its own title.
            Opt.Groups.push_back({ value, { value } });
        } else if (arg == "--windows") {
            if (!takeValue())
                return Fail("--windows needs a number");
            // atoi gives 0 for text that is not a number, which the range check then rejects.
            int n = atoi(value.c_str());
            if (n < 1 || n > MaxWindows)
                return Fail("--windows takes 1 to " + std::to_string(MaxWindows));
            for (int k = 1; k <= n; ++k) {
                std::string t = "Window " + std::to_string(k);
                Opt.Groups.push_back({ t, { t } });
            }
        } else if (arg == "--group") {
            if (!takeValue())
                return Fail("--group needs APP:TITLE,...");
            size_t colon = value.find(':');
            // colon == 0 rejects an empty application name; only the first colon splits, so titles
            // may contain colons.
            if (colon == std::string::npos || colon == 0)
                return Fail("--group needs APP:TITLE,...");
            DemoGroup g { value.substr(0, colon), Split(value.substr(colon + 1), ',') };
            for (const auto& t : g.Titles)
                if (t.empty())
                    return Fail("--group has an empty title: " + value);
            Opt.Groups.push_back(g);
        } else if (arg == "--collapse") {
            if (!takeValue())
                return Fail("--collapse needs an application name");
            Opt.Collapse.insert(value);
        } else if (arg == "--edge") {
            if (!takeValue())
                return Fail("--edge needs bottom, top, left or right");
            if (value == "bottom")
                Opt.Dock = EdgeBottom;
            else if (value == "top")
                Opt.Dock = EdgeTop;
            else if (value == "left")
                Opt.Dock = EdgeLeft;
            else if (value == "right")
                Opt.Dock = EdgeRight;
            else
                return Fail("unknown edge: " + value);
        } else if (arg == "--own-only") {
            Opt.OwnOnly = true;
        } else if (arg == "--fault-unsettled-count") {
            Opt.Faults.UnsettledCount = true;
        } else if (arg == "--fault-getbutton-zero") {
            // Digits only, so the default of -1, which sets no fault, cannot be given on the
            // command line.
            if (!takeValue() || value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                return Fail("--fault-getbutton-zero needs a position");
            Opt.Faults.GetButtonZero = atoi(value.c_str());
        } else if (arg == "--fault-no-text") {
            Opt.Faults.NoText = true;
        } else if (arg == "--answer-icons") {
            Opt.Faults.NoIconReply = false;
        } else {
            return Fail("unknown option: " + argv[i]);
        }
    }
    return true;
}

// The whole title, up to the longest a window's text can be. GetWindowTextW alone: it reads
// another program's title without asking it, so a hung program never holds up the taskbar
// (GetWindowTextLengthW would ask).
std::string TitleOf(HWND hwnd)
{
    // 32768 units hold the longest possible window text; the resize to the returned length leaves
    // an empty title if the call fails.
    std::wstring text(32768, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, &text[0], static_cast<int>(text.size()))));
    return Narrow(text.c_str());
}

// The windows the XP taskbar shows a button for.
bool IsTaskWindow(HWND hwnd, bool mustBeVisible)
{
    // The tray itself never gets a button, and handles that are already gone are dropped here.
    if (!hwnd || hwnd == Tray || !IsWindow(hwnd))
        return false;
    if (mustBeVisible && !IsWindowVisible(hwnd))
        return false;
    // Only top-level windows, whose parent is the desktop, can have a button.
    if (GetAncestor(hwnd, GA_PARENT) != GetDesktopWindow())
        return false;
    if (Demo.count(hwnd))
        return true;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // Any other window of this process, and with --own-only every foreign window, is left out.
    if (pid == GetCurrentProcessId() || Opt.OwnOnly)
        return false;
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, sizeof(cls) / sizeof(cls[0]));
    if (!wcscmp(cls, L"Shell_TrayWnd") || !wcscmp(cls, L"Progman"))
        return false;
    LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
    // WS_EX_APPWINDOW forces a button; otherwise a window qualifies only if it is neither a tool
    // window nor owned.
    if (ex & WS_EX_APPWINDOW)
        return true;
    return !(ex & WS_EX_TOOLWINDOW) && !GetWindow(hwnd, GW_OWNER);
}

// Tries the small icon, then the big one, then the class's small and large icons, and may return
// null when none is set.
HICON ForeignIcon(HWND hwnd)
{
    DWORD_PTR icon = 0;
    // Never SMTO_BLOCK: the other process may be waiting on us in a toolbar message.
    if (SendMessageTimeoutW(hwnd, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 200, &icon) && icon)
        return (HICON)icon;
    // The timeout and SMTO_ABORTIFHUNG keep a hung program from stalling the bar for more than a
    // moment per query.
    if (SendMessageTimeoutW(hwnd, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 200, &icon) && icon)
        return (HICON)icon;
    // The class icons are read without sending anything to the window, so they cannot hang.
    if ((icon = GetClassLongPtrW(hwnd, GCLP_HICONSM)))
        return (HICON)icon;
    return (HICON)GetClassLongPtrW(hwnd, GCLP_HICON);
}

// Keeps the pressed button in line with the foreground window; it is called after every change
// that could move the highlight.
void UpdateActive()
{
    HWND fg = GetForegroundWindow();
    if (!fg || fg == Tray)
        return; // clicks on the bar do not take the highlight away
    HWND root = GetAncestor(fg, GA_ROOTOWNER);
    if (IsIconic(fg))
        Band.SetActive(nullptr); // a minimized window's button is not pressed
    else if (Band.HasButton(fg))
        Band.SetActive(fg);
    else if (root && Band.HasButton(root))
        Band.SetActive(root);
    else
        Band.SetActive(nullptr);
}

// A window that appears: a first appearance joins its application's group, a window that
// comes back after being hidden gets a new pair at the end, as XP does.
void Appeared(HWND hwnd)
{
    // Appeared runs from events, from Poll and from itself, so it returns at once for a window
    // that already has a button.
    if (Band.HasButton(hwnd))
        return;
    if (Band.IsKnown(hwnd)) {
        // A known window without a button gets a new group of its own at the end instead of
        // rejoining its old group.
        Band.AppendGroup({ hwnd }, false);
    } else {
        std::string title = TitleOf(hwnd);
        HICON icon = ForeignIcon(hwnd); // may let sent messages in: look again afterwards
        // If a re-entrant call registered the window meanwhile, starting over takes the branch for
        // known windows instead of registering it twice.
        if (Band.IsKnown(hwnd))
            return Appeared(hwnd);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        // Foreign windows are grouped by process id, and the group button shows the title of the
        // first window seen.
        Band.Know(hwnd, title, "pid:" + std::to_string(pid), title, icon);
        Band.JoinOrAppend(hwnd);
    }
    UpdateActive();
}

// Returns TRUE on every window so that EnumWindows visits them all.
BOOL CALLBACK CollectTaskWindow(HWND hwnd, LPARAM list)
{
    if (IsTaskWindow(hwnd, true))
        ((std::vector<HWND>*)list)->push_back(hwnd);
    return TRUE;
}

// The backstop: catches what the events missed, without reordering existing buttons.
void Poll()
{
    // Removals come first, so a window that was hidden and shown again between polls gets its
    // button back at the end in the loop below.
    for (HWND w : Band.KnownWindows()) {
        if (!IsWindow(w))
            Band.Forget(w);
        else if (Band.HasButton(w) && !IsTaskWindow(w, true))
            Band.Remove(w);
    }
    std::vector<HWND> present;
    EnumWindows(CollectTaskWindow, (LPARAM)&present);
    // EnumWindows reports top of the z-order first, so walking in reverse adds buttons oldest
    // first.
    for (auto it = present.rbegin(); it != present.rend(); ++it) // oldest (bottom of z-order) first
        if (IsTaskWindow(*it, true) && !Band.HasButton(*it))
            Appeared(*it);
    for (HWND w : present)
        if (Band.IsKnown(w))
            Band.SetTitle(w, TitleOf(w));
    UpdateActive();
}

// Called out of context on this thread's message loop, so it runs between the tray's own messages.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (!hwnd || object != OBJID_WINDOW || child != CHILDID_SELF)
        return;
    switch (event) {
    case EVENT_SYSTEM_FOREGROUND:
        UpdateActive();
        break;
    // Shown windows are checked without requiring visibility, as the comment below explains.
    case EVENT_OBJECT_SHOW:
        // Taken in the order they happened: by now the window may be hidden again, and the
        // HIDE that follows takes the button away once more.
        if (IsTaskWindow(hwnd, false))
            Appeared(hwnd);
        break;
    case EVENT_OBJECT_HIDE:
        // Hiding takes the button away but keeps the window known, so a later show appends it at
        // the end.
        Band.Remove(hwnd);
        break;
    case EVENT_OBJECT_DESTROY:
        Band.Forget(hwnd);
        break;
    case EVENT_OBJECT_NAMECHANGE:
        if (Band.IsKnown(hwnd))
            Band.SetTitle(hwnd, TitleOf(hwnd));
        break;
    }
}

// Called for demo windows only; a demo window shown again after being hidden gets a group of its
// own at the end.
void DemoShown(HWND hwnd)
{
    if (Band.IsKnown(hwnd) && !Band.HasButton(hwnd))
        Band.AppendGroup({ hwnd }, false);
    UpdateActive();
}

void DemoHidden(HWND hwnd)
{
    Band.Remove(hwnd);
}

void DemoRenamed(HWND hwnd)
{
    Band.SetTitle(hwnd, TitleOf(hwnd));
}

// Activating a minimized window leaves the highlight alone, matching UpdateActive.
void DemoActivated(HWND hwnd)
{
    if (Band.HasButton(hwnd) && !IsIconic(hwnd))
        Band.SetActive(hwnd);
}

void DemoDestroyed(HWND hwnd)
{
    // The band forgets the window before it leaves Demo, so nothing treats it as a foreign window
    // in between.
    Band.Forget(hwnd);
    Demo.erase(hwnd);
}

// Clicking the active, visible window minimizes it; any other click restores the window if needed
// and brings it forward.
void ActivateOrMinimize(HWND hwnd)
{
    bool own = Demo.count(hwnd) != 0;
    if (hwnd == Band.Active() && !IsIconic(hwnd)) {
        // Demo windows are changed at once; foreign ones asynchronously, so a hung program cannot
        // block the bar.
        if (own)
            ShowWindow(hwnd, SW_MINIMIZE);
        else
            ShowWindowAsync(hwnd, SW_MINIMIZE);
        Band.SetActive(nullptr);
        return;
    }
    if (IsIconic(hwnd)) {
        if (own)
            ShowWindow(hwnd, SW_RESTORE);
        else
            ShowWindowAsync(hwnd, SW_RESTORE);
    }
    // The highlight is set whether or not the system grants the foreground.
    SetForegroundWindow(hwnd);
    Band.SetActive(hwnd);
}

void ShowGroupMenu(int command)
{
    std::vector<HWND> windows = Band.GroupOfDropCommand(command);
    if (windows.empty())
        return;
    HMENU menu = CreatePopupMenu();
    // Menu ids start at 1 because TPM_RETURNCMD returns 0 when nothing was chosen.
    for (size_t i = 0; i < windows.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, Widen(TitleOf(windows[i])).c_str());
    RECT r = {};
    // The drop-down's rectangle in toolbar coordinates, mapped to the screen for TrackPopupMenu.
    Band.Tb(TB_GETRECT, command, (LPARAM)&r);
    MapWindowPoints(Band.Toolbar(), nullptr, (POINT*)&r, 2);
    UINT align = Opt.Dock == EdgeBottom ? TPM_BOTTOMALIGN : TPM_TOPALIGN;
    int y = Opt.Dock == EdgeBottom ? r.top : (Vertical() ? r.top : r.bottom);
    // At the bottom the menu opens upward from the button's top; at the top, downward from its
    // bottom; on the sides, beside the bar, starting 150 px left of the button on the right edge.
    int x = Opt.Dock == EdgeLeft ? r.right : (Opt.Dock == EdgeRight ? r.left - 150 : r.left);
    SetForegroundWindow(Tray); // else the menu does not close when clicked away
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTBUTTON | align, x, y, 0, Tray, nullptr);
    // Lets the tray's thread process one more message after the menu ends, the usual companion to
    // the SetForegroundWindow call above.
    PostMessageW(Tray, WM_NULL, 0, 0);
    DestroyMenu(menu);
    // The chosen window may have been destroyed while the menu was open.
    if (chosen > 0 && IsWindow(windows[chosen - 1]))
        ActivateOrMinimize(windows[chosen - 1]);
}

// The tray's background, lined up so that children painting it show no seams.
void PaintBarBackground(HWND hwnd, HDC dc)
{
    RECT rc, tray;
    GetClientRect(hwnd, &rc);
    GetClientRect(Tray, &tray);
    // The tray's client rectangle in this child's coordinates, so the gradient matches the tray's
    // height and colours wherever the child sits.
    MapWindowPoints(Tray, hwnd, (POINT*)&tray, 2);
    if (Vertical()) {
        // A vertical bar is a flat fill in the same colour as the rebar band's background.
        HBRUSH b = CreateSolidBrush(RGB(0x2A, 0x5F, 0xDD));
        FillRect(dc, &rc, b);
        DeleteObject(b);
    } else {
        // Only the gradient's height follows the tray; its width is trimmed to this window.
        tray.left = rc.left;
        tray.right = rc.right;
        VerticalGradient(dc, tray, RGB(0x3F, 0x8C, 0xF3), RGB(0x1F, 0x4F, 0xC8));
    }
}

WNDPROC RebarProc;

// The rebar keeps a few pixels beside its band that it would paint grey.
LRESULT CALLBACK RebarSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 tells the rebar that the background is already erased, so its own grey is never
    // drawn.
    if (msg == WM_ERASEBKGND) {
        PaintBarBackground(hwnd, (HDC)wParam);
        return 1;
    }
    return CallWindowProcW(RebarProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TaskSwProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        if (Band.Toolbar()) {
            int w = LOWORD(lParam), h = HIWORD(lParam);
            // For example, a 30 px high switcher with 24 px buttons gives top = 3, so the toolbar
            // runs from y 3 to 30.
            int top = (h - HIWORD(Band.Tb(TB_GETBUTTONSIZE))) / 2; // centre the row of buttons
            if (Vertical())
                MoveWindow(Band.Toolbar(), 2, 0, w - 4, h, TRUE);
            else
                MoveWindow(Band.Toolbar(), 0, top, w, h - top, TRUE);
            // The band lays the buttons out again for the new toolbar size.
            Band.Relayout();
        }
        return 0;
    case WM_ERASEBKGND:
        PaintBarBackground(hwnd, (HDC)wParam);
        return 1;
    case WM_NOTIFY: {
        NMHDR* nm = (NMHDR*)lParam;
        if (nm->hwndFrom != Band.Toolbar())
            break;
        if (nm->code == (UINT)NM_CUSTOMDRAW) {
            NMTBCUSTOMDRAW* cd = (NMTBCUSTOMDRAW*)lParam;
            // Asking for per-item notifications is what makes the toolbar send CDDS_ITEMPREPAINT
            // for each button.
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
                return CDRF_NOTIFYITEMDRAW;
            if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                // DrawButton paints the whole button, so the toolbar's default drawing is skipped.
                Band.DrawButton(cd);
                return CDRF_SKIPDEFAULT;
            }
            return CDRF_DODEFAULT;
        }
        if (nm->code == (UINT)TBN_DROPDOWN) {
            ShowGroupMenu(((NMTOOLBARW*)lParam)->iItem);
            // The menu has already run to completion inside ShowGroupMenu by this point.
            return TBDDRET_DEFAULT;
        }
        break;
    }
    case WM_COMMAND:
        if ((HWND)lParam == Band.Toolbar()) {
            // Commands that stand for no window only trigger a fresh look at the highlight.
            HWND target = Band.WindowOfCommand(LOWORD(wParam));
            if (target)
                ActivateOrMinimize(target);
            else
                UpdateActive();
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PaintTray(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBarBackground(hwnd, dc);
    // start
    HRGN shape = CreateRoundRectRgn(StartArea.left, StartArea.top, StartArea.right + 1, StartArea.bottom + 1, 12, 12);
    SelectClipRgn(dc, shape);
    VerticalGradient(dc, StartArea, RGB(0x4C, 0xB0, 0x4C), RGB(0x2F, 0x86, 0x2F));
    SelectClipRgn(dc, nullptr);
    DeleteObject(shape);
    // The font is created and freed on each paint, so nothing has to be kept for the life of the
    // tray.
    HFONT start = CreateFontW(-18, 0, 0, 0, FW_BOLD, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, start);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT tr = StartArea;
    DrawTextW(dc, L"start", -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(start);
    // clock
    HBRUSH notify = CreateSolidBrush(RGB(0x17, 0x8F, 0xE8));
    FillRect(dc, &ClockArea, notify);
    DeleteObject(notify);
    time_t now = time(nullptr);
    // localtime can return null, in which case the clock shows 0:00.
    struct tm* t = localtime(&now);
    wchar_t clock[16];
    wsprintfW(clock, L"%d:%02d", t ? t->tm_hour : 0, t ? t->tm_min : 0);
    old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    tr = ClockArea;
    DrawTextW(dc, clock, -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

// Splits the tray into the start button, the clock and the rebar between them, then sizes the
// rebar's single band to fill it.
void LayoutTray()
{
    RECT rc;
    GetClientRect(Tray, &rc);
    RECT band;
    if (Vertical()) {
        StartArea = { 2, 2, rc.right - 2, 2 + BarThickness - 4 };
        ClockArea = { 0, rc.bottom - BarThickness, rc.right, rc.bottom };
        band = { 0, StartArea.bottom + 4, rc.right, ClockArea.top - 2 };
    } else {
        // On a 1024 px wide bar the start area covers 0..100, the clock 948..1024 and the band
        // 106..944, so the rebar is 838 px long.
        StartArea = { 0, 0, 100, rc.bottom };
        ClockArea = { rc.right - 76, 0, rc.right, rc.bottom };
        band = { StartArea.right + 6, 0, ClockArea.left - 4, rc.bottom };
    }
    MoveWindow(Rebar, band.left, band.top, band.right - band.left, band.bottom - band.top, TRUE);
    REBARBANDINFOW bi = {};
    bi.cbSize = REBARBANDINFOW_V3_SIZE;
    bi.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
    int thickness = Vertical() ? band.right - band.left : band.bottom - band.top;
    int length = Vertical() ? band.bottom - band.top : band.right - band.left;
    bi.cxMinChild = 0;
    // The band's thickness fills the rebar across, and its length fills it along the bar.
    bi.cyMinChild = thickness;
    bi.cx = length;
    SendMessageW(Rebar, RB_SETBANDINFOW, 0, (LPARAM)&bi);
}

// Declared here because OpenDemoWindow uses it before its definition further down.
RECT FreeArea();

// A window that a program opens while the bar runs: it joins its application's group, as a
// second window of a program does on XP.
HWND OpenDemoWindow(const std::string& app, const std::string& title)
{
    // Demo.size() serves as the window's number for CreateDemoWindow.
    HWND w = CreateDemoWindow(title, (int)Demo.size(), FreeArea());
    if (!w)
        return nullptr;
    Demo.insert(w);
    HICON icon = (HICON)SendMessageW(w, WM_GETICON, ICON_SMALL, 0);
    // The "app:" prefix keeps demo groups apart from the "pid:" keys of foreign windows, so the
    // two never share a group.
    Band.Know(w, title, "app:" + app, app, icon);
    // The window is placed on the band before it is shown, so DemoShown finds a button already
    // there and does not append another group.
    Band.JoinOrAppend(w);
    ShowWindow(w, SW_SHOW);
    return w;
}

LRESULT CALLBACK TrayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintTray(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // a click on a button must not make the bar the active window
    // Every tick polls, but the clock is repainted only when the minute changes.
    case WM_TIMER: {
        Poll();
        time_t now = time(nullptr);
        struct tm* t = localtime(&now);
        if (t && t->tm_min != ClockMinute) {
            ClockMinute = t->tm_min;
            InvalidateRect(hwnd, &ClockArea, FALSE);
        }
        return 0;
    }
    case WM_COPYDATA: {
        const COPYDATASTRUCT* cds = (const COPYDATASTRUCT*)lParam;
        // Other WM_COPYDATA requests fall through to DefWindowProcW.
        if (cds->dwData != OpenWindowRequest)
            break;
        // The request is "APP\nTITLE", and everything after the first newline is the title; the
        // reply is the new window's handle, or 0.
        std::string request((const char*)cds->lpData, cds->cbData);
        size_t cut = request.find('\n');
        if (cut == std::string::npos)
            return 0;
        return (LRESULT)OpenDemoWindow(request.substr(0, cut), request.substr(cut + 1));
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool CreateBar()
{
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TrayProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The class name makes the bar findable like the system taskbar; the switcher class below does
    // the same for the band.
    wc.lpszClassName = L"Shell_TrayWnd";
    if (!RegisterClassW(&wc))
        return false;
    // A W window: its WM_NOTIFYFORMAT answer makes the toolbar send Unicode notifications.
    wc.lpfnWndProc = TaskSwProc;
    wc.lpszClassName = L"MSTaskSwWClass";
    if (!RegisterClassW(&wc))
        return false;

    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The bottom edge is the default; each other edge replaces the rectangle.
    RECT r = { 0, sh - BarThickness, sw, sh };
    if (Opt.Dock == EdgeTop)
        r = { 0, 0, sw, BarThickness };
    if (Opt.Dock == EdgeLeft)
        r = { 0, 0, BarWidth, sh };
    if (Opt.Dock == EdgeRight)
        r = { sw - BarWidth, 0, sw, sh };
    // A tool window, and IsTaskWindow also rejects Tray by handle, so the bar never gets a button
    // of its own.
    Tray = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Shell_TrayWnd", L"",
        WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
        nullptr, inst, nullptr);
    if (!Tray)
        return false;
    Rebar = CreateWindowExW(0, REBARCLASSNAMEW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | CCS_NODIVIDER | CCS_NORESIZE
            | CCS_NOPARENTALIGN | (Vertical() ? CCS_VERT : 0),
        0, 0, 0, 0, Tray, nullptr, inst, nullptr);
    TaskSw = CreateWindowExW(0, L"MSTaskSwWClass", L"Running Applications",
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, Rebar, nullptr, inst, nullptr);
    // The toolbar is created inside TaskSw, so its notifications and commands arrive in
    // TaskSwProc.
    if (!Rebar || !TaskSw || !Band.Create(TaskSw, Vertical(), Opt.Faults))
        return false;
    // The rebar's previous procedure is kept in RebarProc, which RebarSubclass forwards every
    // other message to.
    RebarProc = (WNDPROC)SetWindowLongPtrW(Rebar, GWLP_WNDPROC, (LONG_PTR)RebarSubclass);
    REBARBANDINFOW bi = {};
    bi.cbSize = REBARBANDINFOW_V3_SIZE;
    bi.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_COLORS;
    bi.fStyle = RBBS_NOGRIPPER | RBBS_VARIABLEHEIGHT;
    bi.hwndChild = TaskSw;
    bi.clrFore = RGB(255, 255, 255);
    bi.clrBack = RGB(0x2A, 0x5F, 0xDD);
    SendMessageW(Rebar, RB_INSERTBANDW, (WPARAM)-1, (LPARAM)&bi);
    // LayoutTray updates band 0, so it can only run once the band has been inserted.
    LayoutTray();
    return true;
}

// The screen minus the strip the bar takes along its edge.
RECT FreeArea()
{
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT r = { 0, 0, sw, sh };
    if (Opt.Dock == EdgeBottom)
        r.bottom -= BarThickness;
    if (Opt.Dock == EdgeTop)
        r.top += BarThickness;
    if (Opt.Dock == EdgeLeft)
        r.left += BarWidth;
    if (Opt.Dock == EdgeRight)
        r.right -= BarWidth;
    return r;
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY); // plain \n lines for the scripts that read us
    bool help = false;
    // Exit code 2 means bad options and 1 means the windows could not be created.
    if (!ParseOptions(Utf8Arguments(), help))
        return 2;
    if (help) {
        fputs(Usage, stdout);
        fflush(stdout);
        return 0;
    }

    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    // The bar classes provide the toolbar and the cool classes the rebar.
    icc.dwICC = ICC_BAR_CLASSES | ICC_COOL_CLASSES;
    InitCommonControlsEx(&icc);
    // Demo windows report their own changes through these callbacks, because the hooks below skip
    // this process.
    DemoEvents events;
    events.Shown = DemoShown;
    events.Hidden = DemoHidden;
    events.Renamed = DemoRenamed;
    events.Destroyed = DemoDestroyed;
    events.Activated = DemoActivated;
    if (!RegisterDemoClass(events) || !CreateBar()) {
        fprintf(stderr, "xptaskbar: cannot create the taskbar windows (error %lu)\n", GetLastError());
        return 1;
    }
    ShowWindow(Tray, SW_SHOWNOACTIVATE);

    // Demo windows: created hidden, given their buttons group by group, then shown.
    RECT free = FreeArea();
    std::vector<std::pair<HWND, std::string>> created;
    int number = 0;
    for (const DemoGroup& g : Opt.Groups) {
        std::vector<HWND> group;
        for (const std::string& title : g.Titles) {
            // number counts only windows that were actually created, so the numbering has no gaps.
            HWND w = CreateDemoWindow(title, number, free);
            if (!w)
                continue;
            Demo.insert(w);
            HICON icon = (HICON)SendMessageW(w, WM_GETICON, ICON_SMALL, 0);
            Band.Know(w, title, "app:" + g.App, g.App, icon);
            group.push_back(w);
            created.push_back({ w, title });
            ++number;
        }
        // The whole group is folded into one drop-down when its application was named with
        // --collapse.
        Band.AppendGroup(group, Opt.Collapse.count(g.App) != 0);
    }
    // Shown only after every group has its buttons, so the order on the bar follows the options
    // and not the order of showing.
    for (const auto& c : created)
        ShowWindow(c.first, SW_SHOW);

    // Windows reports other programs' windows as they change; Wine 8 sends none of these
    // events, so there the poll is what finds them.
    DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    if (!Opt.OwnOnly) {
        // This range covers destroy, show and hide.
        SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE, nullptr, OnWinEvent, 0, 0, flags);
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnWinEvent, 0, 0, flags);
    }
    // Unlike the hooks above, this one also reports the tray and demo windows, and it is installed
    // even with --own-only.
    SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    // An initial poll gives existing windows their buttons before "ready" is printed.
    Poll();
    SetTimer(Tray, 1, PollMs, nullptr);

    for (const auto& c : created)
        printf("window %lu %s\n", (unsigned long)(UINT_PTR)c.first, c.second.c_str());
    // Printed last, so a script that sees this line can rely on every demo window already being
    // listed above it.
    printf("ready toolbar=%lu\n", (unsigned long)(UINT_PTR)Band.Toolbar());
    fflush(stdout);

    MSG msg;
    // The loop ends on WM_QUIT, which TrayProc posts when the tray is destroyed, or on an error
    // from GetMessageW.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
