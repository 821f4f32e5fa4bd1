// The list tab on the fake desktop: rows from the taskbar and the hidden groups, the selection
// across rebuilds, the move buttons, hiding and showing groups, and the hidden windows a former
// run left behind.
#include <functional>

#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "app/Help.h"
#include "dragdrop/TaskBallon.h"
#include "platform/RegistryConsts.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// The full registry path where the hidden-window record lives. Record reads HiddenWindowsValue
// under it.
const char RecordKey[] = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia";

// Builds REG_SZ bytes with a trailing NUL, matching the record as Record returns it, terminator
// included.
std::vector<BYTE> Sz(const std::string& s)
{
    std::vector<BYTE> bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
}

// Four programs A to D on the taskbar, the main window open on the list tab.
class ListOverFourPrograms : public ::testing::Test {
protected:
    // Order matters. The windows exist before StartOrdex, and the Default key marks the first run
    // as past. The click opens the main window, and the tick fills the list from the taskbar.
    void SetUp() override
    {
        InitializeUnits();
        for (const char* t : { "A", "B", "C", "D" })
            W.push_back(Band.AddWindow(t));
        Desktop.RegisterHookLibrary();
        // Past the first run, whose question has tests of its own.
        HKEY firstRun = 0;
        Desktop.RegCreateKeyExW(
            HKEY_CURRENT_USER, "Software\\Velmora\\Ordavia\\Default", 0, KEY_WRITE, firstRun, nullptr);
        Desktop.RegCloseKey(firstRun);
        ASSERT_TRUE(StartOrdex());
        Main().mOrdaviaClick(nullptr);
        Tick();
    }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    TKivCheckList& List() { return *Main().KivCheckListTaskBar; }
    TKivListItem& Row(int i) { return *List().Items()[i]; }
    // Runs the refresh handler directly, so every rebuild happens exactly where a test calls Tick.
    void Tick() { Main().TimerRefreshOnTimer(Main().TimerRefresh); }
    // Each row is given as its caption, with "-" appended when the row is unchecked, that is, when
    // its group is hidden.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (int i = 0; i < List().Items().Count(); ++i)
            out.push_back(Row(i).Caption() + (Row(i).Checked() ? "" : "-"));
        return out;
    }
    // Returns -1 when no row is selected.
    int SelectedRow() { return List().Selected() ? List().Selected()->Index() : -1; }
    // Selects the row and then runs the item-click handler as a user's click would; that handler
    // decides the move buttons' state.
    void Click(int i)
    {
        Row(i).SetSelected(true);
        Main().KivCheckListTaskBarItemClick(&List(), &Row(i));
    }
    void Toggle(int i) { List().ToggleItemCheck(i); }
    // A window hidden and shown again by its program: its button goes to the end of the taskbar.
    void Reshow(HWND w)
    {
        Desktop.ShowWindow(w, SW_HIDE);
        Desktop.ShowWindow(w, SW_SHOWNA);
    }
    std::string Record()
    {
        auto* v = Desktop.RegistryValue(RecordKey, HiddenWindowsValue);
        return v ? std::string(v->Data.begin(), v->Data.end()) : "<none>";
    }
    using Texts = std::vector<std::string>;

    // Desktop comes first because Widgets and Band are constructed from it.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
    // Holds the windows in A, B, C, D order, so W[i] is the i-th program.
    std::vector<HWND> W;
};

TEST_F(ListOverFourPrograms, RowsFollowTheTaskbarThenTheHiddenGroups)
{
    // A lone visible button (no group button before it) is no group the list can move.
    Band.SetButtons({ { false, true, "", W[0] }, { true, false, "A", W[0] }, { true, false, "Lone", W[1] },
        { false, true, "", W[2] }, { true, false, "C", W[2] }, { false, true, "", W[3] }, { true, false, "D", W[3] } });
    Tick();
    EXPECT_EQ(Rows(), (Texts { "A", "C", "D" }));
    // Column 0 holds the position the snapshot gave C, 2, not the row index 1.
    EXPECT_EQ(Row(1).SubItems().Strings(0), "2") << "the row keeps the group's snapshot position";
    // Two entries of 9 characters plus a NUL need 19 bytes, well inside 32. C's group has two
    // entries, both for W[2].
    char windows[32]; // one entry per button of the group
    std::snprintf(windows, sizeof windows, "_%08X_%08X", static_cast<unsigned>(W[2]), static_cast<unsigned>(W[2]));
    EXPECT_EQ(Row(1).SubItems().Strings(1), windows);
    EXPECT_EQ(Row(1).SubItems().Strings(2), "2");
    EXPECT_EQ(Row(1).SubItems().Count(), 4) << "a taskbar row carries the group's rectangle";
    EXPECT_EQ(Row(1).Hidenpart.size(), 4u);
    EXPECT_EQ(Row(1).Icon().Width(), 16);

    // Unchecking hides A at once, but the rows are rebuilt only on the next tick, which moves
    // hidden rows below all taskbar rows.
    Toggle(0);
    EXPECT_EQ(Rows(), (Texts { "A-", "C", "D" })) << "the row stays in place until the next tick";
    Tick();
    EXPECT_EQ(Rows(), (Texts { "C", "D", "A-" }));
    EXPECT_EQ(Row(2).SubItems().Strings(0), "0");
    EXPECT_EQ(Row(2).SubItems().Count(), 3) << "a hidden row has no rectangle";
}

