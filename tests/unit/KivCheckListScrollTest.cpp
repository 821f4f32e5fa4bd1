// The check list's view on the fake desktop: the scroll bars' ranges and the wheel, the column
// that takes a change of width, fitting a column, the in-place editors and how they close, the
// type-ahead search and the hint for the row under the mouse.
#include <gtest/gtest.h>

#include "checklist/KivCheckList.h"
#include "platform/Consts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"

using namespace plat;

namespace {

// Packs client coordinates into an LPARAM the way mouse messages carry them: x in the low 16 bits
// and y in the high 16 bits. Each value is masked to 16 bits, so a negative coordinate keeps its
// two's-complement word. For example, Point(50, 10) gives 0x000A0032.
LPARAM Point(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

// A list of the default size (216 x 250) on a shown form: columns of 100 and 80 pixels, and
// rows added by the test.
class ListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 500, 400);
        List = new TKivCheckList(Form);
        List->SetParent(Form);
        Form->Show();
        List->Columns().Add()->SetCaption("Name");
        List->Columns()[0]->SetWidth(100);
        List->Columns().Add()->SetCaption("Value");
        List->Columns()[1]->SetWidth(80);
        // Counts vertical scroll events and records each committed edit as "caption column". The
        // edit tests compare Stops against strings such as "row1 2".
        List->OnVScroll = [this](TObject*) { ++VScrolls; };
        List->OnStopEdit = [this](TObject*, TKivListItem* item, int column) {
            Stops.push_back(item->Caption() + " " + std::to_string(column));
        };
    }
    void TearDown() override
    {
        // The list is not deleted on its own here; it was created with the form as its owner.
        delete Form;
        DestroyApplication();
    }
    void AddRows(int n, const char* caption = "row")
    {
        List->Items().BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TKivListItem* item = List->Items().Add();
            // The number comes from Count() - 1 taken after Add, so numbering carries on across
            // calls: AddRows(12) followed by AddRows(1) names the new row "row12".
            item->SetCaption(caption + std::to_string(List->Items().Count() - 1));
            // Each row gets one sub-item, which is column 1's text. Column 2 would read sub-item
            // 1, and these rows lack it until an edit adds it.
            item->SubItems().Add("sub");
        }
        List->Items().EndUpdate();
    }
    TKivListItem& Row(int i) { return *List->Items()[i]; }
    LRESULT Send(UINT msg, WPARAM w, LPARAM l) { return Desktop.SendMessageW(List->Handle(), msg, w, l); }
    void Wheel(int x, int y, int notches)
    {
        POINT p { x, y };
        // WM_MOUSEWHEEL carries screen coordinates, so the client point is converted before
        // sending.
        Desktop.ClientToScreen(List->Handle(), p);
        // The delta sits in the high word of WPARAM at -120 per notch, so positive notches scroll
        // down. One notch gives -120, which is 0xFF88 as a 16-bit word.
        Send(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-120 * notches)) << 16, Point(p.x, p.y));
    }
    void Type(char c) { Send(WM_CHAR, static_cast<WPARAM>(c), 0); }
    void EditorKey(int key)
    {
        // KeyDown takes the key by reference, so a local copy is passed in.
        int k = key;
        List->Editor().KeyDown(k, 0);
    }
    // Column 2 editable by the given editor; StartEdit on row 0's cell of it.
    void EditableThird(TeditType type)
    {
        List->Columns().Add()->SetCaption("Edit");
        List->Columns()[2]->SetWidth(30);
        // Columns start read-only (AReadOnlyColumnNeverOpensAnEditor relies on it), so this call
        // is what makes column 2 editable. It lies at x = 100 + 80 = 180.
        List->Columns()[2]->SetReadOnly(false);
        List->Columns()[2]->SetEditType(type);
    }

    // Desktop is declared before Widgets, so it is built first and the widget set receives an
    // already constructed desktop.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TKivCheckList* List = nullptr;
    int VScrolls = 0;
    std::vector<std::string> Stops;
};

