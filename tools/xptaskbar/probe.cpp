// xptaskbar_probe: looks at the taskbar from another process, the way a taskbar tool does.
// Commands run in the order given, e.g.
//   xptaskbar_probe list hide 65636 show 65636 move 0 4 list icon 1
#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND Tray, Rebar, TaskSw, Toolbar;
UINT IconQueryMsg, IconReplyMsg;
HICON Reply;
bool Replied;

const char Usage[] = "usage: xptaskbar_probe COMMAND...\n"
                     "  list                 the window chain, the tray windows and every toolbar button\n"
                     "  count                two TB_BUTTONCOUNT answers 10 ms apart\n"
                     "  hide HWND | show HWND  ShowWindow SW_HIDE / SW_SHOW\n"
                     "  title HWND TEXT      SetWindowTextA\n"
                     "  move FROM TO         TB_MOVEBUTTON\n"
                     "  icon INDEX           send the icon query, report the reply\n"
                     "  quit                 close the taskbar (WM_CLOSE to Shell_TrayWnd)\n"
                     "  sleep MS\n"
                     "Exit code 1 when the chain is missing or a command fails.\n";

bool FindChain()
{
    Tray = FindWindowA("Shell_TrayWnd", nullptr);
    Rebar = Tray ? FindWindowExA(Tray, nullptr, "ReBarWindow32", nullptr) : nullptr;
    TaskSw = Rebar ? FindWindowExA(Rebar, nullptr, "MSTaskSwWClass", nullptr) : nullptr;
    Toolbar = TaskSw ? FindWindowExA(TaskSw, nullptr, "ToolbarWindow32", nullptr) : nullptr;
    return Toolbar != nullptr;
}

unsigned long H(HWND h)
{
    return (unsigned long)(UINT_PTR)h;
}

BOOL CALLBACK PrintTray(HWND hwnd, LPARAM)
{
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (strcmp(cls, "Shell_TrayWnd") != 0)
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT r;
    GetWindowRect(hwnd, &r);
    printf("traywnd %lu pid=%lu topmost=%d visible=%d children=%d rect=%ld,%ld,%ld,%ld\n", H(hwnd), pid,
        (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0,
        GetWindow(hwnd, GW_CHILD) ? 1 : 0, r.left, r.top, r.right, r.bottom);
    return TRUE;
}

bool List()
{
    EnumWindows(PrintTray, 0);
    printf("chain tray=%lu rebar=%lu tasksw=%lu toolbar=%lu\n", H(Tray), H(Rebar), H(TaskSw), H(Toolbar));
    for (HWND w : { Tray, Rebar, TaskSw, Toolbar }) {
        char cls[64] = "";
        GetClassNameA(w, cls, sizeof(cls));
        RECT r = {};
        GetWindowRect(w, &r);
        printf("rect %s %ld,%ld,%ld,%ld\n", cls, r.left, r.top, r.right, r.bottom);
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(Toolbar, &pid);
    HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!proc)
        return false;
    char* remote = (char*)VirtualAllocEx(proc, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
    if (!remote)
        return false;
    char* rButton = remote;
    char* rRect = remote + 32;
    char* rText = remote + 64;
    int count = (int)SendMessageA(Toolbar, TB_BUTTONCOUNT, 0, 0);
    printf("count=%d\n", count);
    std::string order;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        if (!SendMessageA(Toolbar, TB_GETBUTTON, i, (LPARAM)rButton)
            || !ReadProcessMemory(proc, rButton, &b, sizeof(b), nullptr)) {
            printf("button i=%d none\n", i);
            order += std::string(order.empty() ? "" : "|") + "-";
            continue;
        }
        char text[1024] = "?";
        if (SendMessageA(Toolbar, TB_GETBUTTONTEXTA, b.idCommand, (LPARAM)rText) >= 0) {
            ReadProcessMemory(proc, rText, text, sizeof(text) - 1, nullptr);
            text[sizeof(text) - 1] = 0;
        }
        RECT r = {};
        WriteProcessMemory(proc, rRect, &r, sizeof(r), nullptr);
        SendMessageA(Toolbar, TB_GETRECT, b.idCommand, (LPARAM)rRect);
        ReadProcessMemory(proc, rRect, &r, sizeof(r), nullptr);
        DWORD win = 0;
        ReadProcessMemory(proc, (void*)b.dwData, &win, 4, nullptr);
        bool visible = !(b.fsState & TBSTATE_HIDDEN);
        bool active = b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED);
        bool drop = b.fsStyle & BTNS_DROPDOWN;
        printf("button i=%d cmd=%d state=0x%02x style=0x%02x img=%d vis=%d act=%d dd=%d win=%lu "
               "rect=%ld,%ld,%ld,%ld text=%s\n",
            i, b.idCommand, b.fsState, b.fsStyle, b.iBitmap, visible, active, drop, (unsigned long)win, r.left, r.top,
            r.right, r.bottom, text);
        // d/w: drop-down/window button, capital when visible, * when active
        std::string tag = drop ? (visible ? "D" : "d") : (visible ? "W" : "w");
        order += std::string(order.empty() ? "" : "|") + tag + (active ? "*" : "") + ":" + text;
    }
    printf("order %s\n", order.c_str());
    VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
    CloseHandle(proc);
    return true;
}

LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == IconReplyMsg && IconReplyMsg) {
        Reply = (HICON)wParam;
        Replied = true;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

bool Icon(int index)
{
    IconQueryMsg = RegisterWindowMessageA("Primesc de la Aplicatie cererea de interogare image_list");
    IconReplyMsg = RegisterWindowMessageA("Trimit catre aplicatie id-ul iconului");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "XpTaskbarProbeReply";
    RegisterClassA(&wc);
    HWND me = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    Replied = false;
    Reply = nullptr;
    SendMessageA(Toolbar, IconQueryMsg, index, (LPARAM)me); // the reply comes in while we wait
    ICONINFO ii = {};
    bool usable = Reply && GetIconInfo(Reply, &ii);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    printf("icon index=%d reply=%d handle=%lu usable=%d\n", index, Replied ? 1 : 0, (unsigned long)(UINT_PTR)Reply,
        usable ? 1 : 0);
    if (Reply)
        DestroyIcon(Reply);
    DestroyWindow(me);
    return Replied;
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY); // plain \n lines for the scripts that read us
    if (argc < 2 || !strcmp(argv[1], "--help")) {
        fputs(Usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    int rc = 0;
    for (int i = 1; i < argc; ++i) {
        std::string cmd = argv[i];
        auto arg = [&](long& v) {
            if (i + 1 >= argc)
                return false;
            v = strtol(argv[++i], nullptr, 10);
            return true;
        };
        long a = 0, b = 0;
        if (cmd == "sleep" && arg(a)) {
            Sleep(a);
        } else if ((cmd == "hide" || cmd == "show") && arg(a)) {
            ShowWindow((HWND)(UINT_PTR)a, cmd == "hide" ? SW_HIDE : SW_SHOW);
        } else if (cmd == "title" && arg(a) && i + 1 < argc) {
            SetWindowTextA((HWND)(UINT_PTR)a, argv[++i]);
        } else if (!FindChain()) {
            printf(
                "chain missing tray=%lu rebar=%lu tasksw=%lu toolbar=%lu\n", H(Tray), H(Rebar), H(TaskSw), H(Toolbar));
            rc = 1;
        } else if (cmd == "quit") {
            PostMessageA(Tray, WM_CLOSE, 0, 0);
        } else if (cmd == "list") {
            if (!List())
                rc = 1;
        } else if (cmd == "count") {
            LRESULT c1 = SendMessageA(Toolbar, TB_BUTTONCOUNT, 0, 0);
            Sleep(10);
            LRESULT c2 = SendMessageA(Toolbar, TB_BUTTONCOUNT, 0, 0);
            printf("count %ld %ld\n", (long)c1, (long)c2);
        } else if (cmd == "move" && arg(a) && arg(b)) {
            LRESULT ok = SendMessageA(Toolbar, TB_MOVEBUTTON, a, b);
            printf("move %ld %ld result=%ld\n", a, b, (long)ok);
            if (!ok)
                rc = 1;
        } else if (cmd == "icon" && arg(a)) {
            if (!Icon(a))
                rc = 1;
        } else {
            fprintf(stderr, "xptaskbar_probe: bad command at '%s'\n%s", argv[i], Usage);
            return 2;
        }
        fflush(stdout);
    }
    return rc;
}
