// The check list's rows and columns, their rules and how their changes reach the control, the
// control's lifecycle and its message table.
#include "checklist/KivCheckList.h"

#include "checklist/KivCheckListAccess.h"
#include "platform/AccessConsts.h"

#include <algorithm>
#include <cstdint>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "ui/Theme.h"

using namespace plat;

// --- Sub-items ---

int TSubItems::Add(const std::string& s)
{
    // With an owning control, each change reaches ItemsChanged, which does nothing while the
    // control is frozen, and HideEditors; without an owner TSubItems is a plain string list.
    int index = TStringList::Add(s);
    if (FOwner) {
        FOwner->ItemsChanged();
        FOwner->HideEditors();
    }
    return index;
}

void TSubItems::Delete(int index)
{
    TStringList::Delete(index);
    if (FOwner) {
        FOwner->ItemsChanged();
        FOwner->HideEditors();
    }
}

void TSubItems::Put(int index, const std::string& s)
{
    // The string is replaced in place and the item keeps its object.
    Items[static_cast<size_t>(index)].String = s;
    if (FOwner) {
        FOwner->ItemsChanged();
        FOwner->HideEditors();
    }
}

void TSubItems::Insert(int index, const std::string& s)
{
    // Unlike Add, Delete and Put, Insert tells no owner, so neither ItemsChanged nor HideEditors
    // runs.
    Items.insert(Items.begin() + index, TItem { s, nullptr });
}

// --- Columns ---

TKivListColumn::TKivListColumn(TKivListColumns* collection)
    : FCollection(collection)
{
}

TKivListColumn::~TKivListColumn() = default;

