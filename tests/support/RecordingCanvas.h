#pragma once
// A canvas that records what is drawn on it, in the surface's coordinates, and measures text
// with fixed metrics: every character 6 pixels wide, every line 13 pixels high. DrawText lays text
// out with the tests' engine (DrawText.h) and records the lines it draws as TextOut.
#include <string>
#include <vector>

#include "ui/Graphics.h"

namespace fake {

class TRecordingCanvas : public TCanvas {
public:
    static constexpr int CharWidth = 6;
    static constexpr int LineHeight = 13;

    struct TText {
        int X, Y;
        std::string Text;
        TFont Font;
    };
    std::vector<TText> Texts;
    // Every operation as one readable line, e.g. "FillRect 0,0,200,110 #808080" or
    // "Polygon 3 #0000FF 0,0 5,0 5,5"; a line drawn with a dotted or XOR pen says so
    // ("Line 5,0,5,250 dotted xor").
    std::vector<std::string> Log;

    void SetViewport(const TRect& bounds) override;
    void FillRect(const TRect& r) override;
    void Rectangle(const TRect& r) override;
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TSize TextExtent(const std::string& text) override;
    int DrawText(const std::string& text, TRect& r, unsigned flags) override;
    void Draw(int x, int y, const TBitmap& picture) override;
    // Logged as "Element teButton 3 5 10,10,23,23": element, part, state, rectangle.
    void DrawElement(const TThemedElementDetails& details, const TRect& r) override;
    // Logged as "FocusRect 0,22,100,40".
    void DrawFocusRect(const TRect& r) override;
    // Logged as "Clip 0,22,216,250"; drawing is recorded whatever the clip.
    void SetClipRect(const TRect& r) override;
    TRect ClipRect() const override { return Clip; }

    // The texts drawn, in order.
    std::vector<std::string> TextsDrawn() const;

private:
    TRect Viewport;
    TRect Clip { 0, 0, 1 << 20, 1 << 20 };
    std::string At(const TRect& r) const;
};

} // namespace fake
