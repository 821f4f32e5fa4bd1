#pragma once
// The main window: opened from the notification-area icon, it holds the list and settings tabs;
// closing it only hides it. It also carries the program's timers, its single-instance check, its
// message box and every way the program ends.
#include <memory>

#include "dragdrop/TaskBallon.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "app/OneInstance.h"
#include "checklist/KivCheckList.h"
#include "components/KivThemeSave.h"
#include "components/SaveState.h"
#include "taskbar/taskbuttons.h"
#include "ui/StdCtrls.h"
#include "ui/TrayIcon.h"

// The program's name as the user sees it: the titles, the tray tip, the first tab.
constexpr char ProgramName[] = "Ordavia";
// The Exit command as another program asks for it (the uninstaller): WM_COMMAND with this
// identifier and lParam 0, to the main window (class "OrdaviaForm", title "Ordavia").
constexpr unsigned ExitCommand = 1001;

// Groups the user hid through the list window; the list owns them until they are shown again.
extern TStringList* HiddenGroups;
// The program has decided to end. Never reset.
extern bool ProgramClosing;
// The user accepted the demo offered at the first run. Never reset.
extern bool DemoRequested;

class TfTaskBarMain : public TForm, public IBallonHost, public IMoveOptions {
public:
    explicit TfTaskBarMain(TComponent* AOwner);
    ~TfTaskBarMain() override;

    std::unique_ptr<TImageList> ImageList1;
    std::unique_ptr<TImageList> ilButtons;
    TPageControl* TePageControl1;
    TTabSheet* TabTaskbar;
    TTabSheet* TabSettings;
    TKivCheckList* KivCheckListTaskBar;
    TButton* bUp;
    TButton* bDown;
    // Above the list where no XP-style taskbar is found (a newer Windows, another shell).
    TLabel* lNoTaskbar;
    TButton* bHelp;
    TButton* bOk;
    TButton* bExit;
    // Never shown, but kept in the registry like the other buttons.
    TButton* bDemo_OLD;
    TCheckBox* cbStartUp;
    TCheckBox* cmodmove;
    TSaveState* SaveState1;
    TKivThemeSave* KivThemeSave1;
    TTrayIcon* CoolTrayIcon1;
    TPopupMenu* TePopupMenu1;
    TMenuItem* mOrdavia;
    TMenuItem* mSettings;
    TMenuItem* mHelp;
    TMenuItem* mExit;
    TTimer* TimerRefresh;
    TTimer* TimerHide;
    TTimer* TimerForce;
    TTimer* TimerHelp;
    TOneInstance* OneInstance1;
    TMessageBox* Msg;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void WndProc(TMessage& Message) override;
    void mExitClick(TObject* Sender);
    void bExitClick(TObject* Sender);
    void bOkClick(TObject* Sender);
    void mOrdaviaClick(TObject* Sender);
    // The shell made a new taskbar.
    void TaskbarCreated(TObject* Sender);
    void mSettingsClick(TObject* Sender);
    void mHelpClick(TObject* Sender);
    void bHelpClick(TObject* Sender);
    void bDemo_OLDClick(TObject* Sender);
    // Opens a file of the help folder beside the program with the shell. Only a plain file name
    // is taken: one naming another folder opens nothing.
    void OpenHelpDocument(const std::string& FileName);
    void CoolTrayIcon1Click(TObject* Sender);
    void TeForm1Maximize(TObject* Sender, bool& CallDefault);
    void TimerHideTimer(TObject* Sender);
    void TimerHelpTimer(TObject* Sender);
    // Polls the mouse so that a drag whose release the hook missed still ends.
    void TimerForceTimer(TObject* Sender);
    void OneInstance1ApplicationExists(TObject* Sender);
    // The list tab (TaskMainList.cpp).
    void TimerRefreshOnTimer(TObject* Sender);
    void KivCheckListTaskBarItemClick(TObject* Sender, TKivListItem* Item);
    void KivCheckListTaskBarItemCheck(TObject* Sender, TKivListItem* Item);
    void bUpClick(TObject* Sender);
    void bDownClick(TObject* Sender);
    void FormKeyUp(TObject* Sender, int& Key, TShiftState Shift);
    // Alt+Up and Alt+Down in the list: the move buttons from the keyboard.
    void FormKeyDown(TObject* Sender, int& Key, TShiftState Shift);
    void ShowApplicationException(TObject* Sender, const Exception& E);
    // The settings tab (TaskMainSettings.cpp).
    // No Default key yet: nothing was ever saved.
    bool IsFirstRun();
    // With Write the Run value is made to match Value first; Value ends as read back. True when the
    // Run key opened and, when reading, the value existed.
    bool SyncStartupEntry(bool& Value, bool Write);
    void cbStartUpClick(TObject* Sender);
    bool UseAlternateMoveMethod() const override;

    void HookActivated(const std::string& Error) override;
    void DraggingChanged(bool Dragging) override;
    void CursorOutsideDropZones(int X, int Y) override;

private:
    void OpenOnTab(int page);
    void CreateListTab();
    void CreateSettingsTab();
    // The first run's steps, then the saved window and control state restored.
    void RestoreSavedState();
    void MoveSelectedRow(int to, int neighbour);
    void ShowNoTaskbar(bool show);

    // The closing state before the session asked to end, taken back when the end is cancelled.
    bool FSessionEndAsked = false;
    bool FClosingBeforeSessionEnd = false;
};

extern TfTaskBarMain* fTaskBarMain;

// Shows every window of every hidden group again, without activating them; the groups stay listed.
void ShowHiddenGroups();

// The start-up list, and the question of the first run.
constexpr char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char DemoQuestion[] = "Do you wish to see a short video demo about how to use Ordavia?";

// The registry record of the hidden windows, so that they come back after any end of the program.
constexpr char ProgramKey[] = "Software\\Velmora\\Ordavia\\";
constexpr char HiddenWindowsValue[] = "HiddenWindows";
// Writes every window of HiddenGroups, recognisable by handle, process and class.
void SaveHiddenWindows();
// Shows every recorded window that still is the window recorded and still hidden, then forgets
// the record.
void RestoreRecordedWindows();

// The unit's start and end: the hidden-group list and the icon messages of the taskbar engine.
void TaskMainInitialization();
void TaskMainFinalization();