// The left half is red and the right half blue, so the two corners checked come from opposite
// halves of the source picture. The hidden group's row is Row(4) because the four taskbar rows
// come first.
TEST_F(ListOverFourPrograms, RowIconsAreTheGroupsPicturesAt16x16)
{
    auto* group = new TGrupButtons();
    group->Text = "Hidden";
    *group->Bitmap = TPixels(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            group->Bitmap->SetPixel(x, y, x < 16 ? 0xFFFF0000 : 0xFF0000FF);
    HiddenGroups->AddObject("0_0_1", group);
    Tick();
    const TBitmap& icon = Row(4).Icon();
    ASSERT_EQ(icon.Width(), 16);
    ASSERT_EQ(icon.Height(), 16);
    EXPECT_EQ(icon.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(icon.Pixel(15, 15), 0xFF0000FFu) << "the picture was cut, not stretched";
}

TEST_F(ListOverFourPrograms, SelectionFollowsTheGroupElseStaysAtItsPosition)
{
    // C is row 2. Re-showing A sends it to the end of the taskbar, so C becomes row 1 and the
    // selection must move with it.
    Click(2); // C
    Reshow(W[0]);
    Tick();
    ASSERT_EQ(Rows(), (Texts { "B", "C", "D", "A" }));
    EXPECT_EQ(SelectedRow(), 1) << "the selection followed C";
    // Once C's window is hidden its row is gone, and index 1, now D, stays selected.
    Desktop.ShowWindow(W[2], SW_HIDE);
    Tick();
    ASSERT_EQ(Rows(), (Texts { "B", "D", "A" }));
    EXPECT_EQ(SelectedRow(), 1) << "C is gone: the same position stays selected";
}

struct ButtonsCase {
    const char* situation;
    int row;
    bool up, down;
};

// Reuses the four-program setup for every parameter case.
class MoveButtons : public ListOverFourPrograms, public ::testing::WithParamInterface<ButtonsCase> { };

TEST_P(MoveButtons, EnabledAsTheRowAllows)
{
    Toggle(3); // D hidden: rows A B C D-
    Tick();
    ASSERT_EQ(Rows(), (Texts { "A", "B", "C", "D-" }));
    // Both buttons start enabled, so only the click handler can have disabled them.
    Main().bUp->SetEnabled(true);
    Main().bDown->SetEnabled(true);
    Click(GetParam().row);
    EXPECT_EQ(Main().bUp->Enabled(), GetParam().up) << GetParam().situation;
    EXPECT_EQ(Main().bDown->Enabled(), GetParam().down) << GetParam().situation;
}

// Row 2 is C. D, below it, is hidden, so C has no taskbar row to move down past.
INSTANTIATE_TEST_SUITE_P(Rows, MoveButtons,
    ::testing::Values(ButtonsCase { "the top row", 0, false, true }, ButtonsCase { "a middle row", 1, true, true },
        ButtonsCase { "the last taskbar row above a hidden row", 2, true, false },
        ButtonsCase { "a hidden row", 3, false, false }));

TEST_F(ListOverFourPrograms, UpAndDownMoveTheGroupAndKeepItSelected)
{
    // B goes down to give A C B D, with the selection following it to row 2. Two moves up then
    // bring B to the top, where Up is disabled.
    Click(1); // B
    Main().bDownClick(nullptr);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "B", "D" }));
    EXPECT_EQ(Rows(), (Texts { "A", "C", "B", "D" }));
    EXPECT_EQ(SelectedRow(), 2);
    Main().bUpClick(nullptr);
    Main().bUpClick(nullptr);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "A", "C", "D" }));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_FALSE(Main().bUp->Enabled());
}

