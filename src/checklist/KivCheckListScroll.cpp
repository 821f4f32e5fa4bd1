// The check list's view: the two scroll bars with their ranges, placement and the wheel, the
// column that takes a change of width, fitting columns to their texts, the three in-place editors,
// the type-ahead search and the hint for the row under the mouse.
#include <algorithm>

#include "base/Utf.h"
#include "checklist/KivCheckList.h"
#include "platform/Consts.h"
#include "platform/Os.h"

using namespace plat;

namespace {

// Three lines of the bar's small step per wheel notch, as the system's default.
constexpr int WheelLines = 3;
// The wheel delta of one notch in the Windows mouse-wheel messages; DoMouseWheel divides the
// reported delta by it to count notches.
constexpr int WheelDelta = 120;
// Characters typed further apart than this start a new type-ahead search.
constexpr std::uint32_t TypeAheadPause = 500;

// An in-place editor that tells its list where the focus goes when it leaves: to the list or
// another editor the edit goes on, anywhere else the editors close.
template <class TBase> class TInPlaceEditor : public TBase {
public:
    // The editor is created without an owner: the list holds it through its own pointers, and the
    // reference to the list lasts as long as those pointers do.
    explicit TInPlaceEditor(TKivCheckList& list)
        : TBase(nullptr)
        , FList(list)
    {
    }
    void WndProc(TMessage& Message) override
    {
        // For WM_KILLFOCUS the WParam is the window that gains the focus, or null when none of
        // this process's windows does. The list is told before the base class handles the message.
        if (Message.Msg == WM_KILLFOCUS)
            FList.FocusLeaving(static_cast<HWND>(Message.WParam));
        TBase::WndProc(Message);
    }

private:
    TKivCheckList& FList;
};

} // namespace

// --- Scroll-bar settings ---

int TScrollBarProperties::HSmallStep() const
{
    return FControl.HorzBar().SmallChange;
}
void TScrollBarProperties::SetHSmallStep(int v)
{
    FControl.HorzBar().SmallChange = v;
}
int TScrollBarProperties::HLargeStep() const
{
    return FControl.HorzBar().LargeChange;
}
void TScrollBarProperties::SetHLargeStep(int v)
{
    FControl.HorzBar().LargeChange = v;
}
int TScrollBarProperties::VLargeStep() const
{
    return FControl.VertBar().LargeChange;
}
void TScrollBarProperties::SetVLargeStep(int v)
{
    FControl.VertBar().LargeChange = v;
}

// The two bars may differ, so the larger of the horizontal bar's height and the vertical bar's
// width is reported as the common width.
int TScrollBarProperties::WidthSCrollbars() const
{
    return std::max(FControl.HorzBar().Height(), FControl.VertBar().Width());
}

void TScrollBarProperties::SetWidthSCrollbars(int v)
{
    // Both bars are resized before the layout runs, because LayoutScrollBars places the vertical
    // bar by the larger of the two sizes.
    FControl.HorzBar().SetHeight(v);
    FControl.VertBar().SetWidth(v);
    FControl.LayoutScrollBars();
    FControl.Repaint();
}

// --- Editors ---

void TKivCheckList::CreateEditors()
{
    FEditor.reset(new TInPlaceEditor<TEdit>(*this));
    FSpinEditor.reset(new TInPlaceEditor<TSpinEdit>(*this));
    // The full 32-bit range lets any integer cell text load into the spin editor, and FinishEdit
    // writes it back with std::to_string.
    FSpinEditor->SetMinValue(INT32_MIN);
    FSpinEditor->SetMaxValue(INT32_MAX);
    FComboEditor.reset(new TInPlaceEditor<TComboBox>(*this));
    // A drop-down list only offers ComboLines; StartEdit selects the line with IndexOf, so a cell
    // text that is not among the lines leaves no line selected.
    FComboEditor->SetStyle(csDropDownList);
    // Enter and Esc reach the editor's key handler instead of the form's buttons.
    FEditor->WantDialogKeys = true;
    FSpinEditor->WantDialogKeys = true;
    FComboEditor->WantDialogKeys = true;
    // The editors stay hidden until StartEdit. As children of the list, their bounds are in the
    // list's client coordinates, the same ones DisplayRect and SubItemRect give.
    for (TWinControl* e : Editors()) {
        e->SetVisible(false);
        e->SetParent(this);
    }
}

