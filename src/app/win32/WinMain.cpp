// Ordex.exe: the real system behind the seam and the ui, then the program. It reads no command line.
#include "app/Ordex.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    return RunOrdex();
}
