// The check list's rows and columns: the check, state and selection rules, the exchange of rows,
// the freezing of updates, the column width limits; then its hit geometry, mouse and keyboard on
// the fake desktop.
#include <gtest/gtest.h>

#include "checklist/KivCheckList.h"
#include "platform/Consts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"
#include "ui/Theme.h"

using namespace plat;

namespace {

// Point packs client coordinates into an LPARAM the way mouse messages carry them: y goes in the
// high 16 bits and x in the low 16. Each value is masked to 16 bits, so a negative one keeps only
// its low word. For example, Point(5, 49) gives (49 << 16) | 5 = 3211269.
LPARAM Point(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

// A list of four rows under two columns (100 and 80 pixels) on a shown form, with its events
// recorded in order.
class ListOnForm : public ::testing::Test {
protected:
    // The application is created before the form and destroyed after it in TearDown, so each test
    // gets a fresh application holding one shown 400 x 400 form and one list.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 400);
        List = new TKivCheckList(Form);
        List->SetParent(Form);
        Form->Show();
        List->Columns().Add()->SetCaption("Name");
        List->Columns().Add()->SetWidth(80);
        // Column 0 gets its width only after column 1 exists. Column 0 then ends at x 100 and
        // column 1 runs from 100 to 180, and the hit, rectangle and click tests below depend on
        // these boundaries.
        List->Columns()[0]->SetWidth(100);
        // Each of the four rows gets one sub-item, its caption plus "-sub", which is shown in
        // column 1.
        for (const char* name : { "zero", "one", "two", "three" }) {
            TKivListItem* item = List->Items().Add();
            item->SetCaption(name);
            item->SubItems().Add(std::string(name) + "-sub");
        }
        // Both handlers append "click <caption>" or "check <caption>" to Events, so a test can
        // check both which notifications were raised and their order.
        List->OnItemClick = [this](TObject*, TKivListItem* item) { Events.push_back("click " + item->Caption()); };
        List->OnItemCheck = [this](TObject*, TKivListItem* item) { Events.push_back("check " + item->Caption()); };
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    TKivListItem& Row(int i) { return *List->Items()[i]; }
    // Send delivers the message through the fake desktop to the list's window and returns the
    // result, so a test can read the list's state right after the call.
    LRESULT Send(UINT msg, WPARAM w, LPARAM l) { return Desktop.SendMessageW(List->Handle(), msg, w, l); }
    // A click is a press with MK_LBUTTON and then a release with no buttons at the same point. No
    // move comes between them, so a drag has to be sent message by message.
    void Click(int x, int y)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
        Send(WM_LBUTTONUP, 0, Point(x, y));
    }
    // Key sends key-down then key-up with an lParam of 0. A held modifier comes from
    // Desktop.PressKey, not from these messages.
    void Key(int key)
    {
        Send(WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        Send(WM_KEYUP, static_cast<WPARAM>(key), 0);
    }
    // SelectedRows scans every row and returns the selected indexes in ascending order, so a test
    // compares the whole selection at once.
    std::vector<int> SelectedRows()
    {
        std::vector<int> out;
        for (int i = 0; i < List->Items().Count(); ++i)
            if (Row(i).Selected())
                out.push_back(i);
        return out;
    }
    // Row i's top with the default header (22) and rows of 18 pixels.
    static int RowTop(int i) { return 22 + 18 * i; }

    // Widgets is initialised with Desktop. Members are built in declaration order, so Desktop must
    // stay declared first.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    // Form owns List because the list is created with Form as its owner, so TearDown deletes only
    // Form.
    TForm* Form = nullptr;
    TKivCheckList* List = nullptr;
    std::vector<std::string> Events;
};

// A list without an owner has its default bounds of 216 x 250. BackgroundRect is those bounds
// inset by a 1-pixel border and starting below the 22-pixel header, which gives {1, 22, 215, 249}.
TEST(KivCheckListDefaults, StartAsDocumented)
{
    TKivCheckList list(nullptr);
    EXPECT_EQ(list.BoundsRect(), (TRect { 0, 0, 216, 250 }));
    EXPECT_EQ(list.BackgroundRect, (TRect { 1, 22, 215, 249 }));
    EXPECT_EQ(list.HeaderStyle(), hsTheme);
    EXPECT_EQ(list.Color(), clWhite);
    EXPECT_TRUE(list.TabStop);
    EXPECT_EQ(list.FocusedIndex, -1);
    EXPECT_EQ(list.Version(), "Versiune 14 iulie 2006 - 12.6");
    for (const TBitmap* b : { &list.ImageCheck, &list.ImageUNCheck, &list.ImageGrayCheck })
        EXPECT_TRUE(b->Width() == 13 && b->Height() == 13) << "check-box pictures are 13 x 13";
    for (const TBitmap* b : { &list.ImageArrowUp, &list.ImageArrowDown })
        EXPECT_TRUE(b->Width() == 10 && b->Height() == 10) << "arrows are 10 x 10";
    // A new row starts checked with state cbChecked, has no image (index -1) and has an Offset of
    // 3.
    TKivListItem* item = list.Items().Add();
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(item->State(), cbChecked);
    EXPECT_EQ(item->ImageIndex(), -1);
    EXPECT_EQ(item->Offset(), 3);
}

TEST_F(ListOnForm, CheckAndStateFollowEachOther)
{
    // Checked() reads true for a grayed row. A toggle takes a grayed row straight to unchecked and
    // raises one check event.
    Row(0).SetState(cbGrayed);
    EXPECT_TRUE(Row(0).Checked()) << "a grayed row reads as checked";
    List->ToggleItemCheck(0);
    EXPECT_EQ(Row(0).State(), cbUnchecked) << "toggling a grayed row unchecks it";
    EXPECT_EQ(Events, (std::vector<std::string> { "check zero" }));

    // When a row's box is hidden, Checked() reads false while CheckedFlag still holds the stored
    // true.
    Row(1).SetVisibleCheck(false);
    EXPECT_FALSE(Row(1).Checked()) << "a row without a check box never reads as checked";
    EXPECT_TRUE(Row(1).CheckedFlag());

    Events.clear();
    Row(2).SetChecked(false);
    EXPECT_EQ(Row(2).State(), cbUnchecked);
    EXPECT_TRUE(Events.empty()) << "writing Checked from code is silent by default";
    // With UseCheckEventRuntime set, a write to Checked from code raises OnItemCheck. The toggle
    // after it must still raise exactly one event in total.
    List->UseCheckEventRuntime = true;
    Row(2).SetChecked(true);
    EXPECT_EQ(Events, (std::vector<std::string> { "check two" }));
    Events.clear();
    List->ToggleItemCheck(2);
    EXPECT_EQ(Events, (std::vector<std::string> { "check two" })) << "a toggle raises the event once, not twice";
}

TEST_F(ListOnForm, SingleSelectKeepsOneRowAndMovesTheFocus)
{
    // In single-select mode, selecting row 3 after row 1 drops row 1, moves FocusedIndex to 3 and
    // makes Selected() return row 3.
    Row(1).SetSelected(true);
    Row(3).SetSelected(true);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 3 }));
    EXPECT_EQ(List->FocusedIndex, 3);
    EXPECT_EQ(List->Selected(), &Row(3));

    // Deselecting a row that was not selected changes no selection but still moves FocusedIndex to
    // that row.
    Row(0).SetSelected(false);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 3 })) << "deselecting another row leaves the selection";
    EXPECT_EQ(List->FocusedIndex, 0) << "but still moves the focus there";

    List->SetMultiSelect(true);
    Row(1).SetSelected(true);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1, 3 }));
    // Switching multi-select off clears the whole selection, including row 3 from single-select
    // mode.
    List->SetMultiSelect(false);
    EXPECT_TRUE(SelectedRows().empty()) << "leaving multi-select clears the selection";
}

