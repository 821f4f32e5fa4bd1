/*
 * Resolves colours, blends pictures, decodes bitmap files and keeps image lists. ColorToRGB turns
 * system colours into plain ones through the widget set. TBitmap::Draw lays one picture over
 * another with straight alpha, in the 0xAARRGGBB pixel layout that LoadFromBmp produces.
 * LoadFromBmp reads uncompressed or bitfield-masked 24-bit and 32-bit files into rows stored top
 * to bottom. The image list owns heap copies of its pictures and tells the widget set before it
 * deletes them.
 */
#include "ui/Graphics.h"

#include <cstring>

#include "ui/WidgetSet.h"

TColor ColorToRGB(TColor color)
{
    // clBtnFace, 0xFF00000F, asks the widget set for colour 15. Any other value only loses its
    // high byte, so clNone, 0x1FFFFFFF, comes out as 0xFFFFFF.
    if ((color & 0xFF000000) == SysColorFlag)
        return WidgetSet().SysColor(static_cast<int>(color & 0xFF));
    return color & 0x00FFFFFF;
}

void TBitmap::Draw(int x, int y, const TBitmap& source)
{
    for (int sy = 0; sy < source.Height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= FHeight)
            continue;
        for (int sx = 0; sx < source.Width(); ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= FWidth)
                continue;
            std::uint32_t s = source.Pixel(sx, sy);
            // A source that is not transparent is drawn fully opaque, whatever its top byte holds.
            std::uint32_t a = source.Transparent ? s >> 24 : 255;
            if (a == 255) {
                SetPixel(dx, dy, s | 0xFF000000);
                continue;
            }
            if (a == 0)
                continue;
            std::uint32_t d = Pixel(dx, dy);
            std::uint32_t da = d >> 24;
            // Source-over alpha. Half alpha (128) laid on an opaque pixel gives 128 + 255 * 127 /
            // 255 = 255, so the result stays opaque.
            std::uint32_t outA = a + da * (255 - a) / 255;
            std::uint32_t out = outA << 24;
            // Shifts 0, 8 and 16 cover blue, green and red; alpha was placed above.
            for (int shift = 0; shift <= 16; shift += 8) {
                std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                // White at alpha 128 over opaque black gives (255 * 128 + 0) / 255 = 128, a middle
                // grey.
                std::uint32_t c = outA ? (sc * a + dc * da * (255 - a) / 255) / outA : 0;
                out |= (c & 0xFF) << shift;
            }
            SetPixel(dx, dy, out);
        }
    }
}

bool TBitmap::Draw(int x, int y, const TIcon& icon)
{
    return WidgetSet().DrawIcon(icon.Handle, *this, x, y);
}

namespace {
std::uint32_t Le32(const std::uint8_t* p)
{
    // The top byte is widened to unsigned first, so shifting it by 24 cannot reach the sign bit of
    // an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The value of a channel under a mask, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    // The mask is nonzero here, so the loop stops at its lowest set bit. For mask 0xF0 and pixel
    // 0x80, the shift is 4, max is 15, and the channel comes out as 8 * 255 / 15 = 136.
    while (!((mask >> shift) & 1))
        ++shift;
    std::uint32_t max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}
// The file header, then the info header in one of its sizes: the plain one, with the colour masks
// (V2), with the alpha mask too (V3 and later).
constexpr size_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t InfoHeaderWithMasksSize = 52;
constexpr std::uint32_t InfoHeaderWithAlphaSize = 56;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;
// Larger pictures are not ours: the program's own are icons and arrows.
constexpr std::int32_t MaxSide = 4096;
} // namespace