std::vector<TWinControl*> TKivCheckList::Editors() const
{
    // Before CreateEditors runs, the list is empty, so every loop over Editors does nothing. Only
    // FEditor is checked because the three editors are created together.
    if (!FEditor)
        return {};
    return { FEditor.get(), FSpinEditor.get(), FComboEditor.get() };
}

bool TKivCheckList::EditorVisible() const
{
    for (TWinControl* e : Editors())
        if (e->Visible())
            return true;
    return false;
}

void TKivCheckList::SyncEditorFonts()
{
    // The editors take the list's font, but with the selection's font color and background.
    TFont f = Font();
    f.Color = SelectFontColor;
    for (TWinControl* e : Editors()) {
        e->SetFont(f);
        e->SetColor(SelectColor);
    }
}

TWinControl* TKivCheckList::EditorFor(TeditType type)
{
    switch (type) {
    case edComboBox:
        return FComboEditor.get();
    case edSpinEdit:
        return FSpinEditor.get();
    case edEdit:
        // edEdit, and any value not listed here, fall through to the plain edit.
        break;
    }
    return FEditor.get();
}

void TKivCheckList::FocusLeaving(HWND to)
{
    // Focus that moves to the list itself or between editors keeps the edit open. Anywhere else,
    // including a null window, HideEditors runs, and that hides the editors without writing their
    // text.
    if (to && to == WindowHandle())
        return;
    for (TWinControl* e : Editors())
        if (to && to == e->WindowHandle())
            return;
    HideEditors();
}

void TKivCheckList::HideEditors()
{
    // Focused is read before each Hide, because hiding moves the focus away from the editor.
    bool hadFocus = false;
    for (TWinControl* e : Editors()) {
        hadFocus = hadFocus || e->Focused();
        if (e->Visible())
            e->Hide();
    }
    // The focus does not stay on a hidden editor: it comes back to the list.
    if (hadFocus && CanFocus())
        SetFocus();
}

void TKivCheckList::AttachEditorKeys()
{
    if (!FEditor)
        return;
    // One handler serves all three editors; EditorKeyDown tells them apart through Sender.
    auto keys = [this](TObject* Sender, int& Key, TShiftState Shift) { EditorKeyDown(Sender, Key, Shift); };
    FEditor->OnKeyDown = keys;
    FSpinEditor->OnKeyDown = keys;
    FComboEditor->OnKeyDown = keys;
    // Choosing a line commits at once.
    FComboEditor->OnCloseUp = [this](TObject*) { FinishEdit(FComboEditor.get()); };
}

void TKivCheckList::DetachEditorKeys()
{
    // Handlers are removed before any commit or cancel, so a key or close-up raised while the
    // editors hide cannot enter FinishEdit again.
    if (!FEditor)
        return;
    FEditor->OnKeyDown = nullptr;
    FSpinEditor->OnKeyDown = nullptr;
    FComboEditor->OnKeyDown = nullptr;
    FComboEditor->OnCloseUp = nullptr;
}

void TKivCheckList::EditorKeyDown(TObject* Sender, int& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        // Key is set to 0 so the editor does not handle Enter again. Escape hides the editor
        // without writing its text to the cell.
        Key = 0;
        FinishEdit(dynamic_cast<TWinControl*>(Sender));
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        DetachEditorKeys();
        HideEditors();
    }
}

