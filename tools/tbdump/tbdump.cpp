// Takes snapshots of the running taskbar with the product's reader and prints what it sees:
// the e2e suite's eye on the taskbar, and its benchmark of a snapshot.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/win32/Win32Os.h"
#include "taskbar/taskbuttons.h"

#include <windows.h>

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

int Usage()
{
    std::puts("usage: tbdump [--quick] [--bench N] [--move FROM TO [--alt]]\n"
              "  prints one line per taskbar group: index, rect, flags, windows and text\n"
              "  --bench N      takes N full snapshots and reports time and cross-process calls\n"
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
    int bench = 0;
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
