#pragma once
// A picture as plain pixels, for units below the ui that keep one (a taskbar group's icon); the
// ui's TBitmap builds on it. Pixels are 0xAARRGGBB, top row first, and the alpha channel counts:
// all zero, so see-through, until something is drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

class TPixels {
public:
    TPixels() = default;
    TPixels(int width, int height) { Resize(width, height); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int w) { Resize(w, FHeight); }
    void SetHeight(int h) { Resize(FWidth, h); }
    std::vector<std::uint32_t> Pixels;

    bool Blank() const
    {
        for (auto p : Pixels)
            if (p)
                return false;
        return true;
    }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    std::uint32_t Pixel(int x, int y) const { return Pixels[static_cast<size_t>(y * FWidth + x)]; }
    // A point outside the picture is left alone.
    void SetPixel(int x, int y, std::uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < FWidth && y < FHeight)
            Pixels[static_cast<size_t>(y * FWidth + x)] = argb;
    }

protected:
    // The new size with every pixel cleared.
    void Resize(int w, int h)
    {
        FWidth = w;
        FHeight = h;
        Pixels.assign(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), 0);
    }
    int FWidth = 0;
    int FHeight = 0;
};