void TKivCheckList::StartEdit(int Row, int Column)
{
    // FinishEdit only acts on a visible editor, so of these calls only the open editor commits,
    // into the cell named by the previous EditItem and EditColumn.
    DetachEditorKeys();
    // An open editor is committed before another opens.
    FinishEdit(FEditor.get());
    FinishEdit(FSpinEditor.get());
    FinishEdit(FComboEditor.get());
    // A cell out of range opens nothing, but the previous edit has already been committed.
    if (Column < 0 || Column >= FColumns->Count() || Row < 0 || Row >= FItems->Count())
        return;
    TKivListColumn& column = *(*FColumns)[Column];
    if (column.ReadOnly())
        return;
    TKivListItem* item = (*FItems)[Row];
    std::string text;
    TRect r;
    if (Column == 0) {
        text = item->Caption();
        r = item->DisplayRect();
        // The column-0 editor starts at the scroll offset, held at 0 or more, then moves past the
        // check box and the image. For example, with an offset of 0, FCheckSize 13 and a 16-pixel
        // image, Left is 0 + 15 + 16 = 31.
        r.Left = std::max(0, HScrollOffset());
        if (FCheckBoxes)
            r.Left += FCheckSize + 2;
        if (FImageList && item->ImageIndex() >= 0 && item->ImageIndex() < FImageList->Count())
            r.Left += FImageList->Width;
    } else {
        // The cell gets its sub-item, and the ones before it, even when the edit is cancelled.
        while (item->SubItems().Count() < Column)
            item->SubItems().Add("");
        // Sub-item i belongs to column i + 1, because column 0 shows the caption.
        text = item->SubItems()[Column - 1];
        r = item->SubItemRect(Column - 1);
    }
    TWinControl* editor = EditorFor(column.EditType());
    switch (column.EditType()) {
    case edEdit:
        FEditor->SetText(text);
        break;
    case edComboBox: {
        FComboEditor->Items().Clear();
        const TStringList& lines = column.ComboLines();
        for (int i = 0; i < lines.Count(); ++i)
            FComboEditor->Items().Add(lines.Strings(i));
        FComboEditor->SetText(text);
        FComboEditor->SetItemIndex(FComboEditor->Items().IndexOf(text));
        break;
    }
    case edSpinEdit: {
        std::int32_t value = 0;
        // A text that does not read as an integer starts the spin editor at 0.
        if (!TryStrToInt(text, value))
            value = 0;
        FSpinEditor->SetValue(value);
        r.Bottom -= 3;
        break;
    }
    }
    // The editor is placed before OnStartEdit runs. If the edit is cancelled, the editor stays
    // placed but hidden, its keys stay detached, and EditItem and EditColumn keep their previous
    // values.
    editor->SetBounds(r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top));
    bool cancel = false;
    if (OnStartEdit)
        OnStartEdit(this, item, Column, cancel);
    if (cancel)
        return;
    AttachEditorKeys();
    EditItem = item;
    EditColumn = Column;
    SyncEditorFonts();
    editor->Show();
    if (editor->CanFocus())
        editor->SetFocus();
    // As an edit that gets the focus by the keyboard: typing replaces the cell's text.
    if (editor == FEditor.get() || editor == FSpinEditor.get())
        static_cast<TEdit*>(editor)->SelectAll();
    Repaint();
}

