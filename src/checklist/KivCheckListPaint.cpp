// The check list's painting: the stages of a whole repaint and the cell routine every cell and
// header section goes through. Rows outside the part being painted cost nothing: the first row
// drawn is computed from the scroll offset and the clip.
#include <algorithm>
#include <exception>

#include "checklist/KivCheckList.h"
#include "platform/ThemeConsts.h"
#include "ui/DrawTextFlags.h"
#include "ui/Theme.h"

using namespace plat;

// Callers draw their own fallback when this is false, either because themes are off or because the
// part is undefined.
bool TKivCheckList::ThemeCanDraw(const TThemedElementDetails& details) const
{
    return ThemeServices().ThemesEnabled() && ThemeServices().IsPartDefined(details);
}

// Chooses between the focused and unfocused selection colors, and gates the themed selection in
// PaintRows.
bool TKivCheckList::PaintFocused()
{
    // An open editor keeps the focused look: the edit is part of the list.
    return Focused() || EditorVisible();
}

// An OnPaint handler can take over by clearing defaultPaint. Otherwise the list paints itself, and
// exceptions derived from std::exception are swallowed.
void TKivCheckList::Paint(TCanvas& canvas)
{
    if (OnPaint) {
        bool defaultPaint = true;
        OnPaint(this, defaultPaint);
        if (!defaultPaint)
            return;
    }
    // The canvas cannot be read back, so there is no cached picture to show while frozen; nothing
    // asks for a repaint then, and a paint the system needs draws the rows as they stand.
    try {
        PaintContents(canvas);
    } catch (const std::exception&) {
        // A failing paint leaves what it drew; the next one starts afresh.
    }
}

// Paints in a fixed order. The header comes first. Rows, grid, focus rectangle and the empty area
// below are drawn clipped to the body. Then the clip is widened to the client box for the drag
// line and the border. With no columns, only a frame is drawn (black top and left, gray bottom and
// right).
void TKivCheckList::PaintContents(TCanvas& canvas)
{
    const bool focusedLook = PaintFocused();
    const TColor selectColor = focusedLook ? SelectColor : SelectColorNoFocus;
    const TColor selectFontColor = focusedLook ? SelectFontColor : Font().Color;
    const TRect paintArea = canvas.ClipRect();

    TColor unused = selectColor;
    PaintHeader(canvas, unused);
    if (FColumns->Count() == 0) {
        if (BorderStyle == TBorderStyle::bsSingle) {
            canvas.Pen.Width = 1;
            canvas.Pen.Color = clBlack;
            canvas.Line(0, 0, Width(), 0);
            canvas.Line(0, 0, 0, Height());
            canvas.Pen.Color = clGray;
            canvas.Line(0, Height() - 1, Width(), Height() - 1);
            canvas.Line(Width() - 1, 0, Width() - 1, Height());
        }
        return;
    }

    // Rows never draw over the header.
    TRect body { std::max(0, paintArea.Left), std::max(HeaderBand() + BorderWidth(), paintArea.Top),
        std::min(Width(), paintArea.Right), std::min(Height(), paintArea.Bottom) };
    // t is the y just below the last row. With header 20, border 1, offset 0 and 5 rows of 18, t =
    // 111. PaintRows overwrites it and ends with the same value.
    int t = HeaderBand() + BorderWidth() + VScrollOffset() + FItems->Count() * FItemHeight;
    // A paint whose clip covers only the header skips all row work.
    if (body.Right > body.Left && body.Bottom > body.Top) {
        canvas.SetClipRect(body);
        // The texture covers the whole body first. PaintRows then fills unselected rows only when
        // no texture is in use, so the texture shows through.
        if (UseItemtexture)
            DrawTexture(canvas,
                { BorderWidth(), HeaderBand() + BorderWidth(), Width() - BorderWidth(), Height() - BorderWidth() },
                ItemTexture, StretchItemtexture, USEBackgroundStreach);
        PaintRows(canvas, selectColor, selectFontColor, t);
        // The grid is drawn after the rows so the lines stay on top of the cell fills.
        PaintGrid(canvas);

        if (FocusedIndex >= 0 && FocusedIndex < FItems->Count()) {
            TRect f;
            f.Left = BorderWidth();
            // With RowSelect the focus rectangle spans all columns. Otherwise it spans column 0
            // only, or just the scroll offset when that column is hidden.
            if (RowSelect)
                f.Right = TotalColumnsWidth() + HScrollOffset() + BorderWidth();
            else
                f.Right = ((*FColumns)[0]->Visible() ? (*FColumns)[0]->Width() + BorderWidth() : 0) + HScrollOffset();
            const int top = HeaderBand() + VScrollOffset() + FocusedIndex * FItemHeight + GridSize;
            // Row 0's focus rectangle starts one pixel lower than the others.
            f.Top = top + (FocusedIndex == 0 ? 1 : 0);
            f.Bottom = top + FItemHeight;
            canvas.Font = Font();
            canvas.DrawFocusRect(f);
        }

        // Below the last row, from GridSize under t, the control color is filled unless
        // EntireColumns is set.
        if (!EntireColumns && t < Height()) {
            canvas.Brush.Style = TBrushStyle::bsSolid;
            canvas.Brush.Color = Color();
            canvas.FillRect({ 0, t + GridSize, Width(), Height() });
        }
        // The clip is widened to the client box so the drag line can cross the header and the
        // border frame is not cut.
        canvas.SetClipRect(ClientBox());
    }

    // The line follows the mouse while a divider is held; the width changes on release.
    if (MouseDownKind == hkColumnDivider && FHeaderVisible) {
        TPen saved = canvas.Pen;
        canvas.Pen.Width = 1;
        canvas.Pen.Color = clWhite; // XORed in: white inverts what is under it
        canvas.Pen.Style = TPenStyle::psDot;
        canvas.Pen.Mode = TPenMode::pmXor;
        canvas.Line(LastMouseX, 0, LastMouseX, Height());
        canvas.Pen = saved;
    }

    // The border color comes from the list view theme, with clBtnShadow as the fallback. A clear
    // brush makes Rectangle draw only the outline.
    if (BorderStyle == TBorderStyle::bsSingle) {
        TColor frame = clBtnShadow;
        if (ThemeServices().ThemesEnabled())
            frame = ThemeServices().GetColor({ teListView, 0, 0 }, TMT_BORDERCOLOR, clBtnShadow);
        canvas.Pen.Width = 1;
        canvas.Pen.Color = frame;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(ClientBox());
        canvas.Brush.Style = TBrushStyle::bsSolid;
    }
}

