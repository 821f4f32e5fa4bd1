#pragma once
// A small part of the SWF movie format, read from bytes alone: the uncompressed "FWS" header
// (frame size, rate and count), SetBackgroundColor, DefineShape with solid fills and straight or
// curved edges, PlaceObject / PlaceObject2 / RemoveObject / RemoveObject2, ShowFrame and End.
// Other tags are skipped as a player skips what it does not know. Anything malformed, truncated,
// compressed or beyond the limits below fails as a whole: a half-read movie is never played.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Coordinates are in twips (1/20 pixel), as in the file.
struct TSwfPoint {
    std::int32_t X = 0, Y = 0;
};

struct TSwfRect {
    std::int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// 0x00RRGGBB.
using TSwfRgb = std::uint32_t;

// One closed outline with its fill (and its line, when it has one).
struct TSwfPath {
    bool Filled = false;
    TSwfRgb Fill = 0;
    bool Stroked = false;
    TSwfRgb Line = 0;
    // The line's width in twips.
    std::uint16_t LineWidth = 0;
    // Curves come flattened into straight pieces.
    std::vector<TSwfPoint> Points;
};

struct TSwfShape {
    TSwfRect Bounds;
    std::vector<TSwfPath> Paths;
};

// x' = ScaleX * x + Skew1 * y + TranslateX; y' = Skew0 * x + ScaleY * y + TranslateY.
struct TSwfMatrix {
    double ScaleX = 1, ScaleY = 1, Skew0 = 0, Skew1 = 0;
    std::int32_t TranslateX = 0, TranslateY = 0;
    TSwfPoint Apply(const TSwfPoint& p) const;
};

// A character on the display list.
struct TSwfPlacement {
    std::uint16_t Depth = 0;
    std::uint16_t CharacterId = 0;
    TSwfMatrix Matrix;
};

// What shows in one frame: the display list, lowest depth first.
using TSwfFrame = std::vector<TSwfPlacement>;

struct TSwfMovie {
    std::uint8_t Version = 0;
    TSwfRect FrameSize;
    // Frames per second (8.8 fixed point in the file).
    double FrameRate = 0;
    // As the header declares it; Frames holds what the tags really show.
    std::uint16_t FrameCount = 0;
    TSwfRgb Background = 0xFFFFFF;
    std::map<std::uint16_t, TSwfShape> Shapes;
    std::vector<TSwfFrame> Frames;
};

// Limits that keep an arbitrary file from taking arbitrary memory.
constexpr std::size_t SwfMaxFileSize = 4 * 1024 * 1024;
// Placements kept over all frames together.
constexpr std::size_t SwfMaxPlacements = 1 << 18;
// Pieces a curve is flattened into.
constexpr int SwfCurveSteps = 4;

// The movie the bytes hold, or nothing when they are not a movie of this subset.
std::optional<TSwfMovie> ParseSwf(const std::uint8_t* data, std::size_t size);
