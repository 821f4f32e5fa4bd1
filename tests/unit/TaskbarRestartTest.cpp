// The shell's taskbar ended and a new one made: Ordavia's tray icon comes back, and moves from
// the list and drags reach the new taskbar. A drag whose taskbar goes ends without moving.
#include <memory>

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

namespace {

using Texts = std::vector<std::string>;

// Ordavia over a taskbar with A, B and C, its main window open on the list.
class TaskbarRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeUnits();
        Desktop.RegisterHookLibrary();
        for (const char* t : { "A", "B", "C" })
            Windows.push_back(Band->AddWindow(t));
        ASSERT_TRUE(StartOrdex());
        Receiver = FTaskBarBallon->KIV_MouseHook1->ReceiverWindow();
        Main().mOrdaviaClick(nullptr);
        Main().TimerRefreshOnTimer(Main().TimerRefresh);
    }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    // The taskbar's process ends; a new one shows the same programs' windows, as explorer does
    // when it starts again.
    void RestartTaskbar()
    {
        Desktop.EndFakeProcess(Band->Pid);
        Old.push_back(std::move(Band));
        Band = std::make_unique<fake::TFakeTaskBand>(Desktop);
        for (size_t i = 0; i < Windows.size(); ++i)
            Windows[i] = Band->AddWindow(std::string(1, static_cast<char>('A' + i)));
        Widgets.TaskbarCreated();
    }
    void ListDown(int row)
    {
        TKivCheckList& list = *Main().KivCheckListTaskBar;
        list.Items()[row]->SetSelected(true);
        Main().KivCheckListTaskBarItemClick(&list, list.Items()[row]);
        Main().bDownClick(nullptr);
    }
    POINT Over(int group)
    {
        HWND active;
        SnapshotTaskbar(true, GroupList, active);
        const RECT& r = GroupAt(*GroupList, group)->Rect;
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
    void Mouse(UINT msg, POINT p)
    {
        Desktop.Cursor = p;
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        Desktop.PostMessageW(Receiver, WM_USER + msg, w, static_cast<LPARAM>(Band->Toolbar));
        Desktop.PumpMessages();
    }
    void PressAndMove(int group)
    {
        POINT from = Over(group);
        Desktop.PressKey(VK_LBUTTON);
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, { from.x + 40, from.y });
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    std::unique_ptr<fake::TFakeTaskBand> Band = std::make_unique<fake::TFakeTaskBand>(Desktop);
    std::vector<std::unique_ptr<fake::TFakeTaskBand>> Old;
    std::vector<HWND> Windows;
    HWND Receiver = 0;
};

TEST_F(TaskbarRestart, TrayIconListAndDragsWorkOnTheNewTaskbar)
{
    ListDown(0); // the old taskbar's toolbar is the one moves go to
    ASSERT_EQ(Band->VisibleTexts(), (Texts { "B", "A", "C" }));
    const int adds = Widgets.Tray.Adds;

    RestartTaskbar();
    EXPECT_EQ(Widgets.Tray.Adds, adds + 1) << "the tray icon is added to the new taskbar";
    EXPECT_TRUE(Widgets.Tray.Shown);
    EXPECT_EQ(Main().KivCheckListTaskBar->Items().Count(), 3) << "the list shows the new taskbar's groups";

    ListDown(0);
    EXPECT_EQ(Band->VisibleTexts(), (Texts { "B", "A", "C" })) << "Down moves a group on the new taskbar";

    PressAndMove(0);
    ASSERT_TRUE(FTaskBarBallon->Dragging);
    POINT end = Over(2);
    end.x += 40;
    Mouse(WM_MOUSEMOVE, end);
    Desktop.ReleaseKey(VK_LBUTTON);
    Mouse(WM_LBUTTONUP, end);
    EXPECT_EQ(Band->VisibleTexts(), (Texts { "A", "C", "B" })) << "a drag moves a group on the new taskbar";
}

TEST_F(TaskbarRestart, ADragWhoseTaskbarGoesEndsQuietly)
{
    struct Case {
        const char* Name;
        bool NewTaskbar; // a new one made before the next event, or none
        bool NextIsRelease; // the next event the release, or a move
    } cases[] = {
        { "ended, then a move", false, false },
        { "ended, then the release", false, true },
        { "replaced, then a move", true, false },
        { "replaced, then the release", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PressAndMove(1);
        ASSERT_TRUE(FTaskBarBallon->Dragging);
        POINT p = Desktop.Cursor;
        if (c.NewTaskbar) {
            RestartTaskbar();
        } else {
            Desktop.EndFakeProcess(Band->Pid);
            Old.push_back(std::move(Band));
            Band = std::make_unique<fake::TFakeTaskBand>(Desktop); // no buttons until programs show
        }
        Texts before = Band->VisibleTexts();
        if (!c.NextIsRelease) {
            Mouse(WM_MOUSEMOVE, { p.x + 160, p.y });
            EXPECT_FALSE(FTaskBarBallon->Dragging) << "the drag ends at the next move";
            EXPECT_FALSE(FTaskBarBallon->Showing());
        }
        Desktop.ReleaseKey(VK_LBUTTON);
        Mouse(WM_LBUTTONUP, { p.x + 160, p.y });
        EXPECT_FALSE(FTaskBarBallon->Dragging);
        EXPECT_FALSE(FTaskBarBallon->Showing());
        EXPECT_EQ(Band->VisibleTexts(), before) << "nothing moves on the new taskbar";
        for (HWND w : Windows)
            EXPECT_TRUE(Desktop.IsWindowVisible(w)) << "no window hidden";
        EXPECT_TRUE(Desktop.MessageBoxes.empty()) << "quietly";
        if (!c.NewTaskbar)
            RestartTaskbar(); // programs show on a taskbar again for the next case
    }
}

} // namespace