int TKivListColumn::Index() const
{
    // -1 for a column outside any collection; otherwise its position, with hidden columns counted.
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TKivCheckList* TKivListColumn::Control() const
{
    return FCollection ? FCollection->Owner() : nullptr;
}

void TKivListColumn::Changed()
{
    if (TKivCheckList* c = Control())
        c->ColumnsChanged();
}

bool TKivListColumn::IsSortColumn() const
{
    TKivCheckList* c = Control();
    // Compared by position, so the sort column is whichever column sits at SortColumn's index.
    return c && c->SortColumn() == Index();
}

void TKivListColumn::SetWidth(int v)
{
    // Clamped to the limits, where 0 means none: with MinWidth 20 and MaxWidth 100, 150 becomes
    // 100 and 5 becomes 20. A negative width with no minimum is ignored.
    if (FMaxWidth > 0 && v > FMaxWidth)
        v = FMaxWidth;
    if (FMinWidth > 0 && v < FMinWidth)
        v = FMinWidth;
    if (v < 0)
        return;
    Store(FWidth, v);
}

void TKivListColumn::SetMaxWidth(int v)
{
    // A maximum below the current minimum is stored as 0, no maximum: with MinWidth 50,
    // SetMaxWidth(30) stores 0.
    if (v > 0 && v < FMinWidth)
        v = 0;
    Store(FMaxWidth, v);
}

void TKivListColumn::SetMinWidth(int v)
{
    // A minimum above a set maximum is stored as 0, so neither setter leaves a minimum over a
    // maximum.
    if (v > 0 && FMaxWidth > 0 && v > FMaxWidth)
        v = 0;
    Store(FMinWidth, v);
}

void TKivListColumn::SetSortType(TsortType v)
{
    // An unchanged type returns before any sort; a change resorts the list only when this column
    // is the sort column.
    if (FSortType == v)
        return;
    Store(FSortType, v);
    if (IsSortColumn())
        Control()->Sort();
}

void TKivListColumn::SetUseHidenPart(bool v)
{
    if (FUseHidenPart == v)
        return;
    Store(FUseHidenPart, v);
    if (IsSortColumn())
        Control()->Sort();
}

void TKivListColumn::SetEditType(TeditType v)
{
    // An unchanged value returns before HideEditors, so setting the same type leaves an open
    // editor alone.
    if (FEditType == v)
        return;
    if (TKivCheckList* c = Control())
        c->HideEditors();
    Store(FEditType, v);
}

void TKivListColumn::SetReadOnly(bool v)
{
    if (FReadOnly == v)
        return;
    if (TKivCheckList* c = Control())
        c->HideEditors();
    Store(FReadOnly, v);
}

void TKivListColumn::Assign(const TKivListColumn& s)
{
    // Each property goes through its setter, so every copied change reaches the control, and a
    // changed sort type resorts it.
    SetHeaderAlignment(s.FHeaderAlignment);
    SetCaption(s.FCaption);
    SetImageIndex(s.FImageIndex);
    // The limits are set before the width, so the copied width is clamped by the limits just set.
    SetMaxWidth(s.FMaxWidth);
    SetMinWidth(s.FMinWidth);
    SetWidth(s.FWidth);
    SetBorder(s.FBorder);
    SetSortType(s.FSortType);
    SetVisible(s.FVisible);
    SetUseHidenPart(s.FUseHidenPart);
    SetImageOffset(s.FImageOffset);
    SetShowProcentBar(s.FShowProcentBar);
    SetProcentBarColor(s.FProcentBarColor);
    SetUseCaptionProcentBar(s.FUseCaptionProcentBar);
    SetUsecolumnProcentBarColor(s.FUsecolumnProcentBarColor);
    SetOffset(s.FOffset);
    SetItemsAlignment(s.FItemsAlignment);
    SetEditType(s.FEditType);
    SetReadOnly(s.FReadOnly);
    // BlockSort and the combo lines bypass any setter; the ColumnsChanged at the end covers them.
    BlockSort = s.BlockSort;
    FComboLines = s.FComboLines;
    if (TKivCheckList* c = Control())
        c->ColumnsChanged();
}

TKivListColumn* TKivListColumns::Add()
{
    // HideEditors runs before the column set changes and ColumnsChanged after it, in the same
    // order as Delete.
    if (FOwner)
        FOwner->HideEditors();
    FItems.push_back(new TKivListColumn(this));
    if (FOwner)
        FOwner->ColumnsChanged();
    return FItems.back();
}

int TKivListColumns::IndexOf(const TKivListColumn* column) const
{
    auto it = std::find(FItems.begin(), FItems.end(), column);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TKivListColumns::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    if (FOwner)
        FOwner->HideEditors();
    // The collection owns its columns and frees the one it removes; an index out of range is
    // ignored.
    delete FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    if (FOwner)
        FOwner->ColumnsChanged();
}

void TKivListColumns::Clear()
{
    // Deleting from the end costs one Delete, and so one ColumnsChanged, per column.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TKivListColumns::Assign(const TKivListColumns& source)
{
    // Self-assignment must stop here, or Clear would free the very columns about to be copied.
    if (&source == this)
        return;
    Clear();
    for (TKivListColumn* c : source.FItems)
        Add()->Assign(*c);
}

// --- Items ---

TKivListItem::TKivListItem(TKivListItems* collection)
    : FCollection(collection)
    , FSubItems(new TSubItems(collection ? collection->Owner() : nullptr))
{
}

TKivListItem::~TKivListItem() = default;

int TKivListItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TKivCheckList* TKivListItem::Control() const
{
    return FCollection ? FCollection->Owner() : nullptr;
}

void TKivListItem::Changed()
{
    if (TKivCheckList* c = Control())
        c->ItemChanged(*this);
}

void TKivListItem::SetSubItems(const TSubItems* v)
{
    if (!v)
        return;
    // A null source changes nothing; a copy ends with one Changed for the row.
    FSubItems->Assign(*v);
    Changed();
}

void TKivListItem::SetIcon(const TBitmap& v)
{
    FIcon = v;
    Changed();
}

void TKivListItem::SetChecked(bool v)
{
    FChecked = v;
    // SetChecked only ever stores cbChecked or cbUnchecked.
    FState = v ? cbChecked : cbUnchecked;
    Changed();
    TKivCheckList* c = Control();
    // While ToggleItemCheck runs, TogglingCheck leaves the announcement and OnItemCheck to it, so
    // each fires once per toggle.
    if (c && !c->TogglingCheck)
        c->AnnounceState(*this);
    // Outside a toggle, OnItemCheck fires only when UseCheckEventRuntime is set as well.
    if (c && c->UseCheckEventRuntime && c->OnItemCheck && !c->TogglingCheck)
        c->OnItemCheck(c, this);
}

void TKivListItem::SetState(TCheckBoxState v)
{
    // Every state except cbUnchecked counts as checked.
    FChecked = v != cbUnchecked;
    FState = v;
    Changed();
    // Unlike SetChecked, SetState announces even during a toggle and never fires OnItemCheck.
    if (TKivCheckList* c = Control())
        c->AnnounceState(*this);
}

void TKivListItem::SetSelected(bool v)
{
    TKivCheckList* c = Control();
    if (v != FSelected) {
        // Without multi-select, selecting a row first clears every other row.
        if (v && c && !c->MultiSelect())
            c->ClearSelection();
        FSelected = v;
        Changed();
    }
    // The focus moves to this row and the selection is announced even when the flag did not
    // change, and also when v is false.
    if (c) {
        c->FocusedIndex = Index();
        c->AnnounceSelection();
    }
}

void TKivListItem::Assign(const TKivListItem& s)
{
    // The scratch row of an exchange has no control of its own: it borrows the source's, so that
    // its selection reaches the real list when it is copied back.
    if (FCollection && s.FCollection && !FCollection->FOwner)
        FCollection->FOwner = s.FCollection->FOwner;
    FCaption = s.FCaption;
    FImageIndex = s.FImageIndex;
    FSubItems->Assign(*s.FSubItems);
    FState = s.FState;
    FChecked = s.Checked();
    Hidenpart = s.Hidenpart;
    // The selection goes through SetSelected, so in single-select mode it clears the other rows
    // and moves the control's focus.
    SetSelected(s.FSelected);
    FOffset = s.FOffset;
    FImageOffset = s.FImageOffset;
    FVisibleCheck = s.FVisibleCheck;
    FBackground = s.FBackground;
    FProcentBarColor = s.FProcentBarColor;
    FIcon = s.FIcon;
    SubItemImages = s.SubItemImages;
    SortMark = s.SortMark;
    Changed();
}

void TKivListItem::SwapContents(TKivListItem& o)
{
    // Every field, the sub-items included, is swapped without a Changed call or an announcement.
    std::swap(FCaption, o.FCaption);
    std::swap(FImageIndex, o.FImageIndex);
    FSubItems->Swap(*o.FSubItems);
    std::swap(FChecked, o.FChecked);
    std::swap(FSelected, o.FSelected);
    std::swap(FState, o.FState);
    std::swap(Hidenpart, o.Hidenpart);
    std::swap(FOffset, o.FOffset);
    std::swap(FImageOffset, o.FImageOffset);
    std::swap(FVisibleCheck, o.FVisibleCheck);
    std::swap(FBackground, o.FBackground);
    std::swap(FIcon, o.FIcon);
    std::swap(FProcentBarColor, o.FProcentBarColor);
    std::swap(SubItemImages, o.SubItemImages);
    std::swap(SortMark, o.SortMark);
}

TKivListItems::~TKivListItems()
{
    // The collection owns its rows and frees them here, telling no control, unlike Delete and
    // Clear.
    for (TKivListItem* item : FItems)
        delete item;
}

TKivListItem* TKivListItems::Add()
{
    // ItemsChanged does nothing while frozen, so many adds between BeginUpdate and EndUpdate cost
    // one update.
    FItems.push_back(new TKivListItem(this));
    if (FOwner)
        FOwner->ItemsChanged();
    return FItems.back();
}

void TKivListItems::Forget(TKivListItem* item)
{
    // A row that goes takes its open editor with it.
    if (!FOwner)
        return;
    FOwner->HideEditors();
    if (FOwner->EditItem == item)
        FOwner->EditItem = nullptr;
}

int TKivListItems::IndexOf(const TKivListItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TKivListItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Forget runs before the delete, so EditItem is cleared instead of left naming a freed row.
    Forget(FItems[static_cast<size_t>(index)]);
    delete FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    if (FOwner) {
        // The focus and the anchor name rows by index: one past the end names nothing.
        if (FOwner->FocusedIndex >= Count())
            FOwner->FocusedIndex = Count() - 1;
        if (FOwner->SelectionAnchor >= Count())
            FOwner->SelectionAnchor = -1;
        FOwner->ItemsChanged();
    }
}

void TKivListItems::Clear()
{
    // Inside the update the ItemsChanged below is skipped, and EndUpdate does the single sort and
    // repaint.
    BeginUpdate();
    for (TKivListItem* item : FItems) {
        // Forget hides the editors for each row and clears EditItem when it names that row.
        Forget(item);
        delete item;
    }
    FItems.clear();
    if (FOwner) {
        FOwner->FocusedIndex = -1;
        FOwner->SelectionAnchor = -1;
        FOwner->ItemsChanged();
    }
    EndUpdate();
}

void TKivListItems::Assign(const TKivListItems& source)
{
    // Self-assignment must stop here, or Clear would empty the source before the copy.
    if (&source == this)
        return;
    // This bracket encloses Clear's own, so only the outer EndUpdate sorts and repaints.
    BeginUpdate();
    Clear();
    for (TKivListItem* item : source.FItems)
        Add()->Assign(*item);
    EndUpdate();
}

void TKivListItems::BeginUpdate()
{
    if (FOwner) {
        // Frozen makes ItemsChanged and ItemChanged return at once until the outermost EndUpdate.
        FOwner->Frozen = true;
        FOwner->SortSuppressed = true;
    }
    // Calls nest: only the EndUpdate that brings the depth back to 0 ends the update.
    ++FUpdateDepth;
}

void TKivListItems::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (FUpdateDepth == 0)
        return;
    if (--FUpdateDepth > 0 || !FOwner)
        return;
    FOwner->SortSuppressed = false;
    // The sort and the bars' update each repaint; the update ends with one.
    FOwner->FDeferRepaint = true;
    // The sort runs while the control is still frozen and before the bars are updated.
    FOwner->Sort();
    FOwner->Frozen = false;
    FOwner->UpdateScrollBars(0);
    FOwner->FDeferRepaint = false;
    FOwner->Repaint();
}

// --- The control ---

TKivCheckList::TKivCheckList(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    TabStop = true;
    // The editors: no owner, this control as parent, hidden until a cell is edited.
    CreateEditors();
    // The bounds are set before the bars exist; Changed skips Resize while FVertBar is null.
    SetBounds(0, 0, 216, 250);
    MakeDefaultPictures();
    FColumns.reset(new TKivListColumns(this));
    FItems.reset(new TKivListItems(this));
    TCustomControl::SetColor(clWhite);
    SetFont(TFont { "Tahoma", -13, 0, clBlack });
    // The bars draw over the client area; their positions are the view's offset in pixels.
    FVertBar.reset(new TScrollBar(nullptr));
    FVertBar->SetKind(sbVertical);
    // A line of the vertical bar is one row, a page five rows, both in pixels.
    FVertBar->SmallChange = FItemHeight;
    FVertBar->LargeChange = FItemHeight * 5;
    FHorzBar.reset(new TScrollBar(nullptr));
    FHorzBar->SetHeight(16);
    FHorzBar->SmallChange = 1;
    FHorzBar->LargeChange = 5;
    for (TScrollBar* bar : { FVertBar.get(), FHorzBar.get() }) {
        bar->TabStop = false;
        bar->SetVisible(false);
        bar->SetParent(this);
        // A position change goes to ScrollBarChanged, and any scroll repaints the list.
        bar->OnChange = [this](TObject* Sender) { ScrollBarChanged(static_cast<TScrollBar*>(Sender)); };
        bar->OnScroll = [this](TObject*, TScrollCode, int&) { Repaint(); };
    }
    // A click on the vertical bar gives the list the focus.
    FVertBar->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (CanFocus())
            SetFocus();
    };
    LayoutScrollBars();
    SyncEditorFonts();
    SetHeaderStyle(hsTheme);
    const int b = BorderWidth();
    // BackgroundRect starts from the 216 x 250 bounds set above, below the header and inside the
    // border.
    BackgroundRect = { b, FHeaderHeight, 216 - b, 250 - b };
    ThemeManager().Register(this, [this](int kind) { ThemeNotify(kind); });
}

