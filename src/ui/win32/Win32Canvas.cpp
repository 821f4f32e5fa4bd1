// GDI behind the Canvas interface, and the conversions between the ui's pictures and GDI's.
#include "ui/win32/Win32Internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32ui {

COLORREF ColorRef(TColor color)
{
    // The value from ColorToRGB is handed to GDI as a COLORREF by a plain cast, with no reordering
    // of its bytes.
    return static_cast<COLORREF>(ColorToRGB(color));
}

// Each distinct name, height and style gets one HFONT, made on first request and returned again on
// every later one, so callers select the handle but must not delete it.
HFONT FontHandle(const TFont& font)
{
    static std::map<std::string, HFONT> fonts;
    // Colour is not part of the key (text colour is set separately by SetTextColor), so fonts
    // differing only in colour share a handle; for example, Tahoma at height -11 with style 1
    // gives the key "Tahoma/-11/1".
    std::string key = font.Name + "/" + std::to_string(font.Height) + "/" + std::to_string(font.Style);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    LOGFONTW lf = {};
    // The height goes to GDI unchanged: a negative value asks for that character height, and a
    // positive one asks for that cell height.
    lf.lfHeight = font.Height;
    lf.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The name is cut to LF_FACESIZE - 1 characters, so the zeroed face name still ends with a
    // terminator.
    std::wstring face = plat::Wide(font.Name).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT h = ::CreateFontIndirectW(&lf);
    fonts[key] = h;
    return h;
}

HBITMAP DibFromPicture(const TBitmap& picture, bool premultiplied)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = picture.Width();
    // A negative height makes the section top-down, so Pixels row 0 is the top row and the loop
    // can copy in order.
    bi.bmiHeader.biHeight = -picture.Height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (size_t i = 0; i < picture.Pixels.size(); ++i) {
        std::uint32_t p = picture.Pixels[i];
        // An opaque picture's top byte is ignored and the pixel gets alpha 255.
        std::uint32_t a = picture.Transparent ? p >> 24 : 255;
        if (premultiplied && a < 255) {
            // For example, 0x80FF8040 with alpha 128 becomes r = 255*128/255 = 128, g =
            // 128*128/255 = 64 and b = 64*128/255 = 32, giving 0x80804020; alpha 255 is skipped
            // because it would change nothing.
            std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
            p = (r << 16) | (g << 8) | b;
        }
        out[i] = (a << 24) | (p & 0x00FFFFFF);
    }
    return dib;
}

namespace {
// Draws the icon on a plain background of the given colour into a top-down 32-bit buffer.
std::vector<std::uint32_t> IconOn(HICON icon, int w, int h, std::uint32_t background)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The buffer is first filled with the background and copied into the section, so the icon is
    // drawn over that colour.
    std::vector<std::uint32_t> out(static_cast<size_t>(w * h), background);
    // If the section cannot be made, the plain background comes back; drawn on black and on white,
    // this differs by 255 and reads as fully transparent.
    if (dib) {
        HGDIOBJ old = ::SelectObject(dc, dib);
        std::memcpy(bits, out.data(), out.size() * 4);
        ::DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
        ::GdiFlush();
        // Read back only after GdiFlush, because GDI may batch the drawing and the section's bits
        // are not written until the batch runs.
        std::memcpy(out.data(), bits, out.size() * 4);
        ::SelectObject(dc, old);
        ::DeleteObject(dib);
    }
    ::DeleteDC(dc);
    return out;
}
} // namespace

