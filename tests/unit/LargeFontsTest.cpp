// Forms laid out at 96 DPI shown at the screen's DPI: at 96 nothing moves; at 120 ("Large size")
// the main window, its controls, their fonts and the list's rows and columns grow by 5/4, and every
// control stays inside its parent with room for its text.
#include <gtest/gtest.h>

#include <functional>

#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "dragdrop/TaskBallon.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// At 120 DPI each value grows by 5/4 and rounds to the nearest pixel, with halves going away from
// zero. For example, 2 gives 2.5 and so 3, 18 gives 22.5 and so 23, 586 gives 732.5 and so 733,
// and -11 gives -13.75 and so -14. Equal DPIs return the value unchanged, and a zero divisor
// returns it unchanged as well.
TEST(ScaleValue, RoundsToTheNearestPixelBothWays)
{
    struct {
        int v, expected;
    } cases[] = { { 0, 0 }, { 4, 5 }, { 2, 3 }, { 586, 733 }, { -13, -16 }, { -11, -14 }, { 18, 23 } };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleValue(c.v, 120, 96), c.expected) << c.v;
    EXPECT_EQ(ScaleValue(586, 96, 96), 586);
    EXPECT_EQ(ScaleValue(7, 1, 0), 7) << "no division by zero";
}

// Each test runs once at 96 DPI and once at 120 DPI, with the main form built over a fake desktop
// whose task band holds two windows.
class MainWindowAtDpi : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The DPI is set before any unit is initialized, so the forms created at start see it.
        Desktop.LogPixels = GetParam();
        InitializeUnits();
        Desktop.RegisterHookLibrary();
        Band.AddWindow("A");
        Band.AddWindow("B");
        ASSERT_TRUE(StartOrdex());
        Main().mOrdaviaClick(nullptr);
        // The refresh timer's handler is called directly once, so the tests see the state after a
        // refresh without waiting for the timer.
        Main().TimerRefreshOnTimer(Main().TimerRefresh);
    }
    void TearDown() override
    {
        FinalizeUnits();
        // Unloading repeats until no hook library is left loaded, however many loads the run made.
        while (HookLibrary)
            UnloadHookDLL();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    // This is the expected size of a value designed at 96 DPI; at 96 it returns v itself.
    int S(int v) { return ScaleValue(v, GetParam(), 96); }
    // Visits controls depth first, each with its direct parent, and descends only into windowed
    // controls, since only those are treated as parents.
    void EachControl(TWinControl& parent, const std::function<void(TControl&, TWinControl&)>& visit)
    {
        for (TControl* c : parent.Controls()) {
            visit(*c, parent);
            if (c->Windowed())
                EachControl(static_cast<TWinControl&>(*c), visit);
        }
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
};

TEST_P(MainWindowAtDpi, EverythingGrowsWithTheDpi)
{
    EXPECT_EQ(Main().Width(), S(586));
    EXPECT_EQ(Main().Height(), S(419));
    EXPECT_EQ(Main().TePageControl1->BoundsRect(), (TRect { S(8), S(8), S(8 + 573), S(8 + 366) }));
    TKivCheckList& list = *Main().KivCheckListTaskBar;
    EXPECT_EQ(list.BoundsRect(), (TRect { S(5), S(8), S(5 + 511), S(8 + 312) }));
    EXPECT_EQ(list.Font().Height, S(-13));
    EXPECT_EQ(list.FontHeader.Height, S(-13));
    EXPECT_EQ(list.ItemHeight(), S(18));
    EXPECT_EQ(list.HeaderHeight(), S(22));
    EXPECT_EQ(list.Columns()[0]->Width(), S(450));
    EXPECT_EQ(list.Columns()[0]->MinWidth(), S(400));
    EXPECT_EQ(Main().bHelp->Font().Height, S(-11)) << "the form's font reaches its buttons";
    // The button's left and width scale separately and are then added: at 120, S(525) + S(33) =
    // 656 + 41 = 697, while S(558) would give 698.
    EXPECT_EQ(Main().bUp->BoundsRect(), (TRect { S(525), S(5), S(525) + S(33), S(5) + S(150) }));
}

TEST_P(MainWindowAtDpi, NothingIsCutOrOutsideItsWindow)
{
    for (TTabSheet* page : { Main().TabTaskbar, Main().TabSettings }) {
        Main().TePageControl1->SetActivePage(page);
        EachControl(Main(), [&](TControl& c, TWinControl& parent) {
            if (!c.Visible() || c.Name.empty())
                return;
            EXPECT_GE(c.Left(), 0) << c.Name;
            EXPECT_GE(c.Top(), 0) << c.Name;
            EXPECT_LE(c.Left() + c.Width(), parent.Width()) << c.Name << " reaches out of " << parent.Name;
            EXPECT_LE(c.Top() + c.Height(), parent.Height()) << c.Name << " reaches out of " << parent.Name;
            auto* button = dynamic_cast<TButton*>(&c);
            if (button && !button->PictureOnly && !button->Caption().empty()) {
                TCanvas& canvas = Widgets.Measure;
                canvas.Font = button->Font();
                // The caption needs its text width in the button's own font, plus the picture's
                // width and 6 more when there is a picture, plus 16.
                const int picture = button->Picture() ? button->Picture()->Width() + 6 : 0;
                EXPECT_LE(canvas.TextWidth(button->Caption()) + picture + 16, button->Width())
                    << c.Name << ": its caption is cut";
            }
        });
    }
    TKivCheckList& list = *Main().KivCheckListTaskBar;
    // At 96 these hold exactly: rows of 18 fit a 13 pixel font plus 5, and headers of 22 fit 13
    // plus 9. At 120 they are 23 ≥ 16 + 5 and 28 ≥ 16 + 9.
    EXPECT_GE(list.ItemHeight(), -list.Font().Height + 5) << "row text is cut";
    EXPECT_GE(list.HeaderHeight(), -list.FontHeader.Height + 9) << "header text is cut";
    EXPECT_LE(Main().Top() + Main().Height(), Desktop.ScreenHeight) << "the window stays on the screen";
}

TEST_P(MainWindowAtDpi, TheBalloonKeepsItsOwnPixels)
{
    // The balloon is not scaled, so at both DPIs its font stays at -11 and its label uses the same
    // height.
    EXPECT_EQ(FTaskBarBallon->Lhelp->Font().Height, FTaskBarBallon->Font().Height);
    EXPECT_FALSE(FTaskBarBallon->Scaled);
    EXPECT_EQ(FTaskBarBallon->Font().Height, -11) << "laid out by code for its edge, not scaled";
}

// The name generator gives the two runs the suffixes 96dpi and 120dpi.
INSTANTIATE_TEST_SUITE_P(SmallAndLargeFonts, MainWindowAtDpi, ::testing::Values(96, 120),
    [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

} // namespace
