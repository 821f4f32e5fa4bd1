// xptaskbar_probe: looks at the taskbar from another process, the way a taskbar tool does.
// Commands run in the order given, e.g.
//   xptaskbar_probe list hide 65636 show 65636 move 0 4 list icon 1
// Texts go in and come out as UTF-8; the windows are asked with the W calls.
#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmdline.h"
#include "requests.h"
#include "utf.h"

namespace {

// The window chain FindChain fills, from the tray down to the task toolbar; every command past the
// chain check in main looks it up again first.
HWND Tray, Rebar, TaskSw, Toolbar;
// Registered message ids, filled by Icon with the same strings the bar registers, so both
// processes get the same numbers.
UINT IconQueryMsg, IconReplyMsg;
// Written by ReplyProc while Icon's SendMessageW is still waiting, and read once it returns.
HICON Reply;
bool Replied;

const char Usage[] = "usage: xptaskbar_probe COMMAND...\n"
                     "  list                 the window chain, the tray windows and every toolbar button\n"
                     "                       (texts by TB_GETBUTTONTEXTW)\n"
                     "  ansi                 every button's TB_GETBUTTONTEXTA answer, read in the ANSI code page\n"
                     "  count                two TB_BUTTONCOUNT answers 10 ms apart\n"
                     "  hide HWND | show HWND  ShowWindow SW_HIDE / SW_SHOW\n"
                     "  title HWND TEXT      SetWindowTextW\n"
                     "  open APP TITLE       the bar opens a demo window TITLE in APP's group; prints\n"
                     "                       \"opened HWND\"\n"
                     "  close HWND           WM_CLOSE, sent: the window is gone when it returns\n"
                     "  window HWND          print \"window HWND TITLE\" (GetWindowTextW)\n"
                     "  visible HWND         print \"visible HWND 0|1\" (IsWindowVisible)\n"
                     "  hidden HWND MS       wait up to MS for the window to be hidden; \"hidden HWND 0|1\"\n"
                     "  answers TITLE        print \"answers 1\" when the top-level window TITLE answers a\n"
                     "                       message within a second, \"answers 0\" when not\n"
                     "  move FROM TO         TB_MOVEBUTTON\n"
                     "  icon INDEX           send the icon query, report the reply\n"
                     "  quit                 close the taskbar (WM_CLOSE to Shell_TrayWnd)\n"
                     "  sleep MS\n"
                     "  hotkey MODS VK       hold a system-wide hot key (RegisterHotKey) until the probe ends;\n"
                     "                       print \"hotkey 1\", or \"hotkey 0\" when another program holds it\n"
                     "Texts are UTF-8. Exit code 1 when the chain is missing or a command fails.\n";

// Each link is the first child of the previous one with the given class, so one missing window
// nulls it and every link after it, and the "chain missing" line shows where the walk stopped.
bool FindChain()
{
    Tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    Rebar = Tray ? FindWindowExW(Tray, nullptr, L"ReBarWindow32", nullptr) : nullptr;
    TaskSw = Rebar ? FindWindowExW(Rebar, nullptr, L"MSTaskSwWClass", nullptr) : nullptr;
    Toolbar = TaskSw ? FindWindowExW(TaskSw, nullptr, L"ToolbarWindow32", nullptr) : nullptr;
    return Toolbar != nullptr;
}

// Handles go out as plain decimal numbers, the form main reads back for its HWND arguments.
unsigned long H(HWND h)
{
    return (unsigned long)(UINT_PTR)h;
}

std::string ClassOf(HWND hwnd)
{
    // A failed call leaves the buffer empty, so the class reads as "".
    wchar_t cls[256] = L"";
    GetClassNameW(hwnd, cls, sizeof(cls) / sizeof(cls[0]));
    return Narrow(cls);
}

std::string TitleOf(HWND hwnd)
{
    // Titles longer than 1023 characters are cut off; a failed call gives "".
    wchar_t text[1024] = L"";
    GetWindowTextW(hwnd, text, sizeof(text) / sizeof(text[0]));
    return Narrow(text);
}

// An EnumWindows callback that prints every top-level Shell_TrayWnd, not just the one FindChain
// picked, so a second bar is visible too; it returns TRUE each time to keep the enumeration going.
BOOL CALLBACK PrintTray(HWND hwnd, LPARAM)
{
    if (ClassOf(hwnd) != "Shell_TrayWnd")
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT r;
    GetWindowRect(hwnd, &r);
    printf("traywnd %lu pid=%lu topmost=%d visible=%d children=%d rect=%ld,%ld,%ld,%ld\n", H(hwnd), pid,
        (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0,
        GetWindow(hwnd, GW_CHILD) ? 1 : 0, r.left, r.top, r.right, r.bottom);
    return TRUE;
}

// Memory in the toolbar's process for the answers it writes there.
class Remote {
public:
    // Not copyable: the destructor frees the handle and the page, so a copy would free them twice.
    Remote() = default;
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;
    // The pointers in TB_GETBUTTON and TB_GETRECT are used in the toolbar's own address space, so
    // the answers need memory there; one committed 4096-byte page serves them. False when the
    // process can't be opened or the page can't be committed.
    bool Open(HWND owner)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(owner, &pid);
        Proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        return Proc && (Small = (char*)VirtualAllocEx(Proc, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
    }
    ~Remote()
    {
        if (Small)
            VirtualFreeEx(Proc, Small, 0, MEM_RELEASE);
        if (Proc)
            CloseHandle(Proc);
    }
    // An address in the toolbar's process: only for passing in messages or to Read and Write,
    // never to dereference here. There is no bounds check against the 4096-byte page.
    char* At(size_t offset) const { return Small + offset; }
    bool Read(const void* from, void* to, size_t size) const
    {
        return ReadProcessMemory(Proc, from, to, size, nullptr) != 0;
    }
    bool Write(void* to, const void* from, size_t size) const
    {
        return WriteProcessMemory(Proc, to, from, size, nullptr) != 0;
    }

    // A button's text. TB_GETBUTTONTEXT takes no buffer size: the length is asked first, and
    // the buffer has room to spare, since the text may grow before the second call and the
    // toolbar would write past its end, in its own process. False when it answers -1.
    bool Text(int command, bool wide, std::vector<char>& bytes) const
    {
        // Extra room beyond the asked length. Example: a 10-character text, wide, needs (10 + 1) *
        // 2 + 65536 = 65558 bytes.
        const size_t spare = 65536;
        UINT msg = wide ? TB_GETBUTTONTEXTW : TB_GETBUTTONTEXTA;
        size_t unit = wide ? sizeof(wchar_t) : 1;
        // Up to three tries, one for each time the copied length disagrees with the length asked
        // just before.
        for (int attempt = 0; attempt < 3; ++attempt) {
            LRESULT len = SendMessageW(Toolbar, msg, command, 0);
            if (len < 0)
                return false;
            size_t size = ((size_t)len + 1) * unit + spare;
            char* buffer = (char*)VirtualAllocEx(Proc, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
            if (!buffer)
                return false;
            // The buffer address is valid only in the toolbar's process, which writes the text and
            // its terminator there.
            LRESULT copied = SendMessageW(Toolbar, msg, command, (LPARAM)buffer);
            bool ok = copied == len;
            if (ok) {
                // Only the len units of text are kept, without the terminator; an empty text needs
                // no read and counts as success.
                bytes.assign((size_t)len * unit, 0);
                ok = bytes.empty() || Read(buffer, bytes.data(), bytes.size());
            }
            // Each attempt frees its own buffer, whether or not it succeeded.
            VirtualFreeEx(Proc, buffer, 0, MEM_RELEASE);
            if (ok)
                return true;
        }
        return false;
    }

private:
    HANDLE Proc = nullptr;
    char* Small = nullptr;
};

// "?" when the toolbar answers -1 or all three attempts fail; otherwise the bytes are taken as
// UTF-16 units and converted to UTF-8.
std::string WideText(const Remote& remote, int command)
{
    std::vector<char> bytes;
    if (!remote.Text(command, true, bytes))
        return "?";
    return Narrow(std::wstring((const wchar_t*)bytes.data(), bytes.size() / sizeof(wchar_t)));
}

// False only when the toolbar's process can't be opened; a single button that can't be read is
// reported in place and the listing goes on.
bool List()
{
    EnumWindows(PrintTray, 0);
    printf("chain tray=%lu rebar=%lu tasksw=%lu toolbar=%lu\n", H(Tray), H(Rebar), H(TaskSw), H(Toolbar));
    // A window procedure set with an A call would make the window ANSI.
    printf("unicode tray=%d rebar=%d tasksw=%d toolbar=%d\n", IsWindowUnicode(Tray) ? 1 : 0,
        IsWindowUnicode(Rebar) ? 1 : 0, IsWindowUnicode(TaskSw) ? 1 : 0, IsWindowUnicode(Toolbar) ? 1 : 0);
    // FindChain has succeeded before List runs, so all four handles are set; r starts zeroed so a
    // failed call prints zeros.
    for (HWND w : { Tray, Rebar, TaskSw, Toolbar }) {
        RECT r = {};
        GetWindowRect(w, &r);
        printf("rect %s %ld,%ld,%ld,%ld\n", ClassOf(w).c_str(), r.left, r.top, r.right, r.bottom);
    }
    Remote remote;
    if (!remote.Open(Toolbar))
        return false;
    // TBBUTTON is at most 32 bytes, so the button at offset 0 and the rect at offset 32 don't
    // overlap.
    char* rButton = remote.At(0);
    char* rRect = remote.At(32);
    int count = (int)SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0);
    printf("count=%d\n", count);
    std::string order;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        // A button TB_GETBUTTON refuses still takes a "-" slot in the order, so positions keep
        // matching indices.
        if (!SendMessageW(Toolbar, TB_GETBUTTON, i, (LPARAM)rButton) || !remote.Read(rButton, &b, sizeof(b))) {
            printf("button i=%d none\n", i);
            order += std::string(order.empty() ? "" : "|") + "-";
            continue;
        }
        std::string text = WideText(remote, b.idCommand);
        RECT r = {};
        // Zeroing the remote rect first means a failed TB_GETRECT reads back zeros instead of the
        // previous button's rect.
        remote.Write(rRect, &r, sizeof(r));
        SendMessageW(Toolbar, TB_GETRECT, b.idCommand, (LPARAM)rRect);
        remote.Read(rRect, &r, sizeof(r));
        DWORD win = 0;
        // dwData is a pointer in the toolbar's process; its first four bytes are read as the
        // button's window, and win stays 0 when that read fails.
        remote.Read((void*)b.dwData, &win, 4);
        bool visible = !(b.fsState & TBSTATE_HIDDEN);
        // Active means checked or pressed.
        bool active = b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED);
        bool drop = b.fsStyle & BTNS_DROPDOWN;
        printf("button i=%d cmd=%d state=0x%02x style=0x%02x img=%d vis=%d act=%d dd=%d win=%lu "
               "rect=%ld,%ld,%ld,%ld text=%s\n",
            i, b.idCommand, b.fsState, b.fsStyle, b.iBitmap, visible, active, drop, (unsigned long)win, r.left, r.top,
            r.right, r.bottom, text.c_str());
        // d/w: drop-down/window button, capital when visible, * when active
        std::string tag = drop ? (visible ? "D" : "d") : (visible ? "W" : "w");
        // Builds e.g. "W*:Notes|d:2 Demo|-": an active visible window button, a hidden drop-down,
        // then a button that couldn't be read.
        order += std::string(order.empty() ? "" : "|") + tag + (active ? "*" : "") + ":" + text;
    }
    printf("order %s\n", order.c_str());
    return true;
}

// What an ANSI reader gets: the toolbar's own conversion to the ANSI code page, shown here
// converted back from that code page, so a letter it lacks reads as '?'.
bool Ansi()
{
    // Same remote page and button walk as List; buttons that can't be read are skipped without a
    // line.
    Remote remote;
    if (!remote.Open(Toolbar))
        return false;
    char* rButton = remote.At(0);
    int count = (int)SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = {};
        if (!SendMessageW(Toolbar, TB_GETBUTTON, i, (LPARAM)rButton) || !remote.Read(rButton, &b, sizeof(b)))
            continue;
        std::vector<char> bytes;
        if (!remote.Text(b.idCommand, false, bytes)) {
            printf("ansi i=%d len=-1 text=?\n", i);
            continue;
        }
        // Room for one wide character per byte plus one; n is 0 when the conversion fails, which
        // leaves the text empty.
        std::wstring wide(bytes.size() + 1, L'\0');
        int n = bytes.empty()
            ? 0
            : MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)bytes.size(), &wide[0], (int)wide.size());
        wide.resize(n > 0 ? n : 0);
        // len is the byte count of the ANSI answer, not the character count.
        printf("ansi i=%d len=%d text=%s\n", i, (int)bytes.size(), Narrow(wide).c_str());
    }
    return true;
}

