// The movie player on the fake desktop: it reads its file through the system, draws the frame it
// is at onto the canvas scaled to show the whole frame, steps at the movie's rate and loops; a
// file that is missing, cut off or locked leaves the area empty.
#include "ui/MoviePlayer.h"

#include <gtest/gtest.h>

#include "support/FakeWidgets.h"
#include "support/SwfBuilder.h"

namespace {

// The path exists only in the fake desktop's file table, which each test fills or empties.
const char MoviePath[] = "C:\\Program Files\\Ordavia\\help\\movie.swf";

class PlayerOnAForm : public ::testing::Test {
protected:
    // The player covers 200 x 200 pixels of its form, and every painted log below is in these
    // coordinates.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(Application);
        Player = new TMoviePlayer(Form);
        Player->SetParent(Form);
        Player->SetBounds(0, 0, 200, 200);
    }
    // Only the application is destroyed here; the form and the player were created with owners and
    // are not deleted one by one.
    void TearDown() override { DestroyApplication(); }

    // A 100 x 50 pixel movie: a red square moving right by 10 pixels a frame over three frames.
    std::vector<std::uint8_t> SlidingSquare()
    {
        fake::TSwfBuilder b;
        // Sizes are in twips, 20 to a pixel as the SWF format counts them, so 2000 x 1000 twips is
        // the 100 x 50 pixel movie.
        b.Width = 2000;
        b.Height = 1000;
        b.FrameCount = 3;
        // The rate is 8.8 fixed point, so 10 << 8 means 10 frames a second, one every 100 ms.
        b.Rate = 10 << 8;
        b.Background(0x0000FF);
        // Shape 1 is 200 twips square, which is 10 pixels.
        b.Rectangle(1, 200, 200, 0xFF0000);
        for (int f = 0; f < 3; ++f) {
            // Each frame moves the shape 200 twips, or 10 pixels, further right and keeps it 400
            // twips, or 20 pixels, down.
            b.Place(1, f == 0 ? 1 : 0, f * 200, 400);
            b.ShowFrame();
        }
        return b.Bytes();
    }
    // Paints once onto a fresh recording canvas and returns that canvas's log of drawing calls.
    std::vector<std::string> Painted()
    {
        fake::TRecordingCanvas canvas;
        Player->PaintWindow(canvas);
        return canvas.Log;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TMoviePlayer* Player = nullptr;
};

TEST_F(PlayerOnAForm, DrawsTheFrameScaledWholeAndCentred)
{
    Desktop.Files[MoviePath] = SlidingSquare();
    Player->SetMovie(MoviePath);
    // In frame 0 the square spans x 0..10, which doubles to 0..20. It spans y 20..30, which
    // doubles to 40..60 and moves down by the 50 pixel band to 90..110.
    ASSERT_NE(Player->MovieData(), nullptr);
    // 100 x 50 into 200 x 200: twice as large, 50 pixels of background above and below.
    EXPECT_EQ(Painted(),
        (std::vector<std::string> { "FillRect 0,0,200,200 #FF0000", "Polygon 5 #0000FF 0,90 20,90 20,110 0,110 0,90" }))
        << "blue background (0xBBGGRR), red square at 20,40 twice as large";
}

TEST_F(PlayerOnAForm, StepsAtTheMovieRateAndLoops)
{
    Desktop.Files[MoviePath] = SlidingSquare();
    Player->SetMovie(MoviePath);
    EXPECT_TRUE(Player->Playing());
    EXPECT_EQ(Player->FrameInterval(), 100u) << "10 frames a second";
    auto first = Painted();
    // 99 ms is one short of the 100 ms interval, so the frame stays; the next millisecond steps
    // it.
    Widgets.AdvanceTime(99);
    EXPECT_EQ(Player->FrameNum(), 0);
    Widgets.AdvanceTime(1);
    EXPECT_EQ(Player->FrameNum(), 1);
    auto second = Painted();
    EXPECT_NE(first, second) << "the square moved";
    // Frame 1 is 10 pixels further right, which is 20 after scaling.
    EXPECT_EQ(second[1], "Polygon 5 #0000FF 20,90 40,90 40,110 20,110 20,90");
    Widgets.AdvanceTime(100);
    EXPECT_EQ(Player->FrameNum(), 2);
    Widgets.AdvanceTime(100);
    EXPECT_EQ(Player->FrameNum(), 0) << "after the last frame, the first";
    EXPECT_EQ(Painted(), first);
    EXPECT_TRUE(Player->Playing());

    // Stopping keeps the frame number, and Play resumes from it rather than from the first frame.
    Player->Stop();
    Widgets.AdvanceTime(500);
    EXPECT_EQ(Player->FrameNum(), 0) << "stopped, it holds its frame";
    Player->Play();
    Widgets.AdvanceTime(100);
    EXPECT_EQ(Player->FrameNum(), 1) << "and goes on from there";

    // From frame 1, 300 ms spans three intervals; with looping off, the player stops at frame 2
    // and reports that it is no longer playing.
    Player->Loop = false;
    Widgets.AdvanceTime(300);
    EXPECT_EQ(Player->FrameNum(), 2) << "without looping it stops at the last frame";
    EXPECT_FALSE(Player->Playing());
}

TEST_F(PlayerOnAForm, EachAssignmentReadsTheFileAfreshFromTheFirstFrame)
{
    Desktop.Files[MoviePath] = SlidingSquare();
    Player->SetMovie(MoviePath);
    Widgets.AdvanceTime(100);
    ASSERT_EQ(Player->FrameNum(), 1);
    // Setting the same path again rereads the file and restarts at frame 0.
    Player->SetMovie(MoviePath);
    EXPECT_EQ(Player->FrameNum(), 0);
    Desktop.Files.erase(MoviePath);
    Player->SetMovie(MoviePath);
    EXPECT_EQ(Player->MovieData(), nullptr) << "the file is gone now";
    // The count covers the handles of all three SetMovie calls, including the one whose file was
    // gone.
    EXPECT_EQ(Desktop.OpenHandleCount(), 0u) << "every file opened was closed";
}

TEST_F(PlayerOnAForm, AMovieThatCannotBeReadLeavesTheAreaEmpty)
{
    std::vector<std::uint8_t> good = SlidingSquare();
    struct TCase {
        const char* Name;
        std::function<void()> Prepare;
    } cases[] = {
        { "missing", [] {} },
        { "truncated", [&] { Desktop.Files[MoviePath].assign(good.begin(), good.begin() + good.size() / 2); } },
        { "empty", [&] { Desktop.Files[MoviePath] = {}; } },
        { "locked",
            [&] {
                Desktop.Files[MoviePath] = good;
                Desktop.LockedFiles.insert(MoviePath);
            } },
        { "not a movie",
            [&] {
                Desktop.Files[MoviePath] = { '<', 'h', 't', 'm', 'l', '>', 0, 0, 0, 0 };
            } },
    };
    // Files and locks are cleared before each case, so every case starts from an empty file table.
    for (const TCase& c : cases) {
        Desktop.Files.clear();
        Desktop.LockedFiles.clear();
        c.Prepare();
        Player->SetMovie(MoviePath);
        // A failed read still keeps the path that was asked for.
        EXPECT_EQ(Player->Movie(), MoviePath) << c.Name;
        EXPECT_EQ(Player->MovieData(), nullptr) << c.Name;
        EXPECT_FALSE(Player->Playing()) << c.Name;
        // The area is filled white, and nothing else is drawn.
        EXPECT_EQ(Painted(), std::vector<std::string> { "FillRect 0,0,200,200 #FFFFFF" })
            << c.Name << ": only the empty area";
    }
}

} // namespace
