#pragma once
// A page control: tabs across the top, one sheet of controls showing at a time.
#include <vector>

#include "ui/Controls.h"

class TImageList;
class TTabSheet;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages[static_cast<size_t>(index)]; }
    TTabSheet* ActivePage() const { return FActivePage; }
    int ActivePageIndex() const;
    // Shows that sheet and hides the others.
    void SetActivePage(TTabSheet* page);
    void SetActivePageIndex(int index);
    // The tabs' pictures, chosen by each sheet's ImageIndex.
    TImageList* Images = nullptr;
    // The user chose another tab.
    TNotifyEvent OnChange;

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void Changed(TChange what) override;

private:
    friend class TTabSheet;
    // Puts the tabs, their pictures and the selection into the window and fits the sheets into
    // the display area.
    void SyncTabs();
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* control);
    int PageIndex() const;
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);

protected:
    void Changed(TChange what) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    int FImageIndex = -1;
};