TEST_F(ListOverFourPrograms, MovesSkipGroupsThatHaveNoRow)
{
    // The taskbar is A, Lone (B's window) and C, so the rows are only A and C.
    Band.SetButtons({ { false, true, "", W[0] }, { true, false, "A", W[0] }, { true, false, "Lone", W[1] },
        { false, true, "", W[2] }, { true, false, "C", W[2] } });
    Tick();
    // Row 1 is C. Moving it up must swap it with A, the previous group that has a row, not with
    // the lone button.
    Click(1); // C, standing behind the lone button on the taskbar
    Main().bUpClick(nullptr);
    // The lone button sends the move through re-showing, which gives B's window a proper pair.
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "C", "A", "B" })) << "the group moved was not C";
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(ListOverFourPrograms, UpAndDownPassOverTheSecondWindowOfAProgram)
{
    // A's program has a second window: its button stands alone behind A's and gets no row.
    HWND second = Band.AddWindow("A2");
    // A2 has no leading entry of its own. It stays glued behind A and is skipped in every move.
    Band.SetButtons({ { false, true, "", W[0] }, { true, false, "A", W[0] }, { true, false, "A2", second },
        { false, true, "", W[1] }, { true, false, "B", W[1] }, { false, true, "", W[2] }, { true, false, "C", W[2] },
        { false, true, "", W[3] }, { true, false, "D", W[3] } });
    Tick();
    ASSERT_EQ(Rows(), (Texts { "A", "B", "C", "D" }));
    Click(2); // C
    Main().bDownClick(nullptr);
    // C moves down past D, giving A A2 B D C, and its row index becomes 3. Two moves up then put C
    // just after A A2, at row 1.
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "A2", "B", "D", "C" })) << "Down moved another group than C";
    EXPECT_EQ(SelectedRow(), 3);
    Main().bUpClick(nullptr);
    Main().bUpClick(nullptr);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "A2", "C", "B", "D" })) << "Up moved another group than C";
    EXPECT_EQ(Rows(), (Texts { "A", "C", "B", "D" }));
    EXPECT_EQ(SelectedRow(), 1);
}

// The rows were built before the taskbar changed: the selected row's group and its neighbour's
// are found by their text and windows, and nothing moves when either is no longer there.
TEST_F(ListOverFourPrograms, UpAndDownAfterTheNeighbourChanged)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Up;
        Texts Expected;
    } cases[] = {
        { "the neighbour above was renamed", [&] { Band.Buttons[1].Text = "A renamed"; }, true,
            { "A renamed", "B", "C", "D" } },
        { "the neighbour below was closed", [&] { Desktop.ShowWindow(W[2], SW_HIDE); }, false, { "A", "B", "D" } },
        { "the neighbour above went to the end", [&] { Reshow(W[0]); }, true, { "C", "D", "B", "A" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Hiding every window, clearing the buttons and showing the windows again rebuilds A B C
        // D, so each case starts from the same taskbar and the same rows.
        for (HWND w : W)
            Desktop.ShowWindow(w, SW_HIDE);
        Band.Buttons.clear();
        for (HWND w : W)
            Desktop.ShowWindow(w, SW_SHOWNA);
        Tick();
        ASSERT_EQ(Rows(), (Texts { "A", "B", "C", "D" }));
        Click(1); // B
        // Each change leaves the stale neighbour missing under its recorded text or windows, so
        // the expected taskbar equals the changed one, with nothing moved.
        c.Change();
        if (c.Up)
            Main().bUpClick(nullptr);
        else
            Main().bDownClick(nullptr);
        EXPECT_EQ(Band.VisibleTexts(), c.Expected);
        // Whatever happens to the neighbour, the selection must still be on B.
        EXPECT_EQ(List().Selected() ? List().Selected()->Caption() : "", "B") << "the selection left B";
    }
}

TEST_F(ListOverFourPrograms, UncheckHidesAndCheckShowsWithoutActivation)
{
    // Puts D in the foreground so the test can see that hiding B does not activate anything.
    Desktop.Foreground = W[3];
    Toggle(1); // B
    EXPECT_FALSE(Desktop.IsWindowVisible(W[1]));
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "D" }));
    EXPECT_EQ(HiddenGroups->Count(), 1);
    // The key of the first hidden group starts with "0_1_".
    EXPECT_EQ(HiddenGroups->Strings(0).substr(0, 4), "0_1_");
    Tick();
    ASSERT_EQ(Rows(), (Texts { "A", "C", "D", "B-" }));

    // Gives the main window the foreground, so the check after showing B proves the foreground did
    // not move.
    Desktop.Foreground = Main().WindowHandle();
    // Row 3 is B- after the tick; checking it shows B again.
    Toggle(3);
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1]));
    EXPECT_EQ(Desktop.Foreground, Main().WindowHandle()) << "showing the group took the foreground";
    EXPECT_EQ(HiddenGroups->Count(), 0);
    Tick();
    EXPECT_EQ(Rows(), (Texts { "A", "C", "D", "B" }));
}

