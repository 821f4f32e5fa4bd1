#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

IMoveOptions* MoveOptions = nullptr;
HWND TaskbarToolbarWnd = 0;

namespace {
// The alternate method notes here the windows it is about to hide, as pairs of window and
// process, so that a start after an end mid-move shows them again.
constexpr char HiddenForMoveKey[] = "Software\\Velmora\\Ordavia\\HiddenForMove";
constexpr char HiddenForMoveValue[] = "Windows";
// How long a hide or show waits for the window's program to carry it out, and how often it looks.
constexpr DWORD ReshowWaitMs = 500;
constexpr DWORD ReshowPollMs = 10;

bool AlternateMethodChosen()
{
    return MoveOptions && MoveOptions->UseAlternateMoveMethod();
}

void RecordHiddenForMove(const std::vector<HWND>& windows)
{
    std::vector<std::uint32_t> pairs;
    for (HWND w : windows) {
        DWORD pid = 0;
        Os().GetWindowThreadProcessId(w, &pid);
        pairs.push_back(static_cast<std::uint32_t>(w));
        pairs.push_back(pid);
    }
    HKEY key = 0;
    if (Os().RegCreateKeyExW(HKEY_CURRENT_USER, HiddenForMoveKey, 0, KEY_WRITE, key, nullptr) != ERROR_SUCCESS)
        return;
    Os().RegSetValueExW(key, HiddenForMoveValue, REG_BINARY, reinterpret_cast<const BYTE*>(pairs.data()),
        static_cast<DWORD>(pairs.size() * sizeof(std::uint32_t)));
    Os().RegCloseKey(key);
}

void ClearHiddenForMove()
{
    Os().RegDeleteKeyW(HKEY_CURRENT_USER, HiddenForMoveKey);
}

// The window's own thread hides or shows it, so a program that does not respond never holds us
// up; we wait for it a while, which keeps the responsive ones coming back in order.
bool ShowAndFollow(HWND w, int cmdShow)
{
    bool visible = cmdShow != SW_HIDE;
    if (!Os().ShowWindowAsync(w, cmdShow))
        return (Os().IsWindowVisible(w) != 0) == visible;
    for (DWORD waited = 0;; waited += ReshowPollMs) {
        if ((Os().IsWindowVisible(w) != 0) == visible)
            return true;
        if (waited >= ReshowWaitMs)
            return false;
        Os().Sleep(ReshowPollMs);
    }
}
} // namespace

void ShowWindowsLeftHidden()
{
    HKEY key = 0;
    if (Os().RegOpenKeyExW(HKEY_CURRENT_USER, HiddenForMoveKey, 0, KEY_READ, key) != ERROR_SUCCESS)
        return;
    DWORD type = 0, size = 0;
    std::vector<std::uint32_t> pairs;
    if (Os().RegQueryValueExW(key, HiddenForMoveValue, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        pairs.resize(size / sizeof(std::uint32_t));
        size = static_cast<DWORD>(pairs.size() * sizeof(std::uint32_t));
        if (Os().RegQueryValueExW(key, HiddenForMoveValue, &type, reinterpret_cast<BYTE*>(pairs.data()), &size)
            != ERROR_SUCCESS)
            pairs.clear();
    }
    Os().RegCloseKey(key);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        HWND w = pairs[i];
        DWORD pid = 0;
        // The same window of the same program: a handle may since name another window.
        if (Os().IsWindow(w) && Os().GetWindowThreadProcessId(w, &pid) != 0 && pid == pairs[i + 1]
            && !Os().IsWindowVisible(w))
            Os().ShowWindowAsync(w, SW_SHOWNA);
    }
    ClearHiddenForMove();
}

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
    // From and To name groups of the list as the caller read it: found again in the fresh
    // snapshot, wherever the bar has put them since, and nothing moves when one is gone.
    const int before = List->Count();
    TGroupIdentity fromGroup, toGroup;
    if (From >= 0 && From < before)
        fromGroup = IdentityOf(*GroupAt(*List, From));
    if (To >= 0 && To < before)
        toGroup = IdentityOf(*GroupAt(*List, To));
    HWND bringBack = 0;
    SnapshotTaskbar(false, List, bringBack);
    int count = List->Count();
    if (fromGroup.Known)
        From = FindGroup(*List, fromGroup);
    if (toGroup.Known)
        To = FindGroup(*List, toGroup);
    else if (To == before)
        To = count;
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
    std::vector<HWND> span;
    for (int i = low; i < count; ++i)
        for (HWND w : *GroupAt(*List, i)->Windows)
            if (w)
                span.push_back(w);
    // Noted before anything is hidden: should we end before the show pass, the next start shows them.
    RecordHiddenForMove(span);

    // Windows hidden minus windows seen back: zero when every window followed.
    int counter = 0;
    for (int i = low; i < count; ++i)
        for (HWND w : *GroupAt(*List, i)->Windows)
            if (ShowAndFollow(w, SW_HIDE))
                ++counter;

    Os().Sleep(100);

    auto show = [&](const std::vector<HWND>& windows) {
        for (HWND w : windows)
            if (ShowAndFollow(w, SW_SHOWNA))
                --counter;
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
    // A hung window's hide and show wait in its own queue, in that order: it ends up visible.
    ClearHiddenForMove();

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
