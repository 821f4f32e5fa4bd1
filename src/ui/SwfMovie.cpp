/*
 * Parses an uncompressed SWF movie held in memory into a TSwfMovie holding its frame size and
 * rate, background, solid-colour shapes and, for each frame, the list of placed characters.
 * ParseSwf checks the signature and declared length, then passes a TSwfReader bounded by that
 * length to TSwfParser's Header and then Tags. Each tag body gets its own reader bounded by the
 * tag's length, so a tag cannot read into the next one. Tags edit a depth-keyed display list, and
 * each ShowFrame copies it into Movie.Frames. Any overrun, malformed field or exceeded limit
 * throws ESwfBad, which ParseSwf turns into nullopt, so a partly read movie is never returned.
 */
#include "ui/SwfMovie.h"

#include <cmath>
#include <new>

namespace {

// Any fault while reading ends the whole reading.
struct ESwfBad { };

// Reads bytes little-endian and bit fields most significant bit first, never past its end.
class TSwfReader {
public:
    TSwfReader(const std::uint8_t* data, std::size_t size)
        : Data(data)
        , Size(size)
    {
    }

    std::size_t Pos() const { return Byte; }
    std::size_t Left() const { return Size - Byte; }
    // Byte reads after a bit field start at the next whole byte, and the rest of the partial byte
    // is dropped: after 5 bits, Bit is 5 and Align moves on to the next byte.
    void Align()
    {
        if (Bit != 0) {
            Bit = 0;
            ++Byte;
        }
    }

    std::uint8_t U8()
    {
        Align();
        if (Byte >= Size)
            throw ESwfBad();
        return Data[Byte++];
    }
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    std::uint16_t U16()
    {
        std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32()
    {
        std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    // Packs the three bytes as 0xRRGGBB.
    TSwfRgb Rgb()
    {
        std::uint32_t r = U8(), g = U8(), b = U8();
        return (r << 16) | (g << 8) | b;
    }
    // Throws rather than clamping when fewer than n bytes remain.
    void Skip(std::size_t n)
    {
        Align();
        if (n > Left())
            throw ESwfBad();
        Byte += n;
    }

    // Takes bits from bit 7 down and checks the bounds before each bit; bits == 0 returns 0
    // without reading. On the byte 0b10110000, UB(3) gives 0b101 = 5 and leaves Bit at 3.
    std::uint32_t UB(int bits)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < bits; ++i) {
            if (Byte >= Size)
                throw ESwfBad();
            v = (v << 1) | ((Data[Byte] >> (7 - Bit)) & 1u);
            if (++Bit == 8) {
                Bit = 0;
                ++Byte;
            }
        }
        return v;
    }
    // Zero bits returns early, because 1u << (bits - 1) would shift by -1. Example: UB(4) = 0b1110
    // has its top bit set, so the bits above are filled and the result is -2.
    std::int32_t SB(int bits)
    {
        if (bits == 0)
            return 0;
        std::uint32_t v = UB(bits);
        // Sign-extend from the field's top bit.
        if (bits < 32 && (v & (1u << (bits - 1))))
            v |= ~0u << bits;
        return static_cast<std::int32_t>(v);
    }
    // 16.16 fixed point.
    double FB(int bits) { return SB(bits) / 65536.0; }

    // A 5-bit count n, then XMin, XMax, YMin, YMax as n-bit signed twips; aligned before and after
    // so the next read starts on a byte.
    TSwfRect Rect()
    {
        Align();
        int n = static_cast<int>(UB(5));
        TSwfRect r;
        r.XMin = SB(n);
        r.XMax = SB(n);
        r.YMin = SB(n);
        r.YMax = SB(n);
        Align();
        return r;
    }