TEST_F(ListOverFourPrograms, HidingTheActiveGroupActivatesNothing)
{
    // B's text entry carries an extra true, marking the group that hiding must not hand the
    // activation to.
    Band.SetButtons({ { false, true, "", W[0] }, { true, false, "A", W[0] }, { false, true, "", W[1] },
        { true, false, "B", W[1], true } });
    Tick();
    Desktop.Foreground = W[0];
    Toggle(1);
    EXPECT_FALSE(Desktop.IsWindowVisible(W[1]));
    EXPECT_EQ(Desktop.Foreground, W[0]) << "the program activated a window of its own choosing";
}

// Every tick brings the main window forward, except while the balloon reports a drag. In that case
// the tick also stops the refresh timer.
TEST_F(ListOverFourPrograms, EachTickTakesTheForegroundExceptDuringADrag)
{
    Desktop.Foreground = W[0];
    Tick();
    EXPECT_EQ(Desktop.Foreground, Main().WindowHandle());
    EXPECT_TRUE(Main().TimerRefresh->Enabled());

    Desktop.Foreground = W[0];
    FTaskBarBallon->Dragging = true;
    Tick();
    EXPECT_EQ(Desktop.Foreground, W[0]);
    EXPECT_FALSE(Main().TimerRefresh->Enabled()) << "the end of the drag starts the timer again";
    // Resets the flag so TearDown does not run during a drag.
    FTaskBarBallon->Dragging = false;
}

// Hiding A and then B gives them hidden indexes 0 and 1. Showing A again must renumber B to 0, so
// that toggling row 3 shows W[1].
TEST_F(ListOverFourPrograms, TwoHiddenGroupsRenumber)
{
    Toggle(0);
    Toggle(1);
    Tick();
    ASSERT_EQ(Rows(), (Texts { "C", "D", "A-", "B-" }));
    Toggle(2); // A back
    Tick();
    ASSERT_EQ(Rows(), (Texts { "C", "D", "A", "B-" }));
    EXPECT_EQ(Row(3).SubItems().Strings(0), "0");
    Toggle(3);
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1])) << "the renumbered row shows its own group";
}

// No tick runs between the two checks. B's row still holds hidden index 1, although showing A left
// B at index 0, and both windows must still come back.
TEST_F(ListOverFourPrograms, CheckingTwoHiddenRowsBeforeATickShowsBoth)
{
    Toggle(0);
    Toggle(1);
    Tick();
    Toggle(2);
    Toggle(3); // its position in the hidden list went stale with the first check
    EXPECT_TRUE(Desktop.IsWindowVisible(W[0]));
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1]));
}

TEST_F(ListOverFourPrograms, TheEmptyTaskbarGivesNoRowsAndLeavesTheButtons)
{
    // With every window hidden the taskbar is empty. The buttons are set to opposite states first,
    // so the check proves an empty tick leaves them as they were.
    for (HWND w : W)
        Desktop.ShowWindow(w, SW_HIDE);
    Main().bUp->SetEnabled(true);
    Main().bDown->SetEnabled(false);
    Tick();
    EXPECT_EQ(List().Items().Count(), 0);
    EXPECT_TRUE(Main().bUp->Enabled());
    EXPECT_FALSE(Main().bDown->Enabled());
}

TEST_F(ListOverFourPrograms, UncheckAfterTheTaskbarChangedHidesTheRowsOwnGroup)
{
    // The rows are stale now. Row 0 must still hide A's window, not B, which is now first on the
    // taskbar.
    Reshow(W[0]); // B C D A on the taskbar, rows still A B C D
    Toggle(0);
    EXPECT_FALSE(Desktop.IsWindowVisible(W[0]));
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1])) << "the program now first on the taskbar was hidden";

    // C's window is gone while its row remains. Unchecking that row must hide nothing, leaving
    // only A in HiddenGroups.
    Desktop.ShowWindow(W[2], SW_HIDE); // C closed by its program; its row is still there
    Toggle(2);
    EXPECT_EQ(HiddenGroups->Count(), 1) << "a gone group is not hidden in place of another";
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "D" }));
}

