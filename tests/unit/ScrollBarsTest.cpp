// Scroll bars on the fake desktop: scroll codes to positions with the system's clamp, the thumb
// with and without tracking, the scroll bar control's events, and a scroll box whose range follows
// its children and which moves them.
#include <gtest/gtest.h>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "support/FakeWidgets.h"
#include "ui/ScrollBars.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Packs a scroll message's wParam: the scroll code in the low 16 bits and the thumb position in
// the high 16. The thumb is masked first, so anything above 65535 is cut: 70000 becomes 70000 -
// 65536 = 4464.
WPARAM ScrollWParam(int code, int thumb = 0)
{
    return static_cast<WPARAM>((static_cast<std::uint32_t>(thumb) & 0xFFFF) << 16 | static_cast<std::uint32_t>(code));
}

// Each test gets a shown form with one scroll bar control as its child; every OnChange appends
// "change N" to Events, N being the bar's position when the event fires.
class FormWithScrollBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Bar = new TScrollBar(Form);
        Bar->SetParent(Form);
        Form->Show();
        // The handler reads Bar->Position() when it runs, so each entry holds the position after
        // the move, not before it.
        Bar->OnChange = [this](TObject*) { Events.push_back("change " + std::to_string(Bar->Position())); };
    }
    void TearDown() override
    {
        // Only the form is deleted; the bar was created with the form as its owner. The
        // application goes after the form, the reverse of the order in SetUp.
        delete Form;
        DestroyApplication();
    }
    // The bar tells its parent, which hands the message back to the bar's control.
    void UserScrolls(int code, int thumb = 0)
    {
        // The message goes to the form, not to the bar, with the bar's handle in lParam; that
        // handle is how the parent tells which control the scroll is for.
        Desktop.SendMessageW(Form->Handle(), WM_HSCROLL, ScrollWParam(code, thumb), static_cast<LPARAM>(Bar->Handle()));
    }
    // Declared before Widgets, which is built from it, so the desktop exists first; both are
    // constructed before SetUp runs.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TScrollBar* Bar = nullptr;
    std::vector<std::string> Events;
};

// One row of the table: the range and page, the line and page steps, the starting position, the
// scroll code with its thumb, and the position expected afterwards.
struct TScrollCase {
    const char* What;
    int Min, Max, Page, Small, Large;
    int From;
    int Code, Thumb;
    int Expected;
};

TEST_F(FormWithScrollBar, ScrollCodesMoveThePositionWithinTheRangeLessThePage)
{
    // Worked case: the bottom is Max - Page + 1 = 100 - 10 + 1 = 91, so a page down from 85 by the
    // page of 10 (LargeChange being 0) would reach 95 and stops at 91; with no page the bottom is
    // Max itself.
    const TScrollCase cases[] = {
        { "a line down", 0, 100, 10, 1, 1, 0, SB_LINEDOWN, 0, 1 },
        { "a line up stops at Min", 0, 100, 10, 1, 1, 0, SB_LINEUP, 0, 0 },
        { "a line of SmallChange", 0, 100, 10, 7, 1, 20, SB_LINEUP, 0, 13 },
        { "a page of LargeChange", 0, 100, 10, 1, 25, 50, SB_PAGEDOWN, 0, 75 },
        { "a page of PageSize when LargeChange is 0", 0, 100, 10, 1, 0, 50, SB_PAGEUP, 0, 40 },
        { "a page down stops where the page reaches Max", 0, 100, 10, 1, 0, 85, SB_PAGEDOWN, 0, 91 },
        { "the bottom is Max less the page plus one", 0, 100, 10, 1, 1, 5, SB_BOTTOM, 0, 91 },
        { "without a page the bottom is Max", 0, 100, 0, 1, 1, 5, SB_BOTTOM, 0, 100 },
        { "the top is Min", 10, 100, 10, 1, 1, 50, SB_TOP, 0, 10 },
        { "a line up from Min stays at Min", 10, 100, 0, 1, 1, 10, SB_LINEUP, 0, 10 },
        { "the thumb let go", 0, 100, 10, 1, 1, 0, SB_THUMBPOSITION, 40, 40 },
        { "the thumb dragged past the end", 0, 100, 10, 1, 1, 0, SB_THUMBTRACK, 95, 91 },
        { "the end of scrolling leaves the position", 0, 100, 10, 1, 1, 33, SB_ENDSCROLL, 0, 33 },
    };
    // The same bar serves every case, so each one sets range, page, position and both steps afresh
    // before it scrolls.
    for (const TScrollCase& c : cases) {
        Bar->SetParams(c.From, c.Min, c.Max);
        Bar->SetPageSize(c.Page);
        Bar->SetPosition(c.From);
        Bar->SmallChange = c.Small;
        Bar->LargeChange = c.Large;
        UserScrolls(c.Code, c.Thumb);
        EXPECT_EQ(Bar->Position(), c.Expected) << c.What;
        // The desktop's own state for the control; after every code the window's thumb has to
        // agree with the control's Position.
        const auto* shown = Desktop.ScrollBar(Bar->Handle(), SB_CTL);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Pos, c.Expected) << c.What << ": the window's thumb must stand where the position is";
    }
}