void TKivCheckList::FinishEdit(TWinControl* Editor)
{
    DetachEditorKeys();
    // If the editor is hidden or no cell is being edited, only the key handlers are removed. The
    // text is taken by the column's EditType, not from the Editor passed in.
    if (!Editor || !Editor->Visible() || !EditItem || EditColumn < 0 || EditColumn >= FColumns->Count())
        return;
    const TKivListColumn& column = *(*FColumns)[EditColumn];
    if (!column.ReadOnly()) {
        std::string text;
        switch (column.EditType()) {
        case edEdit:
            text = FEditor->Text();
            break;
        case edComboBox:
            text = FComboEditor->Text();
            break;
        case edSpinEdit:
            text = std::to_string(FSpinEditor->Value());
            break;
        }
        TKivListItem* item = EditItem;
        const int col = EditColumn;
        // The text is written only when the cell exists: a caption, or a sub-item that StartEdit
        // padded. OnStopEdit fires only after a write, and a column made read-only during the edit
        // just closes.
        bool written = true;
        if (col == 0)
            item->SetCaption(text);
        else if (item->SubItems().Count() >= col)
            item->SubItems().Put(col - 1, text);
        else
            written = false;
        if (written && OnStopEdit)
            OnStopEdit(this, item, col);
    }
    HideEditors();
}

// --- Scroll bars ---

int TKivCheckList::HScrollMax() const
{
    // A hidden bar reports a range and position of 0, so callers see no scroll.
    return FHorzBar && FHorzBar->Visible() ? FHorzBar->Max() : 0;
}
int TKivCheckList::HScrollPos() const
{
    return FHorzBar && FHorzBar->Visible() ? FHorzBar->Position() : 0;
}
int TKivCheckList::VScrollMax() const
{
    return FVertBar && FVertBar->Visible() ? FVertBar->Max() : 0;
}
int TKivCheckList::VScrollPos() const
{
    return FVertBar && FVertBar->Visible() ? FVertBar->Position() : 0;
}

void TKivCheckList::UpdateScrollBars(int Depth)
{
    // A frozen list, an item height of 0 or a bar not yet created changes nothing. Depth counts
    // the passes, because showing one bar takes room from the other.
    if (Frozen || FItemHeight == 0 || !FVertBar || !FColumns || !FItems)
        return;
    TScrollBar& h = *FHorzBar;
    TScrollBar& v = *FVertBar;
    if (FColumns->Count() == 0) {
        h.Hide();
        v.Hide();
        return;
    }
    const bool hWas = h.Visible();
    const bool vWas = v.Visible();

    // The vertical bar's width counts only if that bar was showing. Example: columns of 500
    // pixels, a 17-pixel bar and a width of 510 give 517, which is more than 511, so the bar shows
    // with Max 517 and a page of 510.
    const int total = (vWas ? v.Width() : 0) + TotalColumnsWidth();
    if (total > Width() + 1) {
        h.SetMax(total);
        h.Show();
        h.SetPageSize(Width());
        h.Invalidate();
    } else {
        h.SetPosition(0);
        h.SetPageSize(1);
        h.Hide();
    }

    // The header counts even when hidden, and the horizontal bar as it was before this pass.
    const int content = FItems->Count() * FItemHeight + FHeaderHeight + (hWas ? h.Height() : 0);
    if (content < Height()) {
        v.SetPageSize(1);
        v.SetPosition(0);
        v.Hide();
    } else {
        // Max is in pixels, the page in rows: the bar's thumb and the view's offset are both
        // pixels, so the last rows can be scrolled up past the body.
        v.SetPageSize(1);
        // Example: 100 rows of 20 pixels, a 24-pixel header, no horizontal bar and a height of 400
        // give a content of 2024. Then (2024 − 400) / 20 = 81, plus 3 is 84 rows, so Max is 1680.
        // With the header visible the page is (400 − 24) / 20 = 18.
        v.SetMax(FItemHeight * ((content - Height()) / FItemHeight + 3));
        v.SetPageSize(std::max((Height() - (FHeaderVisible ? FHeaderHeight : 1)) / FItemHeight, 1));
        v.Show();
        v.Invalidate();
    }

    // A bar that appeared or went away changes the room left for the other, so the pass repeats
    // with the new states, up to four more times.
    if (h.Visible() != hWas || v.Visible() != vWas) {
        if (Depth < 4) {
            UpdateScrollBars(Depth + 1);
        } else {
            // Two bars that keep switching each other: both stay.
            v.SetPageSize(1);
            // This forced range uses the horizontal bar's height and two spare rows instead of
            // three.
            v.SetMax(FItemHeight
                * ((FItems->Count() * FItemHeight + FHeaderHeight + h.Height() - Height()) / FItemHeight + 2));
            v.Show();
            v.Invalidate();
            h.SetMax(v.Width() + TotalColumnsWidth());
            h.SetPageSize(Width());
            h.Show();
            h.Invalidate();
        }
    }
    LayoutScrollBars();
    Repaint();
    v.Invalidate();
    h.Invalidate();
}

