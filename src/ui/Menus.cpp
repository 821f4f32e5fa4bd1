/*
 * An item's click runs OnClick only while it is enabled; its picture comes from its own image
 * list, else from the menu's.
 */
#include "ui/Menus.h"

#include "ui/Forms.h"

void TMenuItem::Click()
{
    if (Enabled && OnClick)
        OnClick(this);
}

void TPopupMenu::Popup(int x, int y)
{
    WidgetSet().Popup(*this, x, y);
}

const TBitmap* TPopupMenu::ItemPicture(const TMenuItem& item) const
{
    const TImageList* images = item.Images ? item.Images : Images;
    return images ? images->Picture(item.ImageIndex) : nullptr;
}
