// The program's spine on the fake desktop: start-up in its order, the 100 ms hide, the tray,
// closing that only hides, every way the program ends, and the icon reply.
#include "app/TaskMain.h"

#include <gtest/gtest.h>

#include "platform/RegistryConsts.h"
#include "support/FakeTaskBand.h"
#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "dragdrop/TaskBallon.h"
#include "app/loader_hook.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// The warning is compared whole, including the carriage return after its first word.
const char HookWarning[]
    = "Error \rDue to error setting the mouse system hook, you can not use drag-and-drop to reorder your taskbar "
      "buttons. This error does not affect anything else. You can try to restart Windows to correct the problem. "
      "Also, please note that you can still reorder buttons double-clicking on the Ordavia system tray icon and "
      "using the buttons.";

class Program : public ::testing::Test {
protected:
    void SetUp() override { InitializeUnits(); }
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }

    // Up to the message loop, with the hook library beside the program.
    void Start(bool hookLibrary = true)
    {
        // Without the hook library, the start-up shows HookWarning and TimerHide never starts.
        if (hookLibrary)
            Desktop.RegisterHookLibrary();
        // Past the first run, whose question has tests of its own.
        HKEY key = 0;
        // Creating Default skips the first-run question, so Modals holds only warnings and shown
        // exceptions.
        Desktop.RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\Velmora\\Ordavia\\Default", 0, KEY_WRITE, key, nullptr);
        Desktop.RegCloseKey(key);
        ASSERT_TRUE(StartOrdex());
    }
    // Start, then the loop's first act: the main window shows.
    void StartAndRun(bool hookLibrary = true)
    {
        Start(hookLibrary);
        Application->Run();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    // Both the form's own Visible flag and the fake desktop's state of its window must agree
    // before the window counts as shown.
    bool MainVisible() { return Main().Visible() && Desktop.IsWindowVisible(Main().WindowHandle()); }

    // A group the user hid through the list window: its windows are hidden and it is listed.
    std::vector<HWND> HiddenGroup(int windows)
    {
        // Each window belongs to another process; the group is listed in HiddenGroups under its
        // position as text, so the groups are named "0", "1" and so on.
        auto* group = new TGrupButtons();
        std::vector<HWND> handles;
        for (int i = 0; i < windows; ++i) {
            HWND w = Desktop.CreateFakeWindow({ "Notepad", "note", 0, 0, OtherProcess, {}, false, false, nullptr });
            group->Windows->push_back(w);
            handles.push_back(w);
        }
        HiddenGroups->AddObject(std::to_string(HiddenGroups->Count()), group);
        return handles;
    }
    bool AllVisible(const std::vector<HWND>& windows)
    {
        for (HWND w : windows)
            if (!Desktop.IsWindowVisible(w))
                return false;
        return true;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    // Members are initialised in the order they are declared, so Desktop already exists when
    // CreateFakeProcess is called on it.
    DWORD OtherProcess = Desktop.CreateFakeProcess();
};

TEST_F(Program, StartsInOrderAndLeavesOnlyTheTrayIconAfter100ms)
{
    Start();
    EXPECT_EQ(Application->Title(), "Ordavia");
    ASSERT_NE(fTaskBarMain, nullptr);
    ASSERT_NE(FTaskBarBallon, nullptr);
    EXPECT_EQ(Application->MainForm, fTaskBarMain);
    // The balloon's mouse hook loads the hook library from the program's folder, the path checked
    // next.
    EXPECT_TRUE(FTaskBarBallon->KIV_MouseHook1->Activated());
    EXPECT_EQ(FTaskBarBallon->KIV_MouseHook1->HookDLL(), "C:\\Program Files\\Ordavia\\KIV_Hook_.dll");
    EXPECT_EQ(Widgets.Tray.Adds, 1);
    EXPECT_EQ(Widgets.Tray.IconIndex, 1) << "the tray icon changes from the start-up picture";
    EXPECT_EQ(Widgets.Tray.Hint, "Ordavia");
    EXPECT_EQ(IconReplyWindow, Main().WindowHandle());
    EXPECT_EQ(Main().TePageControl1->ActivePageIndex(), 0);
    // TimerHide starts only once the hook works; without the hook library it stays off.
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerHide)) << "started by the balloon once the hook works";
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerRefresh));
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerForce));
    EXPECT_FALSE(MainVisible()) << "the message loop shows the main window, not its creation";
    EXPECT_TRUE(Widgets.Modals.empty());

    Application->Run();
    EXPECT_TRUE(MainVisible());
    // At 99 ms the window is still shown; one more millisecond reaches the 100 ms period and the
    // timer hides it.
    Widgets.AdvanceTime(99);
    EXPECT_TRUE(MainVisible());
    Widgets.AdvanceTime(1);
    EXPECT_FALSE(MainVisible());
    EXPECT_FALSE(Widgets.TimerRunning(*Main().TimerHide)) << "a successful hide stops the timer";
    EXPECT_TRUE(Widgets.Tray.Shown);
    EXPECT_FALSE(Widgets.QuitPosted);
}