TKivCheckList::~TKivCheckList()
{
    // The accessible object is detached before anything else is torn down.
    if (FAccess)
        FAccess->Detach();
    // Unregistered before the parts go, so no theme change reaches a half-destroyed control.
    ThemeManager().Unregister(this);
    OnPaint = nullptr;
    OnVScroll = nullptr;
    OnHScroll = nullptr;
    // With the handlers cleared, ScrollBarChanged cannot run on a control being destroyed.
    FVertBar->OnChange = nullptr;
    FHorzBar->OnChange = nullptr;
    DetachEditorKeys();
    // An exception leaving a destructor would end the program, so a failed save is caught here.
    try {
        SaveRegistrySettings();
    } catch (...) {
        // The settings are lost, the control still goes.
    }
    // Nothing reaches the editors or the bars while the rows and columns go.
    Frozen = true;
    FColumns.reset();
    FItems.reset();
    FEditor.reset();
    FSpinEditor.reset();
    FComboEditor.reset();
    FVertBar.reset();
    FHorzBar.reset();
}

void TKivCheckList::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // WS_CLIPCHILDREN keeps the list's own painting off the areas of its child bars and editors.
    Params.Style |= WS_CLIPCHILDREN;
}

void TKivCheckList::Loaded()
{
    TCustomControl::Loaded();
    // The cursor set on the form is kept before the stored settings are loaded.
    SavedCursor = Cursor;
    LoadRegistrySettings();
    // The form's own width is no change for ResizeColumn.
    LastWidth = Width();
}

