/*
 * Tests SnapshotTaskbar, which reads the taskbar's toolbar across processes into a list of button
 * groups, and the lookups that locate the taskbar. The fixture's fake band holds the buttons, and
 * Snapshot flattens the list into each group's button texts so cases compare whole layouts. The
 * cases cover how buttons fold into groups and each group's rectangle, windows and active window.
 * They also cover the exact number of cross-process calls and what a bar that changes, hangs,
 * fails or is snapshotted re-entrantly leaves in the list. TearDown frees the groups the snapshots
 * built.
 */
#include "taskbar/taskbuttons.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"

using namespace plat;
using fake::TButtonSpec;

namespace {

class Taskbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterIconMessages();
        // Icon queries are expected to carry this window as their LPARAM, the place their answers
        // go.
        IconReplyWindow = MainWindow;
    }
    void TearDown() override { FreeGroupList(&List); }

    std::vector<std::vector<std::string>> Snapshot(bool quick = false)
    {
        SnapshotTaskbar(quick, &List, Active);
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < List.Count(); ++i) {
            std::vector<std::string> texts;
            for (int j = 0; j < GroupAt(List, i)->Count(); ++j)
                texts.push_back(NameOf(*GroupAt(List, i)->Button(j)));
            out.push_back(texts);
        }
        return out;
    }
    TGrupButtons* G(int i) { return GroupAt(List, i); }
    // A visible button by the text read; a hidden one, whose text is not read, by the bar's.
    std::string NameOf(const TTaskButton& b)
    {
        if (b.Visible)
            return b.Text;
        // A hidden button's text is not read, so it is found by command id on the fake bar. The
        // snapshot's own text is used when the button is gone.
        int i = Band.IndexOfCommand(b.CommandId);
        return i < 0 ? b.Text : Band.Buttons[i].Text;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeTaskBand Band { Desktop };
    HWND MainWindow = Desktop.CreateFakeWindow({ "TfTaskBarMain", "Ordavia", 0, 0, 0, {}, false, false, nullptr });
    TStringList List;
    HWND Active = 0;
};

using Groups = std::vector<std::vector<std::string>>;

TEST_F(Taskbar, EmptyToolbarGivesEmptyList)
{
    Band.SetButtons({ { false, true, "D1" }, { true, false, "A" } });
    ASSERT_EQ(Snapshot(), (Groups { { "D1", "A" } }));
    // A bar with no buttons must yield an empty list, not the groups of the earlier snapshot.
    Band.SetButtons({});
    EXPECT_EQ(Snapshot(), Groups {}) << "the groups of an earlier snapshot are gone";
}

// One folding case: the expected groups, each group's Irregular flag and Index, and the icon
// images asked for. In these cases Index is the toolbar position of the group's visible button, or
// of its first button when it has none.
struct GroupingCase {
    const char* Name;
    std::vector<TButtonSpec> Buttons;
    Groups Expected;
    std::vector<bool> Irregular;
    std::vector<int> IndexOfGroup;
    std::vector<WPARAM> IconImages; // image = command - 100 = toolbar position here
};

