#pragma once
// Off-screen pictures. A bitmap keeps its pixels in the object; the win32 side realises it
// when it is painted.
#include <cstdint>
#include <vector>

#include "SysUtils.h"

class TBitmap : public TObject {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int w) { Resize(w, FHeight); }
    void SetHeight(int h) { Resize(FWidth, h); }
    // 0xAARRGGBB; all zero while nothing was drawn.
    std::vector<std::uint32_t> Pixels;
    bool Transparent = false;
    bool Blank() const
    {
        for (auto p : Pixels)
            if (p)
                return false;
        return true;
    }

private:
    void Resize(int w, int h)
    {
        FWidth = w;
        FHeight = h;
        Pixels.assign(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), 0);
    }
    int FWidth = 0;
    int FHeight = 0;
};
