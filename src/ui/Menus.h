#pragma once
// Popup menus with pictures. The items are components of the form; the menu lists them in order.
#include <string>
#include <vector>

#include "ui/Controls.h"

class TImageList;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    std::string Caption;
    int ImageIndex = -1;
    // The item's own picture source; the menu's Images when not set.
    TImageList* Images = nullptr;
    // Shown in bold: the command a double click on the menu's owner runs.
    bool Default = false;
    bool Enabled = true;
    bool Visible = true;
    TNotifyEvent OnClick;

    void Click();
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    std::vector<TMenuItem*> Items;
    void Add(TMenuItem* item) { Items.push_back(item); }
    TImageList* Images = nullptr;
    // Where the menu stands against the point it opens at: paRight puts it to the point's left.
    TPopupAlignment Alignment = paLeft;
    // The items' pictures and texts are drawn by the menu itself.
    bool OwnerDraw = false;

    // Opens the menu at a screen point and runs the chosen item's OnClick.
    void Popup(int x, int y);
    // The picture of an item (nullptr for none).
    const TBitmap* ItemPicture(const TMenuItem& item) const;
};
