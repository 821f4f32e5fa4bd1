// The check list's painting on the recording canvas (6 pixels a character, 13 a line): a row's
// box, icon and caption where the program's list needs them, the header in its three looks with
// the sort arrow, percentage bars, grid lines, the stretched texture, and a repaint limited to the
// part that needs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "checklist/KivCheckList.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"

namespace {

// Matches a whole log line, so the coordinates and colour must all agree.
bool Has(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Indents each log line for a failure message.
std::string Dump(const std::vector<std::string>& log)
{
    std::string out;
    for (auto& l : log)
        out += "  " + l + "\n";
    return out;
}

// A list with one 100-pixel column, painted without a visual style unless a test switches it on.
class CheckListPainted : public ::testing::Test {
protected:
    // One column, 100 pixels wide, named "Name"; the theme stays off unless a test sets
    // Widgets.Theme.Enabled.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 400);
        List = new TKivCheckList(Form);
        List->SetParent(Form);
        Form->Show();
        List->Columns().Add()->SetCaption("Name");
        List->Columns()[0]->SetWidth(100);
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    fake::TRecordingCanvas& Paint()
    {
        // The canvas is reset on each call and a reference to the same member is returned, so an
        // earlier result, such as idle below, shows the new log after the next Paint; each result
        // must be checked before painting again.
        Canvas = fake::TRecordingCanvas();
        Canvas.SetViewport(List->ClientRect());
        List->Paint(Canvas);
        return Canvas;
    }
    TKivListItem& AddRow(const std::string& caption)
    {
        TKivListItem* item = List->Items().Add();
        item->SetCaption(caption);
        return *item;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TKivCheckList* List = nullptr;
    fake::TRecordingCanvas Canvas;
};

TEST_F(CheckListPainted, ProgramRowShowsBoxIconAndCaptionInPlace)
{
    TKivListItem& row = AddRow("Notepad");
    row.SetIcon(TBitmap(16, 16));
    row.SetState(cbUnchecked);
    // The box spans 2 to 16 across and 25 to 38 down: 13 high inside the 18-pixel row from 23, (18
    // - 13) / 2 = 2 rounded down. The icon is 16 by 16 from 19, and the caption starts at 35 + 3 =
    // 38.
    auto& c = Paint();
    // Cell left 1 (the border), row top 23; box 1 to 14 past the cell's left, 13 high, centred.
    EXPECT_TRUE(Has(c.Log, "Draw 2,25,16,38")) << "check box\n" << Dump(c.Log);
    // Icon 3 pixels right of the box (cell left + 18), its top at the text's top.
    EXPECT_TRUE(Has(c.Log, "Draw 19,26,35,42")) << "icon\n" << Dump(c.Log);
    EXPECT_TRUE(Has(c.Log, "TextOut 38,26 Notepad")) << "caption 3 pixels after the icon\n" << Dump(c.Log);
}

TEST_F(CheckListPainted, SelectedRowTakesTheSelectionColourOnlyWhileFocused)
{
    AddRow("a").SetSelected(true);
    // The fill runs from the box's right edge, 16, to the cell's right, 101, over the row 23 to
    // 41. Unfocused it is #D8E9EC with black text; focused it is #800000 with white text.
    auto& idle = Paint();
    // The first cell right of the box: the no-focus colour and the plain text colour.
    EXPECT_TRUE(Has(idle.Log, "FillRect 16,23,101,41 #D8E9EC")) << Dump(idle.Log);
    ASSERT_FALSE(idle.Texts.empty());
    EXPECT_EQ(idle.Texts.back().Font.Color, clBlack);

    List->SetFocus();
    auto& focused = Paint();
    EXPECT_TRUE(Has(focused.Log, "FillRect 16,23,101,41 #800000")) << Dump(focused.Log);
    EXPECT_EQ(focused.Texts.back().Font.Color, clWhite);
    EXPECT_TRUE(Has(focused.Log, "FocusRect 1,24,101,41")) << "row 0's focus rectangle starts one lower\n"
                                                           << Dump(focused.Log);
}

TEST_F(CheckListPainted, LongCaptionsEndInAnEllipsis)
{
    // Forty characters at 6 pixels each make 240 pixels, too wide for the 100-pixel column, so the
    // text drawn must be shorter and contain "...".
    AddRow(std::string(40, 'x'));
    auto& c = Paint();
    auto texts = c.TextsDrawn();
    bool shortened = std::any_of(texts.begin(), texts.end(),
        [](const std::string& t) { return t.size() < 40 && t.find("...") != std::string::npos; });
    EXPECT_TRUE(shortened) << Dump(c.Log);
}

TEST_F(CheckListPainted, HeaderStylesAndTheSortArrow)
{
    List->Columns().Add()->SetCaption("Path");
    List->SetHeaderStyle(hsNormal);
    // The first section's caption is drawn at 9,5. With no sort column set the first column
    // carries the arrow, a 10-pixel image from 89 to 99, and only one Draw appears for the two
    // columns.
    auto& normal = Paint();
    EXPECT_TRUE(Has(normal.Log, "TextOut 9,5 Name")) << Dump(normal.Log);
    // The arrow follows the text's right end; it shows only on the sort column.
    int arrows = static_cast<int>(std::count_if(
        normal.Log.begin(), normal.Log.end(), [](const std::string& l) { return l.rfind("Draw ", 0) == 0; }));
    EXPECT_TRUE(Has(normal.Log, "Draw 89,5,99,15")) << "the arrow ends the first section's text\n" << Dump(normal.Log);
    EXPECT_EQ(arrows, 1) << Dump(normal.Log);

    // Turning the image arrow off, and then clearing the sort column, each leave no Draw at all.
    List->UseImageArrow = false;
    auto& noArrow = Paint();
    EXPECT_TRUE(std::none_of(noArrow.Log.begin(), noArrow.Log.end(), [](const std::string& l) {
        return l.rfind("Draw ", 0) == 0;
    })) << Dump(noArrow.Log);
    List->UseImageArrow = true;
    List->SetSortColumn(-1);
    auto& unsorted = Paint();
    EXPECT_TRUE(std::none_of(unsorted.Log.begin(), unsorted.Log.end(), [](const std::string& l) {
        return l.rfind("Draw ", 0) == 0;
    })) << Dump(unsorted.Log);

    // hsWinXP sets HeaderColor and the navy header font, fills each cell and draws an underline at
    // y 20; going back to hsNormal keeps those colours.
    List->SetHeaderStyle(hsWinXP);
    EXPECT_EQ(List->HeaderColor, 0xE6C1C1u);
    EXPECT_EQ(List->FontHeader.Color, clNavy);
    auto& xp = Paint();
    EXPECT_TRUE(Has(xp.Log, "FillRect 1,0,100,21 #E6C1C1")) << "the XP cell fill\n" << Dump(xp.Log);
    EXPECT_TRUE(Has(xp.Log, "Line 1,20,101,20")) << "the underline\n" << Dump(xp.Log);
    List->SetHeaderStyle(hsNormal);
    EXPECT_EQ(List->HeaderColor, 0xE6C1C1u) << "switching back keeps the XP colours";

    // hsTheme without an enabled theme paints plain cells in HeaderColor. Once the theme is on,
    // sections are drawn as header elements: state 1 normally, state 2 for the hot second section
    // while hot tracking is on, and state 3 once PressedColumn is 0.
    List->SetHeaderStyle(hsTheme);
    auto& classic = Paint();
    EXPECT_TRUE(Has(classic.Log, "FillRect 2,2,101,20 #E6C1C1")) << "no style: plain cells\n" << Dump(classic.Log);
    Widgets.Theme.Enabled = true;
    List->HotColumn = 1;
    auto& themed = Paint();
    EXPECT_TRUE(Has(themed.Log, "Element teHeader 1 1 2,2,102,21")) << Dump(themed.Log);
    EXPECT_TRUE(Has(themed.Log, "Element teHeader 1 2 102,2,202,21")) << "the hot section\n" << Dump(themed.Log);
    List->ThemeHotTrack = false;
    auto& noTrack = Paint();
    EXPECT_TRUE(Has(noTrack.Log, "Element teHeader 1 1 102,2,202,21")) << Dump(noTrack.Log);
    List->PressedColumn = 0;
    auto& pressed = Paint();
    EXPECT_TRUE(Has(pressed.Log, "Element teHeader 1 3 102,2,202,21")) << Dump(pressed.Log);
}

TEST_F(CheckListPainted, PercentageBarsShowTheirNumber)
{
    // The second column starts right after the first, so its bar begins at x 103 and runs from 25
    // to 40 down.
    TKivListColumn& bars = *List->Columns().Add();
    bars.SetShowProcentBar(true);
    bars.SetWidth(104);
    struct TCase {
        const char* Text;
        const char* Shown;
        int BarWidth;
    };
    // The bar rectangle is the cell (100 wide, grown by 1) less 2 on each side: 101 pixels.
    const TCase cases[] = { { "45 %", "45%", 45 }, { "150", "100%", 101 }, { "abc", "", 0 },
        { "50", "50%", 50 } }; // 50.5 pixels: halves go to the even one
    // Each case clears the rows and adds one whose sub-item feeds the bar column. "45 %" is shown
    // as "45%" with a 45-pixel bar, "150" is capped at 100% and the full 101 pixels, "abc" shows
    // neither text nor bar, and the raw text is never drawn.
    for (const TCase& t : cases) {
        List->Items().Clear();
        AddRow("r").SubItems().Add(t.Text);
        auto& c = Paint();
        auto texts = c.TextsDrawn();
        bool shown = std::find(texts.begin(), texts.end(), t.Shown) != texts.end();
        EXPECT_EQ(shown, *t.Shown != '\0') << t.Text << "\n" << Dump(c.Log);
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), t.Text) == texts.end()) << t.Text;
        const std::string bar = "FillRect 103,25," + std::to_string(103 + t.BarWidth) + ",40 #0000FF";
        EXPECT_EQ(Has(c.Log, bar), t.BarWidth > 0) << t.Text << "\n" << Dump(c.Log);
    }
}

