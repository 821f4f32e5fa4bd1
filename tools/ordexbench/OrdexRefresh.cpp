// Ordex as shipped with its list window shown, refreshing the list 2,000 times in a row: prints
// its private memory after start, after 100 refreshes and after every 500, with the GDI and
// USER objects it holds, then ends. A leak grows with every step; a cache levels off.
#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/Win32Widgets.h"

#include <cstdio>

#include <windows.h>
#include <psapi.h>

namespace {

// Windows counts the private bytes; Wine answers 0 there, and its process is a Unix process whose
// private resident memory (RssAnon) its own status file tells.
unsigned long PrivateKb()
{
    PROCESS_MEMORY_COUNTERS_EX pmc {};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
    if (pmc.PrivateUsage != 0)
        return static_cast<unsigned long>(pmc.PrivateUsage / 1024);
    unsigned long kb = 0;
    if (FILE* f = std::fopen("Z:\\proc\\self\\status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "RssAnon: %lu", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

void CALLBACK Run(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    std::printf("private_kb start=%lu\n", PrivateKb());
    fTaskBarMain->mOrdaviaClick(nullptr);
    for (int i = 1; i <= 2000; ++i) {
        fTaskBarMain->TimerRefreshOnTimer(nullptr);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (i == 100 || i % 500 == 0)
            std::printf("private_kb after%d=%lu gdi=%lu user=%lu\n", i, PrivateKb(),
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    }
    std::printf("rows=%d\n", fTaskBarMain->KivCheckListTaskBar->Items().Count());
    std::fflush(stdout);
    ExitProcess(0);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    InitializeUnits();
    if (StartOrdex()) {
        // Once the start-up has settled: the main window hidden again, the timers running.
        SetTimer(nullptr, 0, 3000, Run);
        Application->Run();
    }
    FinalizeUnits();
    return 0;
}
