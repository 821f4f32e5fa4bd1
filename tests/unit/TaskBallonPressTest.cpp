// The balloon as a drag shows it: the dragged group's picture taken at the press, and where the
// balloon stands over a taskbar at the top or at the right.
#include <gtest/gtest.h>

#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "dragdrop/TaskBallon.h"
#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// Groups "A".."E" on a taskbar, driven through the mouse receiver as the hook library would.
class BalloonInADrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop.RegisterHookLibrary();
        InitializeUnits();
        ASSERT_TRUE(StartOrdex());
        for (const char* t : { "A", "B", "C", "D", "E" })
            Band.AddWindow(t);
        Receiver = B().KIV_MouseHook1->ReceiverWindow();
        ASSERT_NE(Receiver, 0u);
    }
    void TearDown() override
    {
        FreeGroupList(&Groups);
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    TFTaskBarBallon& B() { return *FTaskBarBallon; }
    // The groups' screen rectangles as a snapshot reads them now.
    RECT Group(int i)
    {
        HWND active;
        SnapshotTaskbar(true, &Groups, active);
        return GroupAt(Groups, i)->Rect;
    }
    POINT Middle(const RECT& r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }
    void Send(UINT mouseMsg, POINT p)
    {
        Desktop.Cursor = p;
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        Desktop.PostMessageW(Receiver, WM_USER + mouseMsg, w, static_cast<LPARAM>(Band.Toolbar));
        Desktop.PumpMessages();
    }
    void Press(POINT p)
    {
        Desktop.PressKey(VK_LBUTTON);
        Send(WM_LBUTTONDOWN, p);
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
    HWND Receiver = 0;
    TStringList Groups;
};

TEST_F(BalloonInADrag, ShowsTheGroupsPictureOnWhiteStretchedOnlyWhenItHasPixels)
{
    // The left half transparent, the right half a colour that differs in every pixel.
    TPixels icon(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            icon.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x));
    // The toolbar answers a picture query with 0x7000 + the button's image.
    for (HICON h = 0x7000; h < 0x7020; ++h)
        Widgets.IconPictures[h] = icon;

    Press(Middle(Group(1)));
    ASSERT_TRUE(B().Dragging);
    ASSERT_TRUE(B().imgIcon->Visible()) << "a group with a picture shows it";
    const TBitmap& shown = B().imgIcon->Picture();
    ASSERT_EQ(shown.Width(), B().imgIcon->Width());
    ASSERT_EQ(shown.Height(), B().imgIcon->Height());
    ASSERT_EQ(shown.Width(), 20) << "the cases below assume the 20-pixel image";
    struct Case {
        int X, Y;
        std::uint32_t Pixel;
        const char* Why;
    } cases[] = {
        { 0, 0, 0xFFFFFFFFu, "a transparent pixel shows white" },
        { 9, 19, 0xFFFFFFFFu, "the left half stretched to 10 pixels is all white" },
        { 10, 0, icon.Pixel(8, 0), "the right half starts half-way across" },
        { 19, 0, icon.Pixel(15, 0), "the picture's last column reaches the image's right edge" },
        { 19, 19, icon.Pixel(15, 15), "and its last row the bottom" },
        { 14, 10, icon.Pixel(11, 8), "inside, each pixel is the picture's at the scaled place" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.Pixel(c.X, c.Y), c.Pixel) << c.Why;

    Send(WM_LBUTTONUP, Middle(Group(1)));
    Desktop.ReleaseKey(VK_LBUTTON);
    Widgets.IconPictures.clear();
    Band.IconReply = false;
    Press(Middle(Group(2)));
    ASSERT_TRUE(B().Dragging);
    EXPECT_FALSE(B().imgIcon->Visible()) << "a group without a picture shows no image, nor the last one";
}

TEST_F(BalloonInADrag, PointsAtTheGapFromBelowATopTaskbarAndFromLeftOfARightOne)
{
    struct Case {
        fake::TEdge Edge;
        const char* Name;
    } cases[] = { { fake::TEdge::Top, "top" }, { fake::TEdge::Right, "right" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Band.Dock(c.Edge);
        RECT b = Group(1), d = Group(3);
        Press(Middle(b));
        ASSERT_TRUE(B().Dragging);
        bool top = c.Edge == fake::TEdge::Top;
        // Beside the front half of D: off a top bar toward the middle; on a right bar, whose
        // buttons lie along the screen's edge and so reach in no further.
        POINT nearD = top ? POINT { d.left + 10, d.bottom + 60 } : POINT { d.left + 10, d.top + 3 };
        Send(WM_MOUSEMOVE, nearD);
        ASSERT_EQ(B().TargetIndex, 3);
        EXPECT_EQ(B().Left() + HotSpot.X, d.left) << "the arrow's tip at the gap in front of D";
        EXPECT_EQ(B().Top() + HotSpot.Y, top ? d.bottom : d.top);
        if (top)
            EXPECT_EQ(B().Top(), d.bottom) << "below the taskbar, the arrow pointing up";
        else
            EXPECT_EQ(B().Left() + B().Width(), d.left) << "left of the taskbar, the arrow pointing right";

        // Back over the dragged group: the tip at its middle.
        POINT nearB = top ? POINT { (b.left + b.right) / 2, b.bottom + 60 } : POINT { b.left + 10, Middle(b).y };
        Send(WM_MOUSEMOVE, nearB);
        ASSERT_EQ(B().TargetIndex, 1);
        if (top)
            EXPECT_EQ(B().Left() + HotSpot.X, b.left + (b.right - b.left) / 2);
        else
            EXPECT_EQ(B().Top() + HotSpot.Y, b.top + (b.bottom - b.top) / 2);
        EXPECT_TRUE(B().Showing()) << "far enough from the press to show";

        // Let go in the middle of the screen, outside every zone: nothing moves for the next edge.
        Desktop.ReleaseKey(VK_LBUTTON);
        Send(WM_LBUTTONUP, { 512, 384 });
        ASSERT_FALSE(B().Dragging);
        ASSERT_EQ(Band.VisibleTexts(), (std::vector<std::string> { "A", "B", "C", "D", "E" }));
    }
}

} // namespace