TEST_F(ListView, TheVerticalBarComesWithTheThirteenthRow)
{
    AddRows(12);
    // 250 pixels minus the 22-pixel header leaves 228. That holds 12 rows of 18 (216) but not 13
    // (234).
    EXPECT_FALSE(List->VertBar().Visible()) << "12 rows and the header fit 250 pixels";
    AddRows(1);
    ASSERT_TRUE(List->VertBar().Visible());
    EXPECT_EQ(List->VertBar().Max(), 54);
    EXPECT_EQ(List->VertBar().PageSize(), 12);
    VScrolls = 0;
    // 50 is clamped to 54 - 12 + 1 = 43. A later request of 55 lies above Max, so it is dropped
    // and 43 stays.
    List->SetVScrollPos(50);
    EXPECT_EQ(List->VScrollPos(), 43) << "pulled back to Max - PageSize + 1";
    EXPECT_EQ(List->VScrollOffset(), -43) << "the rows move with the bar";
    EXPECT_GE(VScrolls, 2) << "the bar's change and the move itself";
    List->SetVScrollPos(55);
    EXPECT_EQ(List->VScrollPos(), 43) << "beyond Max is ignored";
    // Deleting the thirteenth row leaves 12 rows, which fit again, so the bar hides and the offset
    // returns to 0.
    List->Items().Delete(12);
    EXPECT_FALSE(List->VertBar().Visible());
    EXPECT_EQ(List->VScrollOffset(), 0);
}

TEST_F(ListView, TheHorizontalBarOnlyBeyondTheWidthPlusOne)
{
    // Columns of 100 + 117 make 217 in a 216-wide list, which is still within width + 1. 118 makes
    // 218, which shows the bar with HScrollMax equal to that total.
    List->Columns()[1]->SetWidth(117);
    EXPECT_FALSE(List->HorzBar().Visible()) << "217 pixels of columns in 216";
    List->Columns()[1]->SetWidth(118);
    ASSERT_TRUE(List->HorzBar().Visible());
    EXPECT_EQ(List->HScrollMax(), 218);
    EXPECT_EQ(List->HorzBar().PageSize(), 216);
    EXPECT_EQ(List->HorzBar().Top(), 250 - 16) << "along the bottom edge";
    List->Columns().Clear();
    EXPECT_FALSE(List->HorzBar().Visible()) << "no columns, no bars";
}

TEST_F(ListView, TheVerticalBarSitsRightOfTheRowsBelowTheHeader)
{
    List->ScrollBarsProperties.SetWidthSCrollbars(16);
    // 20 rows overflow, so the bar appears: left at 216 - 16 - 1 = 199, top one pixel below the
    // 22-pixel header, and height 227 down to the bottom edge.
    AddRows(20);
    EXPECT_EQ(List->VertBar().Left(), 216 - 16 - 1);
    EXPECT_EQ(List->VertBar().Top(), 22 + 1);
    EXPECT_EQ(List->VertBar().Height(), 250 - 22 - 1);
    EXPECT_EQ(List->ScrollBarsProperties.WidthSCrollbars(), 16);
}

TEST_F(ListView, TheWheelScrollsTheBarUnderItOrTheRows)
{
    // 100 + 300 = 400 pixels of columns needs the horizontal bar, and 40 rows need the vertical
    // one.
    List->Columns()[1]->SetWidth(300);
    AddRows(40);
    ASSERT_TRUE(List->HorzBar().Visible());
    ASSERT_TRUE(List->VertBar().Visible());
    List->ScrollBarsProperties.SetHSmallStep(2);
    // y = 250 - 8 is the middle of the 16-pixel horizontal bar. One notch there moves three steps
    // of 2, giving 6, and leaves the rows alone.
    Wheel(50, 250 - 8, 1);
    EXPECT_EQ(List->HScrollPos(), 6) << "three small steps across over the horizontal bar";
    EXPECT_EQ(List->VScrollPos(), 0);
    // Over the rows, one notch moves three rows of 18 pixels: 3 × 18 = 54.
    Wheel(50, 100, 1);
    EXPECT_EQ(List->VScrollPos(), 54) << "three rows down anywhere else";
    Wheel(50, 100, 100);
    EXPECT_EQ(List->VScrollPos(), List->VertBar().MaxPosition()) << "stops at the end";
    Wheel(50, 100, -200);
    EXPECT_EQ(List->VScrollPos(), 0) << "and at the top";
    // One notch the other way over the horizontal bar takes the 6 back to 0.
    Wheel(50, 250 - 8, -1);
    EXPECT_EQ(List->HScrollPos(), 0);
}