void TKivCheckList::LayoutScrollBars()
{
    if (!FVertBar)
        return;
    TScrollBar& h = *FHorzBar;
    TScrollBar& v = *FVertBar;
    const int w = std::max(h.Height(), v.Width());
    const int b = BorderWidth();
    // The vertical bar sits on the right edge, moved in by the larger bar size and the border,
    // below the header band. It is shortened by the horizontal bar's height when that bar shows.
    // The horizontal bar spans the whole width at the bottom.
    v.SetBounds(Width() - w - b, HeaderBand() + b, v.Width(),
        std::max(0, Height() - HeaderBand() - (h.Visible() ? h.Height() : 0) - b));
    h.SetBounds(0, Height() - h.Height(), Width(), h.Height());
}

void TKivCheckList::ScrollBarChanged(TScrollBar* Bar)
{
    if (!Bar || !Bar->Visible())
        return;
    // Any open editor is hidden without its text being written.
    HideEditors();
    if (Bar == FVertBar.get()) {
        if (OnVScroll)
            OnVScroll(this);
    } else if (OnHScroll) {
        OnHScroll(this);
    }
    // The vertical page is in rows and its range in pixels; the clamp mixes them as they stand.
    if (Bar->PageSize() > 0 && Bar->Position() > Bar->Max() - Bar->PageSize() + 1)
        Bar->SetPosition(Bar->Max() - Bar->PageSize() + 1);
}

void TKivCheckList::SetHScrollPos(int Value)
{
    // The editors hide even when Value is then rejected. An out-of-range value is ignored, not
    // clamped, and WheelTarget clamps before calling.
    if (!FHorzBar->Visible())
        return;
    HideEditors();
    if (Value < 0 || Value > FHorzBar->Max())
        return;
    FHorzBar->SetPosition(Value);
    if (OnHScroll)
        OnHScroll(this);
    Repaint();
}

void TKivCheckList::SetVScrollPos(int Value)
{
    // Unlike the horizontal setter, this one leaves the editors open.
    if (!FVertBar->Visible() || Value < 0 || Value > FVertBar->Max())
        return;
    FVertBar->SetPosition(Value);
    if (OnVScroll)
        OnVScroll(this);
    Repaint();
}

bool TKivCheckList::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
    // At least one notch is counted, so a small delta such as 40 still scrolls once, while 240
    // scrolls twice. The base class's result is ignored, and true marks the wheel as handled.
    const int notches = std::max(1, std::abs(WheelDelta) / ::WheelDelta);
    for (int i = 0; i < notches; ++i) {
        if (WheelDelta < 0)
            DoMouseWheelDown(Shift, MousePos);
        else if (WheelDelta > 0)
            DoMouseWheelUp(Shift, MousePos);
    }
    return true;
}

namespace {

// One notch of the wheel on a bar: Lines small steps, kept within 0 ... Max.
int WheelTarget(int position, int max, int step, int lines)
{
    // The sum is done in long long so that a large step cannot overflow an int. Example: position
    // 100, step 20 and lines −3 give 40; position 30 gives −30, which is held at 0.
    long long p = static_cast<long long>(position) + static_cast<long long>(lines) * step;
    p = std::min<long long>(p, max);
    p = std::max<long long>(p, 0);
    return static_cast<int>(p);
}

} // namespace