TEST_F(Program, WithoutTheHookLibraryTheWarningShowsAndTheMainWindowStays)
{
    StartAndRun(/*hookLibrary*/ false);
    ASSERT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_EQ(Widgets.Modals[0].Text, HookWarning);
    EXPECT_EQ(Widgets.Modals[0].Type, mtWarning);
    EXPECT_EQ(Widgets.Modals[0].Buttons, mbOK);
    EXPECT_FALSE(Widgets.TimerRunning(*Main().TimerHide));
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerRefresh));
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerForce));
    // 2000 ms is far beyond the 100 ms period, yet the window stays, since TimerHide never
    // started.
    Widgets.AdvanceTime(2000);
    EXPECT_TRUE(MainVisible());
    EXPECT_TRUE(Widgets.Tray.Shown) << "the tray icon works all the same";
}

TEST_F(Program, ASecondStartEndsAtOnceWithoutAMessage)
{
    // Holding the named mutex first makes StartOrdex end this start quietly: ProgramClosing is set
    // and a quit is posted, with no message of any kind.
    Desktop.CreateMutexW(FALSE, "Ordex.exe"); // the first instance
    StartAndRun();
    EXPECT_TRUE(ProgramClosing);
    EXPECT_TRUE(Widgets.QuitPosted);
    EXPECT_TRUE(Desktop.MessageBoxes.empty());
    EXPECT_TRUE(Widgets.Modals.empty());
    EXPECT_FALSE(MainVisible()) << "a quit requested during start-up leaves nothing to show";
    // Icon 0 is the start-up picture, so the form's creation stopped before changing it, but after
    // setting OnException.
    EXPECT_EQ(Widgets.Tray.IconIndex, 0) << "FormCreate stopped after installing the exception handler";
    EXPECT_TRUE(Application->OnException != nullptr);
}

TEST_F(Program, ClosingTheMainWindowOnlyHidesIt)
{
    StartAndRun();
    auto closers = std::vector<std::pair<const char*, std::function<void()>>> {
        { "bOk", [&] { Main().bOk->Click(); } },
        { "close icon", [&] { Main().Perform(WM_CLOSE, 0, 0); } },
        { "Enter", [&] { Main().DialogKey(VK_RETURN); } },
        { "Esc", [&] { Main().DialogKey(VK_ESCAPE); } },
    };
    for (auto& [name, close] : closers) {
        // The window is opened again before each closer, which must only hide it, posting no quit
        // and leaving ProgramClosing unset.
        Main().mOrdaviaClick(nullptr);
        ASSERT_TRUE(MainVisible());
        close();
        EXPECT_FALSE(MainVisible()) << name;
        EXPECT_FALSE(Widgets.QuitPosted) << name;
        EXPECT_FALSE(ProgramClosing) << name;
    }
}

enum class ExitBy { TrayMenu, Button, CommandFromOutside };
struct ExitCase {
    const char* Name;
    ExitBy By;
    bool AfterCancelledSessionEnd;
};

// The same fixture, run once for each ExitCase listed in the instantiation below.
class ProgramExit : public Program, public ::testing::WithParamInterface<ExitCase> { };