TEST_F(ListView, TheResizeColumnTakesTheChangeOfWidth)
{
    int afterResize = 0;
    List->OnAfterResize = [&](TObject*) { ++afterResize; };
    List->ResizeColumn = 0;
    List->Loaded();
    // Column 0 is named as the one to absorb width changes. 216 → 236 adds 20, so 100 becomes 120.
    // The next +30 would give 150, but MaxWidth caps it at 125.
    List->SetWidth(236);
    EXPECT_EQ(List->Columns()[0]->Width(), 120);
    EXPECT_EQ(afterResize, 1);
    List->Columns()[0]->SetMaxWidth(125);
    List->SetWidth(266);
    EXPECT_EQ(List->Columns()[0]->Width(), 125) << "within its MaxWidth";
    List->SetHeight(100);
    EXPECT_EQ(List->Columns()[0]->Width(), 125) << "a change of height only";
    // Three calls to OnAfterResize: one for each size change, the height change included, even
    // though only width changes move the column.
    EXPECT_EQ(afterResize, 3);
}

TEST_F(ListView, AReadOnlyColumnNeverOpensAnEditor)
{
    AddRows(2);
    // Columns 0 and 1 are still read-only, so neither call shows an editor.
    List->StartEdit(0, 0);
    List->StartEdit(0, 1);
    EXPECT_FALSE(List->EditorVisible());
}

TEST_F(ListView, EditingAColumnBeyondTheSubItemsAddsThemEvenWhenCancelled)
{
    AddRows(1);
    EditableThird(edEdit);
    List->Columns().Add();
    List->Columns()[3]->SetReadOnly(false);
    List->OnStartEdit = [](TObject*, TKivListItem*, int, bool& cancel) { cancel = true; };
    // Row 0 has one sub-item, and column 3 reads sub-item 2. StartEdit pads the row to three
    // sub-items with empty strings before OnStartEdit can cancel, so the padding stays.
    List->StartEdit(0, 3);
    EXPECT_EQ(Row(0).SubItems().Count(), 3);
    EXPECT_EQ(Row(0).SubItems()[2], "");
    EXPECT_FALSE(List->EditorVisible()) << "the handler cancelled";
}

TEST_F(ListView, EnterCommitsAndEscapeDrops)
{
    AddRows(2);
    EditableThird(edEdit);
    List->StartEdit(1, 2);
    ASSERT_TRUE(List->Editor().Visible());
    EXPECT_TRUE(List->Editor().Focused());
    EXPECT_EQ(List->Editor().Left(), 180) << "over the cell";
    List->Editor().SetText("typed");
    // Return writes the text into sub-item 1, since column 0 is the caption. It raises one
    // OnStopEdit, hides the editor and gives focus back to the list.
    EditorKey(VK_RETURN);
    EXPECT_EQ(Row(1).SubItems()[1], "typed");
    EXPECT_EQ(Stops, (std::vector<std::string> { "row1 2" }));
    EXPECT_FALSE(List->Editor().Visible());
    EXPECT_TRUE(List->Focused()) << "the focus comes back to the list";

    List->StartEdit(0, 2);
    List->Editor().SetText("dropped");
    // Escape hides the editor without writing. Row 0's sub-item 1, created empty by StartEdit,
    // stays "".
    EditorKey(VK_ESCAPE);
    EXPECT_EQ(Row(0).SubItems()[1], "");
    EXPECT_FALSE(List->Editor().Visible());
    EXPECT_EQ(Stops.size(), 1u) << "Escape raises no stop";
}

