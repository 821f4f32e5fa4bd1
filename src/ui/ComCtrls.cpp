/*
 * Keeps a native tab control in step with a list of TTabSheet pages. A sheet joins or leaves
 * through SetPageControl, which calls InsertPage and RemovePage. Only the active sheet is visible.
 * Any change of pages, active page, captions, pictures or bounds ends in SyncTabs, which rebuilds
 * every tab in the window and fits all sheets into the display area. Each side holds a pointer to
 * the other and clears or removes it in its destructor.
 */
#include "ui/ComCtrls.h"

#include <algorithm>

#include "base/Utf.h"
#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/Os.h"

using namespace plat;

TPageControl::TPageControl(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 289, 193);
    TabStop = true;
}

TPageControl::~TPageControl()
{
    // Sheets still listed lose their back-pointer, so their later destructor or SetPageControl
    // does not call into this control.
    for (TTabSheet* p : FPages)
        p->FPageControl = nullptr;
}

int TPageControl::ActivePageIndex() const
{
    auto it = std::find(FPages.begin(), FPages.end(), FActivePage);
    // -1 when no page is active.
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A sheet of another control is ignored; null is accepted and hides every sheet.
    if (page && page->PageControl() != this)
        return;
    if (page == FActivePage)
        return;
    FActivePage = page;
    for (TTabSheet* p : FPages)
        p->SetVisible(p == page);
    // Leads to SyncTabs, which moves the tab selection to match.
    Changed(TChange::State);
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index out of range deactivates all pages.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::InsertPage(TTabSheet* page)
{
    FPages.push_back(page);
    // A sheet stays hidden until it is chosen; the first sheet added becomes the active one.
    page->SetVisible(false);
    if (!FActivePage)
        SetActivePage(page);
    Changed(TChange::State);
}

void TPageControl::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "SysTabControl32";
}

void TPageControl::CreateWnd()
{
    // Until now SyncTabs had no window to fill, so the tabs are put in here.
    SyncTabs();
}

void TPageControl::WndProc(TMessage& Message)
{
    if (Message.Msg == CN_BASE + WM_NOTIFY) {
        auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
        if (header->code == TCN_SELCHANGE) {
            // The window already shows the new tab and the page list follows it; OnChange fires
            // only for this user choice, not for SetActivePage.
            SetActivePageIndex(static_cast<int>(SendToWindow(TCM_GETCURSEL, 0, 0)));
            if (OnChange)
                OnChange(this);
            return;
        }
    }
    TWinControl::WndProc(Message);
}

void TPageControl::Changed(TChange what)
{
    TWinControl::Changed(what);
    if (what == TChange::State || what == TChange::Bounds)
        SyncTabs();
}

void TPageControl::SyncTabs()
{
    if (!HandleAllocated())
        return;
    // Rebuilt from scratch each time, so the window's items match FPages one to one.
    SendToWindow(TCM_DELETEALLITEMS, 0, 0);
    if (Images)
        SendToWindow(TCM_SETIMAGELIST, 0, static_cast<LPARAM>(WidgetSet().ImageListHandle(*Images)));
    for (int i = 0; i < PageCount(); ++i) {
        std::u16string caption = Utf8ToUtf16(Pages(i)->Caption());
        TCITEMW item;
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        // The caption outlives the send, so the pointer stays valid while the window copies the
        // text.
        item.pszText = &caption[0];
        item.iImage = Pages(i)->ImageIndex();
        SendToWindow(TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    SendToWindow(TCM_SETCURSEL, static_cast<WPARAM>(ActivePageIndex()), 0);
    RECT display { 0, 0, Width(), Height() };
    // FALSE turns the window rectangle into the area below the tabs, where every sheet is placed.
    SendToWindow(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (TTabSheet* page : FPages)
        page->SetBounds(display.left, display.top, display.right - display.left, display.bottom - display.top);
}

void TPageControl::RemovePage(TTabSheet* page)
{
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    // Removing the active sheet makes the first remaining one active, or none.
    if (FActivePage == page)
        SetActivePage(FPages.empty() ? nullptr : FPages.front());
    Changed(TChange::State);
}

TTabSheet::TTabSheet(TComponent* AOwner)
    : TWinControl(AOwner)
{
    ParentBackground = true;
}

TTabSheet::~TTabSheet()
{
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control)
{
    if (control == FPageControl)
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    // Set before InsertPage, because SetActivePage there accepts only a sheet whose PageControl()
    // is already this control.
    FPageControl = control;
    SetParent(control);
    if (FPageControl)
        FPageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        if (FPageControl->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::Changed(TChange what)
{
    TWinControl::Changed(what);
    // A new caption needs the tab texts rebuilt.
    if (what == TChange::Text && FPageControl)
        FPageControl->Changed(TChange::State);
}

void TTabSheet::SetImageIndex(int value)
{
    FImageIndex = value;
    if (FPageControl)
        FPageControl->Changed(TChange::State);
}
