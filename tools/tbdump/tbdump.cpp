// Takes snapshots of the running taskbar with the product's reader and prints what it sees:
// the e2e suite's eye on the taskbar, and its benchmark of a snapshot beside its floors: one
// cross-process round trip, and a lean reader that reads each button with the fewest calls.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/win32/Win32Os.h"
#include "taskbar/taskbuttons.h"

#include <windows.h>
#include <commctrl.h>

namespace {

std::set<TGrupButtons*> GroupsWithIcon;

LRESULT CALLBACK ReplyProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IconReplyMsg != 0 && msg == IconReplyMsg) {
        if (IconQueryGroup)
            GroupsWithIcon.insert(IconQueryGroup);
        DestroyIcon(reinterpret_cast<HICON>(wParam));
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND CreateReplyWindow()
{
    WNDCLASSA wc {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = "tbdumpReply";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "tbdumpReply", "tbdump", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void Print(TStringList& list, plat::HWND active)
{
    std::printf("edge %d\n", GetTaskbarEdge());
    std::printf("active %lu\n", static_cast<unsigned long>(active));
    for (int i = 0; i < list.Count(); ++i) {
        TGrupButtons* g = GroupAt(list, i);
        std::string windows;
        for (plat::HWND w : *g->Windows)
            windows += (windows.empty() ? "" : ",") + std::to_string(w);
        std::printf("group %d index=%d buttons=%d rect=%ld,%ld,%ld,%ld visible=%d active=%d irregular=%d icon=%d "
                    "windows=%s text=%s\n",
            i, static_cast<int>(g->Index), g->Count(), static_cast<long>(g->Rect.left), static_cast<long>(g->Rect.top),
            static_cast<long>(g->Rect.right), static_cast<long>(g->Rect.bottom), g->HasVisible, g->HasActive,
            g->Irregular, GroupsWithIcon.count(g) ? 1 : 0, windows.empty() ? "-" : windows.c_str(), g->Text.c_str());
    }
}

double Ms(const LARGE_INTEGER& t0, const LARGE_INTEGER& t1)
{
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
}

// The floor of a snapshot: each button read with the fewest calls that give what the groups use
// (the button; for a visible one its rectangle and text; in a full read its window), no settle
// pause, no check that the bar held still. Returns the buttons read; calls counts the calls.
int LeanRead(HWND toolbar, bool quick, HANDLE process, char* remote, unsigned long& calls)
{
    char* button = remote;
    char* info = remote + 32;
    char* rect = remote + 64;
    int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    calls += 1;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b {};
        calls += 2;
        if (!SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(button))
            || !ReadProcessMemory(process, button, &b, 20, nullptr))
            continue;
        ++read;
        if (!(b.fsState & TBSTATE_HIDDEN)) {
            char answer[16 + 256];
            SendMessageW(toolbar, TB_GETRECT, b.idCommand, reinterpret_cast<LPARAM>(rect));
            SendMessageW(toolbar, TB_GETBUTTONINFOW, b.idCommand, reinterpret_cast<LPARAM>(info));
            ReadProcessMemory(process, rect, answer, sizeof answer, nullptr);
            calls += 3;
        }
        if (!quick && !(b.fsState & TBSTATE_HIDDEN) && !(b.fsStyle & BTNS_DROPDOWN) && b.iBitmap >= 0) {
            // A full snapshot asks each group's icon; so does its floor.
            SendMessageW(toolbar, IconQueryMsg, b.iBitmap, static_cast<LPARAM>(IconReplyWindow));
            calls += 1;
        }
        if (!quick) {
            DWORD window = 0;
            ReadProcessMemory(process, reinterpret_cast<void*>(b.dwData), &window, 4, nullptr);
            IsWindowVisible(reinterpret_cast<HWND>(static_cast<UINT_PTR>(window))); // not cross-process: uncounted
            calls += 1;
        }
    }
    return read;
}

// A standalone lean read, as each snapshot is: the taskbar's process opened, one buffer there
// with the text request written once, the buttons read, the buffer released.
int LeanSnapshot(HWND toolbar, bool quick, unsigned long& calls)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(toolbar, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    char* remote
        = process ? static_cast<char*>(VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE)) : nullptr;
    calls += 2;
    int buttons = 0;
    if (remote) {
        std::uint32_t info[8]
            = { 32, 2, 0, 0, 0, 0, static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(remote + 80)), 120 };
        WriteProcessMemory(process, remote + 32, info, sizeof info, nullptr);
        buttons = LeanRead(toolbar, quick, process, remote, calls);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        calls += 2;
    }
    if (process)
        CloseHandle(process);
    return buttons;
}