TEST_F(ListOverFourPrograms, HiddenWindowsComeBackAfterACrash)
{
    Toggle(0);
    Toggle(1);
    ASSERT_FALSE(Desktop.IsWindowVisible(W[0]));
    ASSERT_NE(Record(), "<none>");
    // Hidden windows now holding a recorded handle's place: same handle, another window. One is
    // of the recorded class in another process, one in the recorded process of another class.
    auto hiddenWindow = [&](const char* cls, DWORD pid) {
        fake::TWindowInit init;
        init.ClassName = cls;
        init.ProcessId = pid;
        init.Visible = false;
        return Desktop.CreateFakeWindow(init);
    };
    HWND otherProcess = hiddenWindow("AppWindow", Desktop.CreateFakeProcess());
    const DWORD recordedPid = Desktop.CreateFakeProcess();
    HWND otherClass = hiddenWindow("Other", recordedPid);
    std::string record = Record();
    // Drops the NUL so the extra lines join the text, and Sz adds it back. Each line is handle,
    // tab, process id, tab, class, newline.
    record.pop_back(); // the terminating NUL
    for (HWND w : { otherProcess, otherClass })
        record += std::to_string(w) + "\t" + std::to_string(recordedPid) + "\tAppWindow\n";
    // A line without fields must be skipped without stopping the rest of the restore.
    record += "garbage without fields\n";
    Desktop.PlantRegistryValue(RecordKey, HiddenWindowsValue, REG_SZ, Sz(record));

    // The crash: the program ends without showing anything.
    for (int i = 0; i < HiddenGroups->Count(); ++i)
        delete HiddenGroups->Objects(i);
    HiddenGroups->Clear();
    RestoreRecordedWindows();
    EXPECT_TRUE(Desktop.IsWindowVisible(W[0]));
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1]));
    EXPECT_FALSE(Desktop.IsWindowVisible(otherProcess)) << "a window that only reuses a handle stays as it is";
    EXPECT_FALSE(Desktop.IsWindowVisible(otherClass)) << "a window that only reuses a handle stays as it is";
    EXPECT_EQ(Record(), "<none>") << "the record is used once";
}

TEST_F(ListOverFourPrograms, TheNextStartShowsRecordedWindows)
{
    // Hides C, which writes the record that is copied next.
    Toggle(2);
    ASSERT_FALSE(Desktop.IsWindowVisible(W[2]));
    const std::string record = Record();
    FinalizeUnits();
    // Put the record back as a crash would have left it, with the window still hidden.
    Desktop.ShowWindow(W[2], SW_HIDE);
    Desktop.PlantRegistryValue(RecordKey, HiddenWindowsValue, REG_SZ, std::vector<BYTE>(record.begin(), record.end()));
    while (HookLibrary)
        UnloadHookDLL();
    // The restart runs StartOrdex on a fresh state, and StartOrdex must read the record and show
    // W[2].
    InitializeUnits();
    ASSERT_TRUE(StartOrdex());
    EXPECT_TRUE(Desktop.IsWindowVisible(W[2]));
}

TEST_F(ListOverFourPrograms, ASecondStartLeavesTheFirstInstancesRecordAlone)
{
    Toggle(0);
    const std::string record = Record();
    // The second instance runs beside the first, whose windows stay as they are.
    FinalizeUnits();
    Desktop.ShowWindow(W[0], SW_HIDE);
    Desktop.PlantRegistryValue(RecordKey, HiddenWindowsValue, REG_SZ, std::vector<BYTE>(record.begin(), record.end()));
    while (HookLibrary)
        UnloadHookDLL();
    InitializeUnits();
    // The mutex named "Ordex.exe" already exists, so StartOrdex ends by setting ProgramClosing
    // instead of running.
    Desktop.CreateMutexW(FALSE, "Ordex.exe");
    ASSERT_TRUE(StartOrdex());
    ASSERT_TRUE(ProgramClosing);
    FinalizeUnits();
    EXPECT_FALSE(Desktop.IsWindowVisible(W[0])) << "the second start showed the first one's hidden window";
    EXPECT_EQ(Record(), record) << "the second start changed the first one's record";
    // Re-initialises so that TearDown's FinalizeUnits has something to finalize.
    InitializeUnits(); // TearDown finalizes again
}