void TKivCheckList::WheelScroll(TPoint MousePos, int Lines)
{
    POINT pt { MousePos.X, MousePos.Y };
    if (HandleAllocated())
        Os().ScreenToClient(WindowHandle(), pt);
    const TRect hb = FHorzBar->BoundsRect();
    const bool overH = pt.x >= hb.Left && pt.x < hb.Right && pt.y >= hb.Top && pt.y < hb.Bottom;
    // The wheel over a visible horizontal bar scrolls sideways; anywhere else it scrolls the rows
    // if the vertical bar shows.
    if (overH && FHorzBar->Visible())
        SetHScrollPos(WheelTarget(HScrollPos(), HScrollMax(), FHorzBar->SmallChange, Lines));
    else if (FVertBar->Visible())
        SetVScrollPos(WheelTarget(VScrollPos(), VScrollMax(), FVertBar->SmallChange, Lines));
}

void TKivCheckList::DoMouseWheelDown(TShiftState, TPoint MousePos)
{
    // Wheel-down gives positive lines, so the position grows and later rows come into view.
    WheelScroll(MousePos, WheelLines);
}

void TKivCheckList::DoMouseWheelUp(TShiftState, TPoint MousePos)
{
    WheelScroll(MousePos, -WheelLines);
}

// --- Sizes ---

void TKivCheckList::Resize()
{
    if (OnResize)
        OnResize(this);
    // The whole change in width goes to ResizeColumn. Example: a width going from 400 to 450
    // widens that column from 100 to 150. LastWidth is stored afterwards, so each resize adds only
    // its own change.
    if (Width() != LastWidth && ResizeColumn >= 0 && ResizeColumn < FColumns->Count()) {
        TKivListColumn& c = *(*FColumns)[ResizeColumn];
        c.SetWidth(c.Width() + (Width() - LastWidth));
    }
    LastWidth = Width();
    UpdateScrollBars(0);
    if (OnAfterResize)
        OnAfterResize(this);
}

namespace {

int TextWidthOn(TCanvas& canvas, const std::string& text)
{
    return canvas.TextExtent(text).cx;
}

} // namespace

void TKivCheckList::AutoSizeColumns(bool ProcessMessages)
{
    // AutoSizing blocks re-entry while ProcessMessages runs, and it stops SortCompare from pumping
    // messages during a fit.
    if (AutoSizing)
        return;
    AutoSizing = true;
    FItems->BeginUpdate();
    try {
        TCanvas* canvas = WidgetSet().MeasureCanvas();
        if (!canvas)
            throw Exception("No canvas to measure with");
        // Once the first row has an image, the image's width plus 10 is added to column 0, so a
        // 16-pixel image adds 26.
        const int extra = FImageList ? FImageList->Width + 10 : 0;
        canvas->Font = FontHeader;
        for (int i = 0; i < FColumns->Count(); ++i)
            if ((*FColumns)[i]->Visible())
                (*FColumns)[i]->SetWidth(TextWidthOn(*canvas, (*FColumns)[i]->Caption()) + 25);
        canvas->Font = Font();
        for (int i = 0; i < FColumns->Count(); ++i) {
            TKivListColumn& column = *(*FColumns)[i];
            if (!column.Visible())
                continue;
            int best = column.Width();
            // Rows may go while messages run: the count is read again each time.
            for (int j = 0; j < FItems->Count(); ++j) {
                if (ProcessMessages && Application) {
                    Application->ProcessMessages();
                    if (j >= FItems->Count() || i >= FColumns->Count())
                        break;
                }
                const TKivListItem& item = *(*FItems)[j];
                int w;
                if (i == 0)
                    w = item.Offset() + item.ImageOffset() + TextWidthOn(*canvas, item.Caption()) + 25;
                else if (item.SubItems().Count() >= i)
                    w = TextWidthOn(*canvas, item.SubItems()[i - 1]) + item.Offset() + item.ImageOffset() + 25;
                else
                    w = item.Offset() + item.ImageOffset() + 30;
                best = std::max(best, w);
                // The image extra is added only after row 0 of column 0, so the later rows are
                // measured against the raised width.
                if (i == 0 && j == 0 && item.ImageIndex() >= 0)
                    best += extra;
            }
            column.SetWidth(best);
        }
    } catch (const std::exception&) {
        // Fitting ends where it failed; the update still closes.
    }
    FItems->EndUpdate();
    AutoSizing = false;
}

