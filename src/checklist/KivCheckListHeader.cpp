// The check list's decorations: the header band in its three looks with images and sort arrows,
// the textures of header and rows, the grid lines and the percentage bars inside cells.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "checklist/KivCheckList.h"
#include "ui/DrawTextFlags.h"
#include "ui/Theme.h"

using namespace plat;

// Paints Bitmap over Rect only: the canvas clip is narrowed to Rect's overlap with the current
// clip and restored afterwards. An empty bitmap draws nothing.
void TKivCheckList::DrawTexture(
    TCanvas& canvas, TRect Rect, const TBitmap& Bitmap, bool Stretch, bool UseBackgroundRect)
{
    if (Bitmap.Empty())
        return;
    const TRect saved = canvas.ClipRect();
    canvas.SetClipRect({ std::max(saved.Left, Rect.Left), std::max(saved.Top, Rect.Top),
        std::min(saved.Right, Rect.Right), std::min(saved.Bottom, Rect.Bottom) });
    // A rectangle that starts left of 0 is moved to start at 0 and keeps its width: Left -30 with
    // Right 100 becomes 0 to 130, so the tiles start at the client edge.
    if (Rect.Left < 0) {
        Rect.Right -= Rect.Left;
        Rect.Left = 0;
    }
    if (Stretch) {
        // A stretched texture can span BackgroundRect instead, so one picture covers the larger
        // area, while the clip still limits the drawing to Rect.
        const TRect over = UseBackgroundRect ? BackgroundRect : Rect;
        canvas.Draw(over.Left, over.Top, StretchPicture(Bitmap, over.Width(), over.Height()));
    } else {
        // Tiles step by the bitmap's size from the top left corner; the clip cuts the last row and
        // column of tiles.
        for (int y = Rect.Top; y < Rect.Bottom; y += Bitmap.Height())
            for (int x = Rect.Left; x < Rect.Right; x += Bitmap.Width())
                canvas.Draw(x, y, Bitmap);
    }
    canvas.SetClipRect(saved);
    // Each call that draws leaves the brush clear; a call with an empty bitmap leaves the brush as
    // it was.
    canvas.Brush.Style = TBrushStyle::bsClear;
}

void TKivCheckList::DrawThemedHeaderCell(TCanvas& canvas, RButton Cell, bool Hot, bool Pressed, unsigned Flags)
{
    // Cell is taken by value, so this inset (one pixel right, two down, the bottom up by one)
    // changes only this drawing.
    Cell.Left += 1;
    Cell.Top += 2;
    Cell.Right += 1;
    Cell.Bottom -= 1;
    const TThemedElementDetails d = HeaderItemDetails(Hot, Pressed);
    // When the theme cannot draw the element, the cell falls back to the plain look in DrawCell;
    // when it can, the font switches to the theme's window text.
    if (ThemeCanDraw(d)) {
        canvas.DrawElement(d, Cell.Rect());
        canvas.Font = ThemeManager().WindowTextNormal;
    } else {
        Cell.Themed = false;
    }
    Cell.NoFill = false;
    DrawCell(canvas, Cell, Flags);
}

