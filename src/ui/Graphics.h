#pragma once
// Colours, fonts, pictures and the canvas every control paints on. Pictures keep their pixels in
// the object; the win32 side realises them when it paints. A canvas is an interface: GDI sits
// behind it in the program, a recording canvas with fixed text metrics in the tests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Pixels.h"
#include "base/SysUtils.h"
#include "platform/Types.h"

// 0x00BBGGRR, as GDI takes it. System colours carry 0xFF in the high byte and the COLOR_ index.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor SysColorFlag = 0xFF000000;
constexpr TColor clMenu = SysColorFlag | 4;
constexpr TColor clWindow = SysColorFlag | 5;
constexpr TColor clMenuText = SysColorFlag | 7;
constexpr TColor clWindowText = SysColorFlag | 8;
constexpr TColor clHighlight = SysColorFlag | 13;
constexpr TColor clHighlightText = SysColorFlag | 14;
constexpr TColor clBtnFace = SysColorFlag | 15;
constexpr TColor clBtnShadow = SysColorFlag | 16;
constexpr TColor clGrayText = SysColorFlag | 17;
constexpr TColor clBtnText = SysColorFlag | 18;
constexpr TColor clBtnHighlight = SysColorFlag | 20;

// The plain value of a colour; system colours as the widget set reports them.
TColor ColorToRGB(TColor color);

struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }
};

struct TSize {
    int cx = 0, cy = 0;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect& a, const TRect& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
};

inline TRect Bounds(int left, int top, int width, int height)
{
    return { left, top, left + width, top + height };
}

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TFont {
public:
    std::string Name = "MS Sans Serif";
    // Negative: the character height in pixels; positive: the cell height.
    int Height = -11;
    int Style = 0; // TFontStyle bits
    TColor Color = clWindowText;

    bool Bold() const { return (Style & fsBold) != 0; }
    friend bool operator==(const TFont& a, const TFont& b)
    {
        return a.Name == b.Name && a.Height == b.Height && a.Style == b.Style && a.Color == b.Color;
    }
    friend bool operator!=(const TFont& a, const TFont& b) { return !(a == b); }
};

enum class TBrushStyle { bsSolid, bsClear };
enum class TPenStyle { psSolid, psClear, psDot };
// How the pen meets what is there: painted over, or XORed in (drawing twice restores the pixels).
enum class TPenMode { pmCopy, pmXor };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;
};

class TIcon;
struct TThemedElementDetails;

// A picture of the ui: the plain pixels, and whether they are drawn with their alpha channel.
class TBitmap : public TObject, public TPixels {
public:
    TBitmap() = default;
    TBitmap(int width, int height)
        : TPixels(width, height)
    {
    }
    // Plain pixels carry their alpha, so the picture made of them is drawn with it.
    explicit TBitmap(const TPixels& pixels)
        : TPixels(pixels)
        , Transparent(true)
    {
    }

    // Drawn with its alpha channel; otherwise every pixel is opaque.
    bool Transparent = false;
    // Draws another picture onto this one at (x, y), blending by its alpha.
    void Draw(int x, int y, const TBitmap& source);
    // Draws an icon at its own size; false when the system could not give its pixels.
    bool Draw(int x, int y, const TIcon& icon);
    // A 32-bit or 24-bit Windows bitmap file (BITMAPINFOHEADER or later); false when unreadable.
    bool LoadFromBmp(const std::uint8_t* data, size_t size);
};

// An icon handle taken over: destroying the object destroys the handle.
class TIcon : public TObject {
public:
    explicit TIcon(plat::HICON handle = 0)
        : Handle(handle)
    {
    }
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;
    plat::HICON Handle;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;
    TFont Font;
    TBrush Brush;
    TPen Pen;

    // Moves the origin to bounds' top-left and clips to bounds (in the surface's coordinates).
    virtual void SetViewport(const TRect& bounds) = 0;
    virtual void FillRect(const TRect& r) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(const TRect& r) = 0;
    virtual void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) = 0;
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // The text's cell starts at (x, y); the background is left alone when the brush is clear.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual TSize TextExtent(const std::string& text) = 0;
    // The system's DrawText with the canvas's font and colours: flags are its DT_ bits
    // (DrawTextFlags.h). Answers the text's height; with DT_CALCRECT it only measures, and r
    // becomes the rectangle the text needs.
    virtual int DrawText(const std::string& text, TRect& r, unsigned flags) = 0;
    virtual void Draw(int x, int y, const TBitmap& picture) = 0;
    // A part of the visual style (ui/Theme.h) filling r; its classic look when no style draws it.
    virtual void DrawElement(const TThemedElementDetails& details, const TRect& r) = 0;
    // The system's dotted focus rectangle.
    virtual void DrawFocusRect(const TRect& r) = 0;
    // Limits drawing to r (viewport coordinates) inside the viewport and the part that needs
    // painting, until the next SetClipRect or SetViewport. ClipRect answers the limit in force, so
    // a control can skip what lies outside it.
    virtual void SetClipRect(const TRect& r) = 0;
    virtual TRect ClipRect() const = 0;

    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
};

// Equal-sized pictures addressed by index.
class TImageList : public TObject {
public:
    TImageList(int width = 16, int height = 16)
        : Width(width)
        , Height(height)
    {
    }
    ~TImageList() override;
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;

    int Width, Height;
    int Add(const TBitmap& picture);
    int Count() const { return static_cast<int>(Items.size()); }
    // nullptr for an index out of range.
    const TBitmap* Picture(int index) const;
    void Draw(TCanvas& canvas, int x, int y, int index) const;

private:
    std::vector<TBitmap*> Items;
};