// Exit ends the program with all its steps, also after another program refused to let the
// session end: the program then runs on as before.
TEST_P(ProgramExit, ShowsHiddenGroupsAgainAndEnds)
{
    const ExitCase& c = GetParam();
    StartAndRun();
    // Two listed groups, of two windows and of one, all hidden before the exit.
    std::vector<HWND> a = HiddenGroup(2), b = HiddenGroup(1);
    if (c.AfterCancelledSessionEnd) {
        // WM_ENDSESSION with wParam 0 tells the program that the session is not ending after all,
        // so it has to return from its closing state before the exit is tried.
        Main().Perform(WM_QUERYENDSESSION, 0, 0);
        Main().Perform(WM_ENDSESSION, 0, 0);
    }
    // The foreground window is taken now, to show that re-showing the hidden groups activates none
    // of them.
    HWND foreground = Desktop.GetForegroundWindow();

    if (c.By == ExitBy::Button)
        Main().bExit->Click();
    else if (c.By == ExitBy::TrayMenu)
        Main().mExit->Click();
    else
        Main().Perform(WM_COMMAND, ExitCommand, 0); // as the uninstaller sends it

    EXPECT_TRUE(AllVisible(a) && AllVisible(b)) << "hidden groups are always shown again";
    EXPECT_EQ(Desktop.GetForegroundWindow(), foreground) << "re-shown without being activated";
    EXPECT_EQ(HiddenGroups->Count(), 2) << "the groups stay listed";
    EXPECT_FALSE(Widgets.Tray.Shown);
    EXPECT_TRUE(ProgramClosing);
    EXPECT_TRUE(Widgets.QuitPosted) << "Exit left the program running without its tray icon";
    EXPECT_FALSE(FTaskBarBallon->KIV_MouseHook1->Activated()) << "the mouse hook stays installed";
}

// The name function turns each case's Name into the test's name, so the names must be unique and
// made of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Paths, ProgramExit,
    ::testing::Values(ExitCase { "TrayExit", ExitBy::TrayMenu, false },
        ExitCase { "ExitButton", ExitBy::Button, false },
        ExitCase { "ExitCommandFromOutside", ExitBy::CommandFromOutside, false },
        ExitCase { "TrayExitAfterCancelledSessionEnd", ExitBy::TrayMenu, true },
        ExitCase { "ExitButtonAfterCancelledSessionEnd", ExitBy::Button, true }),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.Name); });

TEST_F(Program, EndOfSessionEndsWithoutRestoringOrSaving)
{
    StartAndRun();
    std::vector<HWND> hidden = HiddenGroup(2);
    // Returning 1 lets the session end; the program sets ProgramClosing and clears OnCloseQuery,
    // yet leaves the hidden groups hidden and the tray icon in place.
    LRESULT willing = Main().Perform(WM_QUERYENDSESSION, 0, 0);
    EXPECT_EQ(willing, 1) << "the session may end";
    EXPECT_TRUE(ProgramClosing);
    EXPECT_EQ(Main().OnCloseQuery, nullptr);
    EXPECT_FALSE(AllVisible(hidden)) << "nothing is shown again on this path";
    EXPECT_TRUE(Widgets.Tray.Shown);

    // wParam 1 means the session does end, and the program posts its quit.
    Main().Perform(WM_ENDSESSION, 1, 0);
    EXPECT_TRUE(Widgets.QuitPosted);
    // FinalizeUnits is called here to see the restore done at the very end; InitializeUnits
    // follows so that TearDown has units to finalise again.
    FinalizeUnits();
    EXPECT_TRUE(AllVisible(hidden)) << "at the program's very end no window stays hidden";
    InitializeUnits();
}

TEST_F(Program, AfterACancelledEndOfSessionClosingTheMainWindowOnlyHidesItAgain)
{
    StartAndRun();
    Main().Perform(WM_QUERYENDSESSION, 0, 0);
    Main().Perform(WM_ENDSESSION, 0, 0); // another program said no
    EXPECT_FALSE(Widgets.QuitPosted);
    EXPECT_FALSE(ProgramClosing);
    Main().mOrdaviaClick(nullptr);
    Main().bOk->Click();
    EXPECT_FALSE(MainVisible());
    EXPECT_FALSE(Widgets.QuitPosted) << "the program runs on in the tray";
    EXPECT_TRUE(Widgets.Tray.Shown);

    // A second end of the session, this time let through, ends it as the first would have.
    EXPECT_EQ(Main().Perform(WM_QUERYENDSESSION, 0, 0), 1);
    Main().Perform(WM_ENDSESSION, 1, 0);
    EXPECT_TRUE(Widgets.QuitPosted);
}