void TKivCheckList::Changed(TChange what)
{
    TCustomControl::Changed(what);
    if (what == TChange::Font && FEditor)
        SyncEditorFonts();
    // Resize runs only on a real change of size, not on a move, and never before the bars exist.
    if (what == TChange::Bounds && FVertBar && (Width() != FLastSize.X || Height() != FLastSize.Y)) {
        FLastSize = { Width(), Height() };
        Resize();
    }
}

void TKivCheckList::Repaint()
{
    if (FDeferRepaint)
        return;
    // FRepaints lets UpdateAndRepaint tell whether a repaint already ran; while FDeferRepaint is
    // set, nothing is painted or announced.
    ++FRepaints;
    Invalidate();
    AnnounceSelection();
}

void TKivCheckList::ItemsChanged()
{
    // While frozen, a change waits for EndUpdate.
    if (Frozen)
        return;
    UpdateAndRepaint();
}

void TKivCheckList::UpdateAndRepaint()
{
    // The bars' update repaints whenever it runs through: one repaint either way.
    const int before = FRepaints;
    UpdateScrollBars(0);
    // Example: with FRepaints at 5, an update that repainted leaves 6 and nothing more is done; if
    // it is still 5, Repaint runs here.
    if (FRepaints == before)
        Repaint();
}

