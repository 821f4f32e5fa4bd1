// The check list's hit geometry and its mouse and keyboard: which cell a point is, what a click,
// a double click and a key do to the selection, the check states and the columns.
#include <algorithm>

#include "checklist/KivCheckList.h"
#include "platform/InputApi.h"

using namespace plat;

namespace {
// The numeric keypad's plus.
constexpr int VK_ADD = 0x6B;
} // namespace

// Walks the visible columns left to right, starting at the horizontal scroll offset, and returns
// the index of the first column whose open interval (x0, x0 + width) holds X, or -1. Hidden
// columns take no width. A pixel exactly on a column edge matches no column. For example, with
// offset 0 and widths 100 and 80, X = 130 gives column 1, while X = 100 gives -1.
int TKivCheckList::ColumnAtX(int X, int& Hits)
{
    int x0 = HScrollOffset();
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TKivListColumn& c = *(*FColumns)[i];
        if (!c.Visible())
            continue;
        if (x0 < X && X < x0 + c.Width()) {
            // Adds one hit when X lies in the check box span, x0 + 1 to x0 + FCheckSize + 2, of
            // the matched column. HitTest toggles a check only when this test and the row test
            // both score.
            if (FCheckBoxes && x0 + 1 <= X && X <= x0 + FCheckSize + 2)
                ++Hits;
            return i;
        }
        x0 += c.Width();
    }
    return -1;
}

// Returns the row under Y, or -1 when Y is in or above the header band, past the last row, or on a
// row edge. With header 20, offset 0 and row height 18, Y = 57 gives i = 37 / 18 = 2 and y0 = 56,
// so row 2. Y = 56 fails the open interval and gives -1.
int TKivCheckList::RowAtY(int Y, int& Hits)
{
    if (Y <= HeaderBand())
        return -1;
    // Rows are evenly spaced: the candidate comes from the offset, not from a walk over all rows.
    const int base = HeaderBand() + VScrollOffset();
    const int i = (Y - base) / FItemHeight;
    // Integer division truncates toward zero, so a Y just above base would give i = 0 (-5 / 18 =
    // 0). The sign test is what rejects it.
    if (Y - base < 0 || i >= FItems->Count())
        return -1;
    const int y0 = base + i * FItemHeight;
    if (!(y0 < Y && Y < y0 + FItemHeight))
        return -1;
    // Centres the check box band in the row. With height 18 and box 13 it starts 2 pixels below
    // y0. It scores only for items whose check is visible.
    const int t = y0 + (FItemHeight - FCheckSize) / 2;
    if (t <= Y && Y <= t + FCheckSize && (*FItems)[i]->VisibleCheck())
        ++Hits;
    return i;
}

// Unlike RowAtY, ItemAt also tests X against the total column width and counts row edges as hits.
// It returns nullptr outside the rows rather than -1.
TKivListItem* TKivCheckList::ItemAt(int X, int Y)
{
    if (X < 0 || X > HScrollOffset() + TotalColumnsWidth() || Y <= HeaderBand())
        return nullptr;
    const int base = HeaderBand() + VScrollOffset();
    if (Y < base)
        return nullptr;
    // Inclusive at both ends: a boundary pixel belongs to the upper row.
    int i = (Y - base) / FItemHeight;
    // Example: base 20 and height 18. Y = 56 gives 36 / 18 = 2, and since 36 == 2 * 18 it becomes
    // row 1. Y equal to base stays row 0.
    if (i > 0 && Y - base == i * FItemHeight)
        --i;
    return i < FItems->Count() ? (*FItems)[i] : nullptr;
}

// Computes the item's column-0 cell from its Index, the row height and both scroll offsets. It
// stores the result in FDisplayRect before returning it. With no control or no columns, both the
// result and the cache are an empty rect.
TRect TKivListItem::DisplayRect()
{
    TKivCheckList* c = Control();
    if (!c || c->Columns().Count() == 0) {
        FDisplayRect = {};
        return FDisplayRect;
    }
    TRect r;
    r.Top = c->HeaderBand() + Index() * c->ItemHeight() + c->VScrollOffset();
    r.Bottom = r.Top + c->ItemHeight();
    r.Left = c->BorderWidth();
    int limit = c->Width() - (c->VertBar().Visible() ? c->VertBar().Width() : 0);
    // The right edge is column 0's width shifted by the scroll offset. It is cut at the client
    // width, less the vertical bar's width when that bar shows.
    r.Right = std::min(c->Columns()[0]->Width() + c->HScrollOffset(), limit);
    FDisplayRect = r;
    return r;
}