// An earlier run ended between the alternate method's hide and show passes.
class ProgramAfterAnEndMidMove : public Program {
protected:
    void SetUp() override
    {
        Program::SetUp();
        for (const char* t : { "A", "B", "C" })
            Windows.push_back(Band.AddWindow(t));
        TStringList list;
        HWND active;
        SnapshotTaskbar(false, &list, active);
        struct TEnded { };
        // The handler throws when a window first goes hidden, so MoveGroupByReshow stops after
        // hiding and before showing again, as a run ended between the two passes would.
        Desktop.OnVisibilityChanged.push_back([](HWND, bool visible) {
            if (!visible)
                throw TEnded();
        });
        EXPECT_THROW(MoveGroupByReshow(2, 0, &list), TEnded);
        // The handler is removed so that later hides, in the test itself, go through normally.
        Desktop.OnVisibilityChanged.pop_back();
        FreeGroupList(&list);
        ASSERT_FALSE(AllVisible(Windows));
    }
    fake::TFakeTaskBand Band { Desktop };
    std::vector<HWND> Windows;
};

TEST_F(ProgramAfterAnEndMidMove, TheNextStartShowsTheWindowsAgain)
{
    StartAndRun();
    EXPECT_TRUE(AllVisible(Windows)) << "windows stay hidden, off the taskbar and Alt+Tab";
}

TEST_F(ProgramAfterAnEndMidMove, ASecondStartLeavesThemToTheRunningOne)
{
    // A second start must leave the windows alone, since the running instance may still be in the
    // middle of its move.
    Desktop.CreateMutexW(FALSE, "Ordex.exe"); // the first instance, perhaps in the middle of a move
    StartAndRun();
    EXPECT_FALSE(AllVisible(Windows));
}

TEST_F(Program, TrayCommandsOpenTheMainWindowOnTheirTab)
{
    StartAndRun();
    Widgets.AdvanceTime(100);
    ASSERT_FALSE(MainVisible());
    HWND app = Application->Handle();
    // The application window is shown by hand so the double click can be seen hiding it.
    Desktop.ShowWindow(app, SW_SHOW);

    Main().CoolTrayIcon1->DblClick();
    EXPECT_TRUE(MainVisible());
    EXPECT_EQ(Main().TePageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(Desktop.IsWindowVisible(app)) << "no taskbar button of its own";
    EXPECT_EQ(Widgets.BroughtToFront.back(), Main().WindowHandle());

    Main().Hide();
    // PopupChoice picks a menu item by its index: 1 is Settings, which opens tab 1, and 3 is Exit.
    Widgets.PopupChoice = 1;
    Main().CoolTrayIcon1->RightClick();
    ASSERT_EQ(Widgets.Popups.size(), 1u);
    EXPECT_EQ(Widgets.Popups[0], (std::vector<std::string> { "Ordavia", "Settings", "Help", "Exit" }));
    EXPECT_TRUE(MainVisible());
    EXPECT_EQ(Main().TePageControl1->ActivePageIndex(), 1);

    Widgets.PopupChoice = 3;
    Main().CoolTrayIcon1->RightClick();
    EXPECT_TRUE(Widgets.QuitPosted) << "the menu's Exit ends the program";
}

TEST_F(Program, MaximizingGoesAheadAndHidesTheApplicationButton)
{
    StartAndRun();
    HWND app = Application->Handle();
    Desktop.ShowWindow(app, SW_SHOW);
    // Maximize is allowed to go ahead, and the application window that was shown by hand is hidden
    // again.
    EXPECT_TRUE(Main().Maximize());
    EXPECT_FALSE(Desktop.IsWindowVisible(app));
}

TEST_F(Program, EscapedExceptionsShowAsAWarningAndTheProgramRunsOn)
{
    StartAndRun();
    // The handler throws; the application's exception handler shows the message as an OK warning
    // and posts no quit.
    Main().CoolTrayIcon1->OnDblClick = [](TObject*) { throw Exception("Something failed"); };
    Main().CoolTrayIcon1->DblClick();
    ASSERT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_EQ(Widgets.Modals[0].Text, "Something failed");
    EXPECT_EQ(Widgets.Modals[0].Type, mtWarning);
    EXPECT_EQ(Widgets.Modals[0].Buttons, mbOK);
    EXPECT_FALSE(Widgets.QuitPosted);
}

TEST_F(Program, AcceptedDemoOpensHelpAtEveryShowing)
{
    StartAndRun();
    // DemoRequested is set as if the demo had been accepted at the first run.
    DemoRequested = true;
    Main().Hide();
    Main().mOrdaviaClick(nullptr);
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerHelp));
    // TimerHelp runs for one period of 1000 ms, opens help and stops; each later showing starts it
    // again.
    Widgets.AdvanceTime(1000);
    EXPECT_FALSE(Widgets.TimerRunning(*Main().TimerHelp)) << "one period, then the help window";
    Main().Hide();
    Main().mOrdaviaClick(nullptr);
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerHelp));
}

