// The drag tracker: hooked presses, moves and releases on the taskbar become group moves, with
// the balloon pointing at the drop gap.
#include <functional>

#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "platform/InputApi.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "dragdrop/TaskBallon.h"
#include "app/TaskMain.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

// Five plain groups "A".."E" on a taskbar; buttons 160 pixels apart from the toolbar's left.
class Drag : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop.RegisterHookLibrary();
        InitializeUnits();
        ASSERT_TRUE(StartOrdex());
        // A is a program that may open a second window, which then stands beside it.
        for (const char* t : { "A", "B", "C", "D", "E" })
            W.push_back(Band.AddWindow(t, t == std::string("A") ? "a" : ""));
        Receiver = B().KIV_MouseHook1->ReceiverWindow();
        ASSERT_NE(Receiver, 0u);
    }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TFTaskBarBallon& B() { return *FTaskBarBallon; }
    RECT Bar() { return Desktop.Window(Band.Toolbar)->Rect; }
    // The middle of group i's button on a horizontal bar; dx shifts along the bar.
    POINT Over(int i, int dx = 0) { return { Bar().left + 160 * i + 80 + dx, Bar().top + 12 }; }

    void Post(UINT mouseMsg, POINT p, HWND source)
    {
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        Desktop.PostMessageW(Receiver, WM_USER + mouseMsg, w, static_cast<LPARAM>(source));
    }
    void Press(POINT p, int vk = VK_LBUTTON, HWND source = 0)
    {
        Desktop.Cursor = p;
        Desktop.PressKey(vk);
        Post(vk == VK_LBUTTON ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, p, source ? source : Band.Toolbar);
        Desktop.PumpMessages();
    }
    void MoveTo(POINT p)
    {
        Desktop.Cursor = p;
        Post(WM_MOUSEMOVE, p, Band.Toolbar);
        Desktop.PumpMessages();
    }
    void Release(POINT p, int vk = VK_LBUTTON)
    {
        Desktop.Cursor = p;
        Desktop.ReleaseKey(vk);
        Post(vk == VK_LBUTTON ? WM_LBUTTONUP : WM_RBUTTONUP, p, Band.Toolbar);
        Desktop.PumpMessages();
    }
    void DragAndDrop(int from, POINT to)
    {
        Press(Over(from));
        MoveTo({ Over(from).x + 20, Over(from).y });
        MoveTo(to);
        Release(to);
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
    HWND Receiver = 0;
    std::vector<HWND> W;
};

TEST_F(Drag, DropsInFrontOfTheGroupUnderTheCursor)
{
    DragAndDrop(3, Over(1, -40)); // left half of B: the gap in front of B
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" }));
    EXPECT_FALSE(B().Dragging);
    EXPECT_FALSE(B().Showing()) << "the balloon stays after the drop";
    EXPECT_EQ(B().SourceIndex, -1);
    EXPECT_EQ(B().TargetIndex, -1);

    DragAndDrop(0, Over(3, 40)); // right half of C (now at 3): the gap in front of E
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "D", "B", "C", "A", "E" }));
}

TEST_F(Drag, TheBalloonsWindowTextSaysWhatItShows)
{
    Press(Over(2));
    MoveTo({ Over(2).x + 20, Over(2).y });
    ASSERT_TRUE(B().Showing());
    EXPECT_EQ(Desktop.GetWindowTextW(B().Handle()), "C: Release mouse to drop the button here");
    Release(Over(2, 20));
}