// Chooses text flags from ItemsDrawStyle: end ellipsis by default, path ellipsis, or the raw
// FManiacStyle value. It then paints only rows first to last, derived from the clip. With origin
// 21, height 18 and clip 60 to 100, first = 39 / 18 = 2 and last = 78 / 18 = 4. With no items,
// last is -1 and the loop does not run.
void TKivCheckList::PaintRows(TCanvas& canvas, TColor selectColor, TColor selectFontColor, int& t)
{
    unsigned rowFlags = DT_END_ELLIPSIS;
    if (ItemsDrawStyle == asPath)
        rowFlags = DT_PATH_ELLIPSIS;
    else if (ItemsDrawStyle == asManiac)
        rowFlags = static_cast<unsigned>(FManiacStyle);

    const int count = FItems->Count();
    const TRect clip = canvas.ClipRect();
    const int origin = HeaderBand() + BorderWidth() + VScrollOffset();
    // The first and last rows touching the clip; the others are never looked at.
    const int first = std::max(0, (clip.Top - origin) / FItemHeight);
    const int last = std::min(count - 1, (clip.Bottom - 1 - origin) / FItemHeight);
    t = origin + first * FItemHeight;

    const TKivListColumn& col0 = *(*FColumns)[0];
    const int col0Width = col0.Visible() ? col0.Width() : 0;
    const int rowLeft = BorderWidth() + HScrollOffset();
    const bool themedSelection = UseItemSelectionTheme && PaintFocused() && ThemeServices().ThemesEnabled();

    for (int i = first; i <= last; ++i) {
        TKivListItem& item = *(*FItems)[i];
        const bool checks = FCheckBoxes && item.VisibleCheck();
        // The check state picks the row color (checked, grayed or plain) only for items that show
        // a check.
        TColor stateColor = ItemsColor;
        if (checks)
            stateColor = item.State() == cbChecked ? CheckItemColor
                : item.State() == cbGrayed         ? GrayCheckItemColor
                                                   : ItemsColor;
        // Row color precedence: a selected row uses the selection color. Next comes the per-item
        // background when UseItemsBackground is set. Next comes the check state color when the
        // check shows in a visible column 0. Otherwise ItemsColor is used.
        TColor rowColor;
        if (item.Selected())
            rowColor = selectColor;
        else if (checks && col0.Visible())
            rowColor = UseItemsBackground ? item.Background() : stateColor;
        else
            rowColor = UseItemsBackground ? item.Background() : ItemsColor;

        // The row band spans all columns with RowSelect or item backgrounds, otherwise only column
        // 0.
        const int right = HScrollOffset() + (RowSelect || UseItemsBackground ? TotalColumnsWidth() : col0Width);
        const TRect rowRect { rowLeft, t, right, t + FItemHeight };
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = rowColor;
        if (!UseItemtexture || item.Selected())
            canvas.FillRect(rowRect);
        // The themed selection is drawn over the plain fill. When the element is undefined it
        // falls back to the fill.
        if (item.Selected() && themedSelection) {
            TThemedElementDetails d = ListItemDetails(true, true, false);
            if (ThemeCanDraw(d))
                canvas.DrawElement(d, rowRect);
            else
                canvas.FillRect(rowRect);
        }

        // Column 0 is drawn as an RButton without edges. With Themed set, DrawCell skips fill and
        // edges and only lays out image and text.
        RButton cell;
        cell.SetRect({ rowLeft, t, rowLeft + col0Width, t + FItemHeight });
        cell.FillColor = item.Selected() ? selectColor : stateColor;
        cell.EdgeWidth = 0;
        cell.VerticalEdges = cell.HorizontalEdges = false;
        cell.Caption = item.Caption();
        cell.Alignment = col0.ItemsAlignment();
        cell.Offset = item.Offset();
        cell.ImageOffset = item.ImageOffset();
        cell.UseTexture = UseItemtexture && !item.Selected();
        cell.Themed = UseItemSelectionTheme;
        // NoFill keeps DrawCell from painting over a percent bar or the item background.
        cell.NoFill = col0.ShowProcentBar() || UseItemsBackground;
        canvas.Font = Font();
        canvas.Font.Color = item.Selected() ? selectFontColor : Font().Color;

        if (checks && col0.Visible()) {
            // The box uses the same rectangle that ColumnAtX and RowAtY score as a check hit.
            // Theme drawing is tried first, otherwise the bitmap for the state is stretched into
            // the box; an empty bitmap draws nothing. The caption then starts after the box.
            const int b = t + (FItemHeight - FCheckSize) / 2;
            const TRect box { cell.Left + 1, b, cell.Left + FCheckSize + 2, b + FCheckSize };
            TThemedElementDetails d
                = CheckBoxDetails(item.State() == cbChecked, item.State() == cbGrayed, false, false, true);
            if (UseThemeCheck && ThemeCanDraw(d)) {
                canvas.DrawElement(d, box);
            } else {
                const TBitmap& picture = item.State() == cbChecked ? ImageCheck
                    : item.State() == cbGrayed                     ? ImageGrayCheck
                                                                   : ImageUNCheck;
                if (!picture.Empty())
                    canvas.Draw(box.Left, box.Top, StretchPicture(picture, box.Width(), box.Height()));
            }
            cell.Left += FCheckSize + 2;
        }

        TBitmap image;
        // A valid image list index wins. Otherwise the item's icon is stretched to the image list
        // size, or to the row height minus 2 when there is no list. For example, a row height of
        // 18 gives 16 by 16.
        if (FImageList && item.ImageIndex() >= 0 && item.ImageIndex() < FImageList->Count()) {
            image = *FImageList->Picture(item.ImageIndex());
        } else if (!item.Icon().Empty()) {
            const int w = FImageList ? FImageList->Width : FItemHeight - 2;
            const int h = FImageList ? FImageList->Height : FItemHeight - 2;
            image = StretchPicture(item.Icon(), w, h);
        }
        if (!image.Empty()) {
            image.Transparent = image.Transparent || TransparentImages;
            cell.Image = &image;
        }

        // The percent bar is painted on a copy one pixel larger. Its caption is taken back from
        // the copy after PaintProcentBar, and the cell is then left unfilled.
        if (col0.ShowProcentBar()) {
            RButton bar = cell;
            bar.Right += 1;
            bar.Bottom += 1;
            PaintProcentBar(canvas, bar, col0, item, true);
            cell.Caption = bar.Caption;
            cell.NoFill = true;
        }
        // DrawCell takes one pixel back off the right and bottom before filling, so the fill ends
        // where the cell does.
        cell.Right += 1;
        cell.Bottom += 1;
        if (col0.Visible())
            DrawCell(canvas, cell, rowFlags);
        canvas.Font.Color = Font().Color;

        // Sub-item columns start right of column 0. A hidden column is skipped without advancing
        // x. A missing sub-item draws an empty caption. The selection color applies only with
        // RowSelect.
        int x = rowLeft + col0Width;
        for (int L = 1; L < FColumns->Count(); ++L) {
            const TKivListColumn& col = *(*FColumns)[L];
            if (!col.Visible())
                continue;
            try {
                RButton sub;
                sub.SetRect({ x, t, x + col.Width() + 1, t + FItemHeight + 1 });
                sub.EdgeWidth = 0;
                sub.VerticalEdges = sub.HorizontalEdges = false;
                sub.Caption = L - 1 < item.SubItems().Count() ? item.SubItems()[L - 1] : std::string();
                sub.Alignment = col.ItemsAlignment();
                sub.Offset = col.Offset();
                sub.ImageOffset = col.ImageOffset();
                const bool selectedCell = item.Selected() && RowSelect;
                sub.FillColor = selectedCell ? selectColor : stateColor;
                sub.UseTexture = selectedCell ? false : UseItemtexture;
                canvas.Font.Color = selectedCell ? selectFontColor : Font().Color;
                sub.NoFill = col.ShowProcentBar() || UseItemsBackground;
                if (col.ShowProcentBar())
                    PaintProcentBar(canvas, sub, col, item, false);
                if (UseItemsBackground && !RowSelect) {
                    canvas.Brush.Color = item.Background();
                    canvas.FillRect(sub.Rect());
                }
                TBitmap subImage;
                // The sub-item image index comes from SubItemImages, defaulting to -1 when the
                // list is shorter than the columns. Those images are always drawn transparent.
                const int k = L - 1 < static_cast<int>(item.SubItemImages.size())
                    ? item.SubItemImages[static_cast<size_t>(L - 1)]
                    : -1;
                if (FSubItemImageList && k >= 0 && k < FSubItemImageList->Count()) {
                    subImage = *FSubItemImageList->Picture(k);
                    subImage.Transparent = true;
                    sub.Image = &subImage;
                }
                DrawCell(canvas, sub, rowFlags);
            } catch (const std::exception&) {
                // One cell that fails to draw leaves the rest of the row.
            }
            canvas.Font.Color = Font().Color;
            x += col.Width();
        }

        // With EntireRow and RowSelect, the strip right of the last column out to the control
        // width takes the row's look. If a selection theme is requested but themes are off,
        // mayFill is false and the strip is left as is.
        if (EntireRow && RowSelect) {
            const TRect rest { HScrollOffset() + TotalColumnsWidth() + BorderWidth(), t, Width(), t + FItemHeight };
            if (!UseItemtexture || item.Selected()) {
                const bool mayFill = !UseItemSelectionTheme || ThemeServices().ThemesEnabled();
                if (item.Selected() && themedSelection && ThemeCanDraw(ListItemDetails(true, true, false))) {
                    canvas.DrawElement(ListItemDetails(true, true, false), rest);
                } else if (mayFill) {
                    canvas.Brush.Color = item.Selected() ? selectColor
                        : UseItemsBackground             ? item.Background()
                                                         : stateColor;
                    canvas.FillRect(rest);
                }
            }
        }
        t += FItemHeight;
    }
    // What follows the rows starts below the last one, painted or not.
    t = origin + count * FItemHeight;
}