TEST_F(FormWithScrollBar, AThumbBeyondSixteenBitsIsReadFromTheBar)
{
    Bar->SetParams(0, 0, 100000);
    // The user holds the thumb at 70000; the message can carry only its low 16 bits.
    Desktop.ScrollBar(Bar->Handle(), SB_CTL)->TrackPos = 70000;
    // The wParam carries only 4464 here, so a position of 70000 can be reached only through the
    // TrackPos planted on the bar's window.
    UserScrolls(SB_THUMBTRACK, 70000);
    EXPECT_EQ(Bar->Position(), 70000);
}

// Tracing Events: the second SetPosition(5) adds nothing, as the position does not change; the
// line down gives 6; the bottom proposes 100, which the handler turns to 50; the end of scrolling
// reports 50 but moves nothing; SetParams clamps 50 to the new Max of 20, raising OnChange but not
// OnScroll.
TEST_F(FormWithScrollBar, OnChangeFollowsEveryMoveAndOnScrollOnlyTheUsers)
{
    std::vector<std::string> scrolls;
    // OnScroll gets the code and the proposed position by reference; whatever the handler leaves
    // in pos is the position the bar takes.
    Bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        scrolls.push_back(std::to_string(code) + " " + std::to_string(pos));
        if (code == scBottom)
            pos = 50; // the handler may send the bar elsewhere
    };
    Bar->SetPosition(5);
    Bar->SetPosition(5);
    UserScrolls(SB_LINEDOWN);
    UserScrolls(SB_BOTTOM);
    UserScrolls(SB_ENDSCROLL);
    Bar->SetParams(50, 0, 20); // a smaller range pulls the position in
    EXPECT_EQ(Events, (std::vector<std::string> { "change 5", "change 6", "change 50", "change 20" }));
    EXPECT_EQ(scrolls, (std::vector<std::string> { "1 6", "7 100", "8 50" }));
    EXPECT_EQ(Desktop.ScrollBar(Bar->Handle(), SB_CTL)->Max, 20);
}

// Changing Kind makes a new window with a new handle, swaps 200 x 17 to 17 x 200 and carries the
// position 30 over; the vertical bar then answers WM_VSCROLL, so a line down gives 31.
TEST_F(FormWithScrollBar, KindMakesTheWindowAgainTurnedWithItsState)
{
    Bar->SetBounds(10, 10, 200, 17);
    Bar->SetPosition(30);
    HWND horizontal = Bar->Handle();
    Bar->SetKind(sbVertical);
    EXPECT_NE(Bar->Handle(), horizontal);
    EXPECT_EQ(Bar->Width(), 17);
    EXPECT_EQ(Bar->Height(), 200);
    EXPECT_EQ(Desktop.ScrollBar(Bar->Handle(), SB_CTL)->Pos, 30) << "the new window must get the position";
    Desktop.SendMessageW(Form->Handle(), WM_VSCROLL, ScrollWParam(SB_LINEDOWN), static_cast<LPARAM>(Bar->Handle()));
    EXPECT_EQ(Bar->Position(), 31);
}