TEST_F(ListOnForm, ExchangeCarriesContentsAndSelection)
{
    Row(2).SetSelected(true);
    Row(2).SetChecked(false);
    Row(2).Hidenpart = "h2";
    // ExchangeItems swaps caption, sub-items, Hidenpart, check state and selection. FocusedIndex
    // follows the selected row from index 2 to index 1.
    List->ExchangeItems(2, 1);
    EXPECT_EQ(Row(1).Caption(), "two");
    EXPECT_EQ(Row(2).Caption(), "one");
    EXPECT_EQ(Row(1).SubItems()[0], "two-sub");
    EXPECT_EQ(Row(1).Hidenpart, "h2");
    EXPECT_FALSE(Row(1).Checked());
    EXPECT_TRUE(Row(2).Checked());
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1 })) << "the selection travels with the row";
    EXPECT_EQ(List->FocusedIndex, 1);

    // Three pairs are ignored: equal indexes, a negative index, and index 4, which is past the
    // last of four rows. After each of them row 1 must still read "two".
    for (auto bad : { std::pair<int, int> { 1, 1 }, { -1, 2 }, { 0, 4 } }) {
        List->ExchangeItems(bad.first, bad.second);
        EXPECT_EQ(Row(1).Caption(), "two") << bad.first << "," << bad.second << " must be ignored";
    }
}

