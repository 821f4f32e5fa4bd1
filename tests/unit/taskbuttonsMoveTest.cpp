/*
 * Drives MoveGroup and MoveGroupByReshow against a fake taskbar of five applications, each a
 * hidden button followed by a visible one. The direct method sends a pair of TB_MOVEBUTTON
 * messages whose order depends on the direction. The alternate method sends none: it hides windows
 * and shows them again in the new order. MoveGroup takes the alternate method when an irregular
 * group lies in the span or the option is on. ShowWindowsLeftHidden brings back what an
 * interrupted move hid. Each case checks both what was sent and the visible order the bar ends
 * with.
 */
#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// Answers the move-options query with On; when it is set, MoveGroup takes the alternate method for
// every move.
struct TOption : IMoveOptions {
    bool On = false;
    bool UseAlternateMoveMethod() const override { return On; }
};

// Five applications, each a plain pair of buttons, read by a full snapshot.
class TaskbarWithPlainPairs : public ::testing::Test {
protected:
    // Publishes the option and the fake toolbar through the globals the move code reads. It then
    // takes a full snapshot and clears the message log, so each test sees only its own messages.
    void SetUp() override
    {
        RegisterIconMessages();
        MoveOptions = &Option;
        TaskbarToolbarWnd = Band.Toolbar;
        for (const char* t : { "A", "B", "C", "D", "E" })
            Windows.push_back(Band.AddWindow(t));
        Refresh();
        Desktop.Sent.clear();
    }
    // The globals are reset so that no later test inherits this bar's toolbar or option.
    void TearDown() override
    {
        FreeGroupList(&List);
        MoveOptions = nullptr;
        TaskbarToolbarWnd = 0;
    }
    void Refresh()
    {
        HWND active;
        SnapshotTaskbar(false, &List, active);
    }
    // Keeps only TB_MOVEBUTTON messages, as toolbar positions (from, to) in the order they were
    // sent.
    std::vector<std::pair<WPARAM, LPARAM>> Moves() const
    {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (auto& m : Desktop.Sent)
            if (m.Msg == TB_MOVEBUTTON)
                out.push_back({ m.WParam, m.LParam });
        return out;
    }
    using Texts = std::vector<std::string>;

    fake::TFakeDesktop Desktop;
    fake::TFakeTaskBand Band { Desktop };
    TOption Option;
    std::vector<HWND> Windows;
    TStringList List;
};

TEST_F(TaskbarWithPlainPairs, RefusedMovesSendNothingAndTouchNothing)
{
    int shows = 0;
    Desktop.OnVisibilityChanged.push_back([&](HWND, bool) { ++shows; });
    // Refused are the same position, the gap right after the group (no change), negative
    // positions, a source past the last group at 4, and a target past the end gap at 5.
    const std::pair<int, int> refused[] = { { 2, 2 }, { 2, 3 }, { -1, 2 }, { 2, -1 }, { 5, 1 }, { 7, 1 }, { 1, 6 } };
    for (auto [from, to] : refused) {
        EXPECT_FALSE(MoveGroup(from, to, &List)) << from << " -> " << to;
    }
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "B", "C", "D", "E" }));
}

// Group 3's visible button is at toolbar position 7 and group 1's is at 3. Toward the start the
// hidden partner goes first, (6,2) then (7,3), so D's pair lands in front of B's.
TEST_F(TaskbarWithPlainPairs, DirectMoveTowardTheStartSendsHiddenButtonFirst)
{
    int a = GroupAt(List, 3)->Index, b = GroupAt(List, 1)->Index;
    EXPECT_TRUE(MoveGroup(3, 1, &List));
    EXPECT_EQ(Moves(), (std::vector<std::pair<WPARAM, LPARAM>> { { a - 1, b - 1 }, { a, b } }));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" }));
}

// Toward the end the visible button goes first and the hidden one follows to b - 1: with a = 3 and
// b = 7 that is (3,7) then (2,6), leaving B after D.
TEST_F(TaskbarWithPlainPairs, DirectMoveTowardTheEndSendsVisibleButtonFirst)
{
    int a = GroupAt(List, 1)->Index, b = GroupAt(List, 3)->Index;
    EXPECT_TRUE(MoveGroup(1, 4, &List));
    EXPECT_EQ(Moves(), (std::vector<std::pair<WPARAM, LPARAM>> { { a, b }, { a - 1, b - 1 } }));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "B", "E" }));
    // MoveGroup works from the list's indices, so after the bar changed the list is read again
    // before the next move.
    Refresh();
    EXPECT_TRUE(MoveGroup(0, 5, &List)); // the end gap
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "C", "D", "B", "E", "A" }));
}

