// The drop balloon: its layout for each taskbar edge, the hot spot at the arrow's tip, its show
// and stay-on-top timers, and what painting it draws.
#include "dragdrop/TaskBallon.h"

#include <gtest/gtest.h>

#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"

using namespace plat;

namespace {

// SetUp registers the hook library on the fake desktop before StartOrdex runs. TearDown calls
// UnloadHookDLL until HookLibrary is null, so no hook library stays loaded however many loads the
// test made.
class Balloon : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop.RegisterHookLibrary();
        InitializeUnits();
        // ASSERT stops the test here, so no test body runs against a balloon that never started.
        ASSERT_TRUE(StartOrdex());
    }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TFTaskBarBallon& B() { return *FTaskBarBallon; }

    // Desktop is declared before Widgets because Widgets is built from it, and members are
    // initialised in declaration order.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
};

// One edge's expected results. Picture names the image whose pixels the arrow must copy, and
// PictureOf resolves that name.
struct EdgeCase {
    TTaskbarEdge Edge;
    TPoint HotSpot;
    TRect Shape;
    TRect Arrow;
    int Width, Height;
    const char* Picture;
};

// With the 50 x 50 arrows the bubble is 200 x 110; negative placements are shifted to the origin.
const EdgeCase Edges[] = {
    { teBottom, { 100, 135 }, { 0, 0, 200, 110 }, { 72, 85, 122, 135 }, 200, 135, "imgJos" },
    { teTop, { 100, 0 }, { 0, 10, 200, 120 }, { 75, 0, 125, 50 }, 200, 120, "imgSus" },
    { teLeft, { 0, 55 }, { 10, 0, 210, 110 }, { 0, 30, 50, 80 }, 210, 110, "imgStinga" },
    { teRight, { 205, 55 }, { 0, 0, 200, 110 }, { 155, 30, 205, 80 }, 205, 110, "imgDreapta" },
};

// Any name other than the first three falls through to imgDreapta.
const TBitmap& PictureOf(TFTaskBarBallon& b, const std::string& name)
{
    if (name == "imgJos")
        return b.imgJos->Picture();
    if (name == "imgSus")
        return b.imgSus->Picture();
    if (name == "imgStinga")
        return b.imgStinga->Picture();
    return b.imgDreapta->Picture();
}

// Checks one edge's layout, with every text placed relative to the bubble rectangle s rather than
// to the window. For teTop, s.Top is 10, so the title sits at 25, the icon at 38 and the caption
// at 5,63,195,80. The help text sits at 10 + 110 - 13 - 25 = 82, which is at or below the
// caption's bottom. The icon's left is (s.Left + 180) / 2, which gives 90 when s.Left is 0 and 95
// for teLeft.
void ExpectLayout(TFTaskBarBallon& b, const EdgeCase& c)
{
    // Layout is checked inside loops, so the trace makes each failure name the edge it came from.
    SCOPED_TRACE("edge " + std::to_string(c.Edge));
    EXPECT_EQ(HotSpot, c.HotSpot);
    EXPECT_EQ(b.ShapeNonTransparent->BoundsRect(), c.Shape);
    EXPECT_EQ(b.ImageCross->BoundsRect(), c.Arrow);
    EXPECT_EQ(b.Width(), c.Width);
    EXPECT_EQ(b.Height(), c.Height);
    // Compares pixel data, so the arrow must hold a copy of the same picture, not merely a picture
    // of the same size.
    EXPECT_EQ(b.ImageCross->Picture().Pixels, PictureOf(b, c.Picture).Pixels);
    const TRect& s = c.Shape;
    EXPECT_EQ(b.ltitlu->Top(), s.Top + 15);
    EXPECT_EQ(b.imgIcon->Top(), s.Top + 28);
    EXPECT_EQ(b.imgIcon->Left(), (s.Left + 200 - 20) / 2);
    EXPECT_EQ(b.KivLabelCaption->BoundsRect(), (TRect { s.Left + 5, s.Top + 53, s.Left + 195, s.Top + 70 }));
    EXPECT_EQ(b.Lhelp->Top(), s.Top + 110 - 13 - 25) << "the help text stays clear of the caption above it";
    EXPECT_GE(b.Lhelp->Top(), b.KivLabelCaption->Top() + b.KivLabelCaption->Height());
    EXPECT_EQ(b.Lhelp->Left(), s.Left + 5);
    EXPECT_EQ(b.Lhelp->Width(), 190);
}

TEST_F(Balloon, StartsWithNoHotSpotAndNoEdge)
{
    // HotSpot and LastEdge are globals, and these are their values before any call to
    // LayoutForEdge.
    EXPECT_EQ(HotSpot, (TPoint { -1, -1 }));
    EXPECT_EQ(LastEdge, teNone);
    EXPECT_FALSE(B().Dragging);
    EXPECT_FALSE(B().Visible());
}

TEST_F(Balloon, LaysOutEachEdgeWithTheHotSpotAtTheArrowsTip)
{
    for (const auto& c : Edges) {
        B().LayoutForEdge(c.Edge);
        ExpectLayout(B(), c);
    }
}