    // Scale and skew are each present only when their flag bit is set and carry their own bit
    // count; translation is always present. Fields left unread keep TSwfMatrix's defaults.
    TSwfMatrix Matrix()
    {
        Align();
        TSwfMatrix m;
        if (UB(1)) {
            int n = static_cast<int>(UB(5));
            m.ScaleX = FB(n);
            m.ScaleY = FB(n);
        }
        if (UB(1)) {
            int n = static_cast<int>(UB(5));
            m.Skew0 = FB(n);
            m.Skew1 = FB(n);
        }
        int n = static_cast<int>(UB(5));
        m.TranslateX = SB(n);
        m.TranslateY = SB(n);
        Align();
        return m;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Byte = 0;
    int Bit = 0;
};

enum TSwfTag : std::uint16_t {
    tagEnd = 0,
    tagShowFrame = 1,
    tagDefineShape = 2,
    tagPlaceObject = 4,
    tagRemoveObject = 5,
    tagSetBackgroundColor = 9,
    tagPlaceObject2 = 26,
    tagRemoveObject2 = 28,
};

// Caps the points across all shapes of one movie, counted in Points, since each curve expands into
// SwfCurveSteps points.
constexpr std::size_t MaxPoints = 1 << 20;

class TSwfParser {
public:
    TSwfMovie Movie;

    // The frame must have positive width and height. The rate is 8.8 fixed point: 0x1800 gives
    // 24.0.
    void Header(TSwfReader& r)
    {
        Movie.FrameSize = r.Rect();
        if (Movie.FrameSize.XMax <= Movie.FrameSize.XMin || Movie.FrameSize.YMax <= Movie.FrameSize.YMin)
            throw ESwfBad();
        Movie.FrameRate = r.U16() / 256.0;
        Movie.FrameCount = r.U16();
    }

    // The tags up to End: a movie without one was cut off.
    void Tags(TSwfReader& r)
    {
        for (;;) {
            // The top 10 bits are the code and the low 6 bits the length, with 0x3F meaning a
            // 32-bit length follows: 0x0040 is code 1 (ShowFrame) with length 0.
            std::uint16_t codeAndLength = r.U16();
            std::uint16_t code = codeAndLength >> 6;
            std::size_t length = codeAndLength & 0x3F;
            if (length == 0x3F)
                length = r.U32();
            // Checked before the body reader is made, so it never reaches past r. Skip then moves
            // r past the whole body however much the handler reads, which skips unknown tags and
            // unread trailing fields.
            if (length > r.Left())
                throw ESwfBad();
            TSwfReader body(DataAt(r), length);
            r.Skip(length);
            switch (code) {
            case tagEnd:
                return;
            case tagShowFrame:
                ShowFrame();
                break;
            case tagDefineShape:
                DefineShape(body);
                break;
            case tagPlaceObject:
                PlaceObject(body);
                break;
            case tagPlaceObject2:
                PlaceObject2(body);
                break;
            case tagRemoveObject:
                // The character id comes first and is not needed; only the depth is erased, and an
                // empty depth is left as it is.
                body.U16();
                DisplayList.erase(body.U16());
                break;
            case tagRemoveObject2:
                DisplayList.erase(body.U16());
                break;
            case tagSetBackgroundColor:
                Movie.Background = body.Rgb();
                break;
            default:
                break;
            }
        }
    }

    // Readers keep only positions, so DataAt adds a reader's Pos to this start of the buffer; it
    // must be set before Tags.
    const std::uint8_t* Base = nullptr;

private:
    const std::uint8_t* DataAt(const TSwfReader& r) const { return Base + r.Pos(); }

    // Copies the display list in ascending depth order. Placements adds up every frame's size
    // against SwfMaxPlacements, bounding the total memory of all frames.
    void ShowFrame()
    {
        Placements += DisplayList.size();
        if (Placements > SwfMaxPlacements)
            throw ESwfBad();
        TSwfFrame frame;
        frame.reserve(DisplayList.size());
        for (const auto& entry : DisplayList)
            frame.push_back(entry.second);
        Movie.Frames.push_back(std::move(frame));
    }

    // Without move, a character replaces whatever is at the depth, and no character means nothing
    // happens. With move, only the given fields of an existing entry change.
    void Place(
        std::uint16_t depth, bool move, bool hasCharacter, std::uint16_t id, bool hasMatrix, const TSwfMatrix& matrix)
    {
        auto it = DisplayList.find(depth);
        if (!move) {
            if (!hasCharacter)
                return;
            TSwfPlacement p;
            p.Depth = depth;
            p.CharacterId = id;
            if (hasMatrix)
                p.Matrix = matrix;
            DisplayList[depth] = p;
            return;
        }
        // A move of an empty depth has nothing to move.
        if (it == DisplayList.end())
            return;
        if (hasCharacter)
            it->second.CharacterId = id;
        if (hasMatrix)
            it->second.Matrix = matrix;
    }