TEST_F(ListOnForm, NoRepaintUntilTheUpdateEnds)
{
    // Between BeginUpdate and EndUpdate the list is Frozen. Adding five rows and renaming row 0
    // leave RepaintCount unchanged, and EndUpdate then adds exactly one repaint.
    const int before = List->RepaintCount();
    List->Items().BeginUpdate();
    EXPECT_TRUE(List->Frozen);
    for (int i = 0; i < 5; ++i)
        List->Items().Add()->SetCaption("more");
    Row(0).SetCaption("changed");
    EXPECT_EQ(List->RepaintCount(), before) << "a frozen list must not repaint while it fills";
    List->Items().EndUpdate();
    EXPECT_FALSE(List->Frozen);
    EXPECT_EQ(List->RepaintCount(), before + 1) << "the update ends with one repaint";
}

TEST_F(ListOnForm, OneRowChangedInvalidatesOnlyThatRow)
{
    // Renaming one row must invalidate one rectangle only. For row 2 that rectangle runs from y 59
    // to y 78: RowTop(2) is 58 and RowTop(3) is 76, so the top is 58 + 1 and the bottom is 76 + 2.
    Desktop.InvalidatedRects.clear();
    Row(2).SetCaption("renamed");
    ASSERT_EQ(Desktop.InvalidatedRects.size(), 1u);
    const RECT r = Desktop.InvalidatedRects[0];
    EXPECT_EQ(r.top, RowTop(2) + 1) << "rows are painted below the border";
    EXPECT_EQ(r.bottom, RowTop(3) + 2);
}

TEST(KivCheckListSizes, CheckSizeAndItemHeightRefuseWhatCannotBeDrawn)
{
    TKivCheckList list(nullptr);
    // A check size taller than the row is refused, so 19 against the default 18 keeps 13. A zero
    // item height is refused and keeps 18. Once the height is 24, size 19 is accepted, the
    // vertical small step becomes 24 and the large step becomes 120, which is five rows.
    list.SetCheckSize(19);
    EXPECT_EQ(list.CheckSize(), 13) << "a box taller than the row is refused";
    list.SetItemHeight(0);
    EXPECT_EQ(list.ItemHeight(), 18) << "a row without height would divide by zero when hit";
    list.SetItemHeight(24);
    list.SetCheckSize(19);
    EXPECT_EQ(list.CheckSize(), 19);
    EXPECT_EQ(list.VertBar().SmallChange, 24) << "the vertical steps follow the row height";
    EXPECT_EQ(list.ScrollBarsProperties.VLargeStep(), 120);
}

TEST(KivListColumn, WidthStaysWithinItsLimits)
{
    TKivCheckList list(nullptr);
    TKivListColumn& c = *list.Columns().Add();
    // Traced width limits: minimum 400 with width 50 gives 400. A maximum of 300 is below the
    // minimum, so it is dropped to 0 (no maximum). Width -5 is ignored. With minimum 0 and maximum
    // 120, width 500 gives 120. A minimum of 200 is above the maximum of 120, so it is dropped to
    // 0.
    c.SetMinWidth(400);
    c.SetWidth(50);
    EXPECT_EQ(c.Width(), 400);
    c.SetMaxWidth(300);
    EXPECT_EQ(c.MaxWidth(), 0) << "a maximum below the minimum is dropped";
    c.SetWidth(-5);
    EXPECT_EQ(c.Width(), 400) << "a negative width is ignored";
    c.SetMinWidth(0);
    c.SetMaxWidth(120);
    c.SetWidth(500);
    EXPECT_EQ(c.Width(), 120);
    c.SetMinWidth(200);
    EXPECT_EQ(c.MinWidth(), 0) << "a minimum above the maximum is dropped";
}

// --- Hit geometry ---

