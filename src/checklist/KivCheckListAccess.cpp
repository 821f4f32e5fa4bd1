/*
 * Answers an accessibility client's questions about a check list through TKivCheckListAccess, and
 * lets the list tell the system of its changes. Each question first maps a child id to a visible
 * header column or to a row by position (HeaderChildren, RowOf, ColumnOf), then reads the live
 * list through FList, so ids shift when columns are shown or hidden or when rows change. Geometry
 * is worked out in client coordinates from the header band, the scroll offsets and the item
 * height, and ToScreen turns it into screen coordinates. On the list's side, Access creates the
 * model on first use and NotifyAccess raises win events. AnnounceSelection remembers the last row
 * index and caption it told, so it does not repeat the same news.
 */
#include "checklist/KivCheckListAccess.h"

#include <algorithm>

#include "checklist/KivCheckList.h"
#include "platform/AccessConsts.h"
#include "platform/Os.h"

using namespace plat;

// Counts the ids the header takes: zero when the header is hidden, otherwise one per visible
// column; the rows are numbered after these.
int TKivCheckListAccess::HeaderChildren()
{
    if (!FList->HeaderVisible())
        return 0;
    int n = 0;
    for (int i = 0; i < FList->Columns().Count(); ++i)
        if (FList->Columns()[i]->Visible())
            ++n;
    return n;
}

int TKivCheckListAccess::ChildCount()
{
    // Id 0 is the list itself, so the children are the visible header columns followed by every
    // row.
    return FList ? HeaderChildren() + FList->Items().Count() : 0;
}

long TKivCheckListAccess::RowChild(int row)
{
    // With three visible columns, row 0 gets id 4 and row 2 gets id 6; with the header hidden, row
    // 0 gets id 1.
    return FList ? HeaderChildren() + row + 1 : -1;
}

long TKivCheckListAccess::ColumnChild(int column)
{
    if (!FList || !FList->HeaderVisible())
        return -1;
    long id = 0;
    // Only visible columns are counted, so a column's id is its rank among them, not its index; a
    // hidden column, or any column while the header is hidden, has no id.
    for (int i = 0; i < FList->Columns().Count(); ++i)
        if (FList->Columns()[i]->Visible()) {
            ++id;
            if (i == column)
                return id;
        }
    return -1;
}

int TKivCheckListAccess::RowOf(long child)
{
    if (!FList)
        return -1;
    // The inverse of RowChild: with three header ids, id 4 gives row 0; the ids of the list or of
    // columns come out negative, and ids past the last row fail the range check.
    const long row = child - HeaderChildren() - 1;
    return row >= 0 && row < FList->Items().Count() ? static_cast<int>(row) : -1;
}

int TKivCheckListAccess::ColumnOf(long child)
{
    // Column ids run from 1 to HeaderChildren, so this also rejects every id while the header is
    // hidden.
    if (!FList || child < 1 || child > HeaderChildren())
        return -1;
    long id = 0;
    for (int i = 0; i < FList->Columns().Count(); ++i)
        if (FList->Columns()[i]->Visible() && ++id == child)
            return i;
    return -1;
}

TRect TKivCheckListAccess::RowRect(int row)
{
    // Example: a header band of 20, a scroll offset of -40 and rows 18 high put row 3's top at 20
    // - 40 + 54 = 34; each row spans the full width of the columns, shifted by the horizontal
    // scroll.
    const int top = FList->HeaderBand() + FList->VScrollOffset() + row * FList->ItemHeight();
    const int left = FList->HScrollOffset();
    return { left, top, left + FList->TotalColumnsWidth(), top + FList->ItemHeight() };
}

TRect TKivCheckListAccess::ColumnRect(int column)
{
    int left = FList->HScrollOffset();
    // Only visible columns before this one push its left edge; the rectangle covers the header
    // band from the top of the client area.
    for (int i = 0; i < column; ++i)
        if (FList->Columns()[i]->Visible())
            left += FList->Columns()[i]->Width();
    return { left, 0, left + FList->Columns()[column]->Width(), FList->HeaderBand() };
}