// Drawn once on black and once on white: the difference is the coverage, whether the icon
// carries an alpha channel or only a mask.
TBitmap PictureFromIcon(HICON icon, int size)
{
    int w = size, h = size;
    // A size of zero or less means the icon's own size, taken from the bitmaps GetIconInfo
    // returns.
    if (size <= 0) {
        ICONINFO info = {};
        if (!::GetIconInfo(icon, &info))
            return TBitmap();
        BITMAP bm = {};
        HBITMAP shape = info.hbmColor ? info.hbmColor : info.hbmMask;
        ::GetObjectW(shape, sizeof bm, &bm);
        w = bm.bmWidth;
        // A monochrome icon has no colour bitmap; its mask holds the AND and XOR halves stacked,
        // so a 32x64 mask is a 32x32 icon.
        h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        // GetIconInfo hands back copies of both bitmaps, which the caller must delete.
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
    }
    // Empty sizes and sizes above 256 on either side give an empty picture.
    if (w <= 0 || h <= 0 || w > 256 || h > 256)
        return TBitmap();
    std::vector<std::uint32_t> black = IconOn(icon, w, h, 0x00000000), white = IconOn(icon, w, h, 0x00FFFFFF);
    TBitmap out(w, h);
    out.Transparent = true;
    for (size_t i = 0; i < black.size(); ++i) {
        std::uint32_t b = black[i], wh = white[i];
        // Over black a pixel shows a*c, and over white a*c plus 255-a, so white minus black is
        // 255-a; for example, half-covered red gives 128,0,0 and 255,127,127, a difference of 127,
        // so a = 128.
        int a = 255
            - std::max({ int((wh >> 16) & 0xFF) - int((b >> 16) & 0xFF), int((wh >> 8) & 0xFF) - int((b >> 8) & 0xFF),
                int(wh & 0xFF) - int(b & 0xFF) });
        // A negative difference (the white draw darker than the black one) would push a above 255,
        // so it is clamped.
        a = std::min(255, std::max(0, a));
        std::uint32_t px = 0;
        if (a > 0)
            for (int shift = 0; shift <= 16; shift += 8)
                px |= static_cast<std::uint32_t>(std::min(255, int((b >> shift) & 0xFF) * 255 / a)) << shift;
        // The result holds straight, non-premultiplied alpha, as DibFromPicture expects when asked
        // to premultiply.
        out.Pixels[i] = (static_cast<std::uint32_t>(a) << 24) | px;
    }
    return out;
}

