#pragma once
// Writes small movies of the SWF subset the player reads, tag by tag, for tests that need a
// movie with one particular feature or fault. Sizes and positions are in twips.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fake {

class TSwfBits {
public:
    std::vector<std::uint8_t> Bytes;

    TSwfBits& UB(std::uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (Bit == 0)
                Bytes.push_back(0);
            if ((value >> i) & 1u)
                Bytes.back() |= static_cast<std::uint8_t>(0x80 >> Bit);
            Bit = (Bit + 1) % 8;
        }
        return *this;
    }
    TSwfBits& SB(std::int32_t value, int bits)
    {
        return UB(static_cast<std::uint32_t>(value) & (bits >= 32 ? ~0u : (1u << bits) - 1), bits);
    }
    TSwfBits& Align()
    {
        Bit = 0;
        return *this;
    }
    TSwfBits& U8(unsigned v)
    {
        Align();
        Bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    TSwfBits& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    TSwfBits& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TSwfBits& Rgb(std::uint32_t rgb) { return U8(rgb >> 16).U8((rgb >> 8) & 0xFF).U8(rgb & 0xFF); }
    // Four values in the fewest bits that hold them all, as RECT stores them.
    TSwfBits& Rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
    {
        int n = Bits({ xMin, xMax, yMin, yMax });
        UB(static_cast<std::uint32_t>(n), 5).SB(xMin, n).SB(xMax, n).SB(yMin, n).SB(yMax, n);
        return Align();
    }
    // A MATRIX that only moves.
    TSwfBits& Translate(std::int32_t x, std::int32_t y)
    {
        int n = Bits({ x, y });
        UB(0, 1).UB(0, 1).UB(static_cast<std::uint32_t>(n), 5).SB(x, n).SB(y, n);
        return Align();
    }
    TSwfBits& Append(const std::vector<std::uint8_t>& more)
    {
        Align();
        Bytes.insert(Bytes.end(), more.begin(), more.end());
        return *this;
    }

    static int Bits(std::initializer_list<std::int32_t> values)
    {
        int bits = 2;
        for (std::int32_t v : values)
            while (v < -(1 << (bits - 1)) || v >= (1 << (bits - 1)))
                ++bits;
        return bits;
    }

private:
    int Bit = 0;
};

// A whole movie: the header, then the tags added, then End (unless left out).
class TSwfBuilder {
public:
    std::int32_t Width = 2000, Height = 1000;
    // 8.8 fixed point: 12 frames a second.
    unsigned Rate = 12 << 8;
    unsigned FrameCount = 1;
    TSwfBits Tags;

    void Tag(unsigned code, const std::vector<std::uint8_t>& body, bool longForm = false)
    {
        if (body.size() < 0x3F && !longForm) {
            Tags.U16((code << 6) | static_cast<unsigned>(body.size()));
        } else {
            Tags.U16((code << 6) | 0x3F);
            Tags.U32(static_cast<std::uint32_t>(body.size()));
        }
        Tags.Append(body);
    }
    void Background(std::uint32_t rgb) { Tag(9, TSwfBits().Rgb(rgb).Bytes); }
    void ShowFrame() { Tag(1, {}); }
    void End() { Tag(0, {}); }
    // A shape of one solid rectangle from (0, 0), filled on its inside.
    void Rectangle(unsigned id, std::int32_t width, std::int32_t height, std::uint32_t rgb)
    {
        TSwfBits b;
        b.U16(id).Rect(0, width, 0, height);
        b.U8(1).U8(0x00).Rgb(rgb); // one solid fill
        b.U8(0); // no lines
        b.UB(1, 4).UB(0, 4);
        // Style change: fill 1 and a move to the origin.
        b.UB(0, 1).UB(0b00101, 5).UB(2, 5).SB(0, 2).SB(0, 2).UB(1, 1);
        Edge(b, width, 0);
        Edge(b, 0, height);
        Edge(b, -width, 0);
        Edge(b, 0, -height);
        b.UB(0, 6);
        Tag(2, b.Bytes);
    }
    static void Edge(TSwfBits& b, std::int32_t dx, std::int32_t dy)
    {
        int n = TSwfBits::Bits({ dx, dy });
        b.UB(1, 1).UB(1, 1).UB(static_cast<std::uint32_t>(n - 2), 4).UB(1, 1).SB(dx, n).SB(dy, n);
    }
    // PlaceObject2: a new character at a depth, or (id 0) a move of the one there.
    void Place(unsigned depth, unsigned id, std::int32_t x, std::int32_t y)
    {
        TSwfBits b;
        b.U8(id ? 0x06 : 0x05).U16(depth);
        if (id)
            b.U16(id);
        b.Translate(x, y);
        Tag(26, b.Bytes);
    }
    void Remove(unsigned depth) { Tag(28, TSwfBits().U16(depth).Bytes); }

    // The file; withEnd false leaves the End tag out.
    std::vector<std::uint8_t> Bytes(bool withEnd = true)
    {
        TSwfBits tags = Tags;
        if (withEnd)
            tags.U16(0);
        TSwfBits file;
        file.U8('F').U8('W').U8('S').U8(6).U32(0);
        file.Rect(0, Width, 0, Height).U16(Rate).U16(FrameCount);
        file.Append(tags.Bytes);
        std::uint32_t length = static_cast<std::uint32_t>(file.Bytes.size());
        for (int i = 0; i < 4; ++i)
            file.Bytes[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        return file.Bytes;
    }
};

} // namespace fake