TEST_F(ListOnForm, TopPixelRowAndLeftColumnEdgeHitNothing)
{
    // Each case gives a point with the row from RowAtY and the column from ColumnAtX, where -1
    // means nothing is hit. The top line of row 1 (y 40), the header's last line (y 22), the
    // column divider (x 100) and the left border (x 0) hit nothing in their direction.
    struct TCase {
        int X, Y;
        int Row;
        int Column;
    };
    const TCase cases[] = {
        { 50, RowTop(1), -1, 0 }, // the top pixel line of a row
        { 50, RowTop(1) + 1, 1, 0 }, { 100, RowTop(1) + 5, 1, -1 }, // the left edge of column 1
        { 101, RowTop(1) + 5, 1, 1 }, { 0, RowTop(0) + 5, 0, -1 }, // the left edge of column 0
        { 50, 22, -1, 0 }, // the header's last line
    };
    for (const TCase& c : cases) {
        // hits is passed to both lookups, and its value is not checked here.
        int hits = 0;
        EXPECT_EQ(List->RowAtY(c.Y, hits), c.Row) << c.X << "," << c.Y;
        EXPECT_EQ(List->ColumnAtX(c.X, hits), c.Column) << c.X << "," << c.Y;
    }
    // HitTest only classifies a point. Classifying the boundary points as hkNone must select
    // nothing and raise no event.
    EXPECT_EQ(List->HitTest(50, RowTop(1), false), hkNone);
    EXPECT_EQ(List->HitTest(100, RowTop(1) + 5, false), hkNone);
    EXPECT_TRUE(SelectedRows().empty()) << "a click on a boundary must change nothing";
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(List->HitTest(50, RowTop(1) + 5, false), hkItem);
    EXPECT_EQ(List->HitTest(150, RowTop(1) + 5, false), hkSubItem);
    // With the last argument true the header strip is tested. At y 10, x 50 is on column 0's
    // caption and x 100 is on the divider between the two columns.
    EXPECT_EQ(List->HitTest(50, 10, true), hkHeaderCaption);
    EXPECT_EQ(List->HitTest(100, 10, true), hkColumnDivider);
}

TEST_F(ListOnForm, DisplayRectsFollowTheColumns)
{
    // Row 2 spans y 58 to 76. Its display rectangle is column 0, from x 1 inside the border to x
    // 100. Sub-item 0 is column 1, from 100 to 180. Sub-item 1 has no column and gets an empty
    // rectangle.
    EXPECT_EQ(Row(2).DisplayRect(), (TRect { 1, RowTop(2), 100, RowTop(3) }));
    EXPECT_EQ(Row(2).SubItemRect(0), (TRect { 100, RowTop(2), 180, RowTop(3) }));
    EXPECT_EQ(Row(2).SubItemRect(1), TRect {}) << "no third column";
    // ItemAt at y 58, the line shared by rows 1 and 2, returns row 1. At x 181, just past column
    // 1's right edge at 180, it returns nullptr.
    EXPECT_EQ(List->ItemAt(50, RowTop(2)), &Row(1)) << "a shared line belongs to the upper row";
    EXPECT_EQ(List->ItemAt(181, RowTop(2) + 4), nullptr) << "right of the columns";
}

// --- Mouse ---

TEST_F(ListOnForm, CheckBoxClickReportsClickThenCheckAndSpaceTheOtherWay)
{
    // Point (5, 49) lies in the 13-pixel check box of row 1. The click raises click then check,
    // unchecks the row, focuses it and selects it. Space on the focused row raises the same two
    // events in the reverse order.
    Click(5, RowTop(1) + 9);
    EXPECT_EQ(Events, (std::vector<std::string> { "click one", "check one" }));
    EXPECT_FALSE(Row(1).Checked());
    EXPECT_EQ(List->FocusedIndex, 1);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1 }));

    Events.clear();
    Key(VK_SPACE);
    EXPECT_EQ(Events, (std::vector<std::string> { "check one", "click one" }));
    EXPECT_TRUE(Row(1).Checked());

    Events.clear();
    // Point (40, 67) lies right of row 2's box, so the click raises only the click event and
    // leaves the check alone.
    Click(40, RowTop(2) + 9);
    EXPECT_EQ(Events, (std::vector<std::string> { "click two" })) << "right of the box only selects";
    EXPECT_TRUE(Row(2).Checked());
}