// A hung toolbar must make the move return false without any call that would block on it.
TEST_F(TaskbarWithPlainPairs, DirectMoveOnAHungToolbarGivesUpAndSaysSo)
{
    Desktop.HungWindows.insert(Band.Toolbar);
    EXPECT_FALSE(MoveGroup(3, 1, &List)) << "a move the taskbar never answered reported as done";
    EXPECT_EQ(Desktop.CallsThatWouldHang, 0) << "Ordavia hangs with the taskbar";
}

// With no toolbar handle known, the direct method looks it up itself and stores it in
// TaskbarToolbarWnd.
TEST_F(TaskbarWithPlainPairs, DirectMethodFindsTheToolbarWhenNoClickWasSeen)
{
    TaskbarToolbarWnd = 0;
    EXPECT_TRUE(MoveGroup(1, 0, &List));
    EXPECT_EQ(TaskbarToolbarWnd, Band.Toolbar);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "A", "C", "D", "E" }));
}

// Marking group 2 irregular inside the span 1..3 sends the move through reshowing, which posts no
// TB_MOVEBUTTON.
TEST_F(TaskbarWithPlainPairs, IrregularGroupInTheSpanOrTheOptionTakesTheAlternateMethod)
{
    GroupAt(List, 2)->Irregular = true;
    EXPECT_TRUE(MoveGroup(3, 1, &List));
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "D", "B", "C", "E" }));

    // Outside the span an irregular group changes nothing.
    Refresh();
    GroupAt(List, 4)->Irregular = true;
    // Group 4 lies outside the span 0..2, so this move stays direct and sends its two messages.
    EXPECT_TRUE(MoveGroup(0, 2, &List));
    EXPECT_EQ(Moves().size(), 2u);

    Desktop.Sent.clear();
    // With the option on, moving A to the gap just before B keeps the order. It still returns true
    // and reshows instead of being refused as a no-op.
    Option.On = true;
    Refresh();
    EXPECT_TRUE(MoveGroup(1, 2, &List)); // with the option even the next gap re-shows
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "D", "A", "B", "C", "E" }));
}

TEST_F(TaskbarWithPlainPairs, AlternateMethodShowsWindowsInTheNewOrder)
{
    struct Case {
        int From, To;
        Texts Expected;
    } cases[] = { { 3, 1, { "A", "D", "B", "C", "E" } }, { 0, 3, { "D", "B", "A", "C", "E" } },
        { 1, 5, { "D", "A", "C", "E", "B" } } };
    // Collects windows in the order they become visible, so the last one shown can be checked.
    std::vector<HWND> order;
    Desktop.OnVisibilityChanged.push_back([&](HWND w, bool visible) {
        if (visible)
            order.push_back(w);
    });
    // Each case refreshes first because the previous move changed the bar. The last case moves B
    // to the end gap, so B's window must be the last shown.
    for (const auto& c : cases) {
        Refresh();
        EXPECT_TRUE(MoveGroupByReshow(c.From, c.To, &List)) << c.From << " -> " << c.To;
        EXPECT_EQ(Band.VisibleTexts(), c.Expected) << c.From << " -> " << c.To;
    }
    for (HWND w : Windows)
        EXPECT_TRUE(Desktop.IsWindowVisible(w)) << "a window stayed hidden";
    EXPECT_EQ(order.back(), Windows[1]) << "the group moved to the end is shown last";
}

// The alternate method reads the bar again before it hides anything: the positions it was given
// name the groups of the caller's list, found again wherever the bar has put them since.
TEST_F(TaskbarWithPlainPairs, AlternateMethodMovesTheGroupsItWasGivenAfterTheBarChanged)
{
    Option.On = true;
    Desktop.ShowWindow(Windows[0], SW_HIDE); // A closes after the caller's snapshot
    // Position 3 still names D in the caller's list even though A's closing has shifted D on the
    // bar.
    EXPECT_TRUE(MoveGroup(3, 1, &List)); // D in front of B
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "D", "B", "C", "E" }));

    Refresh();
    Desktop.ShowWindow(Windows[4], SW_HIDE); // E, the group to move, closes
    // E cannot be found on the bar again, so the move reports false and D, B, C keep their order.
    EXPECT_FALSE(MoveGroup(3, 0, &List));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "D", "B", "C" })) << "another group moved in E's place";
}

TEST_F(TaskbarWithPlainPairs, AlternateMethodBringsTheActiveWindowBack)
{
    // Buttons 4-5 are C's pair, and checking the visible one marks C active while E is in the
    // foreground. After the move the foreground must be C, not the window shown last.
    Band.Buttons[5].State |= TBSTATE_CHECKED; // C is the active window
    Desktop.Foreground = Windows[4];
    EXPECT_TRUE(MoveGroupByReshow(3, 0, &List));
    EXPECT_EQ(Desktop.Foreground, Windows[2]);
}