TEST_F(Drag, DropZonesOfAHorizontalTaskbar)
{
    Press(Over(1)); // B is dragged
    HWND active;
    SnapshotTaskbar(true, GroupList, active);
    const int middle = 768 / 2;
    struct Case {
        POINT P;
        int Index; // -1: no zone
        const char* Why;
    } cases[] = {
        { Over(0, -70), 0, "first group's own left edge starts its zone" },
        { Over(0, 70), 1, "right half of the first group is the dragged group's widened zone" },
        { Over(2, -10), 1, "the dragged group's zone reaches half a group past it" },
        { Over(2, 70), 3, "right half of C is the gap in front of D" },
        { Over(4, -10), 4, "left half of the last group: in front of it" },
        { Over(4, 10), 5, "right half of the last group: the end" },
        { { Over(2, 70).x, middle + 1 }, 3, "zones reach up to the middle of the screen" },
        { { Over(2, 70).x, middle - 1 }, -1, "above the middle is no zone" },
        { { Bar().left - 20, Over(0).y }, -1, "left of the first group" },
    };
    for (const auto& c : cases) {
        TPoint p { c.P.x, c.P.y };
        std::string caption;
        int index = -1;
        bool hit = B().FindDropPlace(p, caption, index, false, GroupList);
        EXPECT_EQ(hit ? index : -1, c.Index) << c.Why;
    }
    // The arrow points at the gap: a group's left edge, the dragged group's middle, the end.
    TPoint p { Over(3, -10).x, Over(3).y };
    std::string caption;
    int index;
    ASSERT_TRUE(B().FindDropPlace(p, caption, index, false, GroupList));
    EXPECT_EQ(p.X + HotSpot.X, Bar().left + 160 * 3);
    EXPECT_EQ(p.Y, Bar().top - (B().Height() + 2));
    EXPECT_EQ(caption, "D");
    p = { Over(1).x, Over(1).y };
    ASSERT_TRUE(B().FindDropPlace(p, caption, index, false, GroupList));
    EXPECT_EQ(p.X + HotSpot.X, Bar().left + 160 + 165 / 2);
}

// Groups laid out by hand: unequal widths, and at the top and right edges groups that do or do
// not lie along the taskbar's inner edge.
class DropZones : public Drag {
protected:
    void TearDown() override
    {
        FreeGroupList(&List);
        Drag::TearDown();
    }
    void AddGroup(RECT r)
    {
        auto* g = new TGrupButtons();
        g->Rect = r;
        g->HasVisible = true;
        g->Text = "G" + std::to_string(List.Count());
        List.AddObject(std::to_string(List.Count()), g);
    }
    int Hit(int x, int y)
    {
        TPoint p { x, y };
        std::string caption;
        int index = -1;
        return B().FindDropPlace(p, caption, index, false, &List) ? index : -1;
    }
    TStringList List;
};

TEST_F(DropZones, UnequalWidthsOnABottomTaskbar)
{
    for (RECT r : { RECT { 0, 740, 100, 770 }, RECT { 100, 740, 300, 770 }, RECT { 300, 740, 360, 770 } })
        AddGroup(r);
    B().SourceIndex = 0;
    // Zones: the dragged G0 [0,150), G1 [150,200), nothing up to 270, G2 [270,360).
    struct Case {
        int X, Index;
    } cases[] = { { 0, 0 }, { 149, 0 }, { 150, 1 }, { 199, 1 }, { 200, -1 }, { 269, -1 }, { 270, 2 }, { 330, 2 },
        { 331, 3 }, { 359, 3 }, { 360, -1 } };
    for (auto c : cases)
        EXPECT_EQ(Hit(c.X, 750), c.Index) << "x " << c.X;
}

TEST_F(DropZones, TopAndRightTaskbarsReachInOnlyFromTheirInnerEdge)
{
    Band.Dock(fake::TEdge::Top); // the tray is (-2, -2, 1026, 30)
    AddGroup({ 100, 2, 260, 25 }); // bottom + 10 > 30: reaches down to the middle
    AddGroup({ 260, 2, 420, 15 }); // a first row of two: stays on the bar
    B().SourceIndex = -1;
    EXPECT_EQ(Hit(120, 300), 0);
    EXPECT_EQ(Hit(120, 384), -1);
    EXPECT_EQ(Hit(400, 300), -1);
    EXPECT_EQ(Hit(400, 10), 2);

    FreeGroupList(&List);
    Band.Dock(fake::TEdge::Right); // the tray starts at x 864
    AddGroup({ 880, 100, 1020, 130 }); // 880 - 10 > 864: reaches left to the middle
    AddGroup({ 866, 130, 1020, 160 }); // too close to the tray's edge: stays on the bar
    EXPECT_EQ(Hit(600, 110), 0);
    EXPECT_EQ(Hit(511, 110), -1);
    EXPECT_EQ(Hit(600, 155), -1);
    EXPECT_EQ(Hit(870, 155), 2);
}

TEST_F(Drag, DropZonesOfAVerticalTaskbar)
{
    Band.Dock(fake::TEdge::Left);
    POINT onB { Bar().left + 20, Bar().top + 24 + 12 };
    Press(onB);
    ASSERT_TRUE(B().Dragging);
    POINT inFrontOfD { Bar().left + 300, Bar().top + 3 * 24 + 4 }; // off the bar toward the middle
    MoveTo({ onB.x, onB.y + 30 });
    MoveTo(inFrontOfD);
    EXPECT_EQ(B().TargetIndex, 3);
    EXPECT_EQ(B().Left(), Bar().right + 5) << "balloon to the right of the group";
    Release(inFrontOfD);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "B", "D", "E" }));
}