// Paints in layers: first the band behind the whole header, then the body below it, then each
// visible column's cell, and last, in the hsWinXP look, the separators. The color parameter is not
// used.
void TKivCheckList::PaintHeader(TCanvas& canvas, TColor&)
{
    const int bs = BorderWidth();
    RButton proto;
    proto.ArrowOffset = RightOffsetArrow;
    proto.Themed = FHeaderStyle == hsTheme;
    proto.UseTexture = UseHeadertexture;
    proto.VerticalEdges = proto.HorizontalEdges = true;

    RButton band = proto;
    // The band spans the whole header width, including the area right of the last column, and is
    // filled with UnUsedHeaderColor.
    band.SetRect({ bs, 0, Width(), HeaderBand() });
    band.LightColor = clBlack;
    band.DarkColor = clSilver;
    band.FillColor = UnUsedHeaderColor;
    band.Raised = true;
    band.EdgeWidth = 1;

    // A repaint below the header (one changed row) leaves the header alone.
    const bool headerInvalid = canvas.ClipRect().Top < HeaderBand();
    canvas.Font = FontHeader;
    if (FHeaderVisible && headerInvalid) {
        if (UseHeadertexture) {
            // The header texture covers the columns' width shifted by the scroll;
            // UnUsedHeadertexture fills the rest, out to the right edge.
            DrawTexture(canvas, { HScrollOffset(), 0, TotalColumnsWidth() + HScrollOffset(), HeaderBand() },
                HeaderTexture, StretchHeadertexture, false);
            DrawTexture(canvas, { TotalColumnsWidth() + HScrollOffset(), 0, Width(), HeaderBand() },
                UnUsedHeadertexture, StretchHeadertexture, false);
        }
        if (FHeaderStyle == hsTheme)
            DrawThemedHeaderCell(canvas, band, false, false, DT_END_ELLIPSIS);
        else
            DrawCell(canvas, band, DT_END_ELLIPSIS);
    }
    // The body under the rows, drawn as one cell (nothing of it while the theme draws the header).
    RButton body = proto;
    body.SetRect({ 0, FHeaderHeight, Width(), Height() });
    body.LightColor = clBlack;
    body.DarkColor = clSilver;
    body.FillColor = Color();
    body.Raised = true;
    // The body gets an edge only with a single border.
    body.EdgeWidth = BorderStyle == TBorderStyle::bsSingle ? 1 : 0;
    if (FHeaderVisible && body.Themed) {
        // The themed body cell draws nothing, yet right of the columns nothing else paints.
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(body.Rect());
    }
    // With the header hidden, the body covers the whole client area and is always drawn plainly,
    // without theme or texture.
    if (FHeaderVisible)
        DrawCell(canvas, body, DT_END_ELLIPSIS);
    else {
        body.Themed = false;
        body.UseTexture = false;
        body.SetRect({ 0, 0, Width(), Height() });
        DrawCell(canvas, body, DT_END_ELLIPSIS);
    }

    // Column cells are drawn only when the header is visible, the repaint reaches it, and at least
    // one column exists.
    if (!FHeaderVisible || !headerInvalid || FColumns->Count() == 0)
        return;

    canvas.Font = FontHeader;
    // The first visible column starts after the border, shifted by the horizontal scroll; hidden
    // columns add no width.
    int left = bs + HScrollOffset();
    const bool anyPressed = PressedColumn != -1;
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TKivListColumn& col = *(*FColumns)[i];
        if (!col.Visible())
            continue;
        const int right = left + col.Width();
        RButton cell = proto;
        cell.SetRect({ left, 0, right, FHeaderHeight });
        cell.FillColor = HeaderColor;
        cell.LightColor = clWhite;
        cell.DarkColor = clBlack;
        cell.EdgeWidth = col.Border();
        // A column looks sunk only while the mouse has pressed its caption in header row 0.
        cell.Raised = !(MouseDownKind == hkHeaderCaption && PressedColumn == i && PressedRow == 0);
        cell.Caption = col.Caption();
        cell.Alignment = col.HeaderAlignment();
        cell.Offset = col.Offset();
        cell.ImageOffset = col.ImageOffset();

        TBitmap image;
        // An image index outside the image list draws no image; cell.Image points at this local,
        // which lives until DrawCell has used it.
        if (FImageList && col.ImageIndex() >= 0 && col.ImageIndex() < FImageList->Count()) {
            image = *FImageList->Picture(col.ImageIndex());
            image.Transparent = image.Transparent || TransparentImages;
            cell.Image = &image;
        }
        TBitmap arrow;
        // The arrow appears only on the sort column, with UseImageArrow set and a picture loaded;
        // ascending order uses ImageArrowUp.
        if (i == FSortColumn && UseImageArrow) {
            const TBitmap& picture = FSortSens == ssAscendent ? ImageArrowUp : ImageArrowDown;
            if (!picture.Empty()) {
                arrow = picture;
                arrow.Transparent = arrow.Transparent || TransparentImages;
                cell.Arrow = &arrow;
            }
        }

        switch (FHeaderStyle) {
        case hsNormal:
            DrawCell(canvas, cell, DT_END_ELLIPSIS);
            break;
        case hsWinXP: {
            // The hsWinXP cell is flat and colored by hover; its edge colors equal the fill, so
            // any edges DrawCell paints do not show.
            cell.EdgeWidth = 0;
            const bool hot = HotColumn == i;
            cell.FillColor = hot ? HeaderMouseOverColor : HeaderColor;
            canvas.Font.Color = hot ? HeaderMouseOverTextColor : FontHeader.Color;
            if (UseHeadertexture)
                DrawTexture(
                    canvas, cell.Rect(), hot ? HeaderMouseOverTexture : HeaderTexture, StretchHeadertexture, false);
            cell.LightColor = cell.DarkColor = cell.FillColor;
            DrawCell(canvas, cell, DT_END_ELLIPSIS);
            canvas.Pen.Color = canvas.Brush.Color = hot ? HeaderUnderlineMouseOverColor : HeaderUnderlineColor;
            // The underline, three pixels wide and two above the header's bottom, is left out for
            // the hot column while any column is pressed.
            if (!(anyPressed && hot)) {
                canvas.Pen.Width = 3;
                canvas.Line(cell.Left, FHeaderHeight - 2, cell.Right, FHeaderHeight - 2);
                canvas.Pen.Width = 1;
            }
            break;
        }
        case hsTheme: {
            const bool isHot = HotColumn == i;
            // The hot look needs ThemeHotTrack and no press; the hot column gets the pressed look
            // while any column is pressed.
            DrawThemedHeaderCell(
                canvas, cell, isHot && !anyPressed && ThemeHotTrack, isHot && anyPressed, DT_END_ELLIPSIS);
            // DrawThemedHeaderCell may switch the canvas to the theme's font, so the header font
            // is set again for the next column.
            canvas.Font = FontHeader;
            break;
        }
        }
        left = right;
    }

    if (FHeaderStyle == hsWinXP) {
        canvas.Pen.Color = HeaderSeparatorColor;
        canvas.Pen.Width = 1;
        // Starting one pixel left puts each separator on the last pixel of its column.
        int x = HScrollOffset() + bs - 1;
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TKivListColumn& col = *(*FColumns)[i];
            if (!col.Visible())
                continue;
            x += col.Width();
            // The line after the column with the highest index runs from bs to 0; the others run
            // down to the header band.
            canvas.Line(x, bs, x, i == FColumns->Count() - 1 ? 0 : HeaderBand());
        }
        const int end = TotalColumnsWidth() + HScrollOffset();
        // A last line marks the right end of all the columns.
        canvas.Line(end, bs, end, FHeaderVisible ? FHeaderHeight : bs);
    }
}