TEST_F(CheckListPainted, GridAfterTheLastColumnStartsAtTheTopEvenWithoutHeader)
{
    // A second, 50-pixel column puts the inner grid line at 101 and the last at 151.
    List->Columns().Add()->SetWidth(50);
    List->ShowVerticalGrid = true;
    AddRow("a");
    List->SetHeaderVisible(false);
    // Without a header both lines run from 0 to 18, one row down.
    auto& c = Paint();
    EXPECT_TRUE(Has(c.Log, "Line 101,0,101,18")) << "inner line from the header band\n" << Dump(c.Log);
    EXPECT_TRUE(Has(c.Log, "Line 151,0,151,18")) << "last line from the top\n" << Dump(c.Log);
    List->SetHeaderVisible(true);
    // With the header the inner line starts below it at 22 and runs to the row's end at 40, while
    // the last line still starts at 0.
    auto& withHeader = Paint();
    EXPECT_TRUE(Has(withHeader.Log, "Line 101,22,101,40")) << Dump(withHeader.Log);
    EXPECT_TRUE(Has(withHeader.Log, "Line 151,0,151,40")) << Dump(withHeader.Log);
}

TEST_F(CheckListPainted, StretchedTextureCoversTheFirstBackgroundWhateverTheSize)
{
    // The 8 by 8 bitmap is stretched in one Draw over 1,22 to 215,249.
    List->ItemTexture = TBitmap(8, 8);
    List->UseItemtexture = true;
    List->StretchItemtexture = true;
    List->SetBounds(0, 0, 400, 300);
    auto& c = Paint();
    EXPECT_TRUE(Has(c.Log, "Draw 1,22,215,249")) << Dump(c.Log);
    // Tiled, the first 8 by 8 copy sits at the body's corner, 1,23.
    List->StretchItemtexture = false;
    auto& tiled = Paint();
    EXPECT_TRUE(Has(tiled.Log, "Draw 1,23,9,31")) << "tiles from the body's corner\n" << Dump(tiled.Log);
}