    void PlaceObject(TSwfReader& r)
    {
        std::uint16_t id = r.U16();
        std::uint16_t depth = r.U16();
        TSwfMatrix m = r.Matrix();
        // A colour transform may follow; this player does not change colours.
        Place(depth, false, true, id, true, m);
    }

    // Flag bit 0 is move, bit 1 character and bit 2 matrix: 0x06 places a new character with a
    // matrix. The id is read only when its flag is set.
    void PlaceObject2(TSwfReader& r)
    {
        std::uint8_t flags = r.U8();
        std::uint16_t depth = r.U16();
        const bool move = flags & 0x01, hasCharacter = flags & 0x02, hasMatrix = flags & 0x04;
        std::uint16_t id = hasCharacter ? r.U16() : 0;
        TSwfMatrix m;
        if (hasMatrix)
            m = r.Matrix();
        // Colour transform, ratio, name, clip depth and clip actions follow; none changes a shape here.
        Place(depth, move, hasCharacter, id, hasMatrix, m);
    }

    // Fill and line style indices in the records are 1-based, and 0 means no style.
    void DefineShape(TSwfReader& r)
    {
        std::uint16_t id = r.U16();
        TSwfShape shape;
        shape.Bounds = r.Rect();
        std::vector<TSwfRgb> fills;
        for (int n = r.U8(); n > 0; --n) {
            // Solid fills only: gradients and bitmaps are not part of this player.
            if (r.U8() != 0x00)
                throw ESwfBad();
            fills.push_back(r.Rgb());
        }
        struct TLineStyle {
            std::uint16_t Width;
            TSwfRgb Color;
        };
        std::vector<TLineStyle> lines;
        for (int n = r.U8(); n > 0; --n) {
            std::uint16_t width = r.U16();
            lines.push_back({ width, r.Rgb() });
        }
        r.Align();
        const int fillBits = static_cast<int>(r.UB(4));
        const int lineBits = static_cast<int>(r.UB(4));

        // Style indices and the pen position carry over from one style-change record to the next.
        std::uint32_t fill0 = 0, fill1 = 0, line = 0;
        TSwfPoint at;
        TSwfPath path;
        // Keeps the current path only when it has two or more points and something to draw, then
        // opens a new path at the pen with the current fill and line styles.
        auto finish = [&] {
            if (path.Points.size() >= 2 && (path.Filled || path.Stroked))
                shape.Paths.push_back(std::move(path));
            path = TSwfPath();
            // Fills of this subset never overlap: a path takes the style on whichever side has one.
            std::uint32_t fill = fill1 ? fill1 : fill0;
            path.Filled = fill != 0;
            if (fill)
                path.Fill = fills[fill - 1];
            path.Stroked = line != 0;
            if (line) {
                path.Line = lines[line - 1].Color;
                path.LineWidth = lines[line - 1].Width;
            }
            path.Points.push_back(at);
        };
        // Counts each point against MaxPoints before appending it; sums are taken in 64 bits and
        // then narrowed to 32.
        auto lineTo = [&](std::int64_t x, std::int64_t y) {
            if (++Points > MaxPoints)
                throw ESwfBad();
            at = { static_cast<std::int32_t>(x), static_cast<std::int32_t>(y) };
            path.Points.push_back(at);
        };
        // Opens the first path at (0, 0) with no styles.
        finish();
        for (;;) {
            // A 0 type bit is a style change, or the end when all five flags are zero; a 1 bit is
            // an edge.
            if (r.UB(1) == 0) {
                const bool newStyles = r.UB(1), hasLine = r.UB(1), hasFill1 = r.UB(1), hasFill0 = r.UB(1),
                           moveTo = r.UB(1);
                if (!newStyles && !hasLine && !hasFill1 && !hasFill0 && !moveTo)
                    break;
                // New style arrays belong to later shape tags.
                if (newStyles)
                    throw ESwfBad();
                if (moveTo) {
                    int n = static_cast<int>(r.UB(5));
                    at.X = r.SB(n);
                    at.Y = r.SB(n);
                }
                if (hasFill0)
                    fill0 = r.UB(fillBits);
                if (hasFill1)
                    fill1 = r.UB(fillBits);
                if (hasLine)
                    line = r.UB(lineBits);
                // Equal to size is still the last style; anything larger throws, which keeps
                // fills[fill - 1] and lines[line - 1] in range.
                if (fill0 > fills.size() || fill1 > fills.size() || line > lines.size())
                    throw ESwfBad();
                finish();
                continue;
            }
            const bool straight = r.UB(1);
            // The stored count is 2 less than the width: a field of 3 means 5-bit deltas.
            const int n = static_cast<int>(r.UB(4)) + 2;
            if (straight) {
                std::int32_t dx = 0, dy = 0;
                // The general-line flag gives both deltas; otherwise the vertical flag chooses dy
                // alone or dx alone.
                if (r.UB(1)) {
                    dx = r.SB(n);
                    dy = r.SB(n);
                } else if (r.UB(1)) {
                    dy = r.SB(n);
                } else {
                    dx = r.SB(n);
                }
                lineTo(static_cast<std::int64_t>(at.X) + dx, static_cast<std::int64_t>(at.Y) + dy);
            } else {
                // Control and anchor are deltas, each from the point before. The quadratic curve
                // is sampled at SwfCurveSteps points, so t = 1 lands exactly on the anchor.
                const double x0 = at.X, y0 = at.Y;
                const double cx = x0 + r.SB(n), cy = y0 + r.SB(n);
                const double ax = cx + r.SB(n), ay = cy + r.SB(n);
                for (int i = 1; i <= SwfCurveSteps; ++i) {
                    double t = static_cast<double>(i) / SwfCurveSteps, u = 1 - t;
                    lineTo(std::llround(u * u * x0 + 2 * u * t * cx + t * t * ax),
                        std::llround(u * u * y0 + 2 * u * t * cy + t * t * ay));
                }
            }
        }
        // Flushes the last path. Defining an id again replaces the earlier shape.
        finish();
        Movie.Shapes[id] = std::move(shape);
    }