void TKivCheckList::ItemChanged(TKivListItem& item)
{
    if (Frozen)
        return;
    // One row changed: only its band needs painting again.
    // A scratch row borrowing the control (an exchange) is not shown.
    const int i = FItems->IndexOf(&item);
    if (i < 0)
        return;
    ++FRepaints;
    // Rows are painted one pixel below their hit band and their cells reach one pixel further.
    const int top = HeaderBand() + BorderWidth() + VScrollOffset() + i * FItemHeight;
    // Example with VScrollOffset 0: a 20-pixel header band, a 1-pixel border and 16-pixel rows put
    // row 3 at 69, invalidating 69 to 86.
    InvalidateRect({ 0, top, Width(), top + FItemHeight + 1 });
    // A row whose index is FAnnouncedSelected is announced too, so a change is heard even after it
    // loses its selection.
    if (item.Selected() || i == FAnnouncedSelected)
        AnnounceSelection();
}

void TKivCheckList::ColumnsChanged()
{
    UpdateAndRepaint();
}

TKivListItem* TKivCheckList::Selected() const
{
    // Only the first selected row in order is returned, even with multi-select.
    for (TKivListItem* item : FItems->FItems)
        if (item->Selected())
            return item;
    return nullptr;
}

void TKivCheckList::ClearSelection()
{
    // The flags are cleared directly, not through SetSelected, so the focus stays where it is.
    for (TKivListItem* item : FItems->FItems)
        item->SetSelectedFlag(false);
}