bool TBitmap::LoadFromBmp(const std::uint8_t* data, size_t size)
{
    // At least the 14-byte file header plus a 40-byte info header, starting with the 'BM'
    // signature.
    if (size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    std::uint32_t offBits = Le32(data + 10);
    const std::uint8_t* info = data + FileHeaderSize;
    std::uint32_t infoSize = Le32(info);
    // The declared info header must fit inside the data.
    if (infoSize < InfoHeaderSize || FileHeaderSize + infoSize > size)
        return false;
    std::int32_t w = static_cast<std::int32_t>(Le32(info + 4));
    std::int32_t h = static_cast<std::int32_t>(Le32(info + 8));
    int bits = Le16(info + 14);
    std::uint32_t compression = Le32(info + 16);
    // In this format a negative height means the rows are stored top to bottom.
    bool topDown = h < 0;
    if (h < 0)
        h = -h;
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide || (bits != 24 && bits != 32))
        return false;
    std::uint32_t rMask = 0x00FF0000, gMask = 0x0000FF00, bMask = 0x000000FF, aMask = 0;
    if (compression == BiBitfields) { // masks in a later header, or right after the first
        // A header of 52 bytes or more holds the masks at byte 40 within it. With the plain
        // 40-byte header, the masks follow the header directly.
        const std::uint8_t* masks = infoSize >= InfoHeaderWithMasksSize ? info + InfoHeaderSize : info + infoSize;
        if (masks + 12 > data + size)
            return false;
        rMask = Le32(masks);
        gMask = Le32(masks + 4);
        bMask = Le32(masks + 8);
        if (infoSize >= InfoHeaderWithAlphaSize)
            aMask = Le32(info + InfoHeaderWithMasksSize);
    } else if (compression != BiRgb) {
        return false;
    } else if (bits == 32) {
        // The fourth byte of a plain 32-bit file is read as alpha for now; the check below decides
        // whether it counts.
        aMask = 0xFF000000;
    }
    // Rows are padded to 4 bytes: a 5-pixel 24-bit row uses 15 bytes and takes up 16.
    size_t stride = (static_cast<size_t>(w) * bits / 8 + 3) & ~static_cast<size_t>(3);
    // The whole pixel array must lie inside the data before anything is written to the picture.
    if (offBits + stride * static_cast<size_t>(h) > size)
        return false;
    Resize(w, h);
    bool anyAlpha = false;
    for (int row = 0; row < h; ++row) {
        // A bottom-up file stores the last row first, so picture row 0 is read from file row h -
        // 1.
        const std::uint8_t* src = data + offBits + stride * static_cast<size_t>(topDown ? row : h - 1 - row);
        for (int col = 0; col < w; ++col) {
            std::uint32_t px = bits == 32
                ? Le32(src + col * 4)
                : static_cast<std::uint32_t>(src[col * 3] | (src[col * 3 + 1] << 8) | (src[col * 3 + 2] << 16));
            std::uint32_t a = aMask ? Channel(px, aMask) : 255;
            anyAlpha = anyAlpha || a != 0;
            Pixels[static_cast<size_t>(row * w + col)]
                = (a << 24) | (Channel(px, rMask) << 16) | (Channel(px, gMask) << 8) | Channel(px, bMask);
        }
    }
    // A 32-bit file whose fourth byte is unused says nothing about transparency.
    if (!anyAlpha)
        for (auto& p : Pixels)
            p |= 0xFF000000;
    // Transparent only when there is an alpha mask and at least one pixel has a nonzero alpha.
    Transparent = anyAlpha && aMask;
    return true;
}

TIcon::~TIcon()
{
    // A handle of 0 has nothing to destroy.
    if (Handle)
        WidgetSet().DestroyIcon(Handle);
}

TImageList::~TImageList()
{
    // The widget set hears of it while the pictures still exist; they are deleted afterwards.
    WidgetSet().ImageListDestroying(*this);
    for (TBitmap* b : Items)
        delete b;
}

int TImageList::Add(const TBitmap& picture)
{
    // The list owns a heap copy, and the answer is its index: the first picture added gets 0.
    Items.push_back(new TBitmap(picture));
    return Count() - 1;
}

const TBitmap* TImageList::Picture(int index) const
{
    // Out of range gives nullptr, so Draw below draws nothing for a bad index.
    return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)] : nullptr;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const
{
    if (const TBitmap* p = Picture(index))
        canvas.Draw(x, y, *p);
}