TEST_F(Drag, ClicksAndShortDragsMoveNothing)
{
    Press(Over(2));
    Release(Over(2)); // a click: no move event, no gap
    DragAndDrop(2, Over(2, 30)); // its own zone
    DragAndDrop(2, Over(3, -30)); // the gap right after it
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "B", "C", "D", "E" }));
    EXPECT_TRUE(Desktop.Sent.size() > 0);
    for (auto& m : Desktop.Sent)
        EXPECT_NE(m.Msg, TB_MOVEBUTTON);
}

TEST_F(Drag, DragToTheEndCountsWellAboveABottomTaskbar)
{
    POINT end { Over(4, 40).x, Bar().top - 200 };
    DragAndDrop(0, end);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "C", "D", "E", "A" }));
    // B, not the last group, to the end zone's column: above the middle of the screen is no zone.
    DragAndDrop(0, { Over(4, 40).x, 768 / 2 - 10 });
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "C", "D", "E", "A" }));
    EXPECT_FALSE(B().Showing());
    DragAndDrop(0, { Over(4, 40).x, 768 / 2 + 10 });
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "C", "D", "E", "A", "B" })) << "just below the middle is the end";
}

TEST_F(Drag, BalloonAppearsOnlyPastTenPixels)
{
    Press(Over(1));
    EXPECT_TRUE(B().Dragging);
    EXPECT_FALSE(B().Showing());
    MoveTo(Over(1, 10));
    EXPECT_FALSE(B().Showing());
    MoveTo({ Over(1).x, Over(1).y - 10 });
    EXPECT_FALSE(B().Showing());
    MoveTo(Over(1, 11));
    EXPECT_TRUE(B().Showing());
    MoveTo({ Over(1).x, 100 }); // no zone: hidden, position in the main window's caption
    EXPECT_FALSE(B().Showing());
    EXPECT_TRUE(B().Dragging);
    EXPECT_EQ(fTaskBarMain->Caption(), std::to_string(Over(1).x) + ":100");
}

TEST_F(Drag, PressesThatDoNotStartADrag)
{
    Press(Over(1), VK_LBUTTON, Band.Tray); // a press reported for another window
    EXPECT_FALSE(B().Dragging);
    Press({ Bar().right - 5, Over(0).y }); // over the bar but past every group
    EXPECT_FALSE(B().Dragging);
    Press(Over(1), VK_RBUTTON); // the right button arms a drag too
    EXPECT_TRUE(B().Dragging);
    Release(Over(1), VK_RBUTTON);
    EXPECT_FALSE(B().Dragging);
}

TEST_F(Drag, RightButtonCancelsAtTheNextMove)
{
    Press(Over(3));
    MoveTo(Over(1, -40));
    Desktop.PressKey(VK_RBUTTON);
    Desktop.ReleaseKey(VK_RBUTTON);
    MoveTo(Over(1, -41));
    EXPECT_FALSE(B().Dragging);
    EXPECT_FALSE(B().Showing());
    Release(Over(1, -41));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "B", "C", "D", "E" }));
}

TEST_F(Drag, WheelAndExtraButtonsNeverStartContinueOrEndADrag)
{
    const Texts before { "A", "B", "C", "D", "E" };
    // By their low bits these read as a press, a release or a double click of a button.
    const UINT others[] = { WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK };
    for (UINT msg : others) {
        Post(msg, Over(1), Band.Toolbar);
        Desktop.PumpMessages();
        EXPECT_FALSE(B().Dragging) << std::hex << msg << ": arms a drag over a button";
    }

    Press(Over(3));
    MoveTo(Over(1, -40));
    for (UINT msg : others) {
        Post(msg, Over(1, -40), Band.Toolbar);
        Desktop.PumpMessages();
        EXPECT_TRUE(B().Dragging) << std::hex << msg << ": ends the drag";
        EXPECT_EQ(B().SourceIndex, 3) << std::hex << msg << ": picks another group";
        EXPECT_EQ(Band.VisibleTexts(), before) << std::hex << msg << ": drops the group";
    }
    Release(Over(1, -40));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" })) << "the drag goes on to its own release";
}

