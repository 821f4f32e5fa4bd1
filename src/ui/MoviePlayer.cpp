/*
 * Reads a movie file whole into memory, parses it, and lets a timer step the frame shown, while
 * Paint draws that frame's placed shapes as polygons. SetMovie stops the timer, drops the old
 * movie and starts again at frame 0; the timer runs only for a movie of more than one frame.
 * NextFrame advances, wraps or stops, and each change invalidates so that Paint draws the new
 * frame. Movie coordinates are in twentieths of a pixel and are scaled to fit the control.
 */
#include "ui/MoviePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Consts.h"
#include "platform/FileConsts.h"
#include "platform/Os.h"

using namespace plat;

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxSize)
{
    bytes.clear();
    HANDLE file = Os().CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD size = Os().GetFileSize(file, &high);
    // A failed size query, a size that needs the high word, or one above maxSize reads nothing.
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= maxSize;
    if (ok) {
        bytes.resize(size);
        DWORD done = 0;
        while (ok && done < size) {
            DWORD n = 0;
            // A read that succeeds but returns 0 bytes counts as a failure, so a file that shrinks
            // after the size query cannot keep the loop going.
            ok = Os().ReadFile(file, bytes.data() + done, size - done, &n) && n > 0;
            done += n;
        }
    }
    Os().CloseHandle(file);
    // On any failure the caller gets an empty vector, never part of the file.
    if (!ok)
        bytes.clear();
    return ok;
}

TMoviePlayer::TMoviePlayer(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    SetColor(clWindow);
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) { NextFrame(); };
}

void TMoviePlayer::SetMovie(const std::string& path)
{
    FMovie = path;
    // Stopping and dropping the old movie before reading means a failed read leaves an empty,
    // still control.
    FTimer->SetEnabled(false);
    FData.reset();
    FFrame = 0;
    std::vector<std::uint8_t> bytes;
    if (ReadWholeFile(path, bytes, SwfMaxFileSize))
        FData = ParseSwf(bytes.data(), bytes.size());
    // A movie of one frame is painted but never timed.
    if (FData && FData->Frames.size() > 1) {
        // A rate of 0 (or one beyond what a timer gives) plays at the common 12 frames a second.
        double rate = FData->FrameRate >= 1 && FData->FrameRate <= 100 ? FData->FrameRate : 12;
        // For example, a rate of 24 gives 1000 / 24 = 41.67, rounded to 42 ms, and the default of
        // 12 gives 83 ms.
        FTimer->SetInterval(static_cast<unsigned>(std::lround(1000 / rate)));
        Play();
    }
    Invalidate();
}

void TMoviePlayer::Play()
{
    // With no movie, or one of a single frame, the timer stays off.
    FTimer->SetEnabled(TotalFrames() > 1);
}

void TMoviePlayer::NextFrame()
{
    if (!FData || FData->Frames.empty()) {
        FTimer->SetEnabled(false);
        return;
    }
    // With 10 frames, frame 9 goes back to 0 when Loop is set; otherwise it stays on 9 and the
    // timer stops.
    if (FFrame + 1 < TotalFrames())
        ++FFrame;
    else if (Loop)
        FFrame = 0;
    else
        FTimer->SetEnabled(false);
    Invalidate();
}

namespace {
TColor ColorOf(TSwfRgb rgb)
{
    // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
    return RGBColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A pixel coordinate, kept within what the system's drawing takes.
int Pixel(double v)
{
    constexpr double limit = 1 << 24;
    // The clamp to plus or minus 2^24 before rounding keeps the conversion to int within range for
    // huge values from extreme scales or matrices.
    return static_cast<int>(std::lround(std::max(-limit, std::min(limit, v))));
}
} // namespace

void TMoviePlayer::Paint(TCanvas& canvas)
{
    const TRect area = ClientRect();
    // With no movie, or a movie without frames, only the control's own colour fills the area.
    if (!FData || FData->Frames.empty()) {
        canvas.Brush = { Color(), TBrushStyle::bsSolid };
        canvas.FillRect(area);
        return;
    }
    const TSwfMovie& movie = *FData;
    canvas.Brush = { ColorOf(movie.Background), TBrushStyle::bsSolid };
    canvas.FillRect(area);

    // The whole frame shows, as large as fits, centred.
    const double frameWidth = (movie.FrameSize.XMax - static_cast<double>(movie.FrameSize.XMin)) / 20;
    const double frameHeight = (movie.FrameSize.YMax - static_cast<double>(movie.FrameSize.YMin)) / 20;
    // For example, a 550 by 400 frame in a 275 by 300 area gives scale min(0.5, 0.75) = 0.5, so it
    // is drawn 275 by 200 with left 0 and top 50.
    const double scale = std::min(area.Width() / frameWidth, area.Height() / frameHeight);
    const double left = (area.Width() - frameWidth * scale) / 2, top = (area.Height() - frameHeight * scale) / 2;
    auto toPixels = [&](const TSwfPoint& p) {
        return TPoint { Pixel(left + (p.X - static_cast<double>(movie.FrameSize.XMin)) / 20 * scale),
            Pixel(top + (p.Y - static_cast<double>(movie.FrameSize.YMin)) / 20 * scale) };
    };

    std::vector<TPoint> points;
    // Each placement names a shape by CharacterId; an id with no shape is skipped.
    for (const TSwfPlacement& placed : movie.Frames[FFrame]) {
        auto shape = movie.Shapes.find(placed.CharacterId);
        if (shape == movie.Shapes.end())
            continue;
        for (const TSwfPath& path : shape->second.Paths) {
            points.clear();
            for (const TSwfPoint& p : path.Points)
                points.push_back(toPixels(placed.Matrix.Apply(p)));
            canvas.Brush = { ColorOf(path.Fill), path.Filled ? TBrushStyle::bsSolid : TBrushStyle::bsClear };
            // The pen is reset for every path so that the psClear of an unstroked path does not
            // carry over to the next.
            canvas.Pen = TPen();
            if (path.Stroked) {
                canvas.Pen.Color = ColorOf(path.Line);
                // The line width is scaled like the coordinates and held between 1 and 255 pixels.
                canvas.Pen.Width = std::max(1, std::min(Pixel(path.LineWidth / 20.0 * scale), 255));
            } else {
                canvas.Pen.Style = TPenStyle::psClear;
            }
            canvas.Polygon(points);
        }
    }
}