// Runs inside Icon's SendMessageW, because the bar sends its reply while that call is still
// waiting.
LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Before Icon registers the message, IconReplyMsg is 0, and without this check it would match
    // message 0.
    if (msg == IconReplyMsg && IconReplyMsg) {
        Reply = (HICON)wParam;
        Replied = true;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Reports whether a reply came and whether the handle it carried works as an icon in this process.
bool Icon(int index)
{
    IconQueryMsg = RegisterWindowMessageW(L"Primesc de la Aplicatie cererea de interogare image_list");
    IconReplyMsg = RegisterWindowMessageW(L"Trimit catre aplicatie id-ul iconului");
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"XpTaskbarProbeReply";
    // A second icon command fails to register the class again; the window below is still created
    // from the class registered the first time.
    RegisterClassW(&wc);
    // A never-shown popup whose only job is to receive the reply; its handle travels as lParam.
    HWND me = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    Replied = false;
    Reply = nullptr;
    // SendMessageW blocks, but messages sent to this thread are dispatched during the wait, so
    // ReplyProc has already run when it returns.
    SendMessageW(Toolbar, IconQueryMsg, index, (LPARAM)me); // the reply comes in while we wait
    ICONINFO ii = {};
    // GetIconInfo makes bitmap copies, which are deleted at once; it is used only to test the
    // handle.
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
    // Fails only when no reply came; a reply with an unusable handle still counts as success.
    return Replied;
}

} // namespace