void TKivCheckList::AutoSizeColumn(int ColumnIndex)
{
    // Nothing happens unless PressedColumn is a valid column, whatever ColumnIndex is. Unlike
    // AutoSizeColumns, this runs no messages, lets a missing canvas just return, and updates the
    // scroll bars afterwards.
    if (PressedColumn < 0 || PressedColumn >= FColumns->Count() || ColumnIndex < 0 || ColumnIndex >= FColumns->Count())
        return;
    try {
        TCanvas* canvas = WidgetSet().MeasureCanvas();
        if (!canvas)
            return;
        const int extra = FImageList ? FImageList->Width + 10 : 0;
        canvas->Font = FontHeader;
        TKivListColumn& column = *(*FColumns)[ColumnIndex];
        if (!column.Visible())
            return;
        column.SetWidth(TextWidthOn(*canvas, column.Caption()) + 25);
        canvas->Font = Font();
        int best = column.Width();
        for (int j = 0; j < FItems->Count(); ++j) {
            const TKivListItem& item = *(*FItems)[j];
            int w;
            if (ColumnIndex == 0)
                w = item.Offset() + item.ImageOffset() + TextWidthOn(*canvas, item.Caption()) + 25;
            else if (item.SubItems().Count() >= ColumnIndex)
                w = TextWidthOn(*canvas, item.SubItems()[ColumnIndex - 1]) + item.Offset() + item.ImageOffset() + 25;
            else
                w = 30;
            best = std::max(best, w);
            if (ColumnIndex == 0 && j == 0 && item.ImageIndex() >= 0)
                best += extra;
        }
        column.SetWidth(best);
        UpdateScrollBars(0);
    } catch (const std::exception&) {
        // The column keeps the width reached.
    }
}

// --- Type-ahead ---

void TKivCheckList::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    const std::uint32_t now = Os().GetTickCount();
    if (!UseAutocomplete) {
        LastKeyTick = now;
        IncrementalText.clear();
        return;
    }
    bool moved = false;
    if (FItems->Count() >= 1 && Key != 0) {
        // Unsigned subtraction keeps the pause right when the tick count wraps around. A key 500
        // ms or more after the last one starts a new search.
        if (now - LastKeyTick >= TypeAheadPause)
            IncrementalText.clear();
        LastKeyTick = now;
        // Backspace (8) removes the last byte of the search text.
        if (Key == 8) {
            if (!IncrementalText.empty())
                IncrementalText.pop_back();
        } else {
            // Only a–z are folded, matching the UpperCaseAZ in FindIncremental, so typing "ab"
            // matches "ABC" and "abc".
            IncrementalText += UpperCaseAZ(CharToUtf8(Key));
        }
        // A space is appended and then cleared, so it resets the search and moves nothing.
        if (Key == U' ')
            IncrementalText.clear();
        if (!IncrementalText.empty()) {
            const int old = FocusedIndex;
            FindIncremental();
            moved = FocusedIndex != old;
            if (moved)
                ScrollToFocused();
        }
    }
    if (moved && FocusedIndex >= 0 && FocusedIndex < FItems->Count()) {
        // A row found by typing becomes the only selected row, and OnItemClick fires for it.
        ClearSelection();
        TKivListItem* item = (*FItems)[FocusedIndex];
        item->SetSelectedFlag(true);
        if (OnItemClick)
            OnItemClick(this, item);
    }
    Repaint();
}

