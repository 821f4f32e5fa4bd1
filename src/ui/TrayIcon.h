#pragma once
// The notification-area icon: a picture from an image list, a hint, a popup menu on a right
// click and an event on a double click. It is put back whenever the shell's taskbar is made again.
#include <string>

#include "ui/Controls.h"

class TImageList;
class TPopupMenu;

class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }
    ~TTrayIcon() override;

    TImageList* IconList() const { return FIconList; }
    void SetIconList(TImageList* value);
    int IconIndex() const { return FIconIndex; }
    void SetIconIndex(int value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    // Whether the icon stands in the notification area.
    bool IconVisible() const { return FIconVisible; }
    void SetIconVisible(bool value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value) { FPopupMenu = value; }
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // The picture in force (nullptr when the list has none at IconIndex).
    const TBitmap* Picture() const;
    // Whether the widget set may show it yet: from the owner's load step on.
    bool Realised() const { return FLoaded; }

    // What the shell's mouse messages run.
    void Click();
    void DblClick();
    // The right button: the popup menu at the cursor.
    void RightClick();

    void Loaded() override;

private:
    void Changed();

    TImageList* FIconList = nullptr;
    int FIconIndex = 0;
    std::string FHint;
    bool FIconVisible = true;
    TPopupMenu* FPopupMenu = nullptr;
    bool FLoaded = false;
};