int main()
{
    // In text mode the C runtime would write each \n as \r\n.
    _setmode(_fileno(stdout), _O_BINARY); // plain \n lines for the scripts that read us
    std::vector<std::string> argv = Utf8Arguments();
    int argc = (int)argv.size();
    // With no command, usage goes to stderr and the exit code is 2; --help prints it to stdout and
    // exits 0.
    if (argc < 2 || argv[1] == "--help") {
        fputs(Usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    int rc = 0;
    for (int i = 1; i < argc; ++i) {
        std::string cmd = argv[i];
        // Consumes the next argument as a decimal number (0 when it isn't one). Each test below
        // checks the command name before calling it, so an argument is only consumed by the
        // command it belongs to.
        auto arg = [&](long& v) {
            if (i + 1 >= argc)
                return false;
            v = strtol(argv[++i].c_str(), nullptr, 10);
            return true;
        };
        long a = 0, b = 0;
        // These commands act on a given handle, or on none, and work without the taskbar chain.
        if (cmd == "sleep" && arg(a)) {
            Sleep(a);
        } else if ((cmd == "hide" || cmd == "show") && arg(a)) {
            ShowWindow((HWND)(UINT_PTR)a, cmd == "hide" ? SW_HIDE : SW_SHOW);
        } else if (cmd == "title" && arg(a) && i + 1 < argc) {
            SetWindowTextW((HWND)(UINT_PTR)a, Widen(argv[++i]).c_str());
        } else if (cmd == "visible" && arg(a)) {
            printf("visible %ld %d\n", a, IsWindowVisible((HWND)(UINT_PTR)a) ? 1 : 0);
        } else if (cmd == "hidden" && arg(a) && arg(b)) {
            DWORD start = GetTickCount();
            // Polls every 5 ms; the unsigned tick difference stays correct even when the tick
            // count wraps around.
            while (IsWindowVisible((HWND)(UINT_PTR)a) && GetTickCount() - start < (DWORD)b)
                Sleep(5);
            printf("hidden %ld %d\n", a, IsWindowVisible((HWND)(UINT_PTR)a) ? 0 : 1);
        } else if (cmd == "answers" && i + 1 < argc) {
            HWND w = FindWindowW(nullptr, Widen(argv[++i]).c_str());
            DWORD_PTR r = 0;
            // SMTO_ABORTIFHUNG gives up at once on a window the system already considers hung;
            // otherwise it waits up to 1000 ms.
            bool answered = w && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &r);
            printf("answers %d\n", answered ? 1 : 0);
        } else if (cmd == "hotkey" && arg(a) && arg(b)) {
            // Held by this thread until the process ends; follow with "sleep MS" to keep it.
            printf("hotkey %d\n", RegisterHotKey(nullptr, 1, (UINT)a, (UINT)b) ? 1 : 0);
        } else if (cmd == "window" && arg(a)) {
            printf("window %ld %s\n", a, TitleOf((HWND)(UINT_PTR)a).c_str());
        } else if (!FindChain()) {
            printf(
                "chain missing tray=%lu rebar=%lu tasksw=%lu toolbar=%lu\n", H(Tray), H(Rebar), H(TaskSw), H(Toolbar));
            rc = 1;
        } else if (cmd == "open" && i + 2 < argc) {
            std::string request = argv[i + 1] + "\n" + argv[i + 2];
            i += 2;
            // The size leaves out any terminator; WM_COPYDATA copies the bytes into the bar's
            // process for the duration of the call.
            COPYDATASTRUCT cds = { OpenWindowRequest, (DWORD)request.size(), (void*)request.data() };
            LRESULT opened = SendMessageW(Tray, WM_COPYDATA, 0, (LPARAM)&cds);
            // The answer is the new window's handle, and 0 means the bar opened nothing.
            printf("opened %lu\n", (unsigned long)opened);
            if (!opened)
                rc = 1;
        } else if (cmd == "close" && arg(a)) {
            SendMessageW((HWND)(UINT_PTR)a, WM_CLOSE, 0, 0);
        } else if (cmd == "quit") {
            // Posted, not sent: the probe doesn't wait for the bar to shut down.
            PostMessageW(Tray, WM_CLOSE, 0, 0);
        } else if (cmd == "list") {
            if (!List())
                rc = 1;
        } else if (cmd == "ansi") {
            if (!Ansi())
                rc = 1;
        } else if (cmd == "count") {
            // Two answers 10 ms apart show whether the count stays put between calls.
            LRESULT c1 = SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0);
            Sleep(10);
            LRESULT c2 = SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0);
            printf("count %ld %ld\n", (long)c1, (long)c2);
        } else if (cmd == "move" && arg(a) && arg(b)) {
            // TB_MOVEBUTTON answers nonzero on success.
            LRESULT ok = SendMessageW(Toolbar, TB_MOVEBUTTON, a, b);
            printf("move %ld %ld result=%ld\n", a, b, (long)ok);
            if (!ok)
                rc = 1;
        } else if (cmd == "icon" && arg(a)) {
            if (!Icon(a))
                rc = 1;
        } else {
            fprintf(stderr, "xptaskbar_probe: bad command at '%s'\n%s", argv[i].c_str(), Usage);
            return 2;
        }
        // Flushed after each command so a script reading through a pipe sees each answer before
        // the next command runs.
        fflush(stdout);
    }
    return rc;
}