TEST_F(ListOnForm, SpaceTogglesRowsWithoutAVisibleBox)
{
    // Row 0 has its box hidden and the list has check boxes off. Space still toggles the selected
    // row's stored flag and raises check before click.
    Row(0).SetVisibleCheck(false);
    List->SetCheckBoxes(false);
    Row(0).SetSelected(true);
    Key(VK_SPACE);
    EXPECT_FALSE(Row(0).CheckedFlag());
    EXPECT_EQ(Events, (std::vector<std::string> { "check zero", "click zero" }));
}

TEST_F(ListOnForm, DoubleClickOnACheckBoxTogglesThreeTimes)
{
    std::vector<std::string> dbl;
    List->OnItemDblClick = [&](TObject*, TKivListItem* item) { dbl.push_back(item->Caption()); };
    // The sequence is press, release, double-click, release, all inside row 3's box. It yields
    // three check events and one double-click event, so the row ends unchecked.
    const LPARAM at = Point(5, RowTop(3) + 9);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(Row(3).Checked()) << "three toggles end inverted once";
    int checks = 0;
    for (auto& e : Events)
        checks += e == "check three";
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(dbl, (std::vector<std::string> { "three" }));
}

TEST_F(ListOnForm, RightButtonOnlyFocuses)
{
    int downs = 0;
    List->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    // A right-button press over row 2 focuses the list but selects nothing and leaves FocusedIndex
    // at -1. It raises no OnMouseDown, while a left press at the same point raises it once.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, Point(50, RowTop(2) + 5));
    EXPECT_TRUE(List->Focused());
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(List->FocusedIndex, -1);
    EXPECT_EQ(downs, 0) << "no mouse-down event for the right button";
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(50, RowTop(2) + 5));
    EXPECT_EQ(downs, 1);
}

TEST_F(ListOnForm, HeaderClickAndDividerDrag)
{
    std::vector<std::string> seen;
    List->OnColumnClick = [&](TObject*, TKivListColumn* c) { seen.push_back("column " + std::to_string(c->Index())); };
    List->OnColumnResize = [&](TObject*, TKivListColumn* c) { seen.push_back("resize " + std::to_string(c->Width())); };
    // A click at x 140 in the header falls on column 1's caption. It sets SortColumn to 1 and
    // raises OnColumnClick.
    Click(140, 10);
    EXPECT_EQ(List->SortColumn(), 1);
    // A press on the divider at x 100 starts a drag, with MouseDownKind hkColumnDivider and the
    // split cursor. A move to 130 leaves the width at 100. The release at 130 sets it to 130,
    // raises one resize event, and resets MouseDownKind and the cursor.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(100, 10));
    EXPECT_EQ(List->MouseDownKind, hkColumnDivider);
    EXPECT_EQ(List->Cursor, crHSplit) << "the split pointer while a divider is held";
    Send(WM_MOUSEMOVE, MK_LBUTTON, Point(130, 10));
    EXPECT_EQ(List->Columns()[0]->Width(), 100) << "the width changes only on release";
    Send(WM_LBUTTONUP, 0, Point(130, 10));
    EXPECT_EQ(List->Columns()[0]->Width(), 130);
    EXPECT_EQ(seen, (std::vector<std::string> { "column 1", "resize 130" }));
    EXPECT_EQ(List->MouseDownKind, hkNone);
    EXPECT_EQ(List->Cursor, crDefault) << "the pointer comes back on release";
}

TEST_F(ListOnForm, MouseOverACaptionMakesItHot)
{
    // Hovering at y 10 over column 1's caption makes it hot. Moving into the body at y 60 sets
    // HotColumn back to -1.
    Send(WM_MOUSEMOVE, 0, Point(140, 10));
    EXPECT_EQ(List->HotColumn, 1);
    Send(WM_MOUSEMOVE, 0, Point(140, 60));
    EXPECT_EQ(List->HotColumn, -1);
}

// --- Keyboard ---