HICON IconFromPicture(const TBitmap& picture)
{
    if (picture.Empty())
        return nullptr;
    // The colour bitmap keeps straight alpha, which is what an icon's 32-bit colour bitmap holds.
    HBITMAP color = DibFromPicture(picture, false);
    // Monochrome rows are padded to 16 bits: a width of 20 gives (35/16)*2 = 4 bytes per row.
    const int stride = ((picture.Width() + 15) / 16) * 2;
    // A zero mask bit is opaque and a set bit is transparent; the leftmost pixel of each byte is
    // its highest bit.
    std::vector<std::uint8_t> maskBits(static_cast<size_t>(stride * picture.Height()), 0);
    // The mask follows the alpha: what draws the icon without its alpha (a disabled button's
    // embossed picture) still sees the shape.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((picture.Pixel(x, y) >> 24) < 128)
                maskBits[static_cast<size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    HBITMAP mask = ::CreateBitmap(picture.Width(), picture.Height(), 1, 1, maskBits.data());
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    // CreateIconIndirect copies both bitmaps, so they are deleted right after; an empty picture
    // gets a null icon.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return icon;
}

// SaveDC records the context so the destructor can undo every selection, clip, origin and mode the
// canvas sets.
TGdiCanvas::TGdiCanvas(HDC dc, POINT base)
    : Dc(dc)
    , Base(base)
    , SavedState(::SaveDC(dc))
{
}

// RestoreDC runs first because it deselects PenHandle and BrushHandle, and a GDI object still
// selected into a context cannot be deleted.
TGdiCanvas::~TGdiCanvas()
{
    ::RestoreDC(Dc, SavedState);
    if (PenHandle)
        ::DeleteObject(PenHandle);
    if (BrushHandle)
        ::DeleteObject(BrushHandle);
}

// The origin moves to Base plus the bounds' top-left, so drawing uses bounds-local coordinates;
// for example, Base (10,0) with bounds (5,5,105,55) gives origin (15,5) and clip (0,0,100,50),
// which drops any earlier SetClipRect.
void TGdiCanvas::SetViewport(const TRect& bounds)
{
    ::SetViewportOrgEx(Dc, Base.x + bounds.Left, Base.y + bounds.Top, nullptr);
    Viewport = bounds;
    ApplyClip({ 0, 0, bounds.Width(), bounds.Height() });
}

void TGdiCanvas::ApplyClip(const TRect& r)
{
    // Clip regions are in device units, which the viewport origin does not move, so Update is
    // brought into viewport coordinates by subtracting ox and oy, and the region adds them back.
    const int ox = Base.x + Viewport.Left, oy = Base.y + Viewport.Top;
    Clip.Left = std::max({ r.Left, 0, static_cast<int>(Update.left) - ox });
    Clip.Top = std::max({ r.Top, 0, static_cast<int>(Update.top) - oy });
    // For example, with Update (0,0,200,100), origin (150,20), a 100x100 viewport and r
    // (0,0,100,100), the clip becomes (0,0,50,80) and the region becomes (150,20,200,100).
    Clip.Right = std::min({ r.Right, Viewport.Width(), static_cast<int>(Update.right) - ox });
    Clip.Bottom = std::min({ r.Bottom, Viewport.Height(), static_cast<int>(Update.bottom) - oy });
    // An empty intersection collapses to a zero-size rectangle rather than an inverted one.
    if (Clip.Right < Clip.Left)
        Clip.Right = Clip.Left;
    if (Clip.Bottom < Clip.Top)
        Clip.Bottom = Clip.Top;
    // SelectClipRgn copies the region, so it can be deleted at once.
    HRGN clip = ::CreateRectRgn(ox + Clip.Left, oy + Clip.Top, ox + Clip.Right, oy + Clip.Bottom);
    ::SelectClipRgn(Dc, clip);
    ::DeleteObject(clip);
}

void TGdiCanvas::SetClipRect(const TRect& r)
{
    // Each call replaces the clip instead of narrowing the previous one, but it always stays
    // inside the viewport and Update.
    ApplyClip(r);
}

void TGdiCanvas::DrawFocusRect(const TRect& r)
{
    // DrawFocusRect XORs its dotted pattern using the text and background colours, so fixing them
    // to black and white gives the usual look, and a second call at the same place erases it.
    RECT rc = { r.Left, r.Top, r.Right, r.Bottom };
    ::SetTextColor(Dc, RGB(0, 0, 0));
    ::SetBkColor(Dc, RGB(255, 255, 255));
    ::DrawFocusRect(Dc, &rc);
}

void TGdiCanvas::FillRect(const TRect& r)
{
    RECT rc = { r.Left, r.Top, r.Right, r.Bottom };
    // Only Brush.Color matters here: the style and the pen are ignored, and a temporary brush is
    // made and deleted on each call.
    HBRUSH brush = ::CreateSolidBrush(ColorRef(Brush.Color));
    ::FillRect(Dc, &rc, brush);
    ::DeleteObject(brush);
}

// The stock null objects are selected first so the previous PenHandle and BrushHandle are out of
// the context before they are deleted; a psClear pen or a missing brush leaves them in place, so
// no outline or no fill is drawn.
void TGdiCanvas::SelectTools(bool withBrush)
{
    ::SelectObject(Dc, ::GetStockObject(NULL_PEN));
    ::SelectObject(Dc, ::GetStockObject(NULL_BRUSH));
    if (PenHandle)
        ::DeleteObject(PenHandle);
    if (BrushHandle)
        ::DeleteObject(BrushHandle);
    PenHandle = nullptr;
    BrushHandle = nullptr;
    if (Pen.Style != TPenStyle::psClear) {
        // GDI draws dots only with a one-pixel pen.
        const bool dot = Pen.Style == TPenStyle::psDot;
        PenHandle = ::CreatePen(dot ? PS_DOT : PS_SOLID, dot ? 1 : Pen.Width, ColorRef(Pen.Color));
        ::SelectObject(Dc, PenHandle);
    }
    ::SetROP2(Dc, Pen.Mode == TPenMode::pmXor ? R2_XORPEN : R2_COPYPEN);
    // Any brush style other than bsSolid, or a call without a brush as Line makes, leaves the null
    // brush, so shapes are outlined only.
    if (withBrush && Brush.Style == TBrushStyle::bsSolid) {
        BrushHandle = ::CreateSolidBrush(ColorRef(Brush.Color));
        ::SelectObject(Dc, BrushHandle);
    }
}

void TGdiCanvas::Rectangle(const TRect& r)
{
    SelectTools(true);
    ::Rectangle(Dc, r.Left, r.Top, r.Right, r.Bottom);
}

void TGdiCanvas::RoundRect(const TRect& r, int cornerWidth, int cornerHeight)
{
    SelectTools(true);
    ::RoundRect(Dc, r.Left, r.Top, r.Right, r.Bottom, cornerWidth, cornerHeight);
}

void TGdiCanvas::Polygon(const std::vector<TPoint>& points)
{
    SelectTools(true);
    // An empty point list passes a count of zero to Polygon.
    std::vector<POINT> pts;
    for (const TPoint& p : points)
        pts.push_back({ p.X, p.Y });
    ::Polygon(Dc, pts.data(), static_cast<int>(pts.size()));
}

void TGdiCanvas::Line(int x1, int y1, int x2, int y2)
{
    SelectTools(false);
    ::MoveToEx(Dc, x1, y1, nullptr);
    ::LineTo(Dc, x2, y2);
}

void TGdiCanvas::SelectTextTools()
{
    ::SelectObject(Dc, FontHandle(Font));
    ::SetTextColor(Dc, ColorRef(Font.Color));
    // A clear brush draws text over whatever is there; otherwise the character cells are filled
    // with the brush colour.
    if (Brush.Style == TBrushStyle::bsClear) {
        ::SetBkMode(Dc, TRANSPARENT);
    } else {
        ::SetBkMode(Dc, OPAQUE);
        ::SetBkColor(Dc, ColorRef(Brush.Color));
    }
}

void TGdiCanvas::TextOut(int x, int y, const std::string& text)
{
    SelectTextTools();
    std::wstring wide = plat::Wide(text);
    ::TextOutW(Dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

int TGdiCanvas::DrawText(const std::string& text, TRect& r, unsigned flags)
{
    SelectTextTools();
    RECT rc = { r.Left, r.Top, r.Right, r.Bottom };
    std::wstring wide = plat::Wide(text);
    // With DT_CALCRECT, DrawTextW only measures and widens or lengthens rc, which is copied back
    // into r; the return value is the text's height.
    int height = ::DrawTextW(Dc, wide.c_str(), static_cast<int>(wide.size()), &rc, flags);
    if (flags & DT_CALCRECT)
        r = { rc.left, rc.top, rc.right, rc.bottom };
    return height;
}

TSize TGdiCanvas::TextExtent(const std::string& text)
{
    ::SelectObject(Dc, FontHandle(Font));
    SIZE size = { 0, 0 };
    // An empty string still measures one line high, taken from the font's metrics, with zero
    // width; only the font is selected here, not the colours.
    if (text.empty()) {
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(Dc, &tm);
        return { 0, tm.tmHeight };
    }
    std::wstring wide = plat::Wide(text);
    ::GetTextExtentPoint32W(Dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return { size.cx, size.cy };
}

void TGdiCanvas::Draw(int x, int y, const TBitmap& picture)
{
    if (picture.Empty())
        return;
    // AlphaBlend with AC_SRC_ALPHA expects premultiplied colour, so the DIB is made premultiplied;
    // the opaque BitBlt path carries alpha 255, which the premultiply step skips.
    HBITMAP dib = DibFromPicture(picture, true);
    if (!dib)
        return;
    HDC src = ::CreateCompatibleDC(Dc);
    HGDIOBJ old = ::SelectObject(src, dib);
    // A transparent picture is blended per pixel at full constant alpha, while an opaque one is
    // copied outright.
    if (picture.Transparent) {
        BLENDFUNCTION blend = { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
        ::AlphaBlend(Dc, x, y, picture.Width(), picture.Height(), src, 0, 0, picture.Width(), picture.Height(), blend);
    } else {
        ::BitBlt(Dc, x, y, picture.Width(), picture.Height(), src, 0, 0, SRCCOPY);
    }
    ::SelectObject(src, old);
    ::DeleteDC(src);
    ::DeleteObject(dib);
}

void TGdiCanvas::DrawElement(const TThemedElementDetails& details, const TRect& r)
{
    DrawThemedElement(Dc, details, { r.Left, r.Top, r.Right, r.Bottom });
}

} // namespace win32ui
