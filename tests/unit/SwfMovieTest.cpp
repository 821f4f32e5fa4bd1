// Reading movies of the SWF subset: the header, shapes, the display list frame by frame, the
// demo movie the build writes, and every way a file can fail to be such a movie.
#include "ui/SwfMovie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/SwfBuilder.h"

namespace {

using fake::TSwfBits;
using fake::TSwfBuilder;

// The vector is handed over as a pointer and a length. An empty vector may give a null data() with
// size 0, which is how the "nothing" case reaches the reader.
std::optional<TSwfMovie> Parse(const std::vector<std::uint8_t>& bytes)
{
    return ParseSwf(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> DemoMovie()
{
    // The path comes from the build. If the file cannot be opened, the stream yields nothing and
    // the vector comes back empty, which each demo test asserts against.
    std::ifstream in(ORDAVIA_DEMO_MOVIE, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(SwfMovie, HeaderGivesFrameSizeRateCountAndBackground)
{
    TSwfBuilder b;
    b.Width = 13800;
    b.Height = 4920;
    // The rate is 8.8 fixed point: 0x0C is 12 and 0x80/256 is 0.5, giving 12.5 frames per second.
    b.Rate = 0x0C80; // 12.5
    b.FrameCount = 2;
    b.Background(0x3A6EA5);
    b.ShowFrame();
    b.ShowFrame();
    auto movie = Parse(b.Bytes());
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->Version, 6);
    EXPECT_EQ(movie->FrameSize.XMax, 13800);
    EXPECT_EQ(movie->FrameSize.YMax, 4920);
    EXPECT_DOUBLE_EQ(movie->FrameRate, 12.5);
    EXPECT_EQ(movie->FrameCount, 2);
    EXPECT_EQ(movie->Background, 0x3A6EA5u);
    EXPECT_EQ(movie->Frames.size(), 2u);
}

TEST(SwfMovie, ShapeKeepsItsOutlineAndSolidFill)
{
    TSwfBuilder b;
    b.Rectangle(7, 400, 200, 0x112233);
    b.ShowFrame();
    auto movie = Parse(b.Bytes());
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->Shapes.count(7), 1u);
    const TSwfShape& shape = movie->Shapes.at(7);
    ASSERT_EQ(shape.Paths.size(), 1u);
    const TSwfPath& path = shape.Paths[0];
    EXPECT_TRUE(path.Filled);
    EXPECT_FALSE(path.Stroked);
    EXPECT_EQ(path.Fill, 0x112233u);
    std::vector<std::pair<int, int>> points;
    for (const TSwfPoint& p : path.Points)
        points.emplace_back(p.X, p.Y);
    // The outline closes on its start, so four edges give five points.
    EXPECT_EQ(points, (std::vector<std::pair<int, int>> { { 0, 0 }, { 400, 0 }, { 400, 200 }, { 0, 200 }, { 0, 0 } }));
}

TEST(SwfMovie, CurvesAreFlattenedAndLinesKeepTheirStyle)
{
    TSwfBuilder b;
    TSwfBits s;
    // Tag 2 body: character id 1, its bounds, then the fill style count and the line style array.
    s.U16(1).Rect(0, 400, 0, 400);
    s.U8(0); // no fills
    s.U8(1).U16(40).Rgb(0xFF0000); // one line, 2 px red
    // The fill index takes 0 bits and the line index 1 bit in the style change records that
    // follow.
    s.UB(0, 4).UB(1, 4);
    // Type bit 0 is a style change. Its five flags, in order, are new styles, line style, fill 1,
    // fill 0 and move-to, so 0b01001 sets the line style and moves with 2-bit deltas.
    s.UB(0, 1).UB(0b01001, 5).UB(2, 5).SB(0, 2).SB(0, 2).UB(1, 1); // line 1, move to 0,0
    // A curve: control 200,0, anchor 200,200 (deltas from the point before each).
    int n = 10;
    // Type bit 1 and straight bit 0 make a curve edge. The bit count is stored as n - 2, and n =
    // 10 bits holds deltas from -512 to 511, so 200 fits.
    s.UB(1, 1).UB(0, 1).UB(static_cast<std::uint32_t>(n - 2), 4).SB(200, n).SB(0, n).SB(0, n).SB(200, n);
    // Six zero bits (type 0 with no flags) end the shape records.
    s.UB(0, 6);
    b.Tag(2, s.Bytes);
    b.ShowFrame();
    auto movie = Parse(b.Bytes());
    ASSERT_TRUE(movie);
    const TSwfPath& path = movie->Shapes.at(1).Paths.at(0);
    EXPECT_FALSE(path.Filled);
    EXPECT_TRUE(path.Stroked);
    EXPECT_EQ(path.Line, 0xFF0000u);
    EXPECT_EQ(path.LineWidth, 40);
    // The move-to point, then one point per flattening step.
    ASSERT_EQ(path.Points.size(), 1u + SwfCurveSteps);
    EXPECT_EQ(path.Points.back().X, 200);
    EXPECT_EQ(path.Points.back().Y, 200);
    // Halfway along, the curve bends toward its control point.
    EXPECT_EQ(path.Points[SwfCurveSteps / 2].X, 150);
    EXPECT_EQ(path.Points[SwfCurveSteps / 2].Y, 50);
}

TEST(SwfMovie, EachFrameHoldsTheDisplayListAsPlacedMovedAndRemoved)
{
    TSwfBuilder b;
    b.Rectangle(1, 100, 100, 0xFF0000);
    b.Rectangle(2, 100, 100, 0x00FF00);
    b.Place(5, 2, 0, 0);
    b.Place(3, 1, 20, 40);
    b.ShowFrame();
    // Character 0 only changes the matrix of what stands at depth 3, so the next frame still shows
    // character 1 there.
    b.Place(3, 0, 60, 40); // moved
    // The true flag writes the long form with a 4-byte length, so the reader must skip 100 bytes
    // of an unknown tag by that length.
    b.Tag(777, std::vector<std::uint8_t>(100, 0xAB), true); // unknown, long form: skipped
    b.ShowFrame();
    b.Remove(5);
    b.ShowFrame();
    auto movie = Parse(b.Bytes());
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->Frames.size(), 3u);
    auto describe = [](const TSwfFrame& f) {
        std::string s;
        for (const TSwfPlacement& p : f)
            s += std::to_string(p.Depth) + ":" + std::to_string(p.CharacterId) + "@"
                + std::to_string(p.Matrix.TranslateX) + "," + std::to_string(p.Matrix.TranslateY) + " ";
        return s;
    };
    // Depth 5 was placed before depth 3, yet the frame lists depth 3 first.
    EXPECT_EQ(describe(movie->Frames[0]), "3:1@20,40 5:2@0,0 ") << "lowest depth first";
    EXPECT_EQ(describe(movie->Frames[1]), "3:1@60,40 5:2@0,0 ");
    EXPECT_EQ(describe(movie->Frames[2]), "3:1@60,40 ");
}

TEST(SwfMovie, WhatIsNotAMovieOfTheSubsetFails)
{
    // Each case starts from a valid one-frame movie and then damages its bytes or rebuilds it.
    auto with = [](auto change) {
        TSwfBuilder b;
        b.Rectangle(1, 100, 100, 0xFF0000);
        b.Place(1, 1, 0, 0);
        b.ShowFrame();
        std::vector<std::uint8_t> bytes = b.Bytes();
        change(b, bytes);
        return bytes;
    };
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        { "nothing", {} },
        { "a text file", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' } },
        { "compressed", with([](TSwfBuilder&, std::vector<std::uint8_t>& b) { b[0] = 'C'; }) },
        { "longer than the file says", with([](TSwfBuilder&, std::vector<std::uint8_t>& b) { b[4] += 1; }) },
        { "no End tag", with([](TSwfBuilder& m, std::vector<std::uint8_t>& b) { b = m.Bytes(false); }) },
        { "a tag longer than the file", with([](TSwfBuilder& m, std::vector<std::uint8_t>& b) {
             m.Tag(50, std::vector<std::uint8_t>(10), true);
             b = m.Bytes();
             // From the end come the 2-byte End tag, the 10 body bytes, and the tag's 4-byte
             // length. This writes the length's low byte, making it 255.
             b[b.size() - 2 - 10 - 4] = 0xFF;
         }) },
        { "an empty frame size", with([](TSwfBuilder& m, std::vector<std::uint8_t>& b) {
             m.Width = 0;
             b = m.Bytes();
         }) },
        { "a gradient fill", with([](TSwfBuilder& m, std::vector<std::uint8_t>& b) {
             TSwfBits s;
             // One fill style, of type 0x10, which is not a solid fill.
             s.U16(9).Rect(0, 10, 0, 10).U8(1).U8(0x10);
             m.Tag(2, s.Bytes);
             b = m.Bytes();
         }) },
        { "a fill beyond the styles", with([](TSwfBuilder& m, std::vector<std::uint8_t>& b) {
             TSwfBits s;
             // One solid black fill, no line styles, 2 fill-index bits and 0 line bits.
             s.U16(9).Rect(0, 10, 0, 10).U8(1).U8(0).Rgb(0).U8(0).UB(2, 4).UB(0, 4);
             // The flags 0b00100 select fill style 1, given as index 2 while only one style
             // exists; then the six end bits follow.
             s.UB(0, 1).UB(0b00100, 5).UB(2, 2).UB(0, 6);
             m.Tag(2, s.Bytes);
             b = m.Bytes();
         }) },
    };
    for (const TCase& c : cases)
        EXPECT_FALSE(Parse(c.Bytes)) << c.Name;
}

TEST(SwfMovie, MoreFramesThanTheLimitHoldsFail)
{
    TSwfBuilder b;
    b.Rectangle(1, 100, 100, 0xFF0000);
    b.Place(1, 1, 0, 0);
    b.Place(2, 1, 0, 0);
    // Every frame holds both placements, so SwfMaxPlacements/2 + 1 frames hold more than
    // SwfMaxPlacements placements in all.
    for (std::size_t i = 0; i <= SwfMaxPlacements / 2; ++i)
        b.ShowFrame();
    EXPECT_FALSE(Parse(b.Bytes())) << "a few bytes per frame must not cost memory without end";
}

TEST(SwfMovie, TheDemoMoviePlaysADragOfAButton)
{
    std::vector<std::uint8_t> bytes = DemoMovie();
    ASSERT_FALSE(bytes.empty()) << ORDAVIA_DEMO_MOVIE;
    auto movie = Parse(bytes);
    ASSERT_TRUE(movie);
    // Frame sizes are in twips, 20 to a pixel.
    EXPECT_EQ(movie->FrameSize.XMax / 20, 690);
    EXPECT_EQ(movie->FrameSize.YMax / 20, 246);
    EXPECT_DOUBLE_EQ(movie->FrameRate, 12);
    EXPECT_EQ(movie->Frames.size(), movie->FrameCount);
    ASSERT_GE(movie->Frames.size(), 24u) << "two seconds or more";
    // The dragged button: its place differs between the first and the last frame.
    auto at = [](const TSwfFrame& f, unsigned depth) {
        for (const TSwfPlacement& p : f)
            if (p.Depth == depth)
                return p.Matrix.TranslateX;
        // With the depth absent, -1 makes the comparison below fail unless the last frame also
        // lacks it.
        return -1;
    };
    const unsigned buttonA = 4;
    EXPECT_LT(at(movie->Frames.front(), buttonA), at(movie->Frames.back(), buttonA));
    // Some frames show more (the balloon, the dragged copy) than the still ones.
    std::size_t fewest = 1000, most = 0;
    for (const TSwfFrame& f : movie->Frames) {
        fewest = std::min(fewest, f.size());
        most = std::max(most, f.size());
    }
    EXPECT_LT(fewest, most);
}

TEST(SwfMovie, TheDemoMovieCutAnywhereFails)
{
    std::vector<std::uint8_t> bytes = DemoMovie();
    ASSERT_FALSE(bytes.empty());
    // Every proper prefix, from zero bytes up, must be refused. ASSERT stops at the first cut that
    // parses.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        ASSERT_FALSE(ParseSwf(bytes.data(), n)) << "cut after " << n << " bytes";
}

TEST(SwfMovie, DamagedBytesNeverCrashTheReader)
{
    std::vector<std::uint8_t> bytes = DemoMovie();
    ASSERT_FALSE(bytes.empty());
    std::uint32_t seed = 12345;
    // The fixed seed makes every run damage the same bytes.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> damaged = bytes;
        for (int i = 0; i < 1 + round % 8; ++i)
            damaged[8 + (next() >> 8) % (damaged.size() - 8)] = static_cast<std::uint8_t>(next() >> 16);
        auto movie = Parse(damaged);
        if (!movie)
            continue;
        // A damaged movie may still parse, but none of its paths may be left without points.
        for (const auto& shape : movie->Shapes)
            for (const TSwfPath& path : shape.second.Paths)
                ASSERT_FALSE(path.Points.empty());
    }
}

} // namespace
