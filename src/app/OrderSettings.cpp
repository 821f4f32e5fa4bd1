/*
 * Builds the order options on a settings page: a keep-order check box, a combo box for the
 * modifier keys and one for the key pair, and labels showing the keys in force and any
 * registration problem. Loaded reads both settings from the registry, creates the keyboard mover
 * and a hidden record window, and then starts a one-second timer. The timer lets the mover follow
 * the taskbar's edge and, while keep order is on, drives Sticky. User moves arrive through
 * OrderMovedByUser straight away, or through OrderDragEnded as a posted message to the record
 * window, and reach Sticky only while keep order is checked. The global OrderSettings points at
 * the one live component.
 */
#include "app/OrderSettings.h"

#include "platform/Consts.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "dragdrop/TaskBallon.h"
#include "ui/ExtCtrls.h"
#include "ui/Registry.h"
#include "ui/StdCtrls.h"
#include "app/TaskMain.h"

using namespace plat;

// Set by the constructor and cleared by the destructor, so the free functions at the end do
// nothing when no component exists.
TOrderSettings* OrderSettings = nullptr;

namespace {
const TFont SettingsFont = { "Tahoma", -13, 0, clWindowText };
const TFont ProblemFont = { "Tahoma", -13, fsBold, clRed };

// The modifier choices in the order the box lists them; 0 is the keyboard off.
struct TModifierChoice {
    const char* Caption;
    UINT Modifiers;
};
// ChosenHotKeys maps a combo index straight into this table; an entry added after "Off" by Loaded
// lies beyond it.
const TModifierChoice ModifierChoices[] = {
    { "Ctrl+Alt+Shift", MOD_CONTROL | MOD_ALT | MOD_SHIFT },
    { "Ctrl+Alt", MOD_CONTROL | MOD_ALT },
    { "Ctrl+Shift", MOD_CONTROL | MOD_SHIFT },
    { "Alt+Shift", MOD_ALT | MOD_SHIFT },
    { "Ctrl+Win", MOD_CONTROL | MOD_WIN },
    { "Off", 0 },
};
constexpr int ModifierChoiceCount = sizeof ModifierChoices / sizeof ModifierChoices[0];
// In TMoveKeys order.
const char* const KeyChoices[] = { "arrow keys along the taskbar", "Page Up and Page Down", "Home and End" };

// Posted to the record window when a drag ends.
constexpr UINT RecordMoveMsg = WM_USER + 1;

// A drag of the taskbar balloon counts as under way; both Sticky and the mover refuse to act
// during it.
bool DragInProgress()
{
    return FTaskBarBallon && FTaskBarBallon->Dragging;
}

// The setting as stored: a REG_DWORD; anything else leaves it off.
bool ReadKeepOrder()
{
    TRegistry reg;
    try {
        if (reg.OpenKeyReadOnly(StickyOrderKey) && reg.GetDataType(KeepOrderValue) == rdInteger
            && reg.GetDataSize(KeepOrderValue) == 4)
            return reg.ReadInteger(KeepOrderValue) != 0;
    } catch (const Exception&) {
    }
    return false;
}

void WriteKeepOrder(bool keep)
{
    TRegistry reg;
    try {
        if (reg.OpenKey(StickyOrderKey, true))
            reg.WriteBool(KeepOrderValue, keep);
    } catch (const Exception&) {
        // Holds for this run.
    }
}
} // namespace

