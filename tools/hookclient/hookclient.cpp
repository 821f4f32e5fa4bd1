// A client of the hook library for the e2e suite, built on the program's own mouse-hook
// component. Prints one line per event so that a script can check what arrived.
//   hookclient listen [--dll path] [--stop-file path] [--seconds n]
//       activates, prints "ready receiver=<hwnd>", then "click src= x= y= button= movement="
//       and "move src= x= y=" per event, and for the first event from each process whether
//       the library is loaded there ("library pid=<pid> loaded=<0|1>"); deactivates when the
//       stop file appears or the time is up and prints "deactivated".
//   hookclient probe [--dll path]      prints the MOUSE block's "block hook= count=" (or "block
//       none"), attaches one receiver, prints "attach=<code>", leaves
//   hookclient bench <n>               times n calls of the library's mouse hook procedure on
//       the real API ("hookproc ns="), 100 n calls of its logic alone on a stub system
//       ("logic ns="), n calls of PostMessageA alone ("post ns="), and n mouse moves this
//       process retrieves ("event us=");
//       run once with and once without a listener to see what the hook adds to each event
//   hookclient rect <hwnd>             prints "rect l t r b pid": screen rectangle and process
#include "platform/HookApi.h"
#include "dragdrop/KIV_Hook_HookComp.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "hooklib/win32/Win32HookSystem.h"
#include "platform/win32/Win32Os.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <windows.h>
#include <tlhelp32.h>

namespace {

std::string DefaultDll()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string s(path, n);
    return s.substr(0, s.find_last_of('\\') + 1) + "KIV_Hook_.dll";
}

bool ModuleLoadedIn(DWORD pid, const char* module)
{
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snap == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 me;
    me.dwSize = sizeof me;
    bool found = false;
    for (BOOL ok = ::Module32First(snap, &me); ok && !found; ok = ::Module32Next(snap, &me))
        found = ::lstrcmpiA(me.szModule, module) == 0;
    ::CloseHandle(snap);
    return found;
}

void Say(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
    std::fflush(stdout);
}

int Listen(const std::string& dll, const std::string& stopFile, DWORD seconds)
{
    std::set<DWORD> seen;
    auto report = [&](plat::HWND source) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(reinterpret_cast<HWND>(source), &pid);
        if (pid && seen.insert(pid).second)
            Say("library pid=%lu loaded=%d\n", pid, ModuleLoadedIn(pid, "KIV_Hook_.dll") ? 1 : 0);
    };

    TKIV_MouseHook hook;
    hook.Name = "KIV_MouseHook1";
    hook.SetHookDLL(dll);
    hook.OnMouseClick = [&](TObject*, plat::HWND source, int x, int y, TMouseButton button,
                            TKIV_MouseButtonMovement movement) {
        Say("click src=%u x=%d y=%d button=%d movement=%d\n", static_cast<unsigned>(source), x, y, button, movement);
        report(source);
    };
    hook.OnMouseMove = [&](TObject*, plat::HWND source, int x, int y) {
        Say("move src=%u x=%d y=%d\n", static_cast<unsigned>(source), x, y);
        report(source);
    };
    std::string why = hook.Activate();
    if (!why.empty()) {
        Say("activate failed: %s\n", why.c_str());
        return 1;
    }
    Say("ready receiver=%u pid=%lu\n", static_cast<unsigned>(hook.ReceiverWindow()), ::GetCurrentProcessId());

    DWORD end = ::GetTickCount() + seconds * 1000;
    while (static_cast<LONG>(::GetTickCount() - end) < 0) {
        if (!stopFile.empty() && ::GetFileAttributesA(stopFile.c_str()) != INVALID_FILE_ATTRIBUTES)
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    hook.Deactivate();
    Say("deactivated\n");
    return 0;
}

