/*
 * A canvas that paints nothing: each drawing call becomes one text line in Log, with coordinates
 * moved by the viewport's origin so they read in the whole surface's terms, and each text drawn is
 * also kept with its font in Texts. Text measures as CharWidth per UTF-8 character by LineHeight,
 * so layouts come out in predictable numbers.
 */
#include "support/RecordingCanvas.h"

#include "base/Utf.h"

#include <cstdio>

#include "ui/Theme.h"
#include "support/DrawText.h"

namespace fake {

std::string TRecordingCanvas::At(const TRect& r) const
{
    char buf[64];
    // Example: with the viewport at 10,20 the rect 0,0,5,5 is written "10,20,15,25".
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.Left + Viewport.Left, r.Top + Viewport.Top, r.Right + Viewport.Left,
        r.Bottom + Viewport.Top);
    return buf;
}

namespace {
std::string Hex(TColor c)
{
    char buf[16];
    // The colour is written as six upper-case hex digits of its ColorToRGB value, so system
    // colours log as the value they stand for.
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(ColorToRGB(c)));
    return buf;
}
} // namespace

void TRecordingCanvas::SetViewport(const TRect& bounds)
{
    Viewport = bounds;
    // The clip is reset to the viewport's size in local coordinates and, unlike SetClipRect, is
    // not logged.
    Clip = { 0, 0, bounds.Width(), bounds.Height() };
}

void TRecordingCanvas::SetClipRect(const TRect& r)
{
    Clip = r;
    Log.push_back("Clip " + At(r));
}

void TRecordingCanvas::DrawFocusRect(const TRect& r)
{
    Log.push_back("FocusRect " + At(r));
}

void TRecordingCanvas::FillRect(const TRect& r)
{
    Log.push_back("FillRect " + At(r) + " " + Hex(Brush.Color));
}

void TRecordingCanvas::Rectangle(const TRect& r)
{
    Log.push_back("Rectangle " + At(r) + " " + Hex(Brush.Color));
}

void TRecordingCanvas::RoundRect(const TRect& r, int cornerWidth, int cornerHeight)
{
    Log.push_back("RoundRect " + At(r) + " " + std::to_string(cornerWidth) + "x" + std::to_string(cornerHeight) + " "
        + Hex(Brush.Color));
}

void TRecordingCanvas::Polygon(const std::vector<TPoint>& points)
{
    std::string line = "Polygon " + std::to_string(points.size()) + " " + Hex(Brush.Color);
    for (const TPoint& p : points)
        line += " " + std::to_string(p.X + Viewport.Left) + "," + std::to_string(p.Y + Viewport.Top);
    Log.push_back(line);
}

void TRecordingCanvas::Line(int x1, int y1, int x2, int y2)
{
    std::string style = Pen.Style == TPenStyle::psDot ? " dotted" : "";
    if (Pen.Mode == TPenMode::pmXor)
        style += " xor";
    Log.push_back("Line " + At({ x1, y1, x2, y2 }) + style);
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Texts.push_back({ x + Viewport.Left, y + Viewport.Top, text, Font });
    Log.push_back("TextOut " + std::to_string(x + Viewport.Left) + "," + std::to_string(y + Viewport.Top) + " " + text);
}

TSize TRecordingCanvas::TextExtent(const std::string& text)
{
    // The width counts characters, not bytes: a 5-character UTF-8 text is 5 × CharWidth wide
    // whatever its byte length.
    return { CharWidth * static_cast<int>(Utf8Length(text)), LineHeight };
}

int TRecordingCanvas::DrawText(const std::string& text, TRect& r, unsigned flags)
{
    // Layout and line breaking are left to DrawTextOn, working on this canvas.
    return DrawTextOn(*this, text, r, flags);
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap& picture)
{
    // Only where the bitmap lands is logged, never its pixels.
    Log.push_back("Draw " + At(Bounds(x, y, picture.Width(), picture.Height())));
}

void TRecordingCanvas::DrawElement(const TThemedElementDetails& details, const TRect& r)
{
    Log.push_back(std::string("Element ") + ThemedElementName(details.Element) + " " + std::to_string(details.Part)
        + " " + std::to_string(details.State) + " " + At(r));
}

std::vector<std::string> TRecordingCanvas::TextsDrawn() const
{
    std::vector<std::string> out;
    for (auto& t : Texts)
        out.push_back(t.Text);
    return out;
}

} // namespace fake