TEST_F(ListOnForm, ArrowsAndPagesMoveTheFocusAndTheSelection)
{
    struct TStep {
        int Key;
        int Focused;
    };
    // Each step sends one key, then expects FocusedIndex and a single selected row at the same
    // index. With four rows the first Down focuses row 0, Page Down reaches the last row, 3, and
    // moves past either end leave the focus where it is.
    const TStep steps[] = {
        { VK_DOWN, 0 }, // nothing focused yet: the first row
        { VK_DOWN, 1 },
        { VK_NEXT, 3 },
        { VK_DOWN, 3 }, // at the end nothing moves
        { VK_UP, 2 },
        { VK_PRIOR, 0 },
        { VK_UP, 0 },
    };
    for (const TStep& s : steps) {
        Key(s.Key);
        EXPECT_EQ(List->FocusedIndex, s.Focused) << "key " << s.Key;
        EXPECT_EQ(SelectedRows(), (std::vector<int> { s.Focused })) << "key " << s.Key;
    }
    // The first event shows that moving the focus by keyboard raises OnItemClick for the new row.
    EXPECT_EQ(Events.front(), "click zero");
}

TEST_F(ListOnForm, ShiftArrowsSelectARangeInMultiSelect)
{
    List->SetMultiSelect(true);
    Click(50, RowTop(1) + 5);
    // Shift is held in the desktop's key state, which the list reads while handling keys. Two
    // Downs from the clicked row 1 select rows 1 to 3.
    Desktop.PressKey(VK_SHIFT);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Desktop.ReleaseKey(VK_SHIFT);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1, 2, 3 }));
}

TEST_F(ListOnForm, KeysScrollALongListToKeepTheFocusInView)
{
    // The 40 extra rows are added inside one update. With 44 rows of 18 pixels the body overflows,
    // so the vertical bar must show.
    List->Items().BeginUpdate();
    for (int i = 0; i < 40; ++i)
        List->Items().Add()->SetCaption("row");
    List->Items().EndUpdate();
    ASSERT_TRUE(List->VertBar().Visible());
    Key(VK_NEXT);
    EXPECT_EQ(List->VScrollPos(), List->VertBar().MaxPosition()) << "the bar's end";
    Key(VK_PRIOR);
    EXPECT_EQ(List->VScrollPos(), 0);
    // After Page Up the view is at the top. Twelve Downs take the focus past the last row that
    // fits in the body, and the list then scrolls by exactly one row height, 18.
    for (int i = 0; i < 12; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(List->VScrollPos(), 18) << "one row down once the focus leaves the body";
}

TEST_F(ListOnForm, ThemeNotificationsSetTheBackground)
{
    // Activating the theme sets the list's colour to the theme's Grid, and a ThemeRedraw
    // notification repaints it once. Deactivating the theme leaves clWindow.
    ThemeManager().Grid = 0x123456;
    ThemeManager().SetActive(true);
    EXPECT_EQ(List->Color(), 0x123456u) << "a theme set gives the list the theme's grid colour";
    const int before = List->RepaintCount();
    ThemeManager().Notify(ThemeRedraw);
    EXPECT_EQ(List->RepaintCount(), before + 1);
    ThemeManager().SetActive(false);
    EXPECT_EQ(List->Color(), clWindow) << "a removed theme leaves the window colour";

    // A list created after the first activation and given a handle still picks up the colour when
    // the theme is activated again.
    TKivCheckList* late = new TKivCheckList(Form);
    late->SetParent(Form);
    late->HandleNeeded();
    ThemeManager().SetActive(true);
    EXPECT_EQ(late->Color(), 0x123456u);
    delete late;
    ThemeManager().Notify(ThemeRedraw); // a destroyed list must no longer listen
    // ThemeManager() is one shared instance, so its active state and Grid are restored for the
    // tests that follow.
    ThemeManager().SetActive(false);
    ThemeManager().Grid = clWindow;
}

TEST_F(ListOnForm, MultiSelectClicksWithCtrlAndShift)
{
    List->SetMultiSelect(true);
    Click(50, RowTop(0) + 5);
    // Ctrl is held in two ways, in the desktop's key state and by a key-down sent to the list. It
    // is released the same two ways.
    Desktop.PressKey(VK_CONTROL);
    Send(WM_KEYDOWN, VK_CONTROL, 0);
    // With Ctrl held, clicking row 2 adds it to row 0. Clicking row 0 again removes only row 0.
    Click(50, RowTop(2) + 5);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 0, 2 })) << "Ctrl adds a row";
    Click(50, RowTop(0) + 5);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 2 })) << "Ctrl toggles only the clicked row";
    Send(WM_KEYUP, VK_CONTROL, 0);
    Desktop.ReleaseKey(VK_CONTROL);

    Click(50, RowTop(1) + 5);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1 })) << "a plain click leaves only that row";
    // Here Shift travels only in the message's MK_SHIFT flag. The click selects from the focused
    // row 1 through row 3.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Point(50, RowTop(3) + 5));
    Send(WM_LBUTTONUP, MK_SHIFT, Point(50, RowTop(3) + 5));
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 1, 2, 3 })) << "Shift selects from the focused row";
}

