#pragma once
// The settings tab's part for the order that sticks and the hot keys: the controls below the
// moving-method option, their state under the program's key, and the timer that keeps the order.
#include <memory>

#include "ui/Controls.h"
#include "app/KeyboardMove.h"
#include "app/StickyOrder.h"

class TCheckBox;
class TComboBox;
class TLabel;
class TTimer;

class TOrderSettings : public TComponent {
public:
    // The controls go on Page, the settings tab.
    TOrderSettings(TComponent* AOwner, TWinControl* Page);
    ~TOrderSettings() override;
    // Reads the saved state and starts, unless the program is ending at once (a second start).
    void Loaded() override;

    TCheckBox* cbKeepOrder;
    TLabel* lHotKeys;
    TComboBox* cbHotKeyModifiers;
    TComboBox* cbHotKeyKeys;
    TLabel* lHotKeysNow;
    // A combination that could not be had, told in red; hidden while there is none.
    TLabel* lHotKeyProblem;
    TTimer* TimerOrder;

    TStickyOrder Sticky;
    // Made at the start, when the keys can be registered.
    std::unique_ptr<TKeyboardMover> Mover;

    void cbKeepOrderClick(TObject* Sender);
    // The user chose other keys.
    void cbHotKeySelect(TObject* Sender);
    void TimerOrderTimer(TObject* Sender);
    bool KeepOrder() const;
    // The user moved a group: recorded at once while the order is kept.
    void UserMoved();
    // A drag ended: the move it makes right after is recorded once the message loop turns.
    void DragEnded();

private:
    void ShowHotKeys();
    THotKeySettings ChosenHotKeys() const;
    bool FLoading = false;
    plat::HWND FRecordWindow = 0;
};

// The one instance, on the main window; null when none.
extern TOrderSettings* OrderSettings;
void CreateOrderSettings(TComponent* Owner, TWinControl* Page);
// Calls for the places where a user's move completes.
void OrderMovedByUser();
void OrderDragEnded();

constexpr char KeepOrderValue[] = "Keep";