TEST_F(CheckListPainted, EmptyListsShowHeaderBackgroundAndFrame)
{
    List->SetHeaderStyle(hsNormal);
    // An empty list still draws the header, fills the body from 24 down in white, and has a frame;
    // the frame is accepted in any colour.
    auto& c = Paint();
    EXPECT_TRUE(Has(c.Log, "TextOut 9,5 Name")) << Dump(c.Log);
    EXPECT_TRUE(Has(c.Log, "FillRect 0,24,216,250 #FFFFFF")) << "the empty area in Color\n" << Dump(c.Log);
    EXPECT_TRUE(Has(c.Log, "Rectangle 0,0,216,250 #FFFFFF") || Has(c.Log, "Rectangle 0,0,216,250 #F0F0F0")
        || std::any_of(
            c.Log.begin(), c.Log.end(), [](const std::string& l) { return l.rfind("Rectangle 0,0,216,250", 0) == 0; }))
        << "the frame\n"
        << Dump(c.Log);

    // With no columns left, lines at the top and bottom edge are drawn.
    List->Columns().Clear();
    auto& none = Paint();
    EXPECT_TRUE(Has(none.Log, "Line 0,0,216,0")) << Dump(none.Log);
    EXPECT_TRUE(Has(none.Log, "Line 0,249,216,249")) << Dump(none.Log);
}