// Cell is taken by value, so the shrinking below stays local. Unthemed cells are filled, then get
// EdgeWidth rings of edges: light top and left with dark bottom and right when Raised, the reverse
// otherwise. Each ring moves one pixel in.
void TKivCheckList::DrawCell(TCanvas& canvas, RButton Cell, unsigned Flags)
{
    if (!Cell.Themed) {
        canvas.Pen.Width = 1;
        Cell.Right -= 1;
        Cell.Bottom -= 1;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = Cell.FillColor;
        if (!Cell.NoFill && !Cell.UseTexture)
            canvas.FillRect(Cell.Rect());
        for (int k = 0; k < Cell.EdgeWidth; ++k) {
            const TColor first = Cell.Raised ? Cell.LightColor : Cell.DarkColor;
            const TColor second = Cell.Raised ? Cell.DarkColor : Cell.LightColor;
            canvas.Pen.Color = canvas.Brush.Color = first;
            if (Cell.HorizontalEdges)
                canvas.Line(Cell.Left, Cell.Top, Cell.Right, Cell.Top);
            if (Cell.VerticalEdges)
                canvas.Line(Cell.Left, Cell.Top, Cell.Left, Cell.Bottom);
            canvas.Pen.Color = canvas.Brush.Color = second;
            if (Cell.HorizontalEdges)
                canvas.Line(Cell.Left, Cell.Bottom, Cell.Right + 1, Cell.Bottom);
            if (Cell.VerticalEdges)
                canvas.Line(Cell.Right, Cell.Top, Cell.Right, Cell.Bottom);
            Cell.Left += 1;
            Cell.Top += 1;
            Cell.Right -= 1;
            Cell.Bottom -= 1;
        }
        Cell.Right += 1;
        Cell.Bottom += 1;
    }

    const unsigned format = Flags | DT_VCENTER | DT_NOPREFIX;
    TRect measure { 0, 0, 0, 0 };
    // An empty caption measures a sample string, so the line height used for vertical centering
    // never collapses to zero.
    canvas.DrawText(Cell.Caption.empty() ? std::string("hg") : Cell.Caption, measure, format | DT_CALCRECT);
    const int textHeight = measure.Height();
    const int captionWidth = Cell.Caption.empty() ? 0 : measure.Width();
    const bool hasImage = Cell.Image && !Cell.Image->Empty();
    const bool hasArrow = Cell.Arrow && !Cell.Arrow->Empty();
    const int imageWidth = hasImage ? Cell.Image->Width() : 0;
    const int arrowWidth = hasArrow ? Cell.Arrow->Width() : 0;
    const int y = Cell.Top + (Cell.Bottom - Cell.Top) / 2 - textHeight / 2;
    int x = Cell.Left + Cell.Offset;
    // Centre alignment places the caption and image together. For a cell from 0 to 100 with
    // caption 40, image 16 and offset 0, x = 50 - 28 = 22. Right alignment with no arrow and
    // offset 0 gives x = 100 - 57 - 1 = 42. Either result is clamped to the cell's left edge.
    if (Cell.Alignment == taCenter)
        x = Cell.Left + (Cell.Right - Cell.Left) / 2 - (captionWidth + imageWidth) / 2 + Cell.Offset;
    else if (Cell.Alignment == taRightJustify)
        x = Cell.Right - (captionWidth + imageWidth + 1) - (arrowWidth + 1) - Cell.Offset;
    if (x < Cell.Left)
        x = Cell.Left;

    // A picture is cut to what fits the cell and drawn at its top-left.
    auto drawGraphic = [&](const TBitmap& picture) {
        const int h = std::min(picture.Height(), Cell.Bottom - Cell.Top);
        const int w = std::min(picture.Width(), Cell.Right - (Cell.Left + 2 * Cell.EdgeWidth));
        TRect target { x, y, x + w, y + h };
        target.Right = std::min(target.Right, Cell.Right);
        target.Left = std::max(target.Left, Cell.Left - Cell.EdgeWidth);
        if (target.Width() <= 0 || target.Height() <= 0)
            return;
        TBitmap cropped(target.Width(), target.Height());
        cropped.Transparent = picture.Transparent;
        for (int py = 0; py < target.Height(); ++py)
            for (int px = 0; px < target.Width(); ++px)
                cropped.SetPixel(px, py, picture.Pixel(px, py));
        canvas.Draw(target.Left, target.Top, cropped);
        x += target.Width();
    };
    if (hasImage)
        drawGraphic(*Cell.Image);

    // The text rect stops before the arrow and starts after the image, EdgeWidth and ImageOffset.
    // A clear brush keeps the text from painting over the fill or the texture.
    TRect text { x, y, hasArrow ? Cell.Right - arrowWidth - 1 : Cell.Right, y + textHeight };
    text.Left += Cell.EdgeWidth + Cell.ImageOffset;
    canvas.Brush.Style = TBrushStyle::bsClear;
    if (!Cell.Caption.empty())
        canvas.DrawText(Cell.Caption, text, format);
    canvas.Brush.Style = TBrushStyle::bsSolid;

    if (hasArrow) {
        // The arrow is placed ArrowOffset pixels left of the text's right edge, not after the
        // text.
        x = text.Right - Cell.ArrowOffset;
        drawGraphic(*Cell.Arrow);
    }
}