void TKivCheckList::ExchangeItems(int Index1, int Index2)
{
    const int n = FItems->Count();
    // Equal or out-of-range indexes change nothing.
    if (Index1 == Index2 || Index1 < 0 || Index2 < 0 || Index1 >= n || Index2 >= n)
        return;
    // The scratch list has no control, so the scratch row's Changed finds no row of the list, even
    // after Assign lends it a's control.
    TKivListItems scratchItems(nullptr);
    TKivListItem* scratch = scratchItems.Add();
    TKivListItem& a = *(*FItems)[Index1];
    TKivListItem& b = *(*FItems)[Index2];
    // Three copies through the scratch row, each notifying the control: a to scratch, b to a,
    // scratch to b.
    scratch->Assign(a);
    a.Assign(b);
    b.Assign(*scratch);
}

void TKivCheckList::ToggleItemCheck(int Index)
{
    if (Index < 0 || Index >= FItems->Count())
        return;
    TKivListItem* item = (*FItems)[Index];
    // TogglingCheck keeps SetChecked from announcing or firing itself; here each happens once,
    // whatever UseCheckEventRuntime says.
    TogglingCheck = true;
    item->SetChecked(!item->CheckedFlag());
    AnnounceState(*item);
    if (OnItemCheck)
        OnItemCheck(this, item);
    Repaint();
    TogglingCheck = false;
}

int TKivCheckList::TotalColumnsWidth() const
{
    int w = 0;
    // Hidden columns take no width: widths 50, hidden 30 and 40 total 90, and ColumnLeft(2) is 50.
    for (int i = 0; i < FColumns->Count(); ++i)
        if ((*FColumns)[i]->Visible())
            w += (*FColumns)[i]->Width();
    return w;
}

int TKivCheckList::ColumnLeft(int index) const
{
    int x = 0;
    // An index past the last column gives the total of the visible widths.
    for (int i = 0; i < index && i < FColumns->Count(); ++i)
        if ((*FColumns)[i]->Visible())
            x += (*FColumns)[i]->Width();
    return x;
}

void TKivCheckList::SetBorderStyle(TBorderStyle v)
{
    if (BorderStyle == v)
        return;
    BorderStyle = v;
    UpdateScrollBars(0);
    Repaint();
}

void TKivCheckList::SetHeaderVisible(bool v)
{
    if (FHeaderVisible == v)
        return;
    FHeaderVisible = v;
    // The bars are laid out again before their ranges are updated.
    LayoutScrollBars();
    UpdateScrollBars(0);
    Repaint();
}

void TKivCheckList::SetItemHeight(int v)
{
    // Rows are found by dividing by their height: a height below one pixel is refused.
    if (FItemHeight == v || v < 1)
        return;
    FItemHeight = v;
    // Both steps are kept in 16 bits, as the scroll bar takes them.
    FVertBar->SmallChange = static_cast<std::int16_t>(v);
    FVertBar->LargeChange = static_cast<std::int16_t>(v * 5);
    UpdateScrollBars(0);
    Repaint();
}