int Probe(const std::string& dll)
{
    // What the MOUSE block holds before this client joins; "none" when no process has it open.
    char name[320];
    HookObjectPrefix(dll.c_str(), name, sizeof name - 16);
    std::strcat(name, "MOUSEShared");
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (mapping) {
        auto* block = static_cast<const TSharedHookBlock*>(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        Say("block hook=%lu count=%ld\n", block->Hook, block->Receivers.Count);
        ::UnmapViewOfFile(block);
        ::CloseHandle(mapping);
    } else {
        Say("block none\n");
    }

    int e = LoadHookDLL(dll);
    if (e != 0) {
        Say("load=%d %s\n", e, HookErrorText(e).c_str());
        return 1;
    }
    plat::HWND wnd = plat::Os().AllocateHWnd([](plat::HWND w, plat::UINT m, plat::WPARAM wp, plat::LPARAM lp) {
        return plat::Os().DefWindowProcW(w, m, wp, lp);
    });
    Say("attach=%d\n", AttachReceiverProc(HookKindMouse, wnd, 0));
    plat::Os().DeallocateHWnd(wnd);
    UnloadHookDLL();
    return 0;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

void Drain()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

// The library's own logic without the system: a block in plain memory, calls that succeed.
struct TStubSystem : IHookSystem {
    TSharedHookBlock Block {};
    TSharedHookExtra Extra {};
    plat::DWORD GetLastError() override { return 0; }
    plat::DWORD GetCurrentProcessId() override { return 4; }
    plat::HANDLE OpenProcess(plat::DWORD, plat::BOOL, plat::DWORD) override { return 0; }
    plat::BOOL IsWindow(plat::HWND) override { return 1; }
    plat::HANDLE CreateMutexA(plat::BOOL, const char*) override { return 1; }
    plat::BOOL ReleaseMutex(plat::HANDLE) override { return 1; }
    plat::DWORD WaitForSingleObject(plat::HANDLE, plat::DWORD) override { return 0; }
    plat::HANDLE CreateFileMappingA(plat::HANDLE, plat::DWORD, plat::DWORD, plat::DWORD sizeLow, const char*) override
    {
        return sizeLow == sizeof Extra ? 4 : 2;
    }
    void* MapViewOfFile(plat::HANDLE mapping, plat::DWORD, plat::DWORD, plat::DWORD, plat::DWORD) override
    {
        return mapping == 4 ? static_cast<void*>(&Extra) : &Block;
    }
    plat::BOOL UnmapViewOfFile(const void*) override { return 1; }
    plat::BOOL CloseHandle(plat::HANDLE) override { return 1; }
    plat::HHOOK SetWindowsHookExA(int, plat::FARPROC, plat::HMODULE, plat::DWORD) override { return 3; }
    plat::BOOL UnhookWindowsHookEx(plat::HHOOK) override { return 1; }
    plat::LRESULT CallNextHookEx(plat::HHOOK, int, plat::WPARAM, plat::LPARAM) override { return 0; }
    plat::BOOL PostMessageA(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) override { return 1; }
    plat::LRESULT SendMessageTimeoutA(
        plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM, plat::UINT, plat::UINT, std::uintptr_t*) override
    {
        return 1;
    }
};

// The hook procedure's work per mouse event: the kind's mutex, one posted receiver, the next
// hook. A private copy of the library under another name, so nothing is shared with the real
// one; its receiver's queue is emptied between timed blocks.
// Best, when given, becomes the fastest block's time per call: the least disturbed by other work.
double HookProcNanoseconds(IHookSystem& system, int n, double* best = nullptr)
{
    TKIV_HookWrappers copy(system, 0, "KIV_Hook_bench.dll");
    TKIV_HookWrapper& mouse = *copy.GetWrapper(HookKindMouse);
    plat::HWND receiver = plat::Os().AllocateHWnd([](plat::HWND w, plat::UINT m, plat::WPARAM wp, plat::LPARAM lp) {
        return plat::Os().DefWindowProcW(w, m, wp, lp);
    });
    mouse.AttachReceiver(receiver, 0); // no module, so no system hook: the chain ends at once
    plat::MOUSEHOOKSTRUCT m;
    m.hwnd = receiver;
    double total = 0;
    for (int done = 0; done < n;) {
        int block = n - done < 256 ? n - done : 256;
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < block; ++i) {
            m.pt.x = i;
            mouse.HookCall(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<plat::LPARAM>(&m));
        }
        ::QueryPerformanceCounter(&t1);
        total += Seconds(t0, t1);
        if (best)
            *best = std::min(*best, Seconds(t0, t1) / block * 1e9);
        done += block;
        Drain();
    }
    plat::Os().DeallocateHWnd(receiver);
    return total / n * 1e9;
}

// The floor of the hook procedure's work: one PostMessageA to a window, as the procedure posts
// to each receiver.
double PostNanoseconds(int n, double* best)
{
    plat::HWND receiver = plat::Os().AllocateHWnd([](plat::HWND w, plat::UINT m, plat::WPARAM wp, plat::LPARAM lp) {
        return plat::Os().DefWindowProcW(w, m, wp, lp);
    });
    double total = 0;
    for (int done = 0; done < n;) {
        int block = n - done < 256 ? n - done : 256;
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < block; ++i)
            ::PostMessageA(reinterpret_cast<HWND>(receiver), WM_USER + WM_MOUSEMOVE, i, 0);
        ::QueryPerformanceCounter(&t1);
        total += Seconds(t0, t1);
        *best = std::min(*best, Seconds(t0, t1) / block * 1e9);
        done += block;
        Drain();
    }
    plat::Os().DeallocateHWnd(receiver);
    return total / n * 1e9;
}

