// swfmake OUT.swf: writes the help window's demo movie. A taskbar button is pressed, dragged
// along the taskbar with the drop balloon following it and a mark at the place it will land,
// released, and the buttons settle in their new order; then the movie loops.
// The file is a plain uncompressed SWF: solid-filled shapes with straight edges, moved per frame.
// A host program, built and run at build time; it needs nothing but the standard library.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Pixels of the stage; the file holds twips.
constexpr int StageWidth = 690, StageHeight = 246;
// Every coordinate is multiplied by this before it is written: 20 twips per pixel, so the stage's
// 690 pixels become 13800.
constexpr int Twips = 20;
// It is written at 882 as 8.8 fixed point: 12 << 8 gives 0x0C00, which is 12.0 frames a second.
constexpr int FrameRate = 12;

// Packs bit fields most significant bit first into Bytes. Byte-sized writes align first, so any
// unused low bits of a partly filled byte stay zero as padding.
class TBitWriter {
public:
    std::vector<std::uint8_t> Bytes;

    // Writes the low `bits` of value, high bit first, and opens a fresh zero byte whenever Bit is
    // 0. For example, UB(5, 3) on an empty writer pushes one byte and sets 0x80 and 0x20, giving
    // 0xA0 with Bit left at 3.
    void UB(std::uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (Bit == 0)
                Bytes.push_back(0);
            if ((value >> i) & 1u)
                Bytes.back() |= static_cast<std::uint8_t>(0x80 >> Bit);
            Bit = (Bit + 1) % 8;
        }
    }
    // Masks the two's complement to `bits` bits, so SB(-1, 3) writes 111. The 32-bit case is
    // handled apart, because 1u << 32 would be undefined.
    void SB(std::int32_t value, int bits)
    {
        UB(static_cast<std::uint32_t>(value) & ((bits >= 32) ? ~0u : ((1u << bits) - 1)), bits);
    }
    // The next bit write then starts a new byte. Calling it when Bit is already 0 changes nothing.
    void Align() { Bit = 0; }
    // Aligns first, so each byte lands on a byte boundary. After it Bit is 0, so a following UB
    // opens yet another byte.
    void U8(unsigned v)
    {
        Align();
        Bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // Little-endian: 0x1234 is written as 34 12.
    void U16(unsigned v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // The colour 0xRRGGBB goes out as the three bytes R, G, B.
    void Rgb(std::uint32_t rgb)
    {
        U8((rgb >> 16) & 0xFF);
        U8((rgb >> 8) & 0xFF);
        U8(rgb & 0xFF);
    }
    void Append(const std::vector<std::uint8_t>& more)
    {
        Align();
        Bytes.insert(Bytes.end(), more.begin(), more.end());
    }

private:
    // The next bit's position within the last byte; 0 means the next bit opens a new byte.
    int Bit = 0;
};

// Bits a signed field needs to hold every value given.
int SignedBits(std::initializer_list<std::int32_t> values)
{
    // Grows from 1 until every value fits in [-2^(bits-1), 2^(bits-1)). For {0, 13800} that is 15
    // bits, since 2^14 = 16384 exceeds 13800.
    int bits = 1;
    for (std::int32_t v : values)
        while (v < -(1 << (bits - 1)) || v >= (1 << (bits - 1)))
            ++bits;
    return bits;
}

// A 5-bit field width followed by four signed fields of that width, byte-aligned on both sides.
// The stage rectangle needs 15 bits, 5 + 60 = 65 bits in all, which takes 9 bytes.
void WriteRect(TBitWriter& w, int xMin, int xMax, int yMin, int yMax)
{
    w.Align();
    int n = SignedBits({ xMin, xMax, yMin, yMax });
    w.UB(static_cast<std::uint32_t>(n), 5);
    w.SB(xMin, n);
    w.SB(xMax, n);
    w.SB(yMin, n);
    w.SB(yMax, n);
    w.Align();
}

// The header holds the code in the high 10 bits and the length in the low 6. A length of 63 or
// more sets the six bits to 0x3F and follows them with a 32-bit length. An empty ShowFrame (code
// 1) is 0x0040, written as 40 00.
void WriteTag(TBitWriter& out, unsigned code, const std::vector<std::uint8_t>& body)
{
    if (body.size() < 0x3F) {
        out.U16((code << 6) | static_cast<unsigned>(body.size()));
    } else {
        out.U16((code << 6) | 0x3F);
        out.U32(static_cast<std::uint32_t>(body.size()));
    }
    out.Append(body);
}

struct TPoint {
    int X, Y;
};

// One polygon of a shape, in pixels of the shape's own space.
struct TPolygon {
    // A colour 0xRRGGBB; polygons of the same colour share one fill style.
    std::uint32_t Fill;
    // The outline closes by itself: the last point joins back to the first.
    std::vector<TPoint> Points;
    // A one-pixel outline in this colour when set.
    bool Outlined = false;
    // Read only when Outlined is set.
    std::uint32_t Line = 0;
};

// The corners in clockwise order on a y-down screen: top-left, top-right, bottom-right,
// bottom-left.
std::vector<TPoint> Box(int left, int top, int right, int bottom)
{
    return { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
}

// Builds a DefineShape tag body: the id, the bounds, the fill and line style arrays, then per
// polygon one style-change record and its straight edges. Style indices are 1-based, because 0
// means no style. The style counts are written as one byte each.
std::vector<std::uint8_t> DefineShape(unsigned id, const std::vector<TPolygon>& polygons)
{
    std::vector<std::uint32_t> fills, lines;
    // Sentinels at plus and minus 2^20, so the first point sets each bound.
    int xMin = 1 << 20, yMin = 1 << 20, xMax = -(1 << 20), yMax = -(1 << 20);
    for (const TPolygon& p : polygons) {
        if (std::find(fills.begin(), fills.end(), p.Fill) == fills.end())
            fills.push_back(p.Fill);
        if (p.Outlined && std::find(lines.begin(), lines.end(), p.Line) == lines.end())
            lines.push_back(p.Line);
        for (const TPoint& q : p.Points) {
            xMin = std::min(xMin, q.X);
            xMax = std::max(xMax, q.X);
            yMin = std::min(yMin, q.Y);
            yMax = std::max(yMax, q.Y);
        }
    }
    TBitWriter w;
    w.U16(id);
    // The bounds come from the points alone; the outline's width is not added.
    WriteRect(w, xMin * Twips, xMax * Twips, yMin * Twips, yMax * Twips);
    w.U8(static_cast<unsigned>(fills.size()));
    for (std::uint32_t f : fills) {
        w.U8(0x00); // solid
        w.Rgb(f);
    }
    w.U8(static_cast<unsigned>(lines.size()));
    for (std::uint32_t l : lines) {
        // A line width of 20 twips is one pixel.
        w.U16(Twips);
        w.Rgb(l);
    }
    w.Align();
    // The smallest width holding every index from 0 up to the count. Two fills need 2 bits, since
    // 1 << 1 = 2 is not above 2.
    int fillBits = 1, lineBits = 1;
    while ((1u << fillBits) <= fills.size())
        ++fillBits;
    while ((1u << lineBits) <= lines.size())
        ++lineBits;
    w.UB(static_cast<std::uint32_t>(fillBits), 4);
    w.UB(static_cast<std::uint32_t>(lineBits), 4);

    for (const TPolygon& p : polygons) {
        // The fill lies right of a clockwise outline (screen coordinates, y down): fill style 1;
        // left of a counter-clockwise one: fill style 0.
        long long area = 0;
        // This sums twice the signed area (the shoelace formula). Box(0,0,10,10) sums 0 + 100 +
        // 100 + 0 = 200, which is positive for the clockwise order Box gives.
        for (size_t i = 0; i < p.Points.size(); ++i) {
            const TPoint& a = p.Points[i];
            const TPoint& b = p.Points[(i + 1) % p.Points.size()];
            area += static_cast<long long>(a.X) * b.Y - static_cast<long long>(b.X) * a.Y;
        }
        unsigned fill = static_cast<unsigned>(std::find(fills.begin(), fills.end(), p.Fill) - fills.begin()) + 1;
        unsigned line
            = p.Outlined ? static_cast<unsigned>(std::find(lines.begin(), lines.end(), p.Line) - lines.begin()) + 1 : 0;
        // Style change: no new styles, line, fill 1, fill 0 and a move.
        w.UB(0, 1);
        w.UB(0b01111, 5);
        // The move-to is absolute, in twips, to the polygon's first point; the edges after it are
        // relative.
        int x0 = p.Points[0].X * Twips, y0 = p.Points[0].Y * Twips;
        int n = SignedBits({ x0, y0 });
        w.UB(static_cast<std::uint32_t>(n), 5);
        w.SB(x0, n);
        w.SB(y0, n);
        // FillStyle0 is written first, then FillStyle1. A Box, with positive area, puts its fill
        // in style 1 and 0 in style 0.
        w.UB(area > 0 ? 0 : fill, fillBits);
        w.UB(area > 0 ? fill : 0, fillBits);
        w.UB(line, lineBits);
        int x = x0, y = y0;
        // Runs to size inclusive, so the last edge returns to the first point and closes the
        // outline.
        for (size_t i = 1; i <= p.Points.size(); ++i) {
            const TPoint& q = p.Points[i % p.Points.size()];
            int dx = q.X * Twips - x, dy = q.Y * Twips - y;
            x += dx;
            y += dy;
            // A repeated point would make a zero-length edge, so it is skipped; x and y are
            // already up to date.
            if (dx == 0 && dy == 0)
                continue;
            // At least 2 bits, because the 4-bit field stores bits − 2. A 110-pixel edge (2200
            // twips) needs 13 bits, so 11 is stored.
            int bits = std::max(2, SignedBits({ dx, dy }));
            w.UB(1, 1); // edge
            w.UB(1, 1); // straight
            w.UB(static_cast<std::uint32_t>(bits - 2), 4);
            // A diagonal edge carries both deltas; an axis-aligned one carries a single delta and
            // a vertical flag.
            if (dx != 0 && dy != 0) {
                w.UB(1, 1); // general line
                w.SB(dx, bits);
                w.SB(dy, bits);
            } else {
                w.UB(0, 1);
                w.UB(dx == 0 ? 1 : 0, 1); // vertical
                w.SB(dx == 0 ? dy : dx, bits);
            }
        }
    }
    // A non-edge flag and five zero style flags together mark the end of the shape.
    w.UB(0, 6); // end of shape
    w.Align();
    return w.Bytes;
}

// A character on the stage in one frame: which shape, where its origin is (pixels).
struct TPlaced {
    unsigned Id;
    int X, Y;
    // Lets the frame loop skip placements that did not change since the frame before.
    bool operator==(const TPlaced& o) const { return Id == o.Id && X == o.X && Y == o.Y; }
};
using TStage = std::map<unsigned, TPlaced>; // by depth

// The flag byte: 0x01 modifies what stands at that depth, 0x02 carries a character id, 0x04
// carries a matrix (always set). A new object gets 0x06, a plain move 0x05, and a character
// swapped at the same depth 0x07.
std::vector<std::uint8_t> PlaceObject2(unsigned depth, const TPlaced& p, bool move, bool newCharacter)
{
    TBitWriter w;
    w.U8((move ? 0x01 : 0) | (newCharacter ? 0x02 : 0) | 0x04);
    w.U16(depth);
    if (newCharacter)
        w.U16(p.Id);
    // A matrix record holding only a translation, in twips.
    w.Align();
    w.UB(0, 1); // no scale
    w.UB(0, 1); // no rotation
    int tx = p.X * Twips, ty = p.Y * Twips;
    int n = SignedBits({ tx, ty });
    w.UB(static_cast<std::uint32_t>(n), 5);
    w.SB(tx, n);
    w.SB(ty, n);
    w.Align();
    return w.Bytes;
}

// The characters.
enum : unsigned {
    // The character ids given to DefineShape in Movie, one tag each, defined before any frame
    // places them.
    shTaskbar = 1,
    shStart,
    shTray,
    shButtonA,
    shButtonB,
    shButtonC,
    shButtonD,
    shPressedA,
    shLiftedA,
    shMark,
    shBalloon,
    shCursor,
};
// The depths, back to front.
enum : unsigned {
    // A higher depth draws over a lower one, so the cursor is on top and the mark lies beneath the
    // lifted button.
    dTaskbar = 1,
    dStart,
    dTray,
    dButtonA,
    dButtonB,
    dButtonC,
    dButtonD,
    dMark,
    dLifted,
    dBalloon,
    dCursor
};

// Slots are 115 pixels apart and buttons 110 wide, which leaves a 5-pixel gap; SlotX(0) = 120 and
// SlotX(3) = 465.
constexpr int BarTop = 196, ButtonTop = 202, ButtonWidth = 110, ButtonHeight = 38, SlotPitch = 115, FirstSlot = 120;
int SlotX(int slot)
{
    return FirstSlot + slot * SlotPitch;
}

std::vector<TPolygon> Button(std::uint32_t body, std::uint32_t icon, bool outlined)
{
    std::vector<TPolygon> b;
    b.push_back({ body, Box(0, 0, ButtonWidth, ButtonHeight), outlined, 0x0A246A });
    b.push_back({ 0x6FA8FF, Box(1, 1, ButtonWidth - 1, 3) });
    b.push_back({ icon, Box(8, 11, 24, 27) });
    b.push_back({ 0x0A246A, Box(8, 25, 24, 27) });
    b.push_back({ 0xFFFFFF, Box(32, 13, 96, 17) });
    b.push_back({ 0xD6E4FF, Box(32, 21, 80, 25) });
    return b;
}

std::vector<std::uint8_t> Movie()
{
    TBitWriter tags;
    // The SetBackgroundColor body (tag 9): the three RGB bytes.
    std::vector<std::uint8_t> bg = { 0x3A, 0x6E, 0xA5 };
    WriteTag(tags, 9, bg);

    WriteTag(tags, 2,
        DefineShape(shTaskbar,
            { { 0x245EDC, Box(0, BarTop, StageWidth, StageHeight) },
                { 0x3D95FF, Box(0, BarTop, StageWidth, BarTop + 3) } }));
    WriteTag(tags, 2,
        DefineShape(shStart,
            { { 0x3C9C3C,
                  { { 0, BarTop }, { 100, BarTop }, { 110, BarTop + 12 }, { 110, StageHeight }, { 0, StageHeight } } },
                { 0x5CC15C, Box(0, BarTop, 100, BarTop + 4) }, { 0xE8432E, Box(14, 208, 24, 218) },
                { 0x55C255, Box(26, 208, 36, 218) }, { 0x2E7CE8, Box(14, 220, 24, 230) },
                { 0xFFD24A, Box(26, 220, 36, 230) }, { 0xFFFFFF, Box(46, 214, 90, 220) } }));
    WriteTag(tags, 2,
        DefineShape(shTray,
            { { 0x0F8CEB, Box(590, BarTop, StageWidth, StageHeight) }, { 0x0A5FC0, Box(590, BarTop, 592, StageHeight) },
                { 0xFFFFFF, Box(630, 216, 676, 222) } }));
    WriteTag(tags, 2, DefineShape(shButtonA, Button(0x3C81F3, 0xFFD24A, false)));
    WriteTag(tags, 2, DefineShape(shButtonB, Button(0x3C81F3, 0xF2F2F2, false)));
    WriteTag(tags, 2, DefineShape(shButtonC, Button(0x3C81F3, 0xE8432E, false)));
    WriteTag(tags, 2, DefineShape(shButtonD, Button(0x3C81F3, 0x55C255, false)));
    WriteTag(tags, 2, DefineShape(shPressedA, Button(0x1E4FC1, 0xFFD24A, false)));
    WriteTag(tags, 2, DefineShape(shLiftedA, Button(0x7DB0FF, 0xFFD24A, true)));
    // Four pixels wide, centred on the origin's x.
    WriteTag(tags, 2, DefineShape(shMark, { { 0xFFE24A, Box(-2, 0, 2, 44) } }));
    // The balloon: a bubble with a tail down to the drop place, an arrow and two lines of text.
    WriteTag(tags, 2,
        DefineShape(shBalloon,
            { { 0xDEDEEF,
                  { { -86, -72 }, { 86, -72 }, { 92, -66 }, { 92, -22 }, { 86, -16 }, { 12, -16 }, { 0, 0 },
                      { -4, -16 }, { -86, -16 }, { -92, -22 }, { -92, -66 } },
                  true, 0x000000 },
                { 0x0A246A,
                    { { -78, -58 }, { -66, -58 }, { -66, -48 }, { -60, -48 }, { -72, -34 }, { -84, -48 },
                        { -78, -48 } } },
                { 0x404040, Box(-50, -60, 70, -55) }, { 0x404040, Box(-50, -44, 40, -39) } }));
    WriteTag(tags, 2,
        DefineShape(shCursor,
            { { 0x000000, { { 0, 0 }, { 13, 13 }, { 8, 13 }, { 11, 20 }, { 8, 21 }, { 5, 14 }, { 0, 18 } } },
                { 0xFFFFFF, { { 1, 3 }, { 10, 12 }, { 6, 12 }, { 9, 19 }, { 8, 19 }, { 5, 12 }, { 1, 16 } } } }));

    // The script: where everything stands in each frame.
    std::vector<TStage> frames;
    // dropFrame = 10 + 3 + 28 = 41, which leaves 25 of the 66 frames after the drop.
    const int pressFrame = 10, dragFrames = 28, dropFrame = pressFrame + 3 + dragFrames, settleFrames = 4;
    const int totalFrames = 66;
    // The middle of button A: grabX = 120 + 55 = 175, grabY = 221.
    const int grabX = SlotX(0) + 55, grabY = ButtonTop + 19;
    // Dropped between the third and the fourth button.
    const int dropX = SlotX(3) - (SlotPitch - ButtonWidth) / 2;
    // Integer and truncating: lerp(330, 175, 5, 10) = 330 + (−775) / 10 = 253.
    auto lerp = [](int a, int b, int i, int n) { return a + (b - a) * i / n; };
    for (int f = 0; f < totalFrames; ++f) {
        TStage s;
        s[dTaskbar] = { shTaskbar, 0, 0 };
        s[dStart] = { shStart, 0, 0 };
        s[dTray] = { shTray, 0, 0 };
        int cx, cy;
        bool pressed = false;
        if (f < pressFrame) {
            cx = lerp(330, grabX, f, pressFrame);
            cy = lerp(110, grabY, f, pressFrame);
        } else if (f < dropFrame) {
            pressed = true;
            // The clamp holds the cursor on the grab point for frames 10 to 13, while the button
            // looks pressed before the drag begins. At frame 40, i is 27, and frame 41 already
            // takes the branch below.
            int i = std::max(0, f - pressFrame - 3);
            cx = lerp(grabX, dropX, i, dragFrames);
            cy = grabY;
        } else {
            // After the drop the cursor moves 4 pixels right and 5 up per frame for 12 frames,
            // then stays.
            cx = dropX + std::min(f - dropFrame, 12) * 4;
            cy = grabY - std::min(f - dropFrame, 12) * 5;
        }
        // Negative before the drop, but only used when f ≥ dropFrame.
        int settle = std::min(f - dropFrame, settleFrames);
        int x[4];
        for (int b = 0; b < 4; ++b)
            x[b] = SlotX(b);
        if (f >= dropFrame) {
            // B and C slide left one place each; A lands where it was dropped.
            x[1] = lerp(SlotX(1), SlotX(0), settle, settleFrames);
            x[2] = lerp(SlotX(2), SlotX(1), settle, settleFrames);
            x[0] = SlotX(2);
        }
        s[dButtonA] = { pressed ? shPressedA : shButtonA, x[0], ButtonTop };
        s[dButtonB] = { shButtonB, x[1], ButtonTop };
        s[dButtonC] = { shButtonC, x[2], ButtonTop };
        s[dButtonD] = { shButtonD, x[3], ButtonTop };
        // The lifted button, the mark and the balloon stand only from frame 13 until the drop.
        // Their absence in other frames makes the diff loop remove them.
        if (pressed && f >= pressFrame + 3) {
            s[dLifted] = { shLiftedA, cx - 55, ButtonTop - 4 };
            // The gap nearest the cursor is where the button would land.
            int gap = (cx - FirstSlot + SlotPitch / 2) / SlotPitch;
            gap = std::max(0, std::min(4, gap));
            int markX = SlotX(gap) - (SlotPitch - ButtonWidth) / 2;
            s[dMark] = { shMark, markX, BarTop + 1 };
            // The balloon shape's origin is its tail tip, so the tip sits 8 pixels above the bar
            // at the cursor.
            s[dBalloon] = { shBalloon, cx, BarTop - 8 };
        }
        s[dCursor] = { shCursor, cx, cy };
        frames.push_back(s);
    }

    // Tracks what stands on the stage. Each frame removes depths it no longer holds (tag 28
    // RemoveObject2, body just the depth), places new or changed ones, then ends with ShowFrame
    // (tag 1).
    TStage shown;
    for (const TStage& s : frames) {
        for (auto it = shown.begin(); it != shown.end();) {
            if (!s.count(it->first)) {
                TBitWriter r;
                r.U16(it->first);
                WriteTag(tags, 28, r.Bytes);
                it = shown.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [depth, p] : s) {
            auto it = shown.find(depth);
            if (it == shown.end())
                WriteTag(tags, 26, PlaceObject2(depth, p, false, true));
            else if (!(it->second == p))
                WriteTag(tags, 26, PlaceObject2(depth, p, true, it->second.Id != p.Id));
            shown[depth] = p;
        }
        WriteTag(tags, 1, {});
    }
    WriteTag(tags, 0, {});

    // The header: "FWS" (uncompressed), version 6, then the 32-bit file length, patched in
    // afterwards.
    TBitWriter file;
    file.U8('F');
    file.U8('W');
    file.U8('S');
    file.U8(6);
    file.U32(0); // the length, filled in below
    WriteRect(file, 0, StageWidth * Twips, 0, StageHeight * Twips);
    file.U16(FrameRate << 8);
    file.U16(static_cast<unsigned>(frames.size()));
    file.Append(tags.Bytes);
    // The length counts the whole file, its 8 header bytes included; it is stored little-endian at
    // offset 4.
    std::uint32_t length = static_cast<std::uint32_t>(file.Bytes.size());
    for (int i = 0; i < 4; ++i)
        file.Bytes[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return file.Bytes;
}

} // namespace

// Exits with 2 on a wrong argument count, and with 1 when the file cannot be opened, fully written
// or closed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: swfmake OUT.swf\n");
        return 2;
    }
    std::vector<std::uint8_t> bytes = Movie();
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "swfmake: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