// Shifts a client rectangle by the screen position of the list's client origin.
TRect TKivCheckListAccess::ToScreen(const TRect& r)
{
    POINT p;
    if (FList->HandleAllocated())
        Os().ClientToScreen(FList->Handle(), p);
    return { r.Left + p.x, r.Top + p.y, r.Right + p.x, r.Bottom + p.y };
}

bool TKivCheckListAccess::Name(long child, std::string& name)
{
    if (!FList)
        return false;
    if (child == CHILDID_SELF) {
        // The list has no caption of its own: its first visible column says what it holds.
        name = FList->Caption();
        // The loop runs only while the name is still empty, and it stops at the first visible
        // column whose caption is not empty.
        for (int i = 0; name.empty() && i < FList->Columns().Count(); ++i)
            if (FList->Columns()[i]->Visible())
                name = FList->Columns()[i]->Caption();
        return true;
    }
    // Rows are tried before columns; the two id ranges never overlap, so the order only saves
    // work.
    if (int row = RowOf(child); row >= 0) {
        name = FList->Items()[row]->Caption();
        return true;
    }
    if (int column = ColumnOf(child); column >= 0) {
        name = FList->Columns()[column]->Caption();
        return true;
    }
    return false;
}

bool TKivCheckListAccess::Role(long child, long& role)
{
    if (!FList)
        return false;
    // An id that names neither the list, a row nor a visible column fails, including one past the
    // last row after a removal.
    if (child == CHILDID_SELF)
        role = ROLE_SYSTEM_LIST;
    else if (RowOf(child) >= 0)
        role = ROLE_SYSTEM_LISTITEM;
    else if (ColumnOf(child) >= 0)
        role = ROLE_SYSTEM_COLUMNHEADER;
    else
        return false;
    return true;
}

bool TKivCheckListAccess::State(long child, long& state)
{
    if (!FList)
        return false;
    state = 0;
    // A disabled list marks every child unavailable: the list, its rows and its columns alike.
    if (!FList->Enabled())
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (child == CHILDID_SELF) {
        state |= STATE_SYSTEM_FOCUSABLE;
        if (FList->Focused())
            state |= STATE_SYSTEM_FOCUSED;
        if (!FList->Visible())
            state |= STATE_SYSTEM_INVISIBLE;
        return true;
    }
    if (int row = RowOf(child); row >= 0) {
        const TKivListItem& item = *FList->Items()[row];
        state |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (item.Selected())
            state |= STATE_SYSTEM_SELECTED;
        // A row shows focus only while the list holds the keyboard focus, even when FocusedIndex
        // names it.
        if (FList->Focused() && FList->FocusedIndex == row)
            state |= STATE_SYSTEM_FOCUSED;
        // Check states are reported only when the list shows check boxes and the row shows its
        // own; grayed wins over checked.
        if (FList->CheckBoxes() && item.VisibleCheck()) {
            if (item.State() == cbGrayed)
                state |= STATE_SYSTEM_MIXED;
            else if (item.Checked())
                state |= STATE_SYSTEM_CHECKED;
        }
        // Scrolled out of the band between the header and the horizontal bar.
        const TRect r = RowRect(row);
        // The band ends above the horizontal scroll bar when that bar is shown; a row is offscreen
        // only when it lies wholly outside the band, so a half-visible row stays onscreen.
        const int bottom = FList->Height() - (FList->HorzBar().Visible() ? FList->HorzBar().Height() : 0);
        if (r.Bottom <= FList->HeaderBand() || r.Top >= bottom)
            state |= STATE_SYSTEM_OFFSCREEN;
        return true;
    }
    if (int column = ColumnOf(child); column >= 0) {
        // Header cells are always read-only; a column scrolled wholly left of 0 or right of the
        // list's width is offscreen.
        state |= STATE_SYSTEM_READONLY;
        const TRect r = ColumnRect(column);
        if (r.Right <= 0 || r.Left >= FList->Width())
            state |= STATE_SYSTEM_OFFSCREEN;
        return true;
    }
    return false;
}

