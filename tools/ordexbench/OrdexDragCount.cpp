// Ordex as shipped, counting what each hooked mouse move costs: per move handled it prints the
// cross-process calls it made, how long it took and how long after the move's posting the balloon
// stood still. Built twice: as shipped, and without reusing the groups' rectangles (the baseline).
#include "app/Ordex.h"
#include "dragdrop/TaskBallon.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/Win32Widgets.h"

#include <cstdio>

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    InitializeUnits();
    if (StartOrdex()) {
#ifdef ORDEX_NO_REUSE
        FTaskBarBallon->ReuseRects = false;
#endif
        auto handler = FTaskBarBallon->KIV_MouseHook1->OnMouseMove;
        FTaskBarBallon->KIV_MouseHook1->OnMouseMove = [handler](TObject* s, plat::HWND w, int x, int y) {
            plat::TCrossProcessCounts before = plat::CrossProcessCounts;
            LARGE_INTEGER freq, t0, t1;
            QueryPerformanceFrequency(&freq);
            QueryPerformanceCounter(&t0);
            handler(s, w, x, y);
            QueryPerformanceCounter(&t1);
            unsigned long calls = plat::CrossProcessCounts.SendMessages - before.SendMessages
                + plat::CrossProcessCounts.MemoryCalls - before.MemoryCalls;
            // A move skipped for a newer one makes no call at all.
            if (calls == 0 || !FTaskBarBallon->Dragging)
                return;
            std::printf("move calls=%lu us=%.1f lag_ms=%ld\n", calls,
                1e6 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart),
                static_cast<long>(GetTickCount() - static_cast<DWORD>(GetMessageTime())));
            std::fflush(stdout);
        };
        Application->Run();
    }
    FinalizeUnits();
    return 0;
}