void TKivCheckList::SetCheckSize(int v)
{
    // A check box taller than a row is refused; a later, smaller item height does not shrink it.
    if (v > FItemHeight)
        return;
    StoreAndPaint(FCheckSize, v);
}

void TKivCheckList::SetMultiSelect(bool v)
{
    if (FMultiSelect == v)
        return;
    FMultiSelect = v;
    // Leaving multi-select clears every selection, not all but one.
    if (!v)
        ClearSelection();
    Repaint();
}

void TKivCheckList::SetHeaderStyle(THeaderStyle v)
{
    if (FHeaderStyle == v)
        return;
    FHeaderStyle = v;
    // Only hsWinXP brings its own header colours; other styles keep the colours already set.
    if (v == hsWinXP) {
        FontHeader.Color = clNavy;
        HeaderColor = 0xE6C1C1;
        HeaderSeparatorColor = 0xFFFFFF;
        HeaderMouseOverColor = 0xF1E4E4;
        HeaderMouseOverTextColor = clRed;
        HeaderUnderlineMouseOverColor = 0xFFB9B9;
        HeaderUnderlineColor = 0xF47D6C;
    }
    Repaint();
}

void TKivCheckList::SetManiacStyle(int v)
{
    if (FManiacStyle == v)
        return;
    FManiacStyle = v;
    // The style shows only when rows are drawn with asManiac, so only then is a repaint needed.
    if (ItemsDrawStyle == asManiac)
        Repaint();
}

void TKivCheckList::SetImageList(TImageList* v)
{
    if (FImageList == v)
        return;
    FImageList = v;
    Repaint();
}

void TKivCheckList::SetSubItemImageList(TImageList* v)
{
    if (FSubItemImageList == v)
        return;
    FSubItemImageList = v;
    Repaint();
}

void TKivCheckList::Notification(TObject* AComponent)
{
    // An image list that the notification names is dropped from the control.
    if (AComponent && AComponent == FImageList)
        SetImageList(nullptr);
    if (AComponent && AComponent == FSubItemImageList)
        SetSubItemImageList(nullptr);
}

void TKivCheckList::SetCursor(TCursor v)
{
    // crHSplit is never stored as SavedCursor, which keeps the last cursor other than it.
    if (Cursor != crHSplit)
        SavedCursor = Cursor;
    Cursor = v;
}

void TKivCheckList::SetControlColor(TColor v)
{
    TCustomControl::SetColor(v);
}

void TKivCheckList::ThemeNotify(int kind)
{
    // Without a window handle there is nothing to paint.
    if (!HandleAllocated())
        return;
    switch (kind) {
    case ThemeSet:
    case ThemeSetOnRegister:
        if (ThemeManager().Active())
            SetControlColor(ThemeManager().Grid);
        Repaint();
        // WM_NCPAINT redraws the non-client border in the new colours too.
        SendToWindow(WM_NCPAINT, 0, 0);
        break;
    case ThemeRemoved:
        SetControlColor(clWindow);
        Repaint();
        SendToWindow(WM_NCPAINT, 0, 0);
        break;
    case ThemeRedraw:
        Repaint();
        break;
    default:
        break;
    }
}

void TKivCheckList::DoEnter()
{
    // A client follows the focus into the list: its focused row is announced again.
    FAnnouncedFocus = -2;
    Repaint();
    TCustomControl::DoEnter();
}

void TKivCheckList::DoExit()
{
    // FocusLeaving gets the window that WM_KILLFOCUS named, recorded in WndProc before the base
    // handles that message.
    FAnnouncedFocus = -2;
    Repaint();
    FocusLeaving(FFocusTo);
    TCustomControl::DoExit();
}