// All 16 pairs of edges are tried, so no edge-specific shift, such as the left edge's 10-pixel
// move of the bubble, may survive into the next layout.
TEST_F(Balloon, AnyEdgeOrderEndsInTheSameLayout)
{
    for (TTaskbarEdge first : { teBottom, teTop, teLeft, teRight })
        for (const auto& c : Edges) {
            B().LayoutForEdge(first);
            B().LayoutForEdge(c.Edge);
            SCOPED_TRACE("from edge " + std::to_string(first));
            ExpectLayout(B(), c);
        }
}

// HotSpot is overwritten with a marker and the caption is moved to 0. A second call for the same
// edge must leave the marker alone while putting the caption back at 0 + 53.
TEST_F(Balloon, TheSameEdgeAgainOnlyPlacesTheTexts)
{
    B().LayoutForEdge(teLeft);
    HotSpot = { 7, 7 };
    B().KivLabelCaption->SetTop(0);
    B().LayoutForEdge(teLeft);
    EXPECT_EQ(HotSpot, (TPoint { 7, 7 })) << "no new per-edge layout";
    EXPECT_EQ(B().KivLabelCaption->Top(), 53);
}

TEST_F(Balloon, TheArrowTipIsTheArrowPicturesOwnTip)
{
    // The hot spot is one pixel past the arrow's last row or column, in line with the tip.
    for (const auto& c : Edges) {
        B().LayoutForEdge(c.Edge);
        const TBitmap& arrow = B().ImageCross->Picture();
        // Converts the hot spot into the arrow's own coordinates. For teBottom, (100,135) minus
        // the arrow's corner (72,85) gives (28,50), which is clamped to (28,49) because the hot
        // spot lies one pixel past the arrow.
        int x = HotSpot.X - B().ImageCross->Left();
        int y = HotSpot.Y - B().ImageCross->Top();
        int tipX = std::min(std::max(x, 0), 49), tipY = std::min(std::max(y, 0), 49);
        bool solidNearTip = false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                int px = tipX + dx, py = tipY + dy;
                // A pixel counts as solid when its top byte, the alpha, is 255. Any such pixel
                // within 3 pixels of the tip passes.
                if (px >= 0 && py >= 0 && px < 50 && py < 50 && (arrow.Pixel(px, py) >> 24) == 255)
                    solidNearTip = true;
            }
        EXPECT_TRUE(solidNearTip) << "edge " << c.Edge << ": the arrow reaches its hot spot";
    }
}

TEST_F(Balloon, ShowTimerShowsWhileDraggingAndHidesOtherwise)
{
    B().SetDragging(true);
    EXPECT_FALSE(Widgets.TimerRunning(*fTaskBarMain->TimerRefresh)) << "the list's refresh pauses during a drag";
    // The timer is enabled by hand and its handler is called directly, so the test does not wait
    // for real ticks.
    B().TimerShow->SetEnabled(true);
    B().TimerShowTimer(nullptr);
    EXPECT_TRUE(B().Visible());
    EXPECT_FALSE(Widgets.TimerRunning(*B().TimerShow)) << "shown: no retry";

    B().TimerStayOnTop->SetEnabled(true);
    B().TimerStayOnTopTimer(nullptr);
    EXPECT_EQ(Widgets.BroughtToFront.back(), B().WindowHandle());

    // Ending the drag restarts the list's refresh timer. The 500 ms of fake time then let the hide
    // happen without another show.
    B().SetDragging(false);
    EXPECT_TRUE(Widgets.TimerRunning(*fTaskBarMain->TimerRefresh));
    Widgets.AdvanceTime(500);
    EXPECT_FALSE(B().Visible()) << "a missed release leaves the balloon for at most 500 ms";
    // With no drag in progress, a show tick must not start the stay-on-top timer.
    B().TimerShowTimer(nullptr);
    EXPECT_FALSE(Widgets.TimerRunning(*B().TimerStayOnTop));
}

TEST_F(Balloon, PaintsTheBubbleArrowIconAndTextsOnTheTransparentKey)
{
    B().LayoutForEdge(teBottom);
    B().KivLabelCaption->SetCaption("A window title far too long for the balloon");
    B().imgIcon->SetPicture(TBitmap(16, 16));
    fake::TRecordingCanvas canvas;
    B().PaintWindow(canvas);
    // The first three log entries are, in order: the whole 200 x 135 window filled with the key
    // colour, the rounded bubble over its 110 rows, and the arrow drawn at its rectangle.
    ASSERT_GE(canvas.Log.size(), 5u);
    EXPECT_EQ(canvas.Log[0], "FillRect 0,0,200,135 #808080") << "clGray, the window's transparent colour";
    EXPECT_EQ(canvas.Log[1], "RoundRect 0,0,200,110 27x27 #EFDEDE");
    EXPECT_EQ(canvas.Log[2], "Draw 72,85,122,135");
    std::vector<std::string> texts = canvas.TextsDrawn();
    ASSERT_EQ(texts.size(), 3u) << "the invisible title is not drawn";
    EXPECT_EQ(texts[0], "A window title far too long ...") << "cut at the end inside the label's 190 pixels";
    EXPECT_EQ(texts[1], "Release mouse to drop the") << "too wide for one line of this face: two lines";
    EXPECT_EQ(texts[2], "button here");
    // The second help line's top plus one line height must end by row 110, the bubble's bottom.
    EXPECT_LE(canvas.Texts[2].Y + fake::TRecordingCanvas::LineHeight, 110) << "both lines inside the bubble";
}

} // namespace