// Sub-item SubIndex lives in column SubIndex + 1, so that column must exist. Otherwise the result
// is an empty rect. Top and bottom come from DisplayRect. Left sums the widths of columns 0 to
// SubIndex, hidden ones included. With offset 0 and widths 100, 80 and 60, SubIndex 1 gives Left
// 180 and Right min(240, limit).
TRect TKivListItem::SubItemRect(int SubIndex)
{
    TKivCheckList* c = Control();
    if (!c || SubIndex < 0 || SubIndex + 1 >= c->Columns().Count())
        return {};
    TRect r = DisplayRect();
    int sum = c->HScrollOffset();
    for (int i = 0; i <= SubIndex; ++i)
        sum += c->Columns()[i]->Width();
    int limit = c->Width() - (c->VertBar().Visible() ? c->VertBar().Width() : 0);
    r.Left = std::max(0, sum);
    r.Right = std::min(sum + c->Columns()[SubIndex + 1]->Width(), limit);
    return r;
}

// Classifies a point and, unless QueryOnly is set, acts on it. In the visible header band it
// records the pressed column for a caption or divider. In the body it resolves row and column,
// updates selection, editors and checks, and sets PressedColumn, PressedRow and FocusedIndex,
// which MouseUp and DblClick read.
TKivHitKind TKivCheckList::HitTest(int X, int Y, bool QueryOnly)
{
    TKivHitKind result = hkNone;
    if (X >= 0 && X < Width() && Y >= 0 && Y < HeaderBand() && FHeaderVisible) {
        int x0 = HScrollOffset();
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TKivListColumn& c = *(*FColumns)[i];
            if (!c.Visible())
                continue;
            const int b = c.Border();
            // Each column splits into a caption strip and a divider zone of Border pixels either
            // side of its right edge. With x0 0, width 100 and border 3, the caption is 3 < X < 97
            // and the divider is 97 to 103. X = 101 is claimed by this column's divider before the
            // next column is looked at.
            if (x0 + b < X && X < x0 + c.Width() - b) {
                if (!QueryOnly) {
                    PressedColumn = i;
                    PressedRow = 0;
                }
                return hkHeaderCaption;
            }
            if (x0 + c.Width() - b <= X && X <= x0 + c.Width() + b) {
                if (!QueryOnly) {
                    PressedColumn = i;
                    PressedRow = -1;
                }
                return hkColumnDivider;
            }
            x0 += c.Width();
        }
        // Header points right of all visible columns hit nothing and change no state.
        return result;
    }
    // A query never reaches the body, so MouseMove only ever sees header kinds or hkNone.
    if (QueryOnly)
        return hkNone;
    if (X < 0 || X >= Width() || Y < HeaderBand() || Y >= Height())
        return hkNone;
    int hits = 0;
    const int c = ColumnAtX(X, hits);
    const int r = RowAtY(Y, hits);
    if (r < 0 || c == -1)
        return hkNone;
    TKivListItem* item = (*FItems)[r];
    // With multi-select and an anchor (set by Shift in MouseDown), the rows from anchor to the
    // clicked row are added to the selection. For example, anchor 2 and a click on row 5 select
    // rows 2 to 5. Otherwise the selection is cleared unless Ctrl alone is held (CtrlOnlyDown,
    // from KeyDown), and the clicked row is toggled.
    auto clickRow = [&] {
        const bool range = FMultiSelect && SelectionAnchor >= 0;
        if (!range && !CtrlOnlyDown)
            ClearSelection();
        if (range) {
            for (int k = std::min(SelectionAnchor, r); k <= std::max(SelectionAnchor, r); ++k)
                (*FItems)[k]->SetSelected(true);
        } else {
            item->SetSelected(!item->Selected());
        }
        if (OnItemClick)
            OnItemClick(this, item);
    };
    if (c == 0) {
        clickRow();
        // X is compared with the check box width itself: a click left of it, while boxes show,
        // closes editors instead of opening the column-0 editor.
        if (X > FCheckSize + 2 || !FCheckBoxes)
            StartEdit(r, 0);
        else
            HideEditors();
        // Two hits means both ColumnAtX and RowAtY found the point inside the check box.
        if (hits == 2)
            ToggleItemCheck(r);
        PressedColumn = 0;
        PressedRow = r;
        FocusedIndex = r;
        return hkItem;
    }
    // Without RowSelect, a sub-item click leaves selection, focus and pressed state untouched.
    if (!RowSelect)
        return hkSubItem;
    clickRow();
    if (OnSubItemClick)
        OnSubItemClick(this, item, c - 1);
    StartEdit(r, c);
    FocusedIndex = r;
    PressedColumn = c;
    PressedRow = r;
    return hkSubItem;
}

