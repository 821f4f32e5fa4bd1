// Hints on the fake desktop: asked of the control under the mouse once the mouse rests, for the
// point it rests on; asked again at once when the mouse leaves the area the hint belongs to; gone
// on a click, a key, the hide pause, or when the mouse leaves the program's windows.
#include <gtest/gtest.h>

#include "platform/Consts.h"
#include "support/FakeWidgets.h"
#include "ui/Hints.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Rows 20 pixels high, each with its own hint; the first is a header without one.
class TRows : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // A point's row is its y divided by 20: y = 45 gives row 2, spanning 40 to 60.
    static constexpr int RowHeight = 20;
    int Asked = 0;

    // Counts each time the control is asked, so tests can prove that no hint was asked for. Row 0
    // cancels its hint instead of giving one.
    void DoHintShow(THintInfo& Info) override
    {
        ++Asked;
        // Integer division puts y = 59 in row 2 and y = 60 in row 3; tests 517 and 565 rely on
        // that border.
        const int row = Info.CursorPos.Y / RowHeight;
        if (row == 0) {
            Info.CanShow = false;
            return;
        }
        Info.HintStr = "Row " + std::to_string(row);
        // The area covers the full width, so moving sideways within a row stays inside it and does
        // not ask again.
        Info.CursorRect = { 0, row * RowHeight, Width(), (row + 1) * RowHeight };
    }
};

// Packs the point as a mouse message's lParam: x in the low 16 bits, y in the high 16. Masking
// keeps a negative coordinate as its 16-bit two's complement.
LPARAM Point(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

class FormWithHints : public ::testing::Test {
protected:
    // The form is at 100,100. Rows fill 10..210 on both axes, the button sits at 10,220 at 75 by
    // 25, and the label at 220,10 at 100 by 20. The label has no window, and auto size is off so
    // its bounds hold; a move to form point 230,15 lands at 10,5 inside it.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Rows = new TRows(Form);
        Rows->SetParent(Form);
        Rows->SetBounds(10, 10, 200, 200);
        Rows->ShowHint = true;
        Rows->Hint = "the rows";
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 220, 75, 25);
        Button->ShowHint = true;
        Button->Hint = "Press";
        Label = new TLabel(Form);
        Label->SetAutoSize(false);
        Label->SetParent(Form);
        Label->SetBounds(220, 10, 100, 20);
        Label->ShowHint = true;
        Label->Hint = "A label";
        Form->Show();
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    // Sends a move with no buttons held, in the control's client coordinates, straight to its
    // window.
    void MoveTo(TWinControl& c, int x, int y) { Desktop.SendMessageW(c.Handle(), WM_MOUSEMOVE, 0, Point(x, y)); }
    // Waits out exactly the hint pause with the mouse still.
    void Rest() { Widgets.AdvanceTime(Hints()->HintPause); }
    // What the user sees: the hint window's text, or "" without one.
    std::string Shown() const { return Widgets.HintVisible ? Widgets.HintsShown.back().HintStr : ""; }
    // Callers must have seen at least one hint, since back() of an empty list is not allowed.
    const THintInfo& Last() const { return Widgets.HintsShown.back(); }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TRows* Rows = nullptr;
    TButton* Button = nullptr;
    TLabel* Label = nullptr;
};

TEST_F(FormWithHints, TheRowUnderTheRestingMouseGivesTheHint)
{
    MoveTo(*Rows, 50, 45);
    // Each move restarts the pause, so neither 499 ms wait completes it. One more millisecond
    // completes it counted from the second move.
    Widgets.AdvanceTime(499);
    MoveTo(*Rows, 52, 47);
    Widgets.AdvanceTime(499);
    EXPECT_EQ(Rows->Asked, 0) << "a mouse still moving is not resting";
    Widgets.AdvanceTime(1);
    EXPECT_EQ(Shown(), "Row 2");
    EXPECT_EQ(Last().HintControl, Rows);
    EXPECT_EQ(Last().CursorPos, (TPoint { 52, 47 }));
    EXPECT_EQ(Last().CursorRect, (TRect { 0, 40, 200, 60 }));
    POINT screen { 52, 47 };
    Desktop.ClientToScreen(Rows->Handle(), screen);
    // Expected at the rest point in screen coordinates, 20 pixels lower.
    EXPECT_EQ(Last().HintPos, (TPoint { screen.x, screen.y + 20 })) << "the hint goes below the pointer";
}

TEST_F(FormWithHints, LeavingTheRowAsksAgainAtOnceAndMovingWithinItDoesNot)
{
    MoveTo(*Rows, 50, 45);
    Rest();
    ASSERT_EQ(Shown(), "Row 2");
    MoveTo(*Rows, 150, 59);
    EXPECT_EQ(Rows->Asked, 1) << "the hint belongs to the whole row";
    MoveTo(*Rows, 150, 60);
    EXPECT_EQ(Shown(), "Row 3") << "the next row's hint replaces it without a pause";
    EXPECT_EQ(Widgets.HintsShown.size(), 2u);
    // y = 5 is row 0, whose refusal hides the hint that was shown. Row 1 at y = 25 then needs a
    // fresh rest.
    MoveTo(*Rows, 150, 5);
    EXPECT_EQ(Shown(), "") << "the header cancels its hint";
    MoveTo(*Rows, 150, 25);
    EXPECT_EQ(Shown(), "") << "once hidden, the next hint waits for the mouse to rest";
    Rest();
    EXPECT_EQ(Shown(), "Row 1");
}