// A box 100 x 100 with a sunken edge: 96 x 96 inside, a bar takes 17.
class ScrollBoxWithChildren : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 300);
        Box = new TScrollBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 100, 100);
        Top = new TLabel(Form);
        // AutoSize is turned off so the label keeps the 50 x 20 it is given below.
        Top->SetAutoSize(false);
        Top->SetParent(Box);
        Top->SetBounds(0, 0, 50, 20);
        Far = new TButton(Form);
        Far->SetParent(Box);
        // The far button reaches 10 + 75 = 85 across and 180 + 25 = 205 down, both beyond the 96
        // pixels inside; these extents drive the ranges the tests check.
        Far->SetBounds(10, 180, 75, 25);
        Form->Show();
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    void UserScrolls(UINT msg, int code, int thumb = 0)
    {
        Desktop.SendMessageW(Box->Handle(), msg, ScrollWParam(code, thumb), 0);
    }
    // Returns the desktop's state for one of the box's bars, or a default one when the desktop
    // holds none; the static default lets a reference be returned either way.
    const fake::TFakeDesktop::TScrollBarState& Shown(int bar)
    {
        static const fake::TFakeDesktop::TScrollBarState none;
        auto* s = Desktop.ScrollBar(Box->Handle(), bar);
        return s ? *s : none;
    }
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TScrollBox* Box = nullptr;
    TLabel* Top = nullptr;
    TButton* Far = nullptr;
};

TEST_F(ScrollBoxWithChildren, TheRangeFollowsTheChildrenAndTheBarsTakeTheirRoom)
{
    // 205 high needs the vertical bar; it leaves 79 across, too little for 85: the horizontal one
    // shows too and leaves 79 down.
    EXPECT_EQ(Box->VertScrollBar.Max(), 204);
    // Max is the extent less one: 205 down gives 204 and 85 across gives 84. Each page is 96 - 17
    // = 79 because the other bar is showing.
    EXPECT_EQ(Box->VertScrollBar.PageSize(), 79);
    EXPECT_EQ(Box->HorzScrollBar.Max(), 84);
    EXPECT_EQ(Box->HorzScrollBar.PageSize(), 79);
    EXPECT_TRUE(Shown(SB_VERT).Visible);
    EXPECT_TRUE(Shown(SB_HORZ).Visible);
    EXPECT_EQ(Shown(SB_VERT).Max, 204);
    EXPECT_EQ(Shown(SB_VERT).Page, 79);

    // The far child now ends at 70 across and 75 down, inside 96 both ways, so neither bar is
    // needed and the page is the whole inside height.
    Far->SetBounds(10, 50, 60, 25);
    EXPECT_FALSE(Shown(SB_VERT).Visible) << "everything fits once the far child comes up";
    EXPECT_FALSE(Shown(SB_HORZ).Visible);
    EXPECT_EQ(Box->VertScrollBar.PageSize(), 96);

    auto* lower = new TButton(Form);
    lower->SetParent(Box);
    lower->SetBounds(0, 300, 40, 20);
    EXPECT_TRUE(Shown(SB_VERT).Visible) << "a child added below brings the bar back";
    // 300 + 20 = 320 down gives a Max of 319; only the vertical bar shows, leaving 96 - 17 = 79
    // across, which still holds the widest visible child at 70.
    EXPECT_EQ(Box->VertScrollBar.Max(), 319);
    EXPECT_FALSE(Shown(SB_HORZ).Visible) << "70 across still fits beside the bar";

    // 90 down fits until the horizontal bar, needed for 130 across, takes 17 of it.
    lower->Hide();
    // Far now ends at 130 across and 90 down: 130 > 96 needs the horizontal bar, which leaves 96 -
    // 17 = 79 down, less than 90, so the vertical bar follows.
    Far->SetBounds(10, 80, 120, 10);
    EXPECT_TRUE(Shown(SB_VERT).Visible);
    EXPECT_EQ(Box->VertScrollBar.PageSize(), 79);
    EXPECT_EQ(Box->HorzScrollBar.PageSize(), 79) << "the vertical bar, needed only then, narrows the page";
}