// Any button takes focus, but only the left button acts. The anchor is the focused row when Shift
// is held, so HitTest selects a range. Pressed state is reset before HitTest, so a miss leaves
// none for MouseUp and DblClick. The base handler and the repaint run only on a hit.
void TKivCheckList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Focused())
        SetFocus();
    if (Button != mbLeft)
        return;
    FLastDown = { X, Y };
    SelectionAnchor = (Shift & ssShift) ? FocusedIndex : -1;
    PressedRow = -1;
    PressedColumn = -1;
    MouseDownKind = HitTest(X, Y, false);
    if (MouseDownKind == hkNone)
        return;
    if (MouseDownKind == hkColumnDivider)
        SetCursor(crHSplit);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    Repaint();
}

void TKivCheckList::MouseMove(TShiftState Shift, int X, int Y)
{
    // Hot column and cursor follow the mouse only while no divider is held, using a query hit test
    // that changes no pressed state. LastMouseX is recorded on every move because PaintContents
    // draws the drag line there.
    if (FHeaderVisible) {
        HotColumn = -1;
        if (MouseDownKind != hkColumnDivider) {
            switch (HitTest(X, Y, true)) {
            case hkHeaderCaption:
                HotColumn = ColumnAtX(X);
                SetCursor(SavedCursor);
                break;
            case hkColumnDivider:
                SetCursor(crHSplit);
                break;
            default:
                SetCursor(SavedCursor);
                break;
            }
        }
    }
    LastMouseX = X;
    TCustomControl::MouseMove(Shift, X, Y);
    Repaint();
}

// Acts on what MouseDown hit, not on where the button is released. A caption press flips the sort
// direction and sets the sort column. A divider press sets the width to the distance from the
// column's left edge. With that edge at 100, a release at 160 gives width 60, and a release at 90
// changes nothing. All pressed state is cleared at the end.
void TKivCheckList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool isColumn = PressedColumn >= 0 && PressedColumn < FColumns->Count();
    if (MouseDownKind == hkHeaderCaption && isColumn && FHeaderVisible) {
        TKivListColumn* column = (*FColumns)[PressedColumn];
        // Each write that changes a value sorts: a click on another column may sort twice.
        if (HeaderAutoSort && !column->BlockSort) {
            ToggleSortDirection(PressedColumn);
            SetSortColumn(PressedColumn);
        }
        HideEditors();
        if (OnColumnClick)
            OnColumnClick(this, column);
    } else if (MouseDownKind == hkColumnDivider && isColumn && FHeaderVisible) {
        const int x0 = HScrollOffset() + ColumnLeft(PressedColumn);
        if (X > x0) {
            TKivListColumn* column = (*FColumns)[PressedColumn];
            column->SetWidth(X - x0);
            HideEditors();
            if (OnColumnResize)
                OnColumnResize(this, column);
        }
    }
    // The drag set the split cursor, so only that case restores the saved one.
    if (MouseDownKind == hkColumnDivider)
        SetCursor(SavedCursor);
    MouseDownKind = hkNone;
    PressedColumn = -1;
    PressedRow = -1;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    Repaint();
}

// Returns when the last press hit nothing. MouseDownKind is cleared first, so the release that
// follows neither sorts nor resizes again. A double click on a divider sizes that column to fit
// instead.
void TKivCheckList::DblClick()
{
    // The second press already ran its click actions through MouseDown; the double click runs
    // the hit once more where that press was, then its own event.
    TCustomControl::DblClick();
    if (PressedColumn < 0)
        return;
    MouseDownKind = hkNone;
    const TPoint p = FLastDown;
    const TKivHitKind k = HitTest(p.X, p.Y, false);
    const int c = ColumnAtX(p.X);
    const bool row = PressedRow >= 0 && PressedRow < FItems->Count();
    switch (k) {
    case hkHeaderCaption:
        if (PressedColumn < FColumns->Count() && OnColumnDblClick)
            OnColumnDblClick(this, (*FColumns)[PressedColumn]);
        break;
    case hkItem:
        if (row && OnItemDblClick)
            OnItemDblClick(this, (*FItems)[PressedRow]);
        break;
    case hkSubItem:
        // The sub-item event fires only when the item has a sub-item for that column.
        if (row && c - 1 >= 0 && c - 1 < (*FItems)[PressedRow]->SubItems().Count() && OnSubItemDblClick)
            OnSubItemDblClick(this, (*FItems)[PressedRow], c - 1);
        break;
    case hkColumnDivider:
        AutoSizeColumn(PressedColumn);
        PressedColumn = -1;
        break;
    case hkNone:
        break;
    }
}