TEST_F(FormWithHints, AControlWithoutItsOwnAnswerShowsItsHintOverItsWholeArea)
{
    // TButton does not override DoHintShow, so its area is its whole client rectangle of 75 by 25.
    MoveTo(*Button, 5, 5);
    Rest();
    EXPECT_EQ(Shown(), "Press");
    EXPECT_EQ(Last().CursorRect, (TRect { 0, 0, 75, 25 }));
    MoveTo(*Form, 230, 15);
    EXPECT_EQ(Shown(), "A label") << "a label without a window of its own has its hint too";
    EXPECT_EQ(Last().HintControl, Label);
    EXPECT_EQ(Last().CursorPos, (TPoint { 10, 5 }));
    MoveTo(*Form, 380, 280);
    EXPECT_EQ(Shown(), "") << "the form itself shows no hint";
}

TEST_F(FormWithHints, OnShowHintRewritesOrCancels)
{
    Button->OnShowHint = [](TObject*, THintInfo& info) { info.HintStr += " to start"; };
    MoveTo(*Button, 5, 5);
    Rest();
    EXPECT_EQ(Shown(), "Press to start");

    Label->OnShowHint = [](TObject*, THintInfo& info) { info.CanShow = false; };
    MoveTo(*Form, 230, 15);
    EXPECT_EQ(Shown(), "");
}

TEST_F(FormWithHints, AClickOrAKeyTakesTheHintAwayUntilTheMouseLeavesItsArea)
{
    MoveTo(*Rows, 50, 45);
    Rest();
    // After the click, the move to 60,50 stays in row 2 and gets no hint even after resting; 60,70
    // is row 3 and does.
    Desktop.SendMessageW(Rows->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 45));
    EXPECT_EQ(Shown(), "");
    MoveTo(*Rows, 60, 50);
    Rest();
    EXPECT_EQ(Shown(), "") << "the row just clicked keeps quiet";
    MoveTo(*Rows, 60, 70);
    Rest();
    EXPECT_EQ(Shown(), "Row 3");
    Desktop.SendMessageW(Rows->Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(Shown(), "");
}

TEST_F(FormWithHints, TheHintGoesAfterTheHidePauseOrWhenTheMouseLeavesTheProgram)
{
    MoveTo(*Rows, 50, 45);
    Rest();
    // Checks 100 ms before and 100 ms after the hide pause runs out.
    Widgets.AdvanceTime(Hints()->HintHidePause - 100);
    EXPECT_EQ(Shown(), "Row 2");
    Widgets.AdvanceTime(200);
    EXPECT_EQ(Shown(), "");

    MoveTo(*Rows, 50, 65);
    Rest();
    EXPECT_EQ(Shown(), "Row 3");
    // The mouse goes over another program's window: no move reaches ours.
    Widgets.Cursor = { 5, 5 };
    Widgets.AdvanceTime(100);
    EXPECT_EQ(Shown(), "");

    // The cursor is back over the program, the mouse moves to row 4 (y = 85), then leaves before
    // the pause ends. Asked stays at the 2 earned by rows 2 and 3.
    Widgets.Cursor = { 300, 300 };
    MoveTo(*Rows, 50, 85);
    Widgets.Cursor = { 5, 5 };
    Rest();
    EXPECT_EQ(Rows->Asked, 2) << "a mouse that left before the pause ended is not asked about";
}

TEST_F(FormWithHints, NoHintWhileDraggingOrForACapturedMouseOutside)
{
    // MK_LBUTTON in wParam marks the move as made with the button held.
    Desktop.SendMessageW(Rows->Handle(), WM_MOUSEMOVE, MK_LBUTTON, Point(50, 45));
    Rest();
    EXPECT_EQ(Rows->Asked, 0) << "a row being dragged";
    Rows->SetMouseCapture(true);
    // y = 245 lies below the 200-pixel-high rows; only the capture brings this move to them.
    MoveTo(*Rows, 50, 245);
    Rest();
    EXPECT_EQ(Rows->Asked, 0) << "below the list, where the capture still sends the moves";
}

TEST_F(FormWithHints, ADestroyedControlTakesItsHintAlong)
{
    MoveTo(*Button, 5, 5);
    Rest();
    delete Button;
    EXPECT_EQ(Shown(), "");
    MoveTo(*Rows, 50, 45);
    // Rows is deleted after the move but before the pause ends. HintsShown keeps only the button's
    // earlier hint.
    delete Rows;
    Rest();
    EXPECT_EQ(Widgets.HintsShown.size(), 1u) << "nothing is asked of a control that is gone";
}

} // namespace