TEST_F(ListOnForm, SubItemClicksSelectOnlyWithRowSelect)
{
    std::vector<std::string> subs;
    List->OnSubItemClick
        = [&](TObject*, TKivListItem* item, int sub) { subs.push_back(item->Caption() + " " + std::to_string(sub)); };
    // A click at x 150 lies in column 1. With the default RowSelect it raises OnSubItemClick with
    // index 0, raises the row click and focuses row 2.
    Click(150, RowTop(2) + 5);
    EXPECT_EQ(subs, (std::vector<std::string> { "two 0" }));
    EXPECT_EQ(Events, (std::vector<std::string> { "click two" }));
    EXPECT_EQ(List->FocusedIndex, 2);

    // With RowSelect off, a sub-item click changes no selection and raises no sub-item event.
    List->RowSelect = false;
    Click(150, RowTop(3) + 5);
    EXPECT_EQ(SelectedRows(), (std::vector<int> { 2 })) << "without RowSelect a sub-item click does nothing";
    EXPECT_EQ(subs.size(), 1u);
}

TEST_F(ListOnForm, TheHotColumnGoesWhenTheMouseLeaves)
{
    Send(WM_MOUSEMOVE, 0, Point(140, 10));
    ASSERT_EQ(List->HotColumn, 1);
    // WM_MOUSELEAVE clears the hot header column that was set by the earlier move.
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(List->HotColumn, -1);
}

TEST_F(ListOnForm, ClearEmptiesInOneUpdate)
{
    Row(1).SetSelected(true);
    const int before = List->RepaintCount();
    // Clear removes all rows in one update, giving one repaint. It resets FocusedIndex to -1 and
    // leaves Selected() null.
    List->Items().Clear();
    EXPECT_EQ(List->Items().Count(), 0);
    EXPECT_EQ(List->FocusedIndex, -1) << "no focused row is left pointing past the end";
    EXPECT_EQ(List->RepaintCount(), before + 1);
    EXPECT_EQ(List->Selected(), nullptr);
}

TEST_F(ListOnForm, SideKeysScrollWideColumns)
{
    // Widening column 1 to 300 makes the columns 100 + 300 = 400 pixels wide against a 216-pixel
    // list, so the horizontal bar appears. Its last position is 400 - 216 + 1 = 185.
    List->Columns()[1]->SetWidth(300);
    ASSERT_TRUE(List->HorzBar().Visible());
    EXPECT_EQ(List->HScrollMax(), 400) << "the range is the columns' width";
    EXPECT_EQ(List->HorzBar().PageSize(), 216) << "the page is the list's width";
    const int end = 400 - 216 + 1;
    // Right scrolls one pixel, so client x 100 now falls on content x 101, which is past the
    // divider and in column 1. End goes to 185, Right does not go past it, and Home then Left
    // stays at 0.
    Key(VK_RIGHT);
    EXPECT_EQ(List->HScrollPos(), 1);
    EXPECT_EQ(List->ColumnAtX(100), 1) << "the columns follow the bar";
    Key(VK_END);
    EXPECT_EQ(List->HScrollPos(), end);
    Key(VK_RIGHT);
    EXPECT_EQ(List->HScrollPos(), end) << "not beyond the end";
    Key(VK_HOME);
    Key(VK_LEFT);
    EXPECT_EQ(List->HScrollPos(), 0);
}

TEST_F(ListOnForm, APaintHandlerCanTakeThePaintingOver)
{
    fake::TRecordingCanvas canvas;
    canvas.SetViewport(List->ClientRect());
    // An OnPaint handler that clears defaultPaint makes Paint record nothing. A handler that
    // leaves the flag as passed lets the default painting run.
    List->OnPaint = [](TObject*, bool& defaultPaint) { defaultPaint = false; };
    List->Paint(canvas);
    EXPECT_TRUE(canvas.Log.empty());
    List->OnPaint = [](TObject*, bool&) {};
    List->Paint(canvas);
    EXPECT_FALSE(canvas.Log.empty());
}

} // namespace