void TKivCheckList::FindIncremental()
{
    // The search covers only the sort column's text. It takes the first row from the top whose
    // text starts with the typed prefix, and with no match FocusedIndex stays as it was.
    if (FSortColumn < 0 || FSortColumn >= FColumns->Count())
        return;
    for (int i = 0; i < FItems->Count(); ++i) {
        const TKivListItem& item = *(*FItems)[i];
        if (FSortColumn > 0 && item.SubItems().Count() < FSortColumn)
            continue;
        const std::string& text = FSortColumn == 0 ? item.Caption() : item.SubItems()[FSortColumn - 1];
        if (UpperCaseAZ(text).compare(0, IncrementalText.size(), IncrementalText) == 0) {
            FocusedIndex = i;
            return;
        }
    }
}

void TKivCheckList::ScrollToFocused()
{
    if (FocusedIndex < 0 || FocusedIndex >= FItems->Count())
        return;
    TScrollBar& v = *FVertBar;
    // Positions are pixels: row 30 at 20 pixels a row is 600, and a Max of 500 stops the bar at
    // 500.
    const int target = FocusedIndex * FItemHeight;
    if (target > v.Max()) {
        v.SetPosition(v.Max());
        return;
    }
    const int first = v.Position() / FItemHeight;
    const int last = (v.Position() + Height() - FHorzBar->Height() - FHeaderHeight) / FItemHeight;
    // Only rows strictly between the first and last visible rows are left alone. A row at either
    // edge is scrolled to the top.
    if (first < FocusedIndex && FocusedIndex < last)
        return;
    v.SetPosition(target);
}

// --- Hints ---

void TKivCheckList::DoHintShow(THintInfo& Info)
{
    TKivListItem* item = ItemAt(Info.CursorPos.X, Info.CursorPos.Y);
    std::string text = Info.HintStr;
    // OnHint may rewrite the text and sees the row under the cursor, or null. InhibitStandardHint
    // then suppresses the hint even after OnHint has run.
    if (OnHint)
        OnHint(this, text, item);
    if (InhibitStandardHint) {
        Info.CanShow = false;
        return;
    }
    Info.HintStr = text;
    // With ForceHint the hint belongs to the row: reaching another row asks again.
    if (ForceHint && item) {
        const int top = HeaderBand() + VScrollOffset() + item->Index() * FItemHeight;
        // The hint rectangle covers the whole row across the list's width, so the hint stays while
        // the mouse is on the row and is asked for again on another row.
        Info.CursorRect = { 0, top, Width(), top + FItemHeight };
    }
    TCustomControl::DoHintShow(Info);
}

void TKivCheckList::ChangeScale(int M, int D)
{
    // The columns scale below: the resize column takes no share of the list's growth.
    LastWidth = ScaleValue(Width(), M, D);
    // The bars and editors are children laid out by the list itself: not scaled one by one.
    TControl::ChangeScale(M, D);
    // The header font, row heights and column limits are scaled here, because
    // TControl::ChangeScale does not reach these fields.
    FontHeader.Height = ScaleValue(FontHeader.Height, M, D);
    SetHeaderHeight(ScaleValue(FHeaderHeight, M, D));
    SetItemHeight(ScaleValue(FItemHeight, M, D));
    for (int i = 0; i < FColumns->Count(); ++i) {
        TKivListColumn& c = *(*FColumns)[i];
        // The maximum and minimum widths are scaled before the width itself.
        c.SetMaxWidth(ScaleValue(c.MaxWidth(), M, D));
        c.SetMinWidth(ScaleValue(c.MinWidth(), M, D));
        c.SetWidth(ScaleValue(c.Width(), M, D));
    }
    SyncEditorFonts();
    LayoutScrollBars();
    // The ranges are rebuilt last, from the scaled item and header heights.
    UpdateScrollBars(0);
}
