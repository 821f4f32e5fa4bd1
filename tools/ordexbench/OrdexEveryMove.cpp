// Ordex as shipped, except that the drag handles every queued mouse move: the baseline of the
// drag benchmark, to measure what handling only the newest move saves.
#include "app/Ordex.h"
#include "dragdrop/TaskBallon.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    InitializeUnits();
    if (StartOrdex()) {
        FTaskBarBallon->CoalesceMoves = false;
        Application->Run();
    }
    FinalizeUnits();
    return 0;
}