bool TKivCheckListAccess::Location(long child, TRect& rect)
{
    if (!FList)
        return false;
    if (child == CHILDID_SELF)
        rect = ToScreen(FList->ClientRect());
    else if (int row = RowOf(child); row >= 0)
        rect = ToScreen(RowRect(row));
    else if (int column = ColumnOf(child); column >= 0)
        rect = ToScreen(ColumnRect(column));
    else
        return false;
    return true;
}

bool TKivCheckListAccess::DefaultAction(long child, std::string& action)
{
    if (!FList)
        return false;
    // Cleared first, so the list and the header columns answer success with no action.
    action.clear();
    if (int row = RowOf(child); row >= 0) {
        // Only rows with a visible check box get an action, named after the toggle it would make:
        // a checked row offers "Uncheck".
        if (FList->CheckBoxes() && FList->Items()[row]->VisibleCheck())
            action = FList->Items()[row]->Checked() ? "Uncheck" : "Check";
        return true;
    }
    return child == CHILDID_SELF || ColumnOf(child) >= 0;
}

bool TKivCheckListAccess::DoDefaultAction(long child)
{
    std::string action;
    // The action is empty for anything but a row with a check box, so only such rows reach the
    // toggle, and RowOf is valid there.
    if (!DefaultAction(child, action) || action.empty())
        return false;
    // As the user's Space on the row: the list's own check event follows.
    FList->ToggleItemCheck(RowOf(child));
    return true;
}

bool TKivCheckListAccess::Select(long child, long flags)
{
    if (!FList)
        return false;
    const int row = RowOf(child);
    if (row < 0)
        return false;
    // The focus moves only when the list can take it, and FocusedIndex changes only along with it.
    if ((flags & SELFLAG_TAKEFOCUS) && FList->CanFocus()) {
        FList->SetFocus();
        FList->FocusedIndex = row;
    }
    // Marks this row selected, makes it the focused row, scrolls it into view and raises the click
    // handler as a user click would.
    if (flags & SELFLAG_TAKESELECTION) {
        TKivListItem* item = FList->Items()[row];
        item->SetSelected(true);
        FList->FocusedIndex = row;
        FList->ScrollToFocused();
        if (FList->OnItemClick)
            FList->OnItemClick(FList, item);
    }
    // The repaint runs for any valid row, whatever flags were passed.
    FList->Repaint();
    return true;
}

long TKivCheckListAccess::Focus()
{
    // -1 tells the client that nothing here has the focus, because the list itself is unfocused.
    if (!FList || !FList->Focused())
        return -1;
    const int row = FList->FocusedIndex;
    // With the focus on the list but no valid focused row, the list itself is reported as focused.
    return row >= 0 && row < FList->Items().Count() ? RowChild(row) : CHILDID_SELF;
}

std::vector<long> TKivCheckListAccess::Selection()
{
    std::vector<long> ids;
    if (!FList)
        return ids;
    // Every selected row is listed in row order, by its current id.
    for (int i = 0; i < FList->Items().Count(); ++i)
        if (FList->Items()[i]->Selected())
            ids.push_back(RowChild(i));
    return ids;
}

long TKivCheckListAccess::HitTest(int x, int y)
{
    if (!FList || !FList->HandleAllocated())
        return -1;
    POINT p { x, y };
    Os().ScreenToClient(FList->Handle(), p);
    // Points outside the list's client rectangle answer -1.
    if (p.x < 0 || p.y < 0 || p.x >= FList->Width() || p.y >= FList->Height())
        return -1;
    // In the header band a point yields the visible column that covers its x; otherwise, as in the
    // empty band right of the last column, it yields the list itself.
    if (p.y < FList->HeaderBand()) {
        for (int i = 0; i < FList->Columns().Count(); ++i) {
            if (!FList->Columns()[i]->Visible())
                continue;
            const TRect r = ColumnRect(i);
            if (r.Left <= p.x && p.x < r.Right)
                return ColumnChild(i);
        }
        return CHILDID_SELF;
    }
    const int base = FList->HeaderBand() + FList->VScrollOffset();
    // Example: with a base of 20 and rows 18 high, y = 70 gives (70 - 20) / 18 = 2, so row 2; a
    // point above the base gives no row.
    const int row = p.y >= base ? (p.y - base) / FList->ItemHeight() : -1;
    if (row >= 0 && row < FList->Items().Count()) {
        const TRect r = RowRect(row);
        // A point right of the columns' total width lands on the list, not on the row.
        if (r.Left <= p.x && p.x < r.Right)
            return RowChild(row);
    }
    return CHILDID_SELF;
}

