// Every cross-process call of a snapshot, a move, a drag and a list refresh failing in turn: the
// taskbar's process gone, a read failing, a message unanswered, a window vanished. Each
// operation runs once to count its calls, then again on a fresh desktop per call and fault.
// Nothing may crash, hang, write past a buffer or leave a window hidden, and what is left is
// what a failed read or move leaves.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "checklist/KivCheckList.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "dragdrop/TaskBallon.h"
#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "taskbar/taskbuttons.h"

using namespace plat;
using TFault = fake::TFakeDesktop::TCrossFault;

namespace {

// Ordavia running over a taskbar with A, B, a collapsed group of two and C; the list tab open.
struct TWorld {
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
    std::vector<HWND> Windows;
    HWND Receiver = 0;

    TWorld()
    {
        InitializeUnits();
        Desktop.RegisterHookLibrary();
        for (auto [title, group] : { std::pair { "A", "" }, { "B", "" }, { "N1", "N" }, { "N2", "N" }, { "C", "" } })
            Windows.push_back(Band.AddWindow(title, group));
        Band.Collapse("N");
        if (!StartOrdex())
            ADD_FAILURE() << "Ordavia did not start";
        Receiver = FTaskBarBallon->KIV_MouseHook1->ReceiverWindow();
        fTaskBarMain->mOrdaviaClick(nullptr);
        Refresh();
    }
    ~TWorld()
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    void Refresh() { fTaskBarMain->TimerRefreshOnTimer(fTaskBarMain->TimerRefresh); }
    void Snapshot()
    {
        HWND active;
        SnapshotTaskbar(false, GroupList, active);
    }
    POINT MiddleOf(int group)
    {
        const RECT& r = GroupAt(*GroupList, group)->Rect;
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
    void Mouse(UINT msg, POINT p)
    {
        Desktop.Cursor = p;
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        Desktop.PostMessageW(Receiver, WM_USER + msg, w, static_cast<LPARAM>(Band.Toolbar));
        Desktop.PumpMessages();
    }
};

struct TOperation {
    const char* Name;
    // Readies what the operation starts from; calls made here are not counted.
    std::function<void(TWorld&)> Prepare;
    std::function<void(TWorld&)> Run;
};

const TOperation Operations[] = {
    { "snapshot", [](TWorld&) {}, [](TWorld& w) { w.Snapshot(); } },
    { "direct move", [](TWorld& w) { w.Snapshot(); }, [](TWorld&) { MoveGroup(0, 2, GroupList); } },
    // The collapsed group lies in the span: its windows are hidden and shown again.
    { "move by re-showing", [](TWorld& w) { w.Snapshot(); }, [](TWorld&) { MoveGroup(3, 0, GroupList); } },
    { "drag", [](TWorld& w) { w.Snapshot(); },
        [](TWorld& w) {
            POINT from = w.MiddleOf(0), to = w.MiddleOf(3);
            w.Desktop.PressKey(VK_LBUTTON);
            w.Mouse(WM_LBUTTONDOWN, from);
            w.Mouse(WM_MOUSEMOVE, { from.x + 30, from.y });
            w.Mouse(WM_MOUSEMOVE, to);
            w.Desktop.ReleaseKey(VK_LBUTTON);
            w.Mouse(WM_LBUTTONUP, to);
        } },
    { "list refresh", [](TWorld&) {}, [](TWorld& w) { w.Refresh(); } },
};

const std::pair<TFault, const char*> Faults[] = {
    { TFault::ProcessGone, "the taskbar's process gone" },
    { TFault::ReadFails, "a read failing" },
    { TFault::Unanswered, "a message unanswered" },
    { TFault::WindowVanished, "a window vanished" },
};

// What any failure must leave: no window hidden once hung programs answer again, no drag
// running, and the taskbar read right by the next snapshot.
void ExpectNothingLost(TWorld& w)
{
    for (HWND h : std::set<HWND>(w.Desktop.HungWindows.begin(), w.Desktop.HungWindows.end()))
        w.Desktop.ResumeWindow(h);
    w.Desktop.HungWindows.clear();
    w.Desktop.PumpMessages();
    for (HWND h : w.Windows)
        EXPECT_TRUE(!w.Desktop.IsWindow(h) || w.Desktop.IsWindowVisible(h)) << "window " << h << " left hidden";
    EXPECT_FALSE(FTaskBarBallon->Dragging);
    EXPECT_FALSE(SnapshotBusy);
    // Ordavia goes on: where a taskbar is left, the next snapshot reads it as it stands.
    HWND active;
    SnapshotTaskbar(false, GroupList, active);
    if (w.Desktop.IsWindow(w.Band.Toolbar)) {
        std::vector<std::string> shown;
        for (int i = 0; i < GroupList->Count(); ++i)
            if (GroupAt(*GroupList, i)->HasVisible)
                shown.push_back(GroupAt(*GroupList, i)->Text);
        EXPECT_EQ(shown, w.Band.VisibleTexts());
    }
}

TEST(FaultMatrix, EveryCrossProcessCallFailingInTurnLosesNothing)
{
    for (const auto& op : Operations) {
        // Per call, whether it addresses a window (a message or a show) or the process itself.
        std::vector<bool> toWindow;
        {
            TWorld w;
            op.Prepare(w);
            w.Desktop.CrossFault = [&](unsigned long, HWND wnd) {
                toWindow.push_back(wnd != 0);
                return TFault::None;
            };
            op.Run(w);
        }
        const unsigned long calls = toWindow.size();
        ASSERT_GT(calls, 0u) << op.Name << " makes no cross-process call: the matrix would prove nothing";
        for (const auto& [fault, why] : Faults)
            for (unsigned long k = 1; k <= calls; ++k) {
                // A read fails only on the process, a message goes unanswered only at a window.
                if ((fault == TFault::ReadFails && toWindow[k - 1])
                    || (fault == TFault::Unanswered && !toWindow[k - 1]))
                    continue;
                SCOPED_TRACE(
                    std::string(op.Name) + ", call " + std::to_string(k) + " of " + std::to_string(calls) + ": " + why);
                TWorld w;
                op.Prepare(w);
                unsigned long failAt = w.Desktop.CrossProcessCalls + k;
                bool struck = false;
                w.Desktop.CrossFault = [&](unsigned long call, HWND) {
                    if (call != failAt)
                        return TFault::None;
                    struck = true;
                    return fault;
                };
                EXPECT_NO_THROW(op.Run(w));
                EXPECT_TRUE(struck) << "the operation made fewer calls than when counted";
                w.Desktop.CrossFault = nullptr;
                ExpectNothingLost(w);
                if (::testing::Test::HasFailure())
                    return;
            }
        std::printf("%s: %lu cross-process calls\n", op.Name, calls);
    }
}

} // namespace