int LeanBench(bool quick, int n)
{
    HWND toolbar = reinterpret_cast<HWND>(FindTaskbarToolbar());
    DWORD pid = 0;
    GetWindowThreadProcessId(toolbar, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    char* remote
        = process ? static_cast<char*>(VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE)) : nullptr;
    if (!remote)
        return 1;
    // The text request, written once: TBIF_TEXT into a buffer of 256 units after the rectangle.
    std::uint32_t info[8]
        = { 32, 2, 0, 0, 0, 0, static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(remote + 80)), 120 };
    WriteProcessMemory(process, remote + 32, info, sizeof info, nullptr);
    unsigned long calls = 0;
    int buttons = LeanRead(toolbar, quick, process, remote, calls); // warm-up
    calls = 0;
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < n; ++i)
        LeanRead(toolbar, quick, process, remote, calls);
    QueryPerformanceCounter(&t1);
    std::printf("lean %.3f ms buttons %d calls per button %.2f\n", Ms(t0, t1) / n, buttons,
        static_cast<double>(calls) / n / (buttons ? buttons : 1));
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}

// One cross-process round trip: a message the toolbar answers at once.
int RoundTripBench(int n)
{
    HWND toolbar = reinterpret_cast<HWND>(FindTaskbarToolbar());
    SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0);
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    for (int i = 0; i < n; ++i)
        SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0);
    QueryPerformanceCounter(&t1);
    std::printf("roundtrip %.4f ms\n", Ms(t0, t1) / n);
    return 0;
}

// The snapshot, its lean floor and one round trip, interleaved round by round so that each meets
// the same load; the fastest round of each is the figure, the least disturbed by other work.
int CompareBench(bool quick, int rounds)
{
    HWND toolbar = reinterpret_cast<HWND>(FindTaskbarToolbar());
    TStringList list;
    plat::HWND active = 0;
    unsigned long leanCalls = 0;
    SnapshotTaskbar(quick, &list, active); // warm-up: binds routines, pages in code
    int buttons = LeanSnapshot(toolbar, quick, leanCalls);
    if (buttons == 0)
        return 1;
    const int tripsPerRound = 50;
    double trip = 1e9, snapshot = 1e9, leanMs = 1e9, sleepMs = 1e9;
    unsigned long snapshotCalls = 0;
    leanCalls = 0;
    for (int r = 0; r < rounds; ++r) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        for (int i = 0; i < tripsPerRound; ++i)
            SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0);
        QueryPerformanceCounter(&t1);
        trip = std::min(trip, Ms(t0, t1) / tripsPerRound);
        // What the settle pause itself takes on this machine now.
        QueryPerformanceCounter(&t0);
        Sleep(10);
        QueryPerformanceCounter(&t1);
        sleepMs = std::min(sleepMs, Ms(t0, t1));
        plat::TCrossProcessCounts before = plat::CrossProcessCounts;
        QueryPerformanceCounter(&t0);
        SnapshotTaskbar(quick, &list, active);
        QueryPerformanceCounter(&t1);
        snapshot = std::min(snapshot, Ms(t0, t1));
        snapshotCalls = plat::CrossProcessCounts.SendMessages - before.SendMessages
            + plat::CrossProcessCounts.MemoryCalls - before.MemoryCalls;
        QueryPerformanceCounter(&t0);
        unsigned long calls = 0;
        LeanSnapshot(toolbar, quick, calls);
        QueryPerformanceCounter(&t1);
        leanMs = std::min(leanMs, Ms(t0, t1));
        leanCalls = calls;
    }
    std::printf("compare buttons=%d groups=%d roundtrip_ms=%.4f pause_ms=%.2f snapshot_ms=%.3f beyond_ms=%.3f "
                "lean_ms=%.3f snapshot_calls=%lu lean_calls=%lu\n",
        buttons, list.Count(), trip, sleepMs, snapshot, snapshot - sleepMs, leanMs, snapshotCalls, leanCalls);
    FreeGroupList(&list);
    return 0;
}

int Usage()
{
    std::puts("usage: tbdump [--quick] [--bench N] [--lean N] [--roundtrip N] [--move FROM TO [--alt]]\n"
              "  prints one line per taskbar group: index, rect, flags, windows and text\n"
              "  --bench N      takes N full snapshots and reports time and cross-process calls\n"
              "  --lean N       the same N times with the lean reader (the floor of a snapshot)\n"
              "  --roundtrip N  times N TB_BUTTONCOUNT messages: one cross-process round trip\n"
              "  --compare N    N rounds of a round trip, a snapshot and the lean reader, interleaved;\n"
              "                 prints the fastest of each\n"
              "  --move FROM TO moves group FROM to gap TO, then prints the taskbar again\n"
              "  --alt          moves with the alternate method (hide and re-show windows)");
    return 2;
}