void TKivCheckList::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETOBJECT:
        // lParam is narrowed to a signed 32-bit value before it is compared with OBJID_CLIENT,
        // whatever its width.
        if (static_cast<LONG>(static_cast<DWORD>(Message.LParam)) == OBJID_CLIENT) {
            // When AccessibleObject returns 0, the message goes on to the base handler.
            if (LRESULT r = WidgetSet().AccessibleObject(*this, Access(), Message.WParam)) {
                Message.Result = r;
                return;
            }
        }
        break;
    case WM_KILLFOCUS:
        FFocusTo = static_cast<HWND>(Message.WParam);
        break;
    case WM_MOUSELEAVE:
        // Once the mouse has left no header column is hot; only these two styles draw a hot
        // column.
        HotColumn = -1;
        if (FHeaderStyle == hsWinXP || FHeaderStyle == hsTheme)
            Repaint();
        break;
    default:
        break;
    }
    // The decoded input arrives in MouseDown ... KeyUp and DblClick; WM_GETDLGCODE asks for the
    // arrows and characters in the base.
    TCustomControl::WndProc(Message);
}

// --- Default pictures ---

namespace {

constexpr std::uint32_t Opaque(TColor c)
{
    // TColor's red, green and blue move into 0xAARRGGBB with full alpha, the layout TPixels uses.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16)
        | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

// A sunken 13 x 13 box: grey and black at top and left, white and silver at bottom and right.
TBitmap CheckPicture(TColor inside, bool tick)
{
    TBitmap b(13, 13);
    b.Transparent = false;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            TColor c = inside;
            // The outer ring is tested first, so the corners (12, 0) and (0, 12) are grey.
            if (x == 0 || y == 0)
                c = clGray;
            else if (x == 12 || y == 12)
                c = clWhite;
            else if (x == 1 || y == 1)
                c = clBlack;
            else if (x == 11 || y == 11)
                c = clSilver;
            b.SetPixel(x, y, Opaque(c));
        }
    if (tick)
        for (int x = 3; x <= 9; ++x) {
            // The tick is 3 pixels tall from x 3 to 9: its top falls through 5, 6, 7 at x 3 to 5,
            // then rises through 6, 5, 4, 3 at x 6 to 9.
            int y = x <= 5 ? 5 + (x - 3) : 7 - (x - 5);
            for (int k = 0; k < 3; ++k)
                b.SetPixel(x, y + k, Opaque(clBlack));
        }
    return b;
}

// A 10 x 10 triangle outline pointing up or down, on a transparent ground.
TBitmap ArrowPicture(bool up)
{
    TBitmap b(10, 10);
    b.Transparent = true;
    // Row 0 is the two-pixel tip at x 4 and 5, and row 4 the full base from 0 to 9, with only the
    // two edges between; up puts the tip at y 2, down at y 7.
    for (int row = 0; row < 5; ++row) {
        int y = up ? 2 + row : 7 - row;
        int from = 4 - row, to = 5 + row;
        for (int x = from; x <= to; ++x)
            if (x == from || x == to || row == 4)
                b.SetPixel(x, y, Opaque(clGray));
    }
    return b;
}

} // namespace

void TKivCheckList::MakeDefaultPictures()
{
    // The grey tick on a silver box, the empty box, the ticked box, then both sort arrows.
    ImageGrayCheck = CheckPicture(clSilver, true);
    ImageUNCheck = CheckPicture(clWhite, false);
    ImageCheck = CheckPicture(clWhite, true);
    ImageArrowDown = ArrowPicture(false);
    ImageArrowUp = ArrowPicture(true);
}

TBitmap StretchPicture(const TBitmap& source, int w, int h)
{
    // A picture already of that size is returned unchanged.
    if (source.Width() == w && source.Height() == h)
        return source;
    TBitmap out(std::max(0, w), std::max(0, h));
    out.Transparent = source.Transparent;
    // An empty source or a non-positive size gives a blank picture of max(0, w) by max(0, h).
    if (source.Empty() || w <= 0 || h <= 0)
        return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.SetPixel(x, y, source.Pixel(x * source.Width() / w, y * source.Height() / h));
    return out;
}