TEST_F(TaskbarWithPlainPairs, AlternateMethodRefusesAGroupWithoutWindows)
{
    // A copy of the last button with a new command, marked hidden, forms a sixth group with no
    // windows. Moving it must fail before any window is hidden or shown.
    Band.Buttons.push_back(Band.Buttons.back());
    Band.Buttons.back().Command = 999;
    Band.Buttons.back().State |= TBSTATE_HIDDEN; // a trailing hidden run: a group with no windows
    int shows = 0;
    Desktop.OnVisibilityChanged.push_back([&](HWND, bool) { ++shows; });
    EXPECT_FALSE(MoveGroupByReshow(5, 0, &List));
    EXPECT_EQ(List.Count(), 6); // the list was refreshed
    EXPECT_EQ(shows, 0);
}

TEST_F(TaskbarWithPlainPairs, AlternateMethodReportsAWindowThatDoesNotFollow)
{
    // A window that will not show again makes the move report false, yet the show pass still
    // restores the others.
    Desktop.Window(Windows[2])->RefusesToShow = true;
    EXPECT_FALSE(MoveGroupByReshow(3, 1, &List));
    EXPECT_TRUE(Desktop.IsWindowVisible(Windows[4])) << "the others still came back";
    Desktop.Window(Windows[2])->RefusesToShow = false;
    Desktop.ShowWindow(Windows[2], SW_SHOWNA);

    Refresh();
    Desktop.Window(Windows[4])->IgnoresShowWindow = true; // never hides, yet visible afterwards
    // A window that stays visible throughout cannot have been placed by the reshow, so the move
    // reports false.
    EXPECT_FALSE(MoveGroupByReshow(3, 1, &List));
}

// The registry key checked after a move's show pass and after ShowWindowsLeftHidden; both times it
// must be absent.
const char HiddenForMoveKey[] = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\HiddenForMove";

TEST_F(TaskbarWithPlainPairs, AlternateMethodNeverWaitsOnAWindowThatDoesNotRespond)
{
    Option.On = true;
    // A hung C must not block the move: the move reports false and the responsive windows still
    // come back in the new order.
    Desktop.HungWindows.insert(Windows[2]); // C's program stops responding
    EXPECT_FALSE(MoveGroup(3, 1, &List)) << "C did not follow";
    EXPECT_EQ(Desktop.CallsThatWouldHang, 0) << "Ordavia waits on C's program";
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "B", "E" })) << "the responsive windows in the new order";
    EXPECT_FALSE(Desktop.RegistryKeyExists(HiddenForMoveKey)) << "the record outlives the show pass";

    // Once C's program answers again, every window must be visible, C included.
    Desktop.ResumeWindow(Windows[2]);
    for (HWND w : Windows)
        EXPECT_TRUE(Desktop.IsWindowVisible(w)) << "a window stayed hidden after its program answered again";
}

// The program ends between the hide and the show pass; the next start shows what it hid.
TEST_F(TaskbarWithPlainPairs, WindowsLeftHiddenByAnEndMidMoveAreShownAtTheNextStart)
{
    // Throwing from the third hide imitates the program ending mid-move: B, C and D stay hidden
    // with no show pass after them.
    struct TEnded { };
    int hidden = 0;
    Desktop.OnVisibilityChanged.push_back([&](HWND, bool visible) {
        if (!visible && ++hidden == 3)
            throw TEnded();
    });
    EXPECT_THROW(MoveGroupByReshow(3, 1, &List), TEnded);
    Desktop.OnVisibilityChanged.pop_back();
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "E" }));
    // A window of the taskbar's process that the move did not hide; ShowWindowsLeftHidden must
    // leave it hidden.
    HWND other = Desktop.CreateFakeWindow({ "Other", "hidden on purpose", 0, 0, Band.Pid, {}, false, false, nullptr });

    ShowWindowsLeftHidden();
    for (HWND w : Windows)
        EXPECT_TRUE(Desktop.IsWindowVisible(w)) << "a window stayed hidden for good";
    EXPECT_FALSE(Desktop.IsWindowVisible(other)) << "only windows the move hid are shown";
    EXPECT_FALSE(Desktop.RegistryKeyExists(HiddenForMoveKey));
}

TEST_F(TaskbarWithPlainPairs, HidingAGroupTakesItOffTheTaskbarAndShowingAppendsIt)
{
    // HideGroup takes the group's button off the bar, and ShowGroup brings it back at the end, not
    // in its old place.
    HideGroup(GroupAt(List, 1));
    EXPECT_FALSE(Desktop.IsWindowVisible(Windows[1]));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "E" }));
    ShowGroup(GroupAt(List, 1));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D", "E", "B" }));
}

} // namespace