TEST_F(Program, IconReplyDrawsIntoTheQueriedGroupAndFreesTheIcon)
{
    // The band is filled before Start, so the snapshot finds the Notepad group.
    fake::TFakeTaskBand band(Desktop);
    band.AddWindow("Untitled - Notepad");
    Start();
    TStringList groups;
    HWND active = 0;
    // The icon query names the main window as the reply window, and the reply is handled while the
    // query is still being sent, so the group's bitmap is drawn by the time SnapshotTaskbar
    // returns.
    SnapshotTaskbar(false, &groups, active);
    ASSERT_EQ(groups.Count(), 1);
    TGrupButtons* g = GroupAt(groups, 0);
    ASSERT_EQ(band.IconQueries.size(), 1u);
    EXPECT_EQ(band.IconQueries[0].second, static_cast<LPARAM>(Main().WindowHandle()));
    EXPECT_FALSE(g->Bitmap->Blank()) << "the reply is drawn while the query is being sent";
    EXPECT_TRUE(TBitmap(*g->Bitmap).Transparent) << "shown with the alpha the icon was drawn with";
    // The icon handle in the band's reply is destroyed once drawn, and it is the only icon
    // destroyed.
    EXPECT_EQ(Widgets.DestroyedIcons, (std::vector<HICON> { 0x7000 + band.IconQueries[0].first }));
    FreeGroupList(&groups);

    // A reply nobody asked for carries icon 0x7777, which is destroyed all the same.
    Main().Perform(IconReplyMsg, 0x7777, 0); // a reply nobody asked for
    EXPECT_EQ(Widgets.DestroyedIcons.back(), 0x7777u) << "still taken over and freed";
}

// The images library's exports, as a test stands them in.
int ImagesStarted = 0, ImagesStopped = 0;
// Counts calls to the StartHook export and returns a value the tests never check.
std::uint32_t StartHookExport()
{
    ++ImagesStarted;
    return 0x1234;
}
std::uint8_t StopHookExport()
{
    ++ImagesStopped;
    return 1;
}

TEST_F(Program, TheImagesLibraryRunsFromStartToExitWhenPresent)
{
    // The counters are globals, so they are reset before each use.
    ImagesStarted = ImagesStopped = 0;
    // RegisterModule lets the program load images.dll and find its two exports by name.
    Desktop.RegisterModule("images.dll",
        { { "StartHook", reinterpret_cast<FARPROC>(&StartHookExport) },
            { "StopHook", reinterpret_cast<FARPROC>(&StopHookExport) } });
    StartAndRun();
    EXPECT_EQ(ImagesStarted, 1);
    EXPECT_TRUE(ImagesHook.Active);
    EXPECT_EQ(Desktop.LoadCount("images.dll"), 1);
    // Exit calls StopHook once and unloads the library, bringing its load count back to 0.
    Main().mExitClick(nullptr);
    EXPECT_EQ(ImagesStopped, 1);
    EXPECT_EQ(Desktop.LoadCount("images.dll"), 0);
    EXPECT_FALSE(ImagesHook.Loaded);
}

TEST_F(Program, AnImagesLibraryWithoutBothExportsIsNotUsed)
{
    Desktop.RegisterModule("images.dll", { { "StartHook", reinterpret_cast<FARPROC>(&StartHookExport) } });
    StartAndRun();
    EXPECT_FALSE(ImagesHook.Loaded);
    EXPECT_EQ(Desktop.LoadCount("images.dll"), 0) << "unloaded again";
    // With no library loaded, StopImagesHook reports success.
    EXPECT_TRUE(StopImagesHook()) << "nothing to stop counts as stopped";
}

} // namespace