void TKivCheckList::PaintGrid(TCanvas& canvas)
{
    if (!ShowVerticalGrid && !ShowHorizontalGrid)
        return;
    // Lines run down to the bottom of the last row's display rectangle, or, with no rows, to the
    // header bottom or the border.
    int b = FHeaderVisible ? FHeaderHeight : BorderWidth();
    if (FItems->Count() > 0)
        b = (*FItems)[FItems->Count() - 1]->DisplayRect().Bottom;
    canvas.Pen.Color = GridColor;
    canvas.Pen.Width = GridSize;
    if (ShowVerticalGrid) {
        int x = HScrollOffset() + BorderWidth();
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TKivListColumn& col = *(*FColumns)[i];
            if (!col.Visible())
                continue;
            x += col.Width();
            // Each vertical line falls on the right edge of a visible column.
            canvas.Line(x, i == FColumns->Count() - 1 ? 0 : HeaderBand(), x, b);
        }
    }
    if (ShowHorizontalGrid) {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        // With EntireRow the lines cross the whole width; otherwise they stop where the columns
        // end.
        const int right = EntireRow ? Width() : TotalColumnsWidth() + HScrollOffset();
        // Lines outside the clip are not drawn: only the visible ones are walked.
        const TRect clip = canvas.ClipRect();
        const int y0 = HeaderBand() + VScrollOffset() + GridSize / 2;
        const int n = FItems->Count();
        const int from = std::max(0, (clip.Top - y0) / FItemHeight - 1);
        const int to = std::min(n, (clip.Bottom - y0) / FItemHeight + 1);
        for (int k = from; k <= to; ++k)
            canvas.Line(0, y0 + k * FItemHeight, right, y0 + k * FItemHeight);
    }
    canvas.Pen.Width = 1;
}

void TKivCheckList::PaintProcentBar(
    TCanvas& canvas, RButton& cell, const TKivListColumn& column, const TKivListItem& item, bool firstColumn)
{
    canvas.Brush.Style = TBrushStyle::bsSolid;
    // The column's own color is used when the column asks for it; otherwise the row's color.
    canvas.Brush.Color = column.UsecolumnProcentBarColor() ? column.ProcentBarColor() : item.ProcentBarColor();
    std::string digits;
    // Spaces and percent signs are dropped, so " 75 %" reads as 75.
    for (char ch : cell.Caption)
        if (ch != ' ' && ch != '%')
            digits += ch;
    int p = 0;
    bool ok = !digits.empty();
    if (ok) {
        char* end = nullptr;
        long v = std::strtol(digits.c_str(), &end, 10);
        // All that is left must parse as a number: "7a" fails, which leaves no bar and an empty
        // caption. Values outside 0 to 100 are clamped, so -5 gives 0 and 250 gives 100.
        ok = end && *end == '\0';
        if (ok)
            p = static_cast<int>(std::max(0L, std::min(100L, v)));
    }
    cell.Caption = ok ? std::to_string(p) + "%" : std::string();
    // The bar sits 2 pixels inside the cell: a cell 100 wide gives a bar 96 wide, and at 75
    // percent it is filled 72 pixels.
    TRect bar { cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2 };
    // In the first column the bar starts after the image list's width plus 3 pixels, clear of the
    // row image.
    if (firstColumn && FImageList)
        bar.Left += FImageList->Width + 3;
    // Halves go to the even neighbour, as the banker's rounding of the original does.
    bar.Right = bar.Left + static_cast<int>(std::nearbyint(static_cast<double>(bar.Width() * p) / 100.0));
    // At zero percent no bar is drawn.
    if (p > 0)
        canvas.FillRect(bar);
    // NoFill keeps DrawCell from painting over the bar; the caption stays only when the column
    // asks for it.
    cell.NoFill = true;
    if (!column.UseCaptionProcentBar())
        cell.Caption.clear();
}