TEST_F(ScrollBoxWithChildren, ScrollingMovesTheChildrenByThePositionsChange)
{
    UserScrolls(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Box->VertScrollBar.Position(), 8) << "a line of a window's bar is 8 pixels";
    // A page down adds the page of 79 to the 8 already scrolled, giving 87, still below the bottom
    // of 204 - 79 + 1 = 126. Every child moves up by 87, so the label stands at -87.
    UserScrolls(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Box->VertScrollBar.Position(), 87);
    EXPECT_EQ(Far->Top(), 180 - 87);
    EXPECT_EQ(Top->Top(), -87);
    EXPECT_EQ(Desktop.Window(Far->Handle())->Rect.top, 180 - 87) << "the child's window moves with it";
    EXPECT_EQ(Box->VertScrollBar.Max(), 204) << "scrolling leaves the range alone";

    // The horizontal bottom is 84 - 79 + 1 = 6, so every child moves 6 to the left.
    UserScrolls(WM_HSCROLL, SB_BOTTOM);
    EXPECT_EQ(Box->HorzScrollBar.Position(), 85 - 79);
    EXPECT_EQ(Far->Left(), 10 - 6);

    // The label, now 30 high, still ends far above 205 once the scroll offset is added back, so
    // neither the range nor the position changes.
    Top->SetHeight(30);
    EXPECT_EQ(Box->VertScrollBar.Max(), 204) << "a child changing while scrolled is measured from the top";
    EXPECT_EQ(Box->VertScrollBar.Position(), 87);

    // The far child goes: what is left fits, the box scrolls back and the bars hide.
    Far->Hide();
    // With only the 50 x 30 label left both bars go, and the box undoes its offsets of 87 down and
    // 6 across on every child, the hidden one included.
    EXPECT_EQ(Box->VertScrollBar.Position(), 0);
    EXPECT_EQ(Box->HorzScrollBar.Position(), 0);
    EXPECT_EQ(Top->Top(), 0);
    EXPECT_EQ(Top->Left(), 0);
    EXPECT_EQ(Far->Top(), 180) << "a hidden child moves with the others";
    EXPECT_FALSE(Shown(SB_VERT).Visible);
}

// Runs without tracking, then with it, each run starting at position 0. Without tracking a dragged
// thumb leaves position and children alone until SB_THUMBPOSITION; with tracking the drag to 50
// already scrolls the children by 50. Both runs end at 60.
TEST_F(ScrollBoxWithChildren, TheThumbMovesTheContentsWhenLetGoUnlessTracking)
{
    struct TCase {
        bool Tracking;
        int AfterTrack;
        int AfterPosition;
    } cases[] = { { false, 0, 60 }, { true, 50, 60 } };
    for (const TCase& c : cases) {
        Box->VertScrollBar.SetPosition(0);
        Box->VertScrollBar.Tracking = c.Tracking;
        UserScrolls(WM_VSCROLL, SB_THUMBTRACK, 50);
        EXPECT_EQ(Box->VertScrollBar.Position(), c.AfterTrack) << "tracking " << c.Tracking;
        EXPECT_EQ(Far->Top(), 180 - c.AfterTrack) << "tracking " << c.Tracking;
        UserScrolls(WM_VSCROLL, SB_THUMBPOSITION, 60);
        EXPECT_EQ(Box->VertScrollBar.Position(), c.AfterPosition) << "tracking " << c.Tracking;
    }
}

// One notch of WHEEL_DELTA scrolls three lines of 8 pixels, 24 in all, and a negative delta
// scrolls down. Half notches are summed until they make a whole one, and OnScroll is raised once
// per whole notch, with code 1 going down and 0 going up in the record.
TEST_F(ScrollBoxWithChildren, TheWheelScrollsThreeLinesPerNotchAndKeepsPartNotches)
{
    std::vector<std::string> scrolls;
    Box->OnScroll = [&](TObject*, TScrollBarKind kind, TScrollCode code, int& pos) {
        scrolls.push_back(std::to_string(kind) + " " + std::to_string(code) + " " + std::to_string(pos));
    };
    auto wheel = [&](int delta) {
        // The delta rides in the high word of wParam, cut to 16 bits through uint16_t so that a
        // negative delta keeps its two's-complement bits.
        Desktop.SendMessageW(
            Box->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16, 0);
    };
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(Box->VertScrollBar.Position(), 24);
    wheel(-WHEEL_DELTA / 2);
    EXPECT_EQ(Box->VertScrollBar.Position(), 24) << "half a notch waits for the other half";
    wheel(-WHEEL_DELTA / 2);
    EXPECT_EQ(Box->VertScrollBar.Position(), 48);
    wheel(WHEEL_DELTA);
    EXPECT_EQ(Box->VertScrollBar.Position(), 24);
    EXPECT_EQ(scrolls, (std::vector<std::string> { "1 1 24", "1 1 48", "1 0 24" }));

    Far->Hide();
    // ReachedDefault is emptied first so the check sees only the one wheel message sent next.
    Widgets.ReachedDefault.clear();
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(Widgets.ReachedDefault, (std::vector<UINT> { WM_MOUSEWHEEL }))
        << "with nothing to scroll the wheel goes on to the parent";
}