TEST_F(Taskbar, FoldsButtonsIntoGroups)
{
    const GroupingCase cases[] = {
        { "hidden drop-down then two visible", { { false, true, "D" }, { true, false, "W1" }, { true, false, "W2" } },
            { { "D", "W1" }, { "W2" } }, { false, true }, { 1, 2 }, { 1 } },
        { "collapsed group", { { true, true, "D" }, { false, false, "W1" }, { false, false, "W2" } },
            { { "D", "W1", "W2" } }, { true }, { 0 }, { 1 } },
        { "hidden run before a visible button",
            { { false, false, "W1" }, { false, false, "W2" }, { true, false, "W3" } }, { { "W1", "W2", "W3" } },
            { true }, { 2 }, { 1 } },
        { "plain pairs", { { false, true, "D1" }, { true, false, "A" }, { false, true, "D2" }, { true, false, "B" } },
            { { "D1", "A" }, { "D2", "B" } }, { false, false }, { 1, 3 }, { 1, 3 } },
        { "trailing hidden run has no visible button",
            { { false, true, "D1" }, { true, false, "A" }, { false, false, "H1" }, { false, false, "H2" } },
            { { "D1", "A" }, { "H1", "H2" } }, { false, false }, { 1, 2 }, { 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Band.SetButtons(c.Buttons);
        // Icon queries from earlier cases are cleared so that only this snapshot's are compared.
        Band.IconQueries.clear();
        int firstCommand = Band.Buttons.front().Command;
        ASSERT_EQ(Snapshot(), c.Expected);
        for (size_t i = 0; i < c.Irregular.size(); ++i) {
            EXPECT_EQ(G(int(i))->Irregular, c.Irregular[i]) << "group " << i;
            EXPECT_EQ(G(int(i))->Index, c.IndexOfGroup[i]) << "group " << i;
        }
        std::vector<WPARAM> images;
        for (auto& q : Band.IconQueries) {
            // Each query's WPARAM is turned back into a toolbar position through the command
            // numbering noted on IconImages.
            images.push_back(q.first - WPARAM(firstCommand - 100));
            EXPECT_EQ(q.second, LPARAM(MainWindow));
        }
        EXPECT_EQ(images, c.IconImages);
    }
}

TEST_F(Taskbar, GroupWithoutVisibleButtonIsOffScreen)
{
    // The trailing H1 forms a group with no visible button; it must be parked at -100,-100 with
    // empty text and no windows.
    Band.SetButtons({ { false, true, "D1" }, { true, false, "A" }, { false, false, "H1" } });
    Snapshot();
    TGrupButtons* g = G(1);
    EXPECT_FALSE(g->HasVisible);
    EXPECT_EQ(g->Rect, (RECT { -100, -100, -100, -100 }));
    EXPECT_EQ(g->Text, "");
    EXPECT_TRUE(g->Windows->empty());
}

TEST_F(Taskbar, GroupRectIsTheVisibleButtonOnScreenWidenedByFive)
{
    Band.SetButtons({ { false, true, "D1" }, { true, false, "A" }, { false, true, "D2" }, { true, false, "B" } });
    Desktop.Window(Band.Toolbar)->Rect = { 40, 1170, 900, 1200 };
    Snapshot();
    // The rectangles are in screen coordinates: the toolbar's origin at 40,1170 plus the button's
    // place, 160 by 24, widened by 5 on the right and bottom. The second visible button starts at
    // 40 + 160 = 200.
    EXPECT_EQ(G(0)->Rect, (RECT { 40, 1170, 40 + 160 + 5, 1170 + 24 + 5 }));
    EXPECT_EQ(G(1)->Rect, (RECT { 200, 1170, 200 + 160 + 5, 1170 + 24 + 5 }));
    EXPECT_EQ(G(1)->Text, "B");
}

// Buttons that come and go or move while the bar is read: the list is the bar as it stood at
// one moment, each button once, never a mix of two moments.
TEST_F(Taskbar, ABarThatChangesDuringTheReadGivesAConsistentList)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        Groups Expected;
    } cases[] = {
        { "a window opens", [&] { Band.AddWindow("New"); }, { { "a", "A" }, { "", "B" }, { "", "C" }, { "", "New" } } },
        { "a window closes", [&] { Desktop.ShowWindow(Band.Buttons[1].Wnd, SW_HIDE); }, { { "", "B" }, { "", "C" } } },
        { "a button moves ahead of the read",
            [&] { std::rotate(Band.Buttons.begin(), Band.Buttons.begin() + 4, Band.Buttons.begin() + 5); },
            { { "" }, { "a", "A" }, { "", "B" }, { "C" } } },
        { "a window joins a program ahead of the read", [&] { Band.AddWindow("A2", "a"); },
            { { "a", "A" }, { "A2" }, { "", "B" }, { "", "C" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Band.Buttons.clear();
        Band.AddWindow("A", "a");
        Band.AddWindow("B");
        Band.AddWindow("C");
        int reads = 0;
        // The change fires on the fourth TB_GETBUTTON, after three buttons were read. The list
        // must then equal a fresh snapshot, that is, the bar after the change.
        Band.BeforeMessage = [&](UINT msg, WPARAM) {
            if (msg == TB_GETBUTTON && ++reads == 4)
                c.Change();
        };
        Groups during = Snapshot();
        Band.BeforeMessage = nullptr;
        EXPECT_EQ(during, Snapshot()) << "the list mixes the bar before and after the change";
        EXPECT_EQ(during, c.Expected);
    }
}

TEST_F(Taskbar, WindowsAndActiveWindowComeFromItemData)
{
    HWND a = Band.AddWindow("Alpha");
    HWND b = Band.AddWindow("Beta");
    // Button 3 is Beta's visible button; checking it must make b the Active window and set
    // HasActive on Beta's group only.
    Band.Buttons[3].State |= TBSTATE_CHECKED;
    Desktop.Window(a)->Visible = false; // a handle that is no visible window is no use
    Snapshot();
    // Windows holds one entry per button, and A's handle is no visible window, so both of A's
    // entries are 0.
    EXPECT_EQ(*G(0)->Windows, (std::vector<HWND> { 0, 0 }));
    EXPECT_EQ(*G(1)->Windows, (std::vector<HWND> { b, b }));
    EXPECT_EQ(Active, b);
    EXPECT_TRUE(G(1)->HasActive);
    EXPECT_FALSE(G(0)->HasActive);
}

TEST_F(Taskbar, QuickSnapshotReadsNoWindowsAndAsksNoIcons)
{
    Band.AddWindow("Alpha");
    Band.Buttons[1].State |= TBSTATE_CHECKED;
    Band.SetButtons({ { false, true, "D" }, { true, false, "A", 0, true }, { true, false, "B" } });
    // Earlier memory calls are dropped so that the loop below sees only the quick snapshot's; a
    // 4-byte read would be item data.
    Desktop.MemoryCalls.clear();
    EXPECT_EQ(Snapshot(true), (Groups { { "D", "A" }, { "B" } }));
    EXPECT_EQ(Active, 0u);
    EXPECT_FALSE(G(1)->Irregular);
    EXPECT_TRUE(G(0)->Windows->empty());
    EXPECT_TRUE(Band.IconQueries.empty());
    EXPECT_TRUE(G(0)->Bitmap->Blank());
    for (auto& call : Desktop.MemoryCalls)
        EXPECT_NE(call.Size, 4u) << "quick snapshot read item data";
}

TEST_F(Taskbar, SnapshotMakesOnlyTheCrossProcessCallsItNeeds)
{
    const int pairs = 6;
    for (int i = 0; i < pairs; ++i)
        Band.AddWindow("Window " + std::to_string(i));
    // Per hidden button: TB_GETBUTTON and its read back. Per visible one besides: the text
    // emptied, TB_GETRECT, TB_GETBUTTONINFOW and one read of both answers. A full snapshot reads
    // each button's item data and asks one icon per group. Per snapshot: two counts and one
    // after the read; opening the process, one chunk, describing the text buffer once, and the
    // chunk's release.
    const unsigned perSnapshot = 3 + 4;
    Desktop.CrossProcessCalls = 0;
    Snapshot();
    // With six pairs a full snapshot comes to 7 + 48 + 12 + 6 = 73 calls, and a quick one to 7 +
    // 48 = 55.
    EXPECT_EQ(Desktop.CrossProcessCalls, perSnapshot + pairs * (2 + 6) + 2 * pairs + pairs);
    Desktop.CrossProcessCalls = 0;
    Snapshot(true);
    EXPECT_EQ(Desktop.CrossProcessCalls, perSnapshot + pairs * (2 + 6));
}

TEST_F(Taskbar, CountThatNeverSettlesLeavesTheListAlone)
{
    Band.AddWindow("Alpha");
    Snapshot();
    ASSERT_EQ(List.Count(), 1);
    TGrupButtons* before = G(0);
    // With a count that keeps changing, the snapshot gives up after 110 ms of fake time. It leaves
    // the previous list and its group objects in place and clears SnapshotBusy.
    Band.CountNeverSettles = true;
    DWORD start = Desktop.Now;
    Snapshot();
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(G(0), before);
    EXPECT_EQ(Desktop.Now - start, 110u);
    EXPECT_FALSE(SnapshotBusy);
}

// The toolbar stops answering after a number of messages; every later one would wait forever.
TEST_F(Taskbar, AToolbarThatStopsAnsweringNeverHangsTheSnapshot)
{
    struct Case {
        const char* Name;
        int AnsweredMessages;
        Groups Expected;
    } cases[] = {
        { "hung from the start", 0, { { "", "Old" } } },
        { "between the two counts", 1, { { "", "Old" } } },
        { "after the first pair", 2 + 4, { { "", "Alpha" } } },
        { "at the icon queries", 2 + 3 * 4 + 1, { { "", "Alpha" }, { "", "Beta" }, { "", "Gamma" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Band.SetButtons({ { false, true, "" }, { true, false, "Old" } });
        Snapshot();
        Band.SetButtons({ { false, true, "" }, { true, false, "Alpha" }, { false, true, "" }, { true, false, "Beta" },
            { false, true, "" }, { true, false, "Gamma" } });
        Desktop.HungWindows.clear();
        Desktop.CallsThatWouldHang = 0;
        int answered = 0;
        fake::TWndProc answer = Desktop.Window(Band.Toolbar)->Proc;
        Desktop.Window(Band.Toolbar)->Proc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            if (++answered == c.AnsweredMessages)
                Desktop.HungWindows.insert(Band.Toolbar);
            return answer(w, m, wp, lp);
        };
        // The counter cannot reach zero, so for this case the toolbar is marked hung before the
        // snapshot starts.
        if (c.AnsweredMessages == 0)
            Desktop.HungWindows.insert(Band.Toolbar);

        EXPECT_EQ(Snapshot(), c.Expected) << "the snapshot ends with what it read";
        EXPECT_EQ(Desktop.CallsThatWouldHang, 0) << "Ordavia hangs with the taskbar";
        EXPECT_FALSE(SnapshotBusy);
        // Puts back the toolbar's own procedure so that the next case starts with an answering
        // bar.
        Desktop.Window(Band.Toolbar)->Proc = answer;
    }
}

TEST_F(Taskbar, ReadThatFailsHalfWayKeepsWhatWasRead)
{
    Band.AddWindow("Alpha");
    Band.AddWindow("Beta");
    Band.AddWindow("Gamma");
    // Beta's item data cannot be read: reading stops at Beta's visible button.
    Desktop.Process(Band.Pid).FailAt.insert(Band.Buttons[3].Data);
    // The partial list keeps Alpha's pair and Beta's hidden button as a group of its own.
    EXPECT_EQ(Snapshot(), (Groups { { "", "Alpha" }, { "" } }));
    EXPECT_FALSE(SnapshotBusy);
    // A taskbar process that cannot be opened gives an empty list, not an error.
    Desktop.Process(Band.Pid).DenyOpen = true;
    EXPECT_EQ(Snapshot(), Groups {});
}

TEST_F(Taskbar, ToolbarAnswerFailuresAreSkippedOrMarked)
{
    Band.SetButtons({ { false, true, "D1" }, { true, false, "A" }, { false, true, "D2" }, { true, false, "B" } });
    // Dropping D2's TB_GETBUTTON answer leaves B without a hidden partner. Failing every rectangle
    // leaves A's group at the bar's origin, widened by 5.
    Band.GetButtonFailsAt = { 2 };
    Band.RectFails = true;
    // Without D2, B is a second visible button after A and stands alone.
    EXPECT_EQ(Snapshot(), (Groups { { "D1", "A" }, { "B" } }));
    RECT bar = Desktop.Window(Band.Toolbar)->Rect;
    EXPECT_EQ(G(0)->Rect, (RECT { bar.left, bar.top, bar.left + 5, bar.top + 5 })); // a zero rectangle, placed
    Band.GetButtonFailsAt.clear();
    // With text reads failing, each visible button shows ? in place of its title.
    Band.TextFails = true;
    EXPECT_EQ(Snapshot(), (Groups { { "D1", "?" }, { "D2", "?" } }));
    EXPECT_EQ(G(1)->Text, "?");
}

TEST_F(Taskbar, NestedSnapshotReturnsAtOnce)
{
    Band.AddWindow("Alpha");
    TStringList inner;
    // Preset to 1 so that the check below proves the nested call cleared it.
    HWND innerActive = 1;
    bool ran = false;
    // A snapshot started from inside another, here from the fake Sleep, must return at once with
    // an empty list and leave the outer one to finish.
    Desktop.OnSleep = [&](DWORD) {
        if (!ran) {
            ran = true;
            SnapshotTaskbar(false, &inner, innerActive);
        }
    };
    Snapshot();
    EXPECT_EQ(inner.Count(), 0);
    EXPECT_EQ(innerActive, 0u);
    EXPECT_EQ(List.Count(), 1);
}

TEST_F(Taskbar, IconQueryGroupNeverOutlivesItsGroup)
{
    Band.AddWindow("Alpha");
    Snapshot();
    // IconQueryGroup points at the group awaiting an icon answer. Freeing the list must clear it,
    // so it never points into freed groups.
    EXPECT_EQ(IconQueryGroup, G(0));
    FreeGroupList(&List);
    EXPECT_EQ(IconQueryGroup, nullptr);
}

TEST_F(Taskbar, NoToolbarLeavesListUnchanged)
{
    Band.AddWindow("Alpha");
    Snapshot();
    Desktop.DestroyFakeWindow(Band.Toolbar);
    Band.Toolbar = 0;
    // Once the toolbar window is gone, the snapshot returns without touching the list, which keeps
    // its one group.
    EXPECT_EQ(Snapshot().size(), 1u);
}

TEST(TaskbarLocation, EdgeFollowsTheTrayRectangle)
{
    fake::TFakeDesktop desktop;
    // Before any taskbar exists, the lookups give an empty rectangle, edge 2 and no toolbar.
    EXPECT_EQ(GetTaskbarRect(), RECT {});
    EXPECT_EQ(GetTaskbarEdge(), 2);
    EXPECT_EQ(FindTaskbarToolbar(), 0u);

    fake::TFakeTaskBand band(desktop);
    struct Case {
        RECT Tray;
        int Edge;
    } cases[] = { { { -2, 738, 1026, 770 }, 0 }, { { -2, -2, 1026, 30 }, 1 }, { { -2, -2, 60, 770 }, 2 },
        { { 964, -2, 1026, 770 }, 3 }, { { 100, 100, 300, 200 }, 0 } };
    for (auto c : cases) {
        desktop.Window(band.Tray)->Rect = c.Tray;
        EXPECT_EQ(GetTaskbarEdge(), c.Edge) << c.Tray.left << "," << c.Tray.top;
    }
}

TEST(TaskbarLocation, TrayWithoutTheChainIsPassedOver)
{
    fake::TFakeDesktop desktop;
    fake::TFakeTaskBand band(desktop);
    // A child-less tray window in front, as Wine's desktop process owns one.
    desktop.CreateFakeWindow({ "Shell_TrayWnd", "", 0, 0, 0, { 0, 0, 10, 10 }, true, true, nullptr });
    EXPECT_EQ(FindTaskbarToolbar(), band.Toolbar);
    EXPECT_EQ(GetTaskbarRect(), desktop.Window(band.Tray)->Rect);
    EXPECT_EQ(FindBaseBar(), 0u);
}

} // namespace

namespace {

TEST_F(Taskbar, TitlesInEveryScriptComeBackWholeAndApart)
{
    // Same lengths: read through a Western code page, each pair would become the same question marks.
    Band.SetButtons(
        { { false, true, "D1" }, { true, false, "Привет" }, { false, true, "D2" }, { true, false, "Пароль" },
            { false, true, "D3" }, { true, false, "你好" }, { false, true, "D4" }, { true, false, "再见" } });
    // Each group's Text is its visible title in UTF-8, read back from UTF-16 unchanged.
    EXPECT_EQ(Snapshot(), (Groups { { "D1", "Привет" }, { "D2", "Пароль" }, { "D3", "你好" }, { "D4", "再见" } }));
    EXPECT_NE(G(0)->Text, G(1)->Text);
    EXPECT_NE(G(2)->Text, G(3)->Text);
}

TEST_F(Taskbar, TextReadIsBoundedByTheBufferAndNeverInherited)
{
    const std::string longTitle(3000, 'x');
    Band.SetButtons({ { false, true, "D1" }, { true, false, longTitle }, { false, true, "D2" }, { true, false, "" } });
    Groups groups = Snapshot();
    ASSERT_EQ(groups.size(), 2u);
    // The 1024-unit buffer holds 1023 characters plus the end, so the toolbar writes at most 2048
    // bytes. The empty title after it checks that the buffer is emptied before each read.
    EXPECT_EQ(groups[0][1], std::string(1023, 'x')) << "a long title is cut at the buffer, its end included";
    EXPECT_EQ(Band.LargestTextWrite, 2048u) << "the toolbar may fill the buffer, never more";
    EXPECT_EQ(G(1)->Text, "") << "a button without text must not show the previous button's";
}

} // namespace