TEST_F(ListView, ScrollingAHeaderClickOrTheFocusLeavingDropTheEdit)
{
    AddRows(20);
    EditableThird(edEdit);
    auto other = new TEdit(Form);
    other->SetParent(Form);
    // Each closing runs on a fresh edit of row 0's column 2, with the text set to the closing's
    // name. Afterwards no row may hold that name and no stop may have fired, so every closing
    // drops the edit instead of committing it.
    const std::vector<std::pair<const char*, std::function<void()>>> closings {
        { "scrolling", [&] { List->SetVScrollPos(18); } },
        { "a header click",
            [&] {
                // (50, 10) is in column 0's header, above the 22-pixel row area.
                Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 10));
                Send(WM_LBUTTONUP, 0, Point(50, 10));
            } },
        { "the focus leaving", [&] { other->SetFocus(); } },
        { "a new column", [&] { List->Columns().Add(); } },
        { "the row going", [&] { List->Items().Delete(List->Items().Count() - 1); } },
    };
    for (const auto& [name, close] : closings) {
        // Resets what earlier rounds changed: "scrolling" left the position at 18, and "the focus
        // leaving" moved focus to the other edit.
        List->SetVScrollPos(0);
        List->SetFocus();
        List->StartEdit(0, 2);
        ASSERT_TRUE(List->Editor().Visible()) << name;
        List->Editor().SetText(name);
        close();
        EXPECT_FALSE(List->Editor().Visible()) << name;
        for (int i = 0; i < List->Items().Count(); ++i) {
            // Rows that were never edited have only one sub-item, so there is nothing to check in
            // them.
            if (Row(i).SubItems().Count() > 1) {
                EXPECT_NE(Row(i).SubItems()[1], name) << name;
            }
        }
    }
    EXPECT_TRUE(Stops.empty());
}

TEST_F(ListView, AClickOnARowCommitsTheOpenEditFirst)
{
    AddRows(3);
    EditableThird(edEdit);
    List->StartEdit(1, 2);
    List->Editor().SetText("kept");
    // y = 22 + 36 + 9 = 67 is the middle of row 2, a different row from the one being edited. The
    // edit is committed before the click is handled.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 22 + 18 * 2 + 9));
    Send(WM_LBUTTONUP, 0, Point(50, 22 + 18 * 2 + 9));
    EXPECT_EQ(Row(1).SubItems()[1], "kept");
    EXPECT_EQ(Stops, (std::vector<std::string> { "row1 2" }));
    EXPECT_FALSE(List->Editor().Visible());
}

TEST_F(ListView, TheSpinEditStartsAtZeroOnAText)
{
    AddRows(1);
    EditableThird(edSpinEdit);
    // Column 2's text is "abc", which is not a number, so the spin editor opens at 0. Its height
    // is 18 - 3 = 15.
    Row(0).SubItems().Add("abc");
    List->StartEdit(0, 2);
    ASSERT_TRUE(List->SpinEditor().Visible());
    EXPECT_EQ(List->SpinEditor().Value(), 0);
    EXPECT_EQ(List->SpinEditor().Height(), 18 - 3) << "a little shorter than the row";
    List->SpinEditor().SetValue(-7);
    int k = VK_RETURN;
    // Return commits the value as its decimal text, "-7".
    List->SpinEditor().KeyDown(k, 0);
    EXPECT_EQ(Row(0).SubItems()[1], "-7");
}

TEST_F(ListView, TheComboBoxOffersTheColumnLinesAndCommitsItsChoice)
{
    AddRows(1);
    EditableThird(edComboBox);
    TStringList lines;
    lines.Add("low");
    lines.Add("high");
    List->Columns()[2]->SetComboLines(lines);
    Row(0).SubItems().Add("high");
    List->StartEdit(0, 2);
    ASSERT_TRUE(List->ComboEditor().Visible());
    EXPECT_EQ(List->ComboEditor().Items().Count(), 2);
    EXPECT_EQ(List->ComboEditor().ItemIndex(), 1);
    List->ComboEditor().SetItemIndex(0);
    List->FinishEdit(&List->ComboEditor());
    EXPECT_EQ(Row(0).SubItems()[1], "low");
}