// However the right press reaches us, during a left drag it cancels at once and arms nothing,
// even while the right button is still held.
TEST_F(Drag, RightPressDuringADragCancelsItWhileHeld)
{
    const Texts before { "A", "B", "C", "D", "E" };
    enum { OnTheButtons, OnAnotherWindow, HookMissedIt };
    for (int how : { OnTheButtons, OnAnotherWindow, HookMissedIt }) {
        Press(Over(3));
        MoveTo(Over(1, -40));
        if (how == HookMissedIt)
            Desktop.PressKey(VK_RBUTTON);
        else
            Press(Over(1), VK_RBUTTON, how == OnTheButtons ? Band.Toolbar : Band.Tray);
        MoveTo(Over(4, -40));
        EXPECT_FALSE(B().Dragging) << how;
        EXPECT_FALSE(B().Showing()) << how;
        EXPECT_EQ(B().SourceIndex, -1) << how;
        MoveTo(Over(4, -41));
        Release(Over(4, -41), VK_RBUTTON);
        Release(Over(4, -41));
        EXPECT_EQ(Band.VisibleTexts(), before) << how << ": a group was dropped after the cancel";
    }

    // A drag the right button armed is not cancelled by that button being held.
    Press(Over(1), VK_RBUTTON);
    MoveTo(Over(3, -40));
    MoveTo(Over(3, -41));
    EXPECT_TRUE(B().Dragging);
    Release(Over(3, -41), VK_RBUTTON);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "B", "D", "E" }));
}

TEST_F(Drag, PollingEndsADragWhoseReleaseWasMissed)
{
    Press(Over(3));
    MoveTo(Over(1, -40));
    Desktop.ReleaseKey(VK_LBUTTON); // the hook never reports the release
    fTaskBarMain->TimerForceTimer(nullptr);
    EXPECT_FALSE(B().Dragging);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" }));

    // With the button held the poll moves the balloon like a hooked move.
    Press(Over(0));
    Desktop.Cursor = Over(2, 70);
    fTaskBarMain->TimerForceTimer(nullptr);
    EXPECT_EQ(B().TargetIndex, 3);
    EXPECT_TRUE(B().Showing());
}

TEST_F(Drag, OnlyTheNewestOfQueuedMovesIsHandled)
{
    auto snapshotsFor = [&](bool coalesce) {
        B().CoalesceMoves = coalesce;
        Press(Over(3));
        Desktop.Sent.clear();
        for (int i = 0; i < 5; ++i) {
            Desktop.Cursor = Over(1, -40 + i);
            Post(WM_MOUSEMOVE, Desktop.Cursor, Band.Toolbar);
        }
        Desktop.PumpMessages();
        // Each move handled asks the button count at least once.
        int counts = 0;
        for (auto& m : Desktop.Sent)
            counts += m.Msg == TB_BUTTONCOUNT;
        int target = B().TargetIndex;
        Release(Over(1, -36));
        EXPECT_EQ(target, 1);
        return counts;
    };
    EXPECT_EQ(snapshotsFor(false), 5);
    EXPECT_EQ(snapshotsFor(true), 1);

    // A move just before a queued release is still handled: the release needs its gap.
    B().CoalesceMoves = true;
    Press(Band.Buttons.empty() ? Over(0) : Over(3));
    MoveTo(Over(3, 20));
    Desktop.Cursor = Over(0, -40);
    Post(WM_MOUSEMOVE, Desktop.Cursor, Band.Toolbar);
    Desktop.ReleaseKey(VK_LBUTTON);
    Post(WM_LBUTTONUP, Desktop.Cursor, Band.Toolbar);
    Post(WM_MOUSEMOVE, Desktop.Cursor, Band.Toolbar);
    Desktop.PumpMessages();
    EXPECT_EQ(Band.VisibleTexts().front(), "B") << "the group went to the gap of the last move";
}