TEST_F(ListOverFourPrograms, AnUnreadableRecordIsDroppedWithNothingShown)
{
    HWND hidden = W[3];
    Desktop.ShowWindow(hidden, SW_HIDE);
    // A REG_DWORD where text is expected is dropped and shows no window.
    Desktop.PlantRegistryValue(RecordKey, HiddenWindowsValue, REG_DWORD, { 1, 0, 0, 0 });
    RestoreRecordedWindows();
    EXPECT_FALSE(Desktop.IsWindowVisible(hidden));
    EXPECT_EQ(Record(), "<none>");
}

TEST_F(ListOverFourPrograms, ExitShowsTheGroupsAndForgetsTheRecord)
{
    Toggle(0);
    Main().mExitClick(nullptr);
    FinalizeUnits();
    EXPECT_TRUE(Desktop.IsWindowVisible(W[0]));
    // Exit leaves a single NUL, an empty string value, rather than removing the value.
    EXPECT_EQ(Record(), std::string(1, '\0')) << "an empty record";
    InitializeUnits(); // TearDown finalizes again
}

TEST_F(ListOverFourPrograms, KeyboardAloneMovesHidesAndShowsGroups)
{
    List().SetFocus();
    // Alt is held by pressing VK_MENU and sending the WM_SYS forms, the messages the list receives
    // for Alt combinations.
    auto key = [&](int vk, bool alt) {
        if (alt)
            Desktop.PressKey(VK_MENU);
        Desktop.SendMessageW(List().Handle(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        Desktop.SendMessageW(List().Handle(), alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), 0);
        if (alt)
            Desktop.ReleaseKey(VK_MENU);
    };
    // Moves the selection down one row, onto B.
    key(VK_DOWN, false); // B
    key(VK_DOWN, true);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "A", "C", "B", "D" })) << "Alt+Down moves like the down button";
    EXPECT_EQ(SelectedRow(), 2) << "the moved group stays selected";
    key(VK_UP, true);
    key(VK_UP, true);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "A", "C", "D" }));
    // A third Alt+Up from the top row changes neither the taskbar nor the selection.
    key(VK_UP, true);
    EXPECT_EQ(Band.VisibleTexts(), (Texts { "B", "A", "C", "D" })) << "the top row goes no higher";
    EXPECT_EQ(SelectedRow(), 0) << "Alt+Up never moves the selection by itself";

    key(VK_SPACE, false);
    EXPECT_FALSE(Desktop.IsWindowVisible(W[1])) << "Space hides the focused row's group";
    Tick();
    EXPECT_EQ(Rows(), (Texts { "A", "C", "D", "B-" }));
    // VK_NEXT (Page Down) moves to the last row, B-, before Space checks it.
    key(VK_NEXT, false);
    key(VK_SPACE, false);
    EXPECT_TRUE(Desktop.IsWindowVisible(W[1])) << "Space on the hidden row shows the group again";
}

TEST_F(ListOverFourPrograms, MoveButtonsAreNamedButShowTheirPictureAlone)
{
    // The window text carries the name, while PictureOnly keeps it from being drawn; the widths
    // are 33 and 35 pixels.
    struct {
        TButton* button;
        const char* name;
        int width;
    } cases[] = { { Main().bUp, "Move up", 33 }, { Main().bDown, "Move down", 35 } };
    for (const auto& c : cases) {
        EXPECT_EQ(Desktop.GetWindowTextW(c.button->Handle()), c.name) << "what a screen reader announces";
        EXPECT_TRUE(c.button->PictureOnly) << c.name << ": the caption is not drawn";
        EXPECT_EQ(c.button->Width(), c.width) << c.name << ": not widened for a caption it does not show";
    }
}

