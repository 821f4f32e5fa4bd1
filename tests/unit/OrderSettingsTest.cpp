// The settings tab's order and keyboard part in the running program: the controls and their
// saved state, the timer that keeps the order, and the moves by drag, list and keys it records.
#include "app/OrderSettings.h"

#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "checklist/KivCheckList.h"
#include "dragdrop/TaskBallon.h"
#include "platform/RegistryConsts.h"
#include "taskbar/taskbuttons.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;
// The default modifier combination, shown on the tab as "Ctrl+Alt+Shift"; the tests press keys
// with it and mark it as held by another program.
constexpr UINT Mods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
// Full registry path, root included, that Stored() reads the recorded places from and the
// broken-setting test plants values into.
const char OrderKey[] = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\StickyOrder";

// Four programs A to D on the taskbar and the program running beside them.
class OrderSettingsTab : public ::testing::Test {
protected:
    // The four windows are opened before the program starts, so the taskbar already shows A, B, C,
    // D in that order when the order timer first runs.
    void SetUp() override
    {
        for (const char* t : { "A", "B", "C", "D" })
            Open(t);
        Desktop.RegisterHookLibrary();
    }
    void TearDown() override
    {
        FinalizeUnits();
        // UnloadHookDLL is repeated until HookLibrary is null, so a library loaded more than once
        // is fully released; the toolbar handle is cleared so the next test does not see this
        // one's.
        while (HookLibrary)
            UnloadHookDLL();
        TaskbarToolbarWnd = 0;
    }
    // The ASSERTs end the test at once if startup fails, because every S() dereferences
    // OrderSettings.
    void Start()
    {
        InitializeUnits();
        ASSERT_TRUE(StartOrdex());
        ASSERT_NE(OrderSettings, nullptr);
    }
    // The program ends through its Exit command and starts again.
    void Restart()
    {
        // The Exit handler runs before the units are finalized, as on a real exit; the restart
        // tests depend on the settings being in the fake registry when Start reads them again.
        fTaskBarMain->mExitClick(nullptr);
        FinalizeUnits();
        Start();
    }
    HWND Open(const std::string& title)
    {
        // Each window's process gets an image path built from its title, for example "B" gives
        // C:\Apps\B.exe.
        HWND w = Band.AddWindow(title);
        DWORD pid = 0;
        Desktop.GetWindowThreadProcessId(w, &pid);
        Desktop.Process(pid).ImageFileName = "C:\\Apps\\" + title + ".exe";
        return w;
    }
    void Close(const std::string& title)
    {
        // The window is found by its class and title, then hidden before it is destroyed.
        HWND w = Desktop.FindWindowExW(0, 0, "AppWindow", title.c_str());
        Desktop.ShowWindow(w, SW_HIDE);
        Desktop.DestroyFakeWindow(w);
    }
    // Calls the order timer's handler directly, so a test runs exactly one pass without advancing
    // time.
    void Tick() { S().TimerOrderTimer(S().TimerOrder); }
    TOrderSettings& S() { return *OrderSettings; }
    Texts Order() { return Band.VisibleTexts(); }
    // With no stored value the list is empty; otherwise the titles come in recorded order, so they
    // can be compared with Order().
    Texts Stored()
    {
        auto* v = Desktop.RegistryValue(OrderKey, StickyPlacesValue);
        TStickyPlaces places;
        if (v)
            places.Deserialize(std::string(v->Data.begin(), v->Data.end()).c_str());
        Texts titles;
        for (const TPlace& p : places.Places)
            titles.push_back(p.Identity.Title);
        return titles;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeTaskBand Band { Desktop };
};

TEST_F(OrderSettingsTab, TheControlsStandBelowTheMovingOptionWithTheDefaultsInForce)
{
    Start();
    // All six controls must sit on the settings tab between 150 and 330 pixels from its top.
    for (TControl* c : std::initializer_list<TControl*> { S().cbKeepOrder, S().lHotKeys, S().cbHotKeyModifiers,
             S().cbHotKeyKeys, S().lHotKeysNow, S().lHotKeyProblem }) {
        EXPECT_EQ(c->Parent(), fTaskBarMain->TabSettings) << c->Name;
        EXPECT_GE(c->Top(), 150) << c->Name << " would cover the moving-method option";
        EXPECT_LE(c->Top() + c->Height(), 330) << c->Name << " runs off the tab";
    }
    EXPECT_EQ(S().cbKeepOrder->Caption(), "Keep my order when windows are reopened");
    EXPECT_FALSE(S().cbKeepOrder->Checked()) << "off unless the user asks";
    EXPECT_TRUE(Widgets.TimerRunning(*S().TimerOrder));
    EXPECT_EQ(S().cbHotKeyModifiers->Text(), "Ctrl+Alt+Shift");
    EXPECT_EQ(S().lHotKeysNow->Caption(),
        "Ctrl+Alt+Shift+Left moves it one place toward the start of the taskbar, Ctrl+Alt+Shift+Right toward the end.");
    EXPECT_FALSE(S().lHotKeyProblem->Visible());
    // One hot key for each direction.
    EXPECT_EQ(Desktop.HotKeys.size(), 2u);

    // Off, nothing moves a reopened window.
    Close("A");
    // The tick between the close and the reopen lets the timer see A missing; with the option off,
    // A comes back at the end.
    Tick();
    Open("A");
    Tick();
    EXPECT_EQ(Order(), (Texts { "B", "C", "D", "A" }));
    EXPECT_EQ(Desktop.RegistryValue(OrderKey, StickyPlacesValue), nullptr) << "nothing is recorded while off";
}

TEST_F(OrderSettingsTab, KeptOnAReopenedWindowComesBackAndTheSettingOutlivesARestart)
{
    Start();
    S().cbKeepOrder->Toggle();
    // The tick after the toggle takes in A, B, C, D before B is closed.
    Tick();
    Close("B");
    Tick();
    Open("B");
    // Time is advanced instead of ticking, so the running timer itself must put B back.
    Widgets.AdvanceTime(1000);
    EXPECT_EQ(Order(), (Texts { "A", "B", "C", "D" })) << "the timer keeps the order";

    // The checkbox still checked after the restart shows the setting was saved and read back.
    Restart();
    EXPECT_TRUE(S().cbKeepOrder->Checked());
    Tick();
    Close("C");
    Tick();
    Open("C");
    Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B", "C", "D" }));
}

TEST_F(OrderSettingsTab, MovesByTheListTheDragAndTheKeysAreRecordedAtOnce)
{
    Start();
    S().cbKeepOrder->Toggle();
    Tick();

    // The list: the second row down.
    fTaskBarMain->mOrdaviaClick(nullptr);
    // The refresh handler fills the list before a row is chosen; rows[1] is B, and moving it down
    // swaps it with C.
    fTaskBarMain->TimerRefreshOnTimer(nullptr);
    auto& rows = fTaskBarMain->KivCheckListTaskBar->Items();
    rows[1]->SetSelected(true);
    fTaskBarMain->bDownClick(nullptr);
    EXPECT_EQ(Order(), (Texts { "A", "C", "B", "D" }));
    // Compared without a tick, so the list's move must already be recorded.
    EXPECT_EQ(Stored(), Order());
    fTaskBarMain->bOkClick(nullptr);

    // The keys: the active window's group to the start.
    Desktop.SetForegroundWindow(Desktop.FindWindowExW(0, 0, "AppWindow", "D"));
    // D is foreground; Left moves it one place toward the start: A C B D becomes A C D B.
    ASSERT_TRUE(Desktop.PressHotKey(Mods, VK_LEFT));
    // Delivers the hot-key message that the press posted.
    Desktop.PumpMessages();
    EXPECT_EQ(Order(), (Texts { "A", "C", "D", "B" }));
    EXPECT_EQ(Stored(), Order());

    // A drag of the first group behind the last, through the hook's messages.
    HWND receiver = FTaskBarBallon->KIV_MouseHook1->ReceiverWindow();
    const RECT bar = Desktop.Window(Band.Toolbar)->Rect;
    auto post = [&](UINT msg, POINT p) {
        Desktop.Cursor = p;
        // y goes in the high word and x in the low word, each cut to 16 bits: x 90, y 12 give
        // 0x000C005A; the toolbar handle travels in lParam.
        WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(p.y)) << 16) | static_cast<std::uint16_t>(p.x);
        Desktop.PostMessageW(receiver, WM_USER + msg, w, static_cast<LPARAM>(Band.Toolbar));
        Desktop.PumpMessages();
    };
    // first lies on the first group's button, last on the fourth; before the drag the order is A C
    // D B.
    const POINT first { bar.left + 80, bar.top + 12 }, last { bar.left + 160 * 3 + 150, bar.top + 12 };
    // The left button is held through the down and move messages and released before the up, as
    // the fake desktop reports during a real drag.
    Desktop.PressKey(VK_LBUTTON);
    post(WM_LBUTTONDOWN, first);
    post(WM_MOUSEMOVE, { first.x + 20, first.y });
    post(WM_MOUSEMOVE, last);
    Desktop.ReleaseKey(VK_LBUTTON);
    post(WM_LBUTTONUP, last);
    // A, dragged behind the last group, goes from first to last.
    EXPECT_EQ(Order(), (Texts { "C", "D", "B", "A" }));
    EXPECT_EQ(Stored(), Order()) << "the drag's move is recorded once the loop turns";
}