// Buttons that appear or vanish during a drag: the release moves the group the user pressed to
// the gap the balloon showed, wherever the taskbar has put them meanwhile.
TEST_F(Drag, TheReleaseFindsTheDraggedGroupAndItsGapAgain)
{
    struct Case {
        const char* Name;
        int From;
        POINT Aim; // where the balloon points before the change
        std::function<void()> Change;
        POINT Release; // the cursor after the change; unchanged when the user does not re-aim
        Texts Expected;
    };
    const Case cases[] = {
        { "a window joins the group ahead", 3, Over(1, -40), [&] { Band.AddWindow("A2", "a"); }, Over(2, -40),
            { "A", "A2", "D", "B", "C", "E" } },
        { "the same without aiming again", 3, Over(1, -40), [&] { Band.AddWindow("A2", "a"); }, Over(1, -40),
            { "A", "A2", "D", "B", "C", "E" } },
        { "a group ahead vanishes", 3, Over(1, -40), [&] { Desktop.ShowWindow(W[0], SW_HIDE); }, Over(0, -40),
            { "D", "B", "C", "E" } },
        { "the dragged group vanishes", 0, Over(3, -40), [&] { Desktop.ShowWindow(W[0], SW_HIDE); }, Over(2, -40),
            { "B", "C", "D", "E" } },
        { "the target group vanishes: the place under the cursor decides", 3, Over(1, -40),
            [&] { Desktop.ShowWindow(W[1], SW_HIDE); }, Over(1, -40), { "A", "D", "C", "E" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Press(Over(c.From));
        MoveTo(Over(c.From, 20));
        MoveTo(c.Aim);
        ASSERT_TRUE(B().Showing());
        c.Change();
        if (c.Release.x != c.Aim.x)
            MoveTo(c.Release);
        Release(c.Release);
        EXPECT_EQ(Band.VisibleTexts(), c.Expected);
        EXPECT_FALSE(B().Dragging);
        // Back to five windows in order for the next case.
        for (HWND w : W)
            Desktop.ShowWindow(w, SW_HIDE);
        Band.Buttons.clear();
        for (HWND w : W)
            Desktop.ShowWindow(w, SW_SHOWNA);
        for (auto& b : Band.Buttons)
            if (b.Wnd == W[0])
                b.Group = "a";
        ASSERT_EQ(Band.VisibleTexts(), (Texts { "A", "B", "C", "D", "E" }));
    }
}

TEST_F(Drag, MovesOverAnUnchangedTaskbarReuseTheGroupsRectangles)
{
    auto callsPerMove = [&](bool reuse) {
        B().ReuseRects = reuse;
        Press(Over(3));
        MoveTo(Over(3, 20));
        Desktop.CrossProcessCalls = 0;
        const int moves = 10;
        for (int i = 0; i < moves; ++i)
            MoveTo(Over(1, -40 + i));
        unsigned long calls = Desktop.CrossProcessCalls;
        EXPECT_EQ(B().TargetIndex, 1);
        EXPECT_TRUE(B().Showing());
        Release(Over(1, -31));
        EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" })) << "reuse " << reuse;
        Release(Over(0)); // nothing dragged: no effect
        DragAndDrop(1, Over(4, -40)); // back: A B C D E
        return calls / moves;
    };
    EXPECT_LE(callsPerMove(true), 2u);
    EXPECT_GT(callsPerMove(false), 20u) << "without reuse each move reads every button";
}

TEST_F(Drag, ChangesOfTheTaskbarAreSeenAtTheNextMove)
{
    // A window that appears: its zone is there at once.
    Press(Over(1));
    MoveTo(Over(5, -40));
    EXPECT_FALSE(B().Showing()) << "a zone where no group stands";
    Band.AddWindow("F");
    MoveTo(Over(5, -41));
    EXPECT_TRUE(B().Showing());
    EXPECT_EQ(B().TargetIndex, 5);
    Release(Over(5, -41));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "E", "B", "F" }));

    // A window that vanishes takes its zone along.
    Press(Over(0));
    MoveTo(Over(5, 40));
    EXPECT_EQ(B().TargetIndex, 6);
    Desktop.ShowWindow(Band.Buttons.back().Wnd, SW_HIDE);
    MoveTo(Over(5, 41));
    EXPECT_FALSE(B().Showing());
    Release(Over(5, 41));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "E", "B" }));

    // A taskbar moved to another edge: the zones run down its side.
    Press(Over(1));
    MoveTo(Over(1, 20));
    Band.Dock(fake::TEdge::Left);
    POINT inFrontOfD { Bar().left + 300, Bar().top + 3 * 24 + 4 };
    MoveTo(inFrontOfD);
    EXPECT_EQ(B().TargetIndex, 3);
    EXPECT_EQ(B().Left(), Bar().right + 5) << "balloon to the right of the group";
    Release(inFrontOfD);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "C", "E", "B" }));
}

} // namespace