// After scrolling to the horizontal bottom of 6, hiding that bar returns the position to 0 and the
// far child to its left of 10; later horizontal scroll messages leave it at 0.
TEST_F(ScrollBoxWithChildren, AHiddenBarNeverShowsAndTheContentsStayAtItsStart)
{
    UserScrolls(WM_HSCROLL, SB_BOTTOM);
    Box->HorzScrollBar.SetVisible(false);
    EXPECT_EQ(Box->HorzScrollBar.Position(), 0);
    EXPECT_EQ(Far->Left(), 10);
    EXPECT_FALSE(Shown(SB_HORZ).Visible);
    EXPECT_EQ(Box->VertScrollBar.PageSize(), 96) << "the hidden bar leaves its room to the page";
    UserScrolls(WM_HSCROLL, SB_BOTTOM);
    EXPECT_EQ(Box->HorzScrollBar.Position(), 0);
}

TEST_F(ScrollBoxWithChildren, ScrollInViewBringsAChildWhole)
{
    // Far's bottom is 205 and the page 79, so the smallest position that shows all of it is 205 -
    // 79 = 126, which puts its bottom edge exactly at 79. Scrolling to the label, which starts at
    // 0, takes the position back to 0.
    Box->ScrollInView(Far);
    EXPECT_EQ(Box->VertScrollBar.Position(), 205 - 79);
    EXPECT_EQ(Far->Top() + Far->Height(), 79);
    Box->ScrollInView(Top);
    EXPECT_EQ(Box->VertScrollBar.Position(), 0);
}

TEST_F(ScrollBoxWithChildren, WithoutBorderTheWholeBoxIsThePage)
{
    // Far is moved up first so no bar is showing; then, without the 2-pixel edge on each side, the
    // page is the full 100.
    Far->SetBounds(10, 50, 60, 25);
    Box->SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(Box->VertScrollBar.PageSize(), 100);
    TCreateParams params;
    // CreateParams fills in the parameters the box's window is made with; bsNone has to leave
    // WS_EX_CLIENTEDGE out.
    Box->CreateParams(params);
    EXPECT_EQ(params.ExStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_TRUE(Far->HandleAllocated()) << "the children come back with the box's new window";
}

// A list that paints its rows itself sets its own range and scrolls by repainting.
class TRowList : public TScrollingWinControl {
public:
    // With AutoScroll off the range comes from VertScrollBar.SetParams, not from the children, and
    // a line is 16 pixels.
    explicit TRowList(TComponent* owner)
        : TScrollingWinControl(owner)
    {
        SetAutoScroll(false);
        VertScrollBar.SmallChange = 16;
    }
    // Replaces the scroll that moves the children: it only records how far the contents have gone.
    // Scrolling down passes a negative dy, so OffsetY grows; a wheel notch of three 16-pixel lines
    // gives 48.
    void ScrollBy(int dx, int dy) override
    {
        OffsetX -= dx;
        OffsetY -= dy;
    }
    int OffsetX = 0, OffsetY = 0;
};

TEST(PaintedList, SetsItsOwnRangeAndScrollsWithoutMovingChildren)
{
    fake::TFakeDesktop desktop;
    fake::TFakeWidgetSet widgets { desktop };
    CreateApplication();
    auto* form = new TForm(nullptr);
    auto* list = new TRowList(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 200, 160);
    auto* child = new TButton(form);
    child->SetParent(list);
    // 40 rows of 16 pixels give a Max of 639.
    list->VertScrollBar.SetParams(0, 40 * 16 - 1, 160);
    form->Show();
    EXPECT_EQ(list->VertScrollBar.Max(), 639) << "AutoScroll off: the range is the list's own";
    desktop.SendMessageW(
        list->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-WHEEL_DELTA)) << 16, 0);
    EXPECT_EQ(list->OffsetY, 48);
    // The bottom is 639 - 160 + 1 = 480, that is 640 - 160; the offset follows the position while
    // the child, which this ScrollBy never moves, stays at top 0.
    desktop.SendMessageW(list->Handle(), WM_VSCROLL, ScrollWParam(SB_BOTTOM), 0);
    EXPECT_EQ(list->OffsetY, 640 - 160);
    EXPECT_EQ(child->Top(), 0);
    EXPECT_EQ(desktop.ScrollBar(list->Handle(), SB_VERT)->Pos, 480);
    // The form goes before the application, as in the fixtures' TearDown.
    delete form;
    DestroyApplication();
}

} // namespace