TEST_F(OrderSettingsTab, ATakenCombinationIsToldOnTheTabAndOtherKeysCanBeChosen)
{
    // Registering Ctrl+Alt+Shift+Right will fail, so the tab must report it.
    Desktop.HotKeysHeldElsewhere.insert({ Mods, VK_RIGHT });
    Start();
    EXPECT_TRUE(S().lHotKeyProblem->Visible());
    EXPECT_EQ(
        S().lHotKeyProblem->Caption(), "Ctrl+Alt+Shift+Right is already in use by another program. Choose other keys.");

    // Item 1 is Ctrl+Alt, as the caption checked below shows; the select handler is called by hand
    // after each SetItemIndex.
    S().cbHotKeyModifiers->SetItemIndex(1);
    S().cbHotKeySelect(S().cbHotKeyModifiers);
    EXPECT_FALSE(S().lHotKeyProblem->Visible());
    EXPECT_EQ(S().lHotKeysNow->Caption(),
        "Ctrl+Alt+Left moves it one place toward the start of the taskbar, Ctrl+Alt+Right toward the end.");
    EXPECT_TRUE(Desktop.HotKeys.count({ MOD_CONTROL | MOD_ALT, VK_RIGHT }));

    S().cbHotKeyKeys->SetItemIndex(mkHomeEnd);
    S().cbHotKeySelect(S().cbHotKeyKeys);
    EXPECT_TRUE(Desktop.HotKeys.count({ MOD_CONTROL | MOD_ALT, VK_HOME }));
    Restart();
    EXPECT_EQ(S().cbHotKeyModifiers->Text(), "Ctrl+Alt") << "the choice is saved";
    EXPECT_EQ(S().cbHotKeyKeys->ItemIndex(), mkHomeEnd);

    // "Off" is found by its text, not by its position in the list.
    S().cbHotKeyModifiers->SetItemIndex(S().cbHotKeyModifiers->Items().IndexOf("Off"));
    S().cbHotKeySelect(S().cbHotKeyModifiers);
    // Off unregisters both directions.
    EXPECT_TRUE(Desktop.HotKeys.empty());
    EXPECT_EQ(S().lHotKeysNow->Caption(), "The keyboard does not move taskbar buttons.");
}

TEST_F(OrderSettingsTab, ABrokenSavedSettingLeavesTheOrderOff)
{
    // A string "1" instead of a DWORD must not switch the option on.
    Desktop.PlantRegistryValue(OrderKey, KeepOrderValue, REG_SZ, { '1', 0 });
    Start();
    EXPECT_FALSE(S().cbKeepOrder->Checked());
    Desktop.PlantRegistryValue(OrderKey, KeepOrderValue, REG_DWORD, { 1, 0 });
    Restart();
    EXPECT_FALSE(S().cbKeepOrder->Checked()) << "a DWORD of two bytes";
}

} // namespace