TEST_F(ListOverFourPrograms, TabReachesEveryControlAndCtrlTabTurnsThePage)
{
    // Both move buttons are enabled only with a middle row selected, and disabled buttons would
    // drop out of the tab order.
    Click(1); // B: both move buttons can be used
    Main().bHelp->SetFocus();
    std::vector<std::string> visited;
    // Six forward Tabs starting from bHelp, recording each control reached. The second argument to
    // TabKey is the direction, the third the Ctrl key.
    for (int i = 0; i < 6; ++i) {
        TWinControl* current = Main().ActiveControl;
        ASSERT_TRUE(Main().TabKey(current, true, false));
        visited.push_back(Main().ActiveControl ? Main().ActiveControl->Name : "<none>");
    }
    EXPECT_EQ(visited, (Texts { "bOk", "bExit", "TePageControl1", "KivCheckListTaskBar", "bUp", "bDown" }))
        << "the list inside the page control's sheet is a tab stop too";
    Main().TabKey(Main().ActiveControl, false, false);
    EXPECT_EQ(Main().ActiveControl, Main().bUp) << "Shift+Tab goes back";

    // Ctrl+Tab from the list turns to the settings page and must move the focus off the now hidden
    // list. Ctrl+Shift+Tab turns back.
    Main().KivCheckListTaskBar->SetFocus();
    ASSERT_TRUE(Main().TabKey(Main().ActiveControl, true, true));
    EXPECT_EQ(Main().TePageControl1->ActivePage(), Main().TabSettings);
    EXPECT_FALSE(Main().KivCheckListTaskBar->Focused()) << "the focus does not stay on a hidden page";
    ASSERT_TRUE(Main().TabKey(Main().ActiveControl, false, true));
    EXPECT_EQ(Main().TePageControl1->ActivePage(), Main().TabTaskbar);
}

TEST_F(ListOverFourPrograms, F1HidesTheMainWindowAndOpensTheHelpWindow)
{
    ASSERT_TRUE(Main().Visible());
    bool mainShowing = true;
    // The callback runs while the help window is modal, so mainShowing captures the main window's
    // visibility at that moment.
    Widgets.AnswerModal = [&](TForm& form) {
        EXPECT_EQ(&form, FHelp);
        mainShowing = Main().Visible();
        return mrOk;
    };
    int key = VK_F1;
    Main().FormKeyUp(&Main(), key, {});
    ASSERT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_EQ(Widgets.Modals[0].Caption, "Help");
    EXPECT_FALSE(mainShowing) << "the main window is hidden before the help window opens";
    EXPECT_FALSE(Main().Visible()) << "and stays hidden once it closes";
}

} // namespace

