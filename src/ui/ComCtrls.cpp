#include "ui/ComCtrls.h"

#include <algorithm>

TPageControl::TPageControl(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 289, 193);
    TabStop = true;
}

TPageControl::~TPageControl()
{
    for (TTabSheet* p : FPages)
        p->FPageControl = nullptr;
}

int TPageControl::ActivePageIndex() const
{
    auto it = std::find(FPages.begin(), FPages.end(), FActivePage);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() != this)
        return;
    if (page == FActivePage)
        return;
    FActivePage = page;
    for (TTabSheet* p : FPages)
        p->SetVisible(p == page);
    Changed(TChange::State);
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::InsertPage(TTabSheet* page)
{
    FPages.push_back(page);
    page->SetVisible(false);
    if (!FActivePage)
        SetActivePage(page);
    Changed(TChange::State);
}

void TPageControl::RemovePage(TTabSheet* page)
{
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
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

void TTabSheet::SetImageIndex(int value)
{
    FImageIndex = value;
    if (FPageControl)
        FPageControl->Changed(TChange::State);
}