// Records whether Ctrl alone is held, for the next click in HitTest. With Shift, the anchor is
// taken from the focused row on the first key and kept. Without Shift it is cleared. PageUp and
// PageDown jump to the first and last rows. Up and Down move by one row, and with no focus either
// key focuses row 0. Left, Right, Home and End scroll the horizontal bar. Ctrl with keypad plus
// auto-sizes all columns.
void TKivCheckList::KeyDown(int& Key, TShiftState Shift)
{
    // Alt with a key is a command of the window holding the list (Alt+Up moves a row there).
    if (Shift & ssAlt) {
        TCustomControl::KeyDown(Key, Shift);
        return;
    }
    const int count = FItems->Count();
    CtrlOnlyDown = (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl;
    if (SelectionAnchor == -1)
        SelectionAnchor = FocusedIndex;
    if (!(Shift & ssShift))
        SelectionAnchor = -1;
    bool acted = false;
    switch (Key) {
    case VK_SPACE:
        if (FocusedIndex >= 0 && FocusedIndex < count) {
            ToggleItemCheck(FocusedIndex);
            acted = true;
        }
        break;
    case VK_PRIOR:
        if (count > 0) {
            FocusedIndex = 0;
            EnsureFocusedVisible(true);
            acted = true;
        }
        break;
    case VK_NEXT:
        if (count > 0) {
            FocusedIndex = count - 1;
            EnsureFocusedVisible(true);
            acted = true;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (FocusedIndex < 0) {
            if (count > 0)
                FocusedIndex = 0;
            // With an empty list nothing gets focused, and EnsureFocusedVisible returns at once.
            EnsureFocusedVisible(false);
            acted = true;
        } else if (Key == VK_UP && FocusedIndex > 0) {
            --FocusedIndex;
            EnsureFocusedVisible(false);
            acted = true;
        } else if (Key == VK_DOWN && FocusedIndex < count - 1) {
            ++FocusedIndex;
            EnsureFocusedVisible(false);
            acted = true;
        }
        break;
    case VK_LEFT:
        if (FHorzBar->Visible())
            FHorzBar->SetPosition(std::max(0, FHorzBar->Position() - 1));
        break;
    case VK_RIGHT:
        if (FHorzBar->Visible())
            FHorzBar->SetPosition(std::min(FHorzBar->Max(), FHorzBar->Position() + 1));
        break;
    case VK_HOME:
        if (FHorzBar->Visible())
            FHorzBar->SetPosition(0);
        break;
    case VK_END:
        if (FHorzBar->Visible())
            FHorzBar->SetPosition(FHorzBar->Max());
        break;
    case VK_ADD:
        if (Shift & ssCtrl)
            AutoSizeColumns(true);
        break;
    default:
        break;
    }
    // Only keys that moved or used the focus change the selection. Without a range, the focused
    // row's flag is toggled after ClearSelection. With a range, the rows from anchor to focus
    // become the selection. For example, anchor 3 and Down from 5 select rows 3 to 6.
    if (acted && FocusedIndex >= 0 && FocusedIndex < count) {
        const bool range = FMultiSelect && SelectionAnchor >= 0;
        if (!range)
            ClearSelection();
        TKivListItem* focused = (*FItems)[FocusedIndex];
        focused->SetSelectedFlag(!focused->Selected());
        if (range) {
            ClearSelection();
            if (Shift & ssShift) {
                for (int k = std::min(FocusedIndex, SelectionAnchor); k <= std::max(FocusedIndex, SelectionAnchor); ++k)
                    (*FItems)[k]->SetSelectedFlag(true);
            } else {
                focused->SetSelectedFlag(true);
            }
        }
        if (OnItemClick)
            OnItemClick(this, focused);
    }
    Repaint();
    TCustomControl::KeyDown(Key, Shift);
}

// Releasing any key ends Ctrl-only clicking.
void TKivCheckList::KeyUp(int& Key, TShiftState Shift)
{
    CtrlOnlyDown = false;
    TCustomControl::KeyUp(Key, Shift);
}

// b is the focused row's bottom relative to the top of the rows. Above the view it scrolls up one
// row, or to 0 when JumpToEnd is set. Below the height left after the header band and the
// horizontal bar, it scrolls down one row, or to Max. Example: height 18, VScrollOffset -36 and
// focus 1 give b = 0 < 18, so the position drops by 18.
void TKivCheckList::EnsureFocusedVisible(bool JumpToEnd)
{
    if (FocusedIndex < 0 || FocusedIndex >= FItems->Count())
        return;
    const int b = VScrollOffset() + (FocusedIndex + 1) * FItemHeight;
    const int h = FHorzBar->Visible() ? FHorzBar->Height() : 0;
    TScrollBar& v = *FVertBar;
    if (b < FItemHeight)
        v.SetPosition(JumpToEnd ? 0 : v.Position() - FItemHeight);
    else if (b > Height() - (h + HeaderBand()))
        v.SetPosition(JumpToEnd ? v.Max() : v.Position() + FItemHeight);
}