TEST_F(ListView, TypingFindsTheRowByItsSortColumn)
{
    for (const char* c : { "beta", "alpha", "abacus", "abc", "cab" }) {
        // These rows have no sub-items and are added outside an update, so sorting by column 0
        // uses the captions.
        TKivListItem* item = List->Items().Add();
        item->SetCaption(c);
    }
    List->SetSortColumn(-1);
    List->SetSortColumn(0);
    List->SetSortColumn(-1);
    std::vector<std::string> clicks;
    List->OnItemClick = [&](TObject*, TKivListItem* item) { clicks.push_back(item->Caption()); };
    Type('a');
    EXPECT_EQ(List->FocusedIndex, -1) << "type-ahead is off";
    List->UseAutocomplete = true;
    Type('a');
    EXPECT_EQ(List->FocusedIndex, -1) << "no sort column, no search";
    // Setting the sort column sorts the rows at once, giving abacus, abc, alpha, beta, cab.
    List->SetSortColumn(0); // sorted: abacus abc alpha beta cab
    // The pause lets any earlier typing time out, so the search starts empty. "a" and "ab" both
    // land on abacus at 0, and "abc" moves to abc at 1. Each move raises OnItemClick, so "b" adds
    // no click.
    Desktop.Sleep(500);
    Type('a');
    Type('b');
    Type('c');
    EXPECT_EQ(List->FocusedIndex, 1) << "ABC";
    EXPECT_EQ(clicks, (std::vector<std::string> { "abacus", "abc" }));
    EXPECT_TRUE(Row(1).Selected());
    Desktop.Sleep(500);
    // After another pause, "c" starts a fresh search and finds cab at 4. After the space clears
    // the search, "b" alone finds beta at 3.
    Type('c');
    EXPECT_EQ(List->FocusedIndex, 4) << "a pause starts a new search";
    Type(' ');
    EXPECT_TRUE(List->IncrementalText.empty()) << "a space clears the search";
    Type('b');
    EXPECT_EQ(List->FocusedIndex, 3);
    Type('\b');
    EXPECT_EQ(List->IncrementalText, "");
}

TEST_F(ListView, FittingAColumnMeasuresItsTexts)
{
    // The fake canvas measures 6 pixels a character.
    AddRows(2);
    Row(1).SubItems().Put(0, "a longer text");
    List->PressedColumn = 1;
    List->Columns()[1]->SetVisible(false);
    List->AutoSizeColumn(1);
    EXPECT_EQ(List->Columns()[1]->Width(), 80) << "a hidden column is left alone";
    List->Columns()[1]->SetVisible(true);
    List->AutoSizeColumn(1);
    // The widest text, "a longer text", is 13 characters or 78 pixels; the caption "Value" is
    // shorter. The fit adds 3 + 3 + 25, giving 109.
    EXPECT_EQ(List->Columns()[1]->Width(), 13 * 6 + 3 + 3 + 25);

    List->Columns()[1]->SetCaption("");
    Row(0).SubItems().Delete(0);
    Row(1).SubItems().Delete(0);
    List->AutoSizeColumn(1);
    // With the caption empty and both sub-items deleted, neither row has the column's text, and
    // each counts as 30.
    EXPECT_EQ(List->Columns()[1]->Width(), 30) << "a row without the sub-item counts 30";
    List->AutoSizeColumns(false);
    EXPECT_EQ(List->Columns()[1]->Width(), 36) << "fitting all counts its offsets too";
    // Column 0's widest caption, "row0", has 4 characters: 24 + 3 + 3 + 25 = 55.
    EXPECT_EQ(List->Columns()[0]->Width(), 3 + 3 + 4 * 6 + 25);
}

TEST_F(ListView, TheHintNamesTheRowUnderTheMouse)
{
    AddRows(3);
    TKivListItem* seen = nullptr;
    List->OnHint = [&](TObject*, std::string& text, TKivListItem* item) {
        seen = item;
        // The handler appends to the text it is given, which shows both that it ran and which row
        // it received.
        text += " for " + (item ? item->Caption() : std::string("none"));
    };
    THintInfo info;
    // y = 22 + 18 + 9 = 49 is the middle of row 1.
    info.CursorPos = { 50, 22 + 18 + 9 };
    info.HintStr = "hint";
    List->DoHintShow(info);
    EXPECT_EQ(seen, &Row(1));
    EXPECT_TRUE(info.CanShow);
    EXPECT_EQ(info.HintStr, "hint for row1");

    List->ForceHint = true;
    info.HintStr = "hint";
    List->DoHintShow(info);
    // With ForceHint, the cursor rectangle starts at 40, the top of row 1.
    EXPECT_EQ(info.CursorRect.Top, 22 + 18) << "the hint belongs to the row";

    List->InhibitStandardHint = true;
    seen = nullptr;
    // y = 67 is the middle of row 2. With InhibitStandardHint set, the handler is still called but
    // CanShow ends false.
    info.CursorPos = { 50, 22 + 18 * 2 + 9 };
    List->DoHintShow(info);
    EXPECT_EQ(seen, &Row(2)) << "the handler still hears of the row";
    EXPECT_FALSE(info.CanShow) << "no hint window";
}

} // namespace