namespace {

// Changes column 0's width and finalizes, which must write the column widths and sort settings
// under the list's HKEY_LOCAL_MACHINE key.
TEST_F(ListOverFourPrograms, TheListKeepsItsWidthsAndSortSettingsUnderItsKey)
{
    List().Columns()[0]->SetWidth(480);
    FinalizeUnits();
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TKivCheckList\\KivCheckListTaskBar";
    // Decodes four little-endian bytes, so 480 arrives as E0 01 00 00. It returns -12345 when the
    // value is missing, is not a DWORD or has the wrong size.
    auto dword = [&](const std::string& name) {
        const auto* v = Desktop.RegistryValue(key, name);
        if (!v || v->Type != REG_DWORD || v->Data.size() != 4)
            return -12345;
        return static_cast<int>(
            v->Data[0] | v->Data[1] << 8 | v->Data[2] << 16 | static_cast<unsigned>(v->Data[3]) << 24);
    };
    EXPECT_EQ(dword("Column_0_Width"), 480);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(dword("Column_" + std::to_string(n) + "_Width"), 100) << n;
    // Columns 0 to 6 are written, and no column 7 exists.
    EXPECT_EQ(Desktop.RegistryValue(key, "Column_7_Width"), nullptr);
    EXPECT_EQ(dword("Sort_Column"), -1) << "the list never sorts its rows itself";
    EXPECT_EQ(dword("Sort_Ascendent"), 0);

    // The next run reads them back before it fills the list.
    InitializeUnits();
    ASSERT_TRUE(StartOrdex());
    EXPECT_EQ(List().Columns()[0]->Width(), 480);
    EXPECT_EQ(List().SortColumn(), -1);
}

} // namespace
// A newer Windows or another shell: a Shell_TrayWnd with none of the XP task band inside.
class ListWithoutXpTaskbar : public ::testing::Test {
protected:
    // The Shell_TrayWnd is a 30-pixel strip along the bottom of a 1024 x 768 screen, with no task
    // band inside it.
    void SetUp() override
    {
        InitializeUnits();
        fake::TWindowInit tray;
        tray.ClassName = "Shell_TrayWnd";
        tray.ProcessId = Desktop.CreateFakeProcess();
        tray.Rect = { 0, 738, 1024, 768 };
        Desktop.CreateFakeWindow(tray);
        Desktop.RegisterHookLibrary();
        ASSERT_TRUE(StartOrdex());
        Main().mOrdaviaClick(nullptr);
        Tick();
    }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    TKivCheckList& List() { return *Main().KivCheckListTaskBar; }
    TLabel& Sentence() { return *Main().lNoTaskbar; }
    void Tick() { Main().TimerRefreshOnTimer(Main().TimerRefresh); }
    void Mouse(UINT mouseMsg, POINT p, HWND source)
    {
        Desktop.Cursor = p;
        // Packs y into the high 16 bits and x into the low 16 bits. The casts keep a negative
        // coordinate from spilling into the other half. The point (100,750) gives (750 << 16) |
        // 100.
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        // Posts to the hook's receiver window with the source window in LPARAM, then pumps, so the
        // balloon's handlers have run before Mouse returns.
        Desktop.PostMessageW(
            FTaskBarBallon->KIV_MouseHook1->ReceiverWindow(), WM_USER + mouseMsg, w, static_cast<LPARAM>(source));
        Desktop.PumpMessages();
    }
    void Drag(POINT from, POINT to, HWND source)
    {
        // The left button stays down from the press until the release, so any check of the key
        // state during the moves sees it held.
        Desktop.PressKey(VK_LBUTTON);
        Mouse(WM_LBUTTONDOWN, from, source);
        Mouse(WM_MOUSEMOVE, { from.x + 30, from.y }, source);
        EXPECT_FALSE(FTaskBarBallon->Dragging) << "a drag started with no XP taskbar";
        Mouse(WM_MOUSEMOVE, to, source);
        // The key is released before the button-up is posted, in that order.
        Desktop.ReleaseKey(VK_LBUTTON);
        Mouse(WM_LBUTTONUP, to, source);
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
};

TEST_F(ListWithoutXpTaskbar, SaysSoInOneSentenceAboveAnEmptyList)
{
    EXPECT_TRUE(Sentence().Visible());
    EXPECT_EQ(
        Sentence().Caption(), "Ordavia found no Windows XP taskbar here, so there are no taskbar buttons to arrange.");
    EXPECT_EQ(List().Items().Count(), 0);
    // With no XP taskbar the list starts below the sentence but keeps its bottom at 8 + 312 = 320.
    EXPECT_GE(List().Top(), Sentence().Top() + Sentence().Height()) << "the list is drawn over the sentence";
    EXPECT_EQ(List().Top() + List().Height(), 8 + 312) << "the list keeps its bottom edge";

    // The XP taskbar comes up (the shell was restarted): the list is as ever, the sentence gone.
    fake::TFakeTaskBand band { Desktop };
    band.AddWindow("A");
    band.AddWindow("B");
    // A single tick must find the new band, hide the sentence, fill two rows and give the list
    // back its full height.
    Tick();
    EXPECT_FALSE(Sentence().Visible());
    EXPECT_EQ(List().Items().Count(), 2);
    EXPECT_EQ((std::vector<int> { List().Left(), List().Top(), List().Width(), List().Height() }),
        (std::vector<int> { 5, 8, 511, 312 }));
}

TEST_F(ListWithoutXpTaskbar, TheDragDoesNothing)
{
    HWND other
        = Desktop.CreateFakeWindow({ "Notepad", "a.txt", 0, 0, Desktop.CreateFakeProcess(), {}, true, false, {} });
    // A press over the tray strip from an ordinary window, and then from no window at all, must
    // not start a drag.
    Drag({ 100, 750 }, { 400, 750 }, other);
    // A mouse event may name no window; with no taskbar that is no toolbar either.
    Drag({ 100, 750 }, { 400, 750 }, 0);

    // Groups an XP taskbar showed before it went away stay out of reach.
    POINT over;
    {
        fake::TFakeTaskBand band { Desktop };
        for (const char* t : { "A", "B", "C" })
            band.AddWindow(t);
        HWND active;
        // Takes a snapshot while the band exists, so GroupList keeps rectangles for groups that
        // are gone once the tray is destroyed.
        SnapshotTaskbar(false, GroupList, active);
        ASSERT_EQ(GroupList->Count(), 3);
        RECT r = GroupAt(*GroupList, 0)->Rect;
        over = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        Desktop.DestroyFakeWindow(band.Tray);
    }
    // A drag that starts where the first group used to be must not show the balloon.
    Drag(over, { over.x + 400, over.y }, 0);
    EXPECT_FALSE(FTaskBarBallon->Showing());
}