// The icon provider beside us answers the icon queries, as it does for the program; started from
// our folder and stopped before we end. Without it the groups report no icon.
using TProviderCall = std::uintptr_t(WINAPI*)();
TProviderCall ProviderStop = nullptr;

void StartProvider()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dll(path, n < MAX_PATH ? n : 0);
    dll = dll.substr(0, dll.find_last_of('\\') + 1) + "images.dll";
    HMODULE images = LoadLibraryA(dll.c_str());
    if (!images)
        return;
    auto start = reinterpret_cast<TProviderCall>(reinterpret_cast<void*>(GetProcAddress(images, "StartHook")));
    ProviderStop = reinterpret_cast<TProviderCall>(reinterpret_cast<void*>(GetProcAddress(images, "StopHook")));
    if (!start || !ProviderStop || start() == 0)
        ProviderStop = nullptr;
}

struct TAltOption : IMoveOptions {
    bool On = false;
    bool UseAlternateMoveMethod() const override { return On; }
};

} // namespace

int main(int argc, char** argv)
{
    plat::UseWin32Os();
    RegisterIconMessages();
    IconReplyWindow = reinterpret_cast<plat::HWND>(CreateReplyWindow());

    bool quick = false;
    int bench = 0, lean = 0, roundtrip = 0, compare = 0;
    int moveFrom = -1, moveTo = -1;
    TAltOption alt;
    MoveOptions = &alt;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--alt") == 0)
            alt.On = true;
        else if (std::strcmp(argv[i], "--move") == 0 && i + 2 < argc) {
            moveFrom = std::atoi(argv[++i]);
            moveTo = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--bench") == 0 && i + 1 < argc)
            bench = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--lean") == 0 && i + 1 < argc)
            lean = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--roundtrip") == 0 && i + 1 < argc)
            roundtrip = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc)
            compare = std::atoi(argv[++i]);
        else
            return Usage();
    }

    TStringList list;
    plat::HWND active = 0;
    if (FindTaskbarToolbar() == 0) {
        std::puts("no taskbar");
        return 1;
    }
    StartProvider();
    if (lean > 0)
        return LeanBench(quick, lean);
    if (roundtrip > 0)
        return RoundTripBench(roundtrip);
    if (compare > 0)
        return CompareBench(quick, compare);
    if (bench > 0) {
        LARGE_INTEGER freq, t0, t1;
        QueryPerformanceFrequency(&freq);
        int buttons = 0;
        SnapshotTaskbar(quick, &list, active); // warm-up: binds routines, pages in code
        plat::CrossProcessCounts = {};
        QueryPerformanceCounter(&t0);
        for (int i = 0; i < bench; ++i)
            SnapshotTaskbar(quick, &list, active);
        QueryPerformanceCounter(&t1);
        for (int i = 0; i < list.Count(); ++i)
            buttons += GroupAt(list, i)->Count();
        double ms
            = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart) / bench;
        std::printf("groups %d buttons %d\n", list.Count(), buttons);
        std::printf("snapshot %.2f ms, beyond the 10 ms settle pause %.2f ms\n", ms, ms - 10.0);
        std::printf("per button: %.2f cross-process messages, %.2f memory calls\n",
            static_cast<double>(plat::CrossProcessCounts.SendMessages) / bench / (buttons ? buttons : 1),
            static_cast<double>(plat::CrossProcessCounts.MemoryCalls) / bench / (buttons ? buttons : 1));
        std::printf("per snapshot: %.1f messages, %.1f memory calls\n",
            static_cast<double>(plat::CrossProcessCounts.SendMessages) / bench,
            static_cast<double>(plat::CrossProcessCounts.MemoryCalls) / bench);
    } else if (moveFrom >= 0) {
        SnapshotTaskbar(false, &list, active);
        bool moved = MoveGroup(moveFrom, moveTo, &list);
        std::printf("moved %d\n", moved ? 1 : 0);
        // The toolbar settles its layout asynchronously after moves and re-shows.
        Sleep(200);
        GroupsWithIcon.clear();
        SnapshotTaskbar(false, &list, active);
        Print(list, active);
    } else {
        SnapshotTaskbar(quick, &list, active);
        Print(list, active);
    }
    std::fflush(stdout);
    FreeGroupList(&list);
    if (ProviderStop)
        ProviderStop();
    return 0;
}