// A mouse move as this process meets it: from the input to the retrieval of WM_MOUSEMOVE over
// a window of its own. With a listener attached, the system runs the library's hook here.
double EventMicroseconds(int n)
{
    WNDCLASSA wc {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "HookBenchWindow";
    ::RegisterClassA(&wc);
    HWND wnd = ::CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "hook bench", WS_POPUP | WS_VISIBLE, 100, 100, 200,
        200, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetForegroundWindow(wnd);
    Drain();
    int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    double total = 0;
    int timed = 0;
    for (int i = 0; i < n; ++i) {
        INPUT in {};
        in.type = INPUT_MOUSE;
        in.mi.dx = (150 + i % 2 * 20) * 65536 / sw;
        in.mi.dy = 200 * 65536 / sh;
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        ::SendInput(1, &in, sizeof in);
        bool got = false;
        for (DWORD end = ::GetTickCount() + 200; !got && static_cast<LONG>(::GetTickCount() - end) < 0;) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                got = got || (msg.message == WM_MOUSEMOVE && msg.hwnd == wnd);
                ::DispatchMessageA(&msg);
            }
            if (!got)
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        ::QueryPerformanceCounter(&t1);
        if (got) {
            total += Seconds(t0, t1);
            ++timed;
        }
    }
    ::DestroyWindow(wnd);
    return timed ? total / timed * 1e6 : -1;
}

int Bench(int n)
{
    TWin32HookSystem real;
    TStubSystem stub;
    double procBest = 1e18, postBest = 1e18;
    Say("hookproc ns=%.0f calls=%d\n", HookProcNanoseconds(real, n, &procBest), n);
    Say("logic ns=%.0f calls=%d\n", HookProcNanoseconds(stub, n * 100), n * 100);
    Say("post ns=%.0f calls=%d\n", PostNanoseconds(n, &postBest), n);
    Say("fastest blocks: hookproc_best ns=%.0f post_best ns=%.0f\n", procBest, postBest);
    Say("event us=%.1f moves=%d\n", EventMicroseconds(n), n);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    plat::UseWin32Os();
    std::string mode = argc > 1 ? argv[1] : "";
    std::string dll = DefaultDll(), stopFile;
    DWORD seconds = 60;
    for (int i = 2; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--dll"))
            dll = argv[++i];
        else if (!std::strcmp(argv[i], "--stop-file"))
            stopFile = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = static_cast<DWORD>(std::atoi(argv[++i]));
    }
    if (mode == "listen")
        return Listen(dll, stopFile, seconds);
    if (mode == "probe")
        return Probe(dll);
    if (mode == "bench" && argc > 2)
        return Bench(std::atoi(argv[2]));
    if (mode == "rect" && argc > 2) {
        HWND wnd = reinterpret_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
        RECT r;
        DWORD pid = 0;
        if (!::GetWindowRect(wnd, &r) || !::GetWindowThreadProcessId(wnd, &pid))
            return 1;
        Say("rect %ld %ld %ld %ld %lu\n", r.left, r.top, r.right, r.bottom, pid);
        return 0;
    }
    std::fprintf(stderr,
        "usage: hookclient listen|probe [--dll path] [--stop-file path] [--seconds n] | bench <n> | rect <hwnd>\n");
    return 2;
}