// --- The list's side ---

const std::shared_ptr<TKivCheckListAccess>& TKivCheckList::Access()
{
    // Created on first request and kept from then on; a client may hold the shared pointer, and
    // Detach cuts it off from the list.
    if (!FAccess)
        FAccess = std::make_shared<TKivCheckListAccess>(*this);
    return FAccess;
}

void TKivCheckList::NotifyAccess(DWORD event, long child)
{
    // Nothing is sent before the window exists, nor for the -1 that RowChild and ColumnChild
    // return when they have no id.
    if (HandleAllocated() && child >= 0)
        Os().NotifyWinEvent(event, Handle(), OBJID_CLIENT, static_cast<LONG>(child));
}

void TKivCheckList::AnnounceState(TKivListItem& item)
{
    // Frozen lists and item updates in progress send nothing; some later call has to announce the
    // outcome.
    if (!HandleAllocated() || Frozen || FItems->UpdateDepth() > 0)
        return;
    const int row = FItems->IndexOf(&item);
    // An item that is no longer in the list is not announced.
    if (row >= 0)
        NotifyAccess(EVENT_OBJECT_STATECHANGE, Access()->RowChild(row));
}

void TKivCheckList::AnnounceSelection()
{
    if (!HandleAllocated() || Frozen || FItems->UpdateDepth() > 0)
        return;
    // Rows are made anew at every rebuild: the same position and caption is the same row, and a
    // client is not told of it again.
    int selected = -1;
    // Only the first selected row is announced.
    for (int i = 0; i < FItems->Count() && selected < 0; ++i)
        if ((*FItems)[i]->Selected())
            selected = i;
    // A rebuild leaves no row selected or focused for a moment: that is not told, so the same row
    // selected again afterwards is no news.
    std::string name = selected >= 0 ? (*FItems)[selected]->Caption() : std::string();
    // Sent only when a row is selected and either its position or its caption differs from the
    // last one told.
    if (selected >= 0 && (selected != FAnnouncedSelected || name != FAnnouncedSelectedName)) {
        FAnnouncedSelected = selected;
        FAnnouncedSelectedName = name;
        NotifyAccess(EVENT_OBJECT_SELECTION, Access()->RowChild(selected));
    }
    // Focus news is sent only for a list that holds the focus.
    if (!Focused())
        return;
    // An out-of-range FocusedIndex counts as no focused row.
    const int focus = FocusedIndex >= 0 && FocusedIndex < FItems->Count() ? FocusedIndex : -1;
    name = focus >= 0 ? (*FItems)[focus]->Caption() : std::string();
    if (focus >= 0 && (focus != FAnnouncedFocus || name != FAnnouncedFocusName)) {
        FAnnouncedFocus = focus;
        FAnnouncedFocusName = name;
        NotifyAccess(EVENT_OBJECT_FOCUS, Access()->RowChild(focus));
    } else if (focus < 0 && (FAnnouncedFocus == -2 || (FItems->Count() == 0 && FAnnouncedFocus != -1))) {
        // No row to stand for the focus: the list itself has it.
        FAnnouncedFocus = -1;
        FAnnouncedFocusName.clear();
        // Sent only while FAnnouncedFocus still holds -2, or when the list has emptied after a row
        // was told; setting it to -1 keeps this from repeating.
        NotifyAccess(EVENT_OBJECT_FOCUS, CHILDID_SELF);
    }
}
