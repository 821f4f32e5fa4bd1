#include <algorithm>
#include <vector>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

IMoveOptions* MoveOptions = nullptr;
HWND TaskbarToolbarWnd = 0;

namespace {
bool AlternateMethodChosen()
{
    return MoveOptions && MoveOptions->UseAlternateMoveMethod();
}
} // namespace

bool MoveGroup(int From, int To, TStringList* List)
{
    if (AlternateMethodChosen())
        return MoveGroupByReshow(From, To, List);
    if (From == To || From < 0 || To < 0)
        return false;
    int count = List->Count();
    int target, first, last;
    if (From > To) {
        if (From >= count)
            return false;
        target = To;
        first = To;
        last = From;
    } else {
        target = To - 1;
        // A gap past the end would make the span run off the list.
        if (From == target || From >= count || To > count)
            return false;
        first = From;
        last = To - 1;
    }
    for (int i = first; i <= last; ++i)
        if (GroupAt(*List, i)->Irregular)
            return MoveGroupByReshow(From, To, List);
    return MoveGroupDirect(From, target, List);
}

bool MoveGroupDirect(int From, int Target, TStringList* List)
{
    // Every group in the span is a hidden button followed by its visible one, and Index is
    // the visible one's position: the pair ends up at B - 1 and B.
    int a = GroupAt(*List, From)->Index;
    int b = GroupAt(*List, Target)->Index;
    if (TaskbarToolbarWnd == 0)
        TaskbarToolbarWnd = FindTaskbarToolbar();
    // Both moves go even when the first is not answered: a taskbar that only seemed hung
    // handles them later in order, and the pair stays together.
    bool first, second;
    if (b < a) {
        first = SendToolbarMessage(TaskbarToolbarWnd, TB_MOVEBUTTON, static_cast<WPARAM>(a - 1), b - 1);
        second = SendToolbarMessage(TaskbarToolbarWnd, TB_MOVEBUTTON, static_cast<WPARAM>(a), b);
    } else {
        first = SendToolbarMessage(TaskbarToolbarWnd, TB_MOVEBUTTON, static_cast<WPARAM>(a), b);
        second = SendToolbarMessage(TaskbarToolbarWnd, TB_MOVEBUTTON, static_cast<WPARAM>(a - 1), b - 1);
    }
    return first && second;
}

bool MoveGroupByReshow(int From, int To, TStringList* List)
{
    HWND bringBack = 0;
    SnapshotTaskbar(false, List, bringBack);
    int count = List->Count();
    int low = std::min(From, To);
    if (count <= From || low < 0 || From == To || GroupAt(*List, From)->Windows->empty())
        return false;

    if (bringBack == 0)
        bringBack = Os().GetTopWindow(Os().GetDesktopWindow());
    if (bringBack == 0)
        bringBack = Os().GetLastActivePopup(Os().GetDesktopWindow());
    if (bringBack == 0)
        bringBack = Os().GetForegroundWindow();

    const std::vector<HWND> moved = *GroupAt(*List, From)->Windows;
    // Windows hidden minus windows seen back: zero when every window followed.
    int counter = 0;
    for (int i = low; i < count; ++i)
        for (HWND w : *GroupAt(*List, i)->Windows) {
            Os().ShowWindow(w, SW_HIDE);
            if (!Os().IsWindowVisible(w))
                ++counter;
        }

    Os().Sleep(100);

    auto show = [&](const std::vector<HWND>& windows) {
        for (HWND w : windows) {
            Os().ShowWindow(w, SW_SHOWNA);
            if (Os().IsWindowVisible(w))
                --counter;
        }
    };
    for (int i = low; i < count; ++i) {
        if (i == From)
            continue;
        if (i == To)
            show(moved);
        show(*GroupAt(*List, i)->Windows);
    }
    if (To >= count)
        show(moved);

    Os().SetForegroundWindow(bringBack);
    return counter == 0;
}

void HideGroup(const TGrupButtons* Group)
{
    for (HWND w : *Group->Windows)
        Os().ShowWindow(w, SW_HIDE);
}

void ShowGroup(const TGrupButtons* Group)
{
    for (HWND w : *Group->Windows)
        Os().ShowWindow(w, SW_SHOWNA);
}