    std::map<std::uint16_t, TSwfPlacement> DisplayList;
    std::size_t Placements = 0;
    std::size_t Points = 0;
};

} // namespace

namespace {
// The limit, 2^30, fits in int32, so lround and the cast stay in range.
std::int32_t ClampTwips(double v)
{
    // Far beyond any screen: kept within range so that no conversion overflows.
    constexpr double limit = 1 << 30;
    return static_cast<std::int32_t>(std::lround(v < -limit ? -limit : v > limit ? limit : v));
}
} // namespace

// x' = ScaleX·x + Skew1·y + TranslateX and y' = Skew0·x + ScaleY·y + TranslateY: with scale 2 and
// translation 100, (10, 5) maps to (120, 110).
TSwfPoint TSwfMatrix::Apply(const TSwfPoint& p) const
{
    return { ClampTwips(ScaleX * p.X + Skew1 * p.Y + TranslateX), ClampTwips(Skew0 * p.X + ScaleY * p.Y + TranslateY) };
}

std::optional<TSwfMovie> ParseSwf(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 8 || size > SwfMaxFileSize)
        return std::nullopt;
    // Compressed movies ("CWS", "ZWS") are not part of this player.
    if (data[0] != 'F' || data[1] != 'W' || data[2] != 'S')
        return std::nullopt;
    try {
        TSwfReader header(data, size);
        // After the 3 signature bytes come a version byte and a 32-bit file length.
        header.Skip(3);
        TSwfParser parser;
        parser.Base = data;
        parser.Movie.Version = header.U8();
        std::uint32_t fileLength = header.U32();
        // A file shorter than it says it is was cut off.
        if (fileLength > size || fileLength < 8)
            return std::nullopt;
        // Bounded by the declared length, so bytes after it are ignored; the 8 bytes of signature,
        // version and length are skipped.
        TSwfReader r(data, fileLength);
        r.Skip(8);
        parser.Header(r);
        parser.Tags(r);
        // Reached only after an End tag, since Tags returns nowhere else.
        return std::move(parser.Movie);
    } catch (const ESwfBad&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