TEST_F(CheckListPainted, AHiddenColumnTakesNoSpaceAndMissingSubItemsAreEmpty)
{
    // The hidden column's sub-item "secret" is never drawn, and "Third" lands at 110, 101 past
    // Name's 9: one column's width plus one, so the hidden column takes no space.
    List->Columns().Add()->SetCaption("Hidden");
    List->Columns()[1]->SetVisible(false);
    List->Columns().Add()->SetCaption("Third");
    TKivListItem& row = AddRow("a");
    row.SubItems().Add("secret");
    auto& c = Paint();
    auto texts = c.TextsDrawn();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "secret") == texts.end()) << "a hidden column's text";
    EXPECT_TRUE(Has(c.Log, "TextOut 110,5 Third")) << "the third column follows the first\n" << Dump(c.Log);
}

TEST_F(CheckListPainted, APaintLimitedToOneRowDrawsOnlyThatRow)
{
    // Fifty rows, far more than fit in the client area.
    for (int i = 0; i < 50; ++i)
        AddRow("row" + std::to_string(i));
    Canvas = fake::TRecordingCanvas();
    Canvas.SetViewport(List->ClientRect());
    // The clip band is 94 to 112. Rows are 18 high from 23: row 3 covers 77 to 95 and row 4 covers
    // 95 to 113, while row 5 starts at 113, so only those two rows may be drawn.
    Canvas.SetClipRect({ 0, 22 + 18 * 4, 216, 22 + 18 * 5 });
    List->Paint(Canvas);
    auto texts = Canvas.TextsDrawn();
    std::vector<std::string> rows;
    for (auto& t : texts)
        if (t.rfind("row", 0) == 0)
            rows.push_back(t);
    // Rows are drawn from 23 on: the band 94 to 112 touches rows 3 and 4 only.
    EXPECT_EQ(rows, (std::vector<std::string> { "row3", "row4" }));
}

TEST_F(CheckListPainted, CellTextFollowsItsAlignment)
{
    struct TCase {
        TAlignment Alignment;
        bool Arrow;
        int X;
    };
    // A 100 x 20 cell, "abc" 18 pixels wide, offset 3; the text's top is 20 / 2 - 13 / 2 = 4.
    const TCase cases[] = {
        { taLeftJustify, false, 3 }, { taCenter, false, 50 - 9 + 3 }, { taRightJustify, false, 100 - 19 - 1 - 3 },
        { taRightJustify, true, 100 - 19 - 11 - 3 }, // room kept for a 10-pixel arrow
    };
    // Each case draws one cell directly on a fresh canvas, so only that cell's text is logged.
    // "abc" is 3 x 6 = 18 pixels: centred it lands at 50 - 9 + 3 = 44, right-aligned at 77, and 10
    // pixels further left when an arrow takes room.
    for (const TCase& c : cases) {
        RButton cell;
        cell.SetRect({ 0, 0, 100, 20 });
        cell.Caption = "abc";
        cell.Alignment = c.Alignment;
        cell.Offset = 3;
        cell.Arrow = c.Arrow ? &List->ImageArrowUp : nullptr;
        Canvas = fake::TRecordingCanvas();
        List->DrawCell(Canvas, cell, 0);
        EXPECT_TRUE(Has(Canvas.Log, "TextOut " + std::to_string(c.X) + ",4 abc"))
            << "alignment " << c.Alignment << " arrow " << c.Arrow << "\n"
            << Dump(Canvas.Log);
    }
}

TEST_F(CheckListPainted, AHeldDividerShowsTheResizeLineAtTheMouse)
{
    // While a column divider is held, a dotted xor line is drawn at the mouse's x, 130, down the
    // full height from 0 to 250; it is gone once the kind is hkNone.
    List->MouseDownKind = hkColumnDivider;
    List->LastMouseX = 130;
    auto& c = Paint();
    EXPECT_TRUE(Has(c.Log, "Line 130,0,130,250 dotted xor")) << Dump(c.Log);
    List->MouseDownKind = hkNone;
    auto& released = Paint();
    EXPECT_FALSE(Has(released.Log, "Line 130,0,130,250 dotted xor"));
}

} // namespace
