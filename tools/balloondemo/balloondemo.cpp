// balloondemo <edge> <x> <y> [caption]
//   Shows the drop balloon, made from the program's own units, laid out for a taskbar edge
//   (0 bottom, 1 top, 2 left, 3 right) with its arrow's tip at screen point (x, y), as a drag
//   would show it, and prints where it stands:
//     balloon edge=<e> hotspot=<x>,<y> rect=<left>,<top>,<right>,<bottom>
//   It runs until it is closed or its Wine session ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/Forms.h"
#include "app/Ordex.h"
#include "dragdrop/Pictures.h"
#include "dragdrop/TaskBallon.h"
#include "platform/win32/Win32Os.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int edge = __argc < 4 ? -1 : std::atoi(__argv[1]);
    if (edge < teBottom || edge > teRight) {
        std::printf("usage: balloondemo <edge 0-3> <x> <y> [caption]\n");
        return 2;
    }
    int x = std::atoi(__argv[2]);
    int y = std::atoi(__argv[3]);
    std::string caption = __argc > 4 ? __argv[4] : "Untitled - Notepad";

    plat::UseWin32Os();
    UseWin32Widgets();
    InitializeUnits();
    Application->SetTitle("Ordavia balloon");
    Application->ShowMainForm = false;
    Application->CreateForm(FTaskBarBallon);

    TFTaskBarBallon& b = *FTaskBarBallon;
    b.LayoutForEdge(static_cast<TTaskbarEdge>(edge));
    b.KivLabelCaption->SetCaption(caption);
    b.imgIcon->SetPicture(LoadPicture("tray"));
    b.SetBounds(x - HotSpot.X, y - HotSpot.Y, b.Width(), b.Height());
    b.SetDragging(true);
    b.TimerShowTimer(nullptr);
    std::printf("balloon edge=%d hotspot=%d,%d rect=%d,%d,%d,%d\n", edge, HotSpot.X, HotSpot.Y, b.Left(), b.Top(),
        b.Left() + b.Width(), b.Top() + b.Height());
    std::fflush(stdout);

    Application->Run();
    FinalizeUnits();
    return 0;
}