TOrderSettings::TOrderSettings(TComponent* AOwner, TWinControl* Page)
    : TComponent(AOwner)
{
    Name = "OrderSettings";
    OrderSettings = this;

    cbKeepOrder = new TCheckBox(this);
    cbKeepOrder->Name = "cbKeepOrder";
    cbKeepOrder->SetParent(Page);
    cbKeepOrder->SetBounds(8, 156, 530, 20);
    cbKeepOrder->SetFont(SettingsFont);
    cbKeepOrder->SetCaption("Keep my order when windows are reopened");
    cbKeepOrder->OnClick = [this](TObject* s) { cbKeepOrderClick(s); };

    lHotKeys = new TLabel(this);
    lHotKeys->Name = "lHotKeys";
    lHotKeys->SetParent(Page);
    lHotKeys->SetFont(SettingsFont);
    lHotKeys->SetTransparent(true);
    lHotKeys->SetBounds(8, 192, 530, 18);
    lHotKeys->SetCaption("Move the active window's taskbar button from the keyboard:");

    cbHotKeyModifiers = new TComboBox(this);
    cbHotKeyModifiers->Name = "cbHotKeyModifiers";
    cbHotKeyModifiers->SetParent(Page);
    cbHotKeyModifiers->SetStyle(csDropDownList);
    cbHotKeyModifiers->SetBounds(8, 214, 130, 22);
    for (const TModifierChoice& c : ModifierChoices)
        cbHotKeyModifiers->Items().Add(c.Caption);
    cbHotKeyModifiers->OnSelect = [this](TObject* s) { cbHotKeySelect(s); };

    cbHotKeyKeys = new TComboBox(this);
    cbHotKeyKeys->Name = "cbHotKeyKeys";
    cbHotKeyKeys->SetParent(Page);
    cbHotKeyKeys->SetStyle(csDropDownList);
    cbHotKeyKeys->SetBounds(146, 214, 220, 22);
    for (const char* c : KeyChoices)
        cbHotKeyKeys->Items().Add(c);
    cbHotKeyKeys->OnSelect = [this](TObject* s) { cbHotKeySelect(s); };

    lHotKeysNow = new TLabel(this);
    lHotKeysNow->Name = "lHotKeysNow";
    lHotKeysNow->SetParent(Page);
    lHotKeysNow->SetFont(SettingsFont);
    lHotKeysNow->SetTransparent(true);
    lHotKeysNow->SetAutoSize(false);
    lHotKeysNow->SetWordWrap(true);
    lHotKeysNow->SetBounds(8, 244, 540, 34);

    lHotKeyProblem = new TLabel(this);
    lHotKeyProblem->Name = "lHotKeyProblem";
    lHotKeyProblem->SetParent(Page);
    lHotKeyProblem->SetFont(ProblemFont);
    lHotKeyProblem->SetTransparent(true);
    lHotKeyProblem->SetAutoSize(false);
    lHotKeyProblem->SetWordWrap(true);
    lHotKeyProblem->SetBounds(8, 282, 540, 34);
    // Hidden until the mover reports a problem.
    lHotKeyProblem->SetVisible(false);

    TimerOrder = new TTimer(this);
    TimerOrder->Name = "TimerOrder";
    // Stays off until Loaded has finished setting up.
    TimerOrder->SetEnabled(false);
    TimerOrder->SetInterval(1000);
    TimerOrder->OnTimer = [this](TObject* s) { TimerOrderTimer(s); };

    // Sticky receives the drag check at construction; the mover receives it later in Loaded.
    Sticky.DragInProgress = DragInProgress;
}

TOrderSettings::~TOrderSettings()
{
    // The mover, with its hot keys and window, is released before the record window is freed.
    Mover.reset();
    if (FRecordWindow)
        Os().DeallocateHWnd(FRecordWindow);
    if (OrderSettings == this)
        OrderSettings = nullptr;
}

void TOrderSettings::Loaded()
{
    // While the program is closing, nothing is read and the timer stays off.
    if (ProgramClosing)
        return;
    // cbKeepOrderClick returns at once while FLoading is set, so checking the box here writes
    // nothing back.
    FLoading = true;
    cbKeepOrder->SetChecked(ReadKeepOrder());
    FLoading = false;
    if (KeepOrder())
        Sticky.Load();

    THotKeySettings keys;
    keys.Load();
    int chosen = -1;
    // The modifier values in the table are all different, so at most one entry matches.
    for (int i = 0; i < ModifierChoiceCount; ++i)
        if (ModifierChoices[i].Modifiers == keys.Modifiers)
            chosen = i;
    // A combination that the table lacks, e.g. Alt|Win, becomes "Alt+Win+key 0" and is cut at its
    // last '+' to "Alt+Win". Modifiers 0 always matches "Off", so text here always contains a '+'.
    if (chosen < 0) {
        // A combination set outside the box: listed as it is.
        std::string text = HotKeyText(keys.Modifiers, 0);
        text.resize(text.rfind('+'));
        chosen = cbHotKeyModifiers->Items().AddObject(text, nullptr);
    }
    cbHotKeyModifiers->SetItemIndex(chosen);
    // The key combo lists its entries in TMoveKeys order, so the value can serve as the index.
    cbHotKeyKeys->SetItemIndex(keys.Keys);

    // A message posted by DragEnded is handled here later, when the message loop delivers it;
    // every other message goes to the default procedure.
    FRecordWindow = Os().AllocateHWnd([this](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != RecordMoveMsg)
            return Os().DefWindowProcW(w, m, wp, lp);
        UserMoved();
        return 0;
    });
    Mover = std::make_unique<TKeyboardMover>();
    Mover->DragInProgress = DragInProgress;
    Mover->OnMoved = [this] { UserMoved(); };
    // Registration comes before ShowHotKeys, so the labels show its outcome.
    Mover->Apply(keys);
    ShowHotKeys();
    TimerOrder->SetEnabled(true);
}

bool TOrderSettings::KeepOrder() const
{
    return cbKeepOrder->Checked();
}

void TOrderSettings::cbKeepOrderClick(TObject* /*Sender*/)
{
    if (FLoading)
        return;
    // The new state is written first; turning it on then reloads Sticky from the registry.
    WriteKeepOrder(KeepOrder());
    // From the registry afresh: the windows there now are taken as they stand.
    if (KeepOrder())
        Sticky.Load();
}

THotKeySettings TOrderSettings::ChosenHotKeys() const
{
    THotKeySettings keys;
    // Index -1, or the extra entry added by Loaded, keeps the mover's current modifiers, and the
    // defaults apply when there is no mover.
    const int m = cbHotKeyModifiers->ItemIndex();
    if (m >= 0 && m < ModifierChoiceCount)
        keys.Modifiers = ModifierChoices[m].Modifiers;
    else if (Mover)
        keys.Modifiers = Mover->Modifiers;
    const int k = cbHotKeyKeys->ItemIndex();
    if (k >= mkArrows && k <= mkHomeEnd)
        keys.Keys = static_cast<TMoveKeys>(k);
    return keys;
}

void TOrderSettings::cbHotKeySelect(TObject* /*Sender*/)
{
    const THotKeySettings keys = ChosenHotKeys();
    // Saved before Apply, so a choice whose keys fail to register is still kept.
    keys.Save();
    if (Mover)
        Mover->Apply(keys);
    ShowHotKeys();
}

void TOrderSettings::ShowHotKeys()
{
    if (!Mover)
        return;
    if (Mover->Modifiers == 0)
        lHotKeysNow->SetCaption("The keyboard does not move taskbar buttons.");
    else
        lHotKeysNow->SetCaption(HotKeyText(Mover->Modifiers, Mover->VkToStart)
            + " moves it one place toward the start of the taskbar, " + HotKeyText(Mover->Modifiers, Mover->VkToEnd)
            + " toward the end.");
    lHotKeyProblem->SetCaption(Mover->Problem);
    // The problem label shows only while the mover reports a problem.
    lHotKeyProblem->SetVisible(!Mover->Problem.empty());
}

void TOrderSettings::TimerOrderTimer(TObject* /*Sender*/)
{
    if (Mover) {
        // Snapshots taken before FollowTaskbarEdge, so the labels are redrawn only on a change;
        // e.g. a taskbar moved to the left edge turns VkToStart from VK_LEFT to VK_UP.
        const std::string problem = Mover->Problem;
        const UINT start = Mover->VkToStart;
        Mover->FollowTaskbarEdge();
        if (Mover->VkToStart != start || Mover->Problem != problem)
            ShowHotKeys();
    }
    // Sticky only ticks while keep order is checked.
    if (KeepOrder())
        Sticky.Tick();
}

void TOrderSettings::UserMoved()
{
    if (KeepOrder())
        Sticky.UserMoved();
}

void TOrderSettings::DragEnded()
{
    // Posts instead of calling UserMoved, so recording waits until the record window handles the
    // message.
    if (KeepOrder() && FRecordWindow)
        Os().PostMessageW(FRecordWindow, RecordMoveMsg, 0, 0);
}

void CreateOrderSettings(TComponent* Owner, TWinControl* Page)
{
    // The pointer is not kept here; the component is reached afterwards through OrderSettings.
    new TOrderSettings(Owner, Page);
}

void OrderMovedByUser()
{
    // Does nothing before the component exists or after it has been destroyed.
    if (OrderSettings)
        OrderSettings->UserMoved();
}

void OrderDragEnded()
{
    // Does nothing before the component exists or after it has been destroyed.
    if (OrderSettings)
        OrderSettings->DragEnded();
}
