// The settings tab and the saved state on the fake desktop: the first run with its demo question,
// the Run value kept in step with "Start this program each time Windows starts up", the window
// and the options as they were left at the last Exit, and the alternate method in force from the
// start.
#include "app/TaskMain.h"

#include <gtest/gtest.h>

#include "app/Ordex.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "platform/RegistryConsts.h"
#include "support/FakeWidgets.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// The saved options are named values under this key; the Main key below it holds the window's
// Left, Top, Width and Height, and the Default key marks a first run already made, since deleting
// it makes the next start a first run again.
const std::string ProgramKeyPath = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia";
const std::string MainKeyPath = ProgramKeyPath + "\\Main";
const std::string DefaultKeyPath = ProgramKeyPath + "\\Default";
const std::string RunKeyPath = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string ProgramFile = "C:\\Program Files\\Ordavia\\Ordex.exe";

// The bytes are low byte first, the form the fake registry stores and compares for REG_DWORD;
// Dword(219) gives {219, 0, 0, 0}.
std::vector<BYTE> Dword(std::uint32_t v)
{
    return { static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24) };
}
// The text's bytes are followed by one terminating zero, as a REG_SZ value is stored, so Sz("1")
// is two bytes long.
std::vector<BYTE> Sz(const std::string& s)
{
    std::vector<BYTE> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override { InitializeUnits(); }
    // Stop runs after every test, so each test ends with the units finalised and no load of the
    // hook library left behind.
    void TearDown() override { Stop(); }

    // Up to the message loop and through its first showing of the main window.
    void Start()
    {
        // With the hook library registered, the start-up shows no hook warning, so the only modal
        // these tests can count is the demo question.
        Desktop.RegisterHookLibrary();
        ASSERT_TRUE(StartOrdex());
        Application->Run();
    }
    void Stop()
    {
        FinalizeUnits();
        // UnloadHookDLL is repeated until HookLibrary is cleared, so no load of the library
        // outlives the run.
        while (HookLibrary)
            UnloadHookDLL();
    }
    // Exit from the tray menu, then the program's end and a new start.
    void ExitAndStartAgain()
    {
        // Exit saves the window and the options, which the next start reads back; the check of
        // cbStartUpCheck after mExitClick depends on this.
        Main().mExitClick(nullptr);
        Stop();
        // The fake desktop and its registry live on in the fixture, but the modals of the last run
        // are cleared so the next start's questions are counted alone.
        Widgets.Modals.clear();
        InitializeUnits();
        Start();
    }
    void PastFirstRun()
    {
        // An empty Default key is enough to make the start skip the first run and its demo
        // question.
        HKEY key = 0;
        Desktop.RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\Velmora\\Ordavia\\Default", 0, KEY_WRITE, key, nullptr);
        Desktop.RegCloseKey(key);
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    // Returns null when the Run key holds no value named Ordavia.
    const fake::TFakeDesktop::TRegValue* RunValue() { return Desktop.RegistryValue(RunKeyPath, "Ordavia"); }
    // The form this program writes: the program file's path in double quotes, with a terminating
    // zero.
    std::vector<BYTE> OurRunValue() { return Sz("\"" + ProgramFile + "\""); }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
};

TEST_F(Settings, FirstStartCentresSavesAsksAboutTheDemoAndWritesTheRunValue)
{
    // Every modal is answered Yes, which accepts the demo and sets DemoRequested.
    Widgets.AnswerModal = [](TForm&) { return mrYes; };
    Start();
    ASSERT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_EQ(Widgets.Modals[0].Text, "Do you wish to see a short video demo about how to use Ordavia?");
    EXPECT_EQ(Widgets.Modals[0].Type, mtConfirmation);
    EXPECT_EQ(Widgets.Modals[0].Buttons, mbYes | mbNo);
    EXPECT_TRUE(DemoRequested);
    EXPECT_TRUE(Widgets.TimerRunning(*Main().TimerHelp)) << "the help window follows the first showing";

    // Centring: (1024 - 586) / 2 = 219 and (738 - 419) / 2 = 159, the half pixel dropped by
    // integer division.
    EXPECT_EQ(Main().BoundsRect(), Bounds(219, 159, 586, 419)) << "centred in the 1024 x 738 work area";
    ASSERT_NE(Desktop.RegistryValue(MainKeyPath, "Left"), nullptr);
    EXPECT_EQ(Desktop.RegistryValue(MainKeyPath, "Left")->Data, Dword(219));
    // The first run leaves the Default key behind, so the next start is no longer a first run.
    EXPECT_TRUE(Desktop.RegistryKeyExists(DefaultKeyPath));
    // Each option is saved twice, under the program key and under the Default key.
    for (const char* name : { "cbStartUpCheck", "cmodmoveCheck", "bOkCaption", "bDemo_OLDVisible", "bHelpEnabled" }) {
        EXPECT_NE(Desktop.RegistryValue(ProgramKeyPath, name), nullptr) << name;
        EXPECT_NE(Desktop.RegistryValue(DefaultKeyPath, name), nullptr) << name;
    }
    EXPECT_EQ(Desktop.RegistryValue(ProgramKeyPath, "cbStartUpCheck")->Data, Dword(1));
    EXPECT_EQ(Desktop.RegistryValue(ProgramKeyPath, "bDemo_OLDVisible")->Data, Dword(0));
    ASSERT_NE(RunValue(), nullptr) << "checked at design time: the program starts with Windows";
    EXPECT_EQ(RunValue()->Type, REG_SZ);
    EXPECT_EQ(RunValue()->Data, OurRunValue());
    EXPECT_TRUE(Main().cbStartUp->Checked());
}

TEST_F(Settings, DeclinedDemoAndLaterStartsAskNothing)
{
    Widgets.AnswerModal = [](TForm&) { return mrNo; };
    Start();
    EXPECT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_FALSE(DemoRequested);
    // Declining the demo still writes the Default key, so the restart asks nothing.
    ExitAndStartAgain();
    EXPECT_TRUE(Widgets.Modals.empty());
    EXPECT_FALSE(DemoRequested);
}

TEST_F(Settings, UncheckingDeletesTheRunValueAndEveryLaterStartKeepsItDeleted)
{
    Start();
    ASSERT_NE(RunValue(), nullptr);
    // Toggle runs the box's OnClick handler, which removes the Run value straight away.
    Main().cbStartUp->Toggle();
    EXPECT_EQ(RunValue(), nullptr) << "deleted at once";
    EXPECT_FALSE(Main().cbStartUp->Checked());

    Main().mExitClick(nullptr);
    // The unchecked box is saved as 0; at the next start this saved 0 wins over a Run value found
    // in the key, and that value is deleted.
    EXPECT_EQ(Desktop.RegistryValue(ProgramKeyPath, "cbStartUpCheck")->Data, Dword(0));
    Desktop.PlantRegistryValue(RunKeyPath, "Ordavia", REG_SZ, OurRunValue()); // put back from outside
    Stop();
    InitializeUnits();
    Start();
    EXPECT_FALSE(Main().cbStartUp->Checked());
    EXPECT_EQ(RunValue(), nullptr);
}

struct RunCase {
    const char* Situation;
    DWORD Type;
    std::vector<BYTE> Data;
    bool Ours;
};

TEST_F(Settings, ReadingTheRunValueTellsWhetherItStartsThisProgramFile)
{
    PastFirstRun();
    Start();
    const RunCase cases[] = {
        { "written by this program", REG_SZ, OurRunValue(), true },
        { "unquoted", REG_SZ, Sz(ProgramFile), true },
        { "in other letter case", REG_SZ, Sz("\"c:\\PROGRAM FILES\\ordavia\\ORDEX.EXE\""), true },
        { "expandable", REG_EXPAND_SZ, OurRunValue(), true },
        { "another file", REG_SZ, Sz("C:\\Old\\Ordex.exe"), false },
        { "not text", REG_DWORD, Dword(1), false },
        { "empty binary", REG_BINARY, {}, false },
    };
    for (const RunCase& c : cases) {
        Desktop.PlantRegistryValue(RunKeyPath, "Ordavia", c.Type, c.Data);
        // value starts at the opposite of the expected answer, so a call that left it untouched
        // would fail the check; reading succeeds in every case, and only a text value naming this
        // program file, quoted or not and in any letter case, counts as ours.
        bool value = !c.Ours;
        EXPECT_TRUE(Main().SyncStartupEntry(value, false)) << c.Situation;
        EXPECT_EQ(value, c.Ours) << c.Situation;
    }
    // OnClick is detached so unchecking the box does not delete the planted value; once it is
    // attached again, the Toggle runs only the writing path, over the empty binary value planted
    // last.
    Main().cbStartUp->OnClick = nullptr;
    Main().cbStartUp->SetChecked(false);
    Main().cbStartUp->OnClick = [this](TObject* s) { Main().cbStartUpClick(s); };
    Main().cbStartUp->Toggle();
    EXPECT_EQ(RunValue()->Data, OurRunValue()) << "checking again writes this program's path over it";
    EXPECT_EQ(RunValue()->Type, REG_SZ);
}

TEST_F(Settings, AfterTheProgramFileMovedTheNextStartRewritesTheRunValue)
{
    Start();
    Main().mExitClick(nullptr);
    Stop();
    // The saved check is still 1, so the next start writes the new path, in quotes, over the old
    // Run value.
    Desktop.ProgramFileName = "D:\\Tools\\Ordex.exe";
    InitializeUnits();
    Start();
    EXPECT_EQ(RunValue()->Data, Sz("\"D:\\Tools\\Ordex.exe\""));
    EXPECT_TRUE(Main().cbStartUp->Checked());
}

TEST_F(Settings, ARunKeyThatCannotBeWrittenShowsWhatIsThereAndOneThatCannotBeOpenedKeepsTheBox)
{
    PastFirstRun();
    Start();
    // With writes denied the uncheck cannot delete the value, and the box is set to what is read
    // back from the key.
    Desktop.RegistryDenyWrite.insert(RunKeyPath);
    Main().cbStartUp->Toggle(); // unchecking cannot delete the value
    EXPECT_TRUE(Main().cbStartUp->Checked()) << "shows the state read back";
    EXPECT_NE(RunValue(), nullptr);

    Desktop.RegistryDenyWrite.clear();
    // With the key unopenable nothing can be read back, so the box keeps the user's choice, and
    // SyncStartupEntry returns false and leaves value as it was.
    Desktop.RegistryDenyOpen.insert(RunKeyPath);
    Main().cbStartUp->Toggle();
    EXPECT_FALSE(Main().cbStartUp->Checked()) << "keeps what the user gave it";
    bool value = true;
    EXPECT_FALSE(Main().SyncStartupEntry(value, true));
    EXPECT_TRUE(value);
}

TEST_F(Settings, TheWindowAndTheOptionsComeBackAsTheyWereLeftAtExit)
{
    PastFirstRun();
    Start();
    Main().SetBounds(40, 60, 586, 419); // the user moved it
    Main().cmodmove->Toggle();
    Main().cbStartUp->Toggle();
    // The alternate method takes effect as soon as cmodmove is toggled, without waiting for a
    // restart.
    ASSERT_NE(MoveOptions, nullptr);
    EXPECT_TRUE(MoveOptions->UseAlternateMoveMethod());
    ExitAndStartAgain();
    EXPECT_EQ(Main().BoundsRect(), Bounds(40, 60, 586, 419));
    EXPECT_TRUE(Main().cmodmove->Checked());
    EXPECT_FALSE(Main().cbStartUp->Checked());
    EXPECT_EQ(RunValue(), nullptr);
    // After the restart MoveOptions is the main form itself, already reading the saved
    // cmodmoveCheck before any move is made.
    ASSERT_EQ(MoveOptions, static_cast<IMoveOptions*>(&Main()));
    EXPECT_TRUE(MoveOptions->UseAlternateMoveMethod()) << "the alternate method is in force from the start";
}

TEST_F(Settings, ASavedPlaceOutsideTheScreenIsFittedBackAtStart)
{
    PastFirstRun();
    // 30000 lies far outside the 1024 x 738 work area; the window is pushed back against the right
    // and bottom edges, to 1024 - 586 = 438 and 738 - 419 = 319.
    for (const char* name : { "Left", "Top" })
        Desktop.PlantRegistryValue(MainKeyPath, name, REG_DWORD, Dword(30000));
    Desktop.PlantRegistryValue(MainKeyPath, "Width", REG_DWORD, Dword(586));
    Desktop.PlantRegistryValue(MainKeyPath, "Height", REG_DWORD, Dword(419));
    Start();
    EXPECT_EQ(Main().BoundsRect(), Bounds(1024 - 586, 738 - 419, 586, 419));
    EXPECT_TRUE(Widgets.Modals.empty());
}

TEST_F(Settings, BrokenSavedOptionsLeaveTheDesignedStateAndTheProgramStarts)
{
    PastFirstRun();
    // Each value has the wrong type or size: cmodmoveCheck is text, cbStartUpCheck a one-byte
    // DWORD, bOkCaption binary; each is ignored and the designed state stays.
    Desktop.PlantRegistryValue(ProgramKeyPath, "cmodmoveCheck", REG_SZ, Sz("1"));
    Desktop.PlantRegistryValue(ProgramKeyPath, "cbStartUpCheck", REG_DWORD, { 0 });
    Desktop.PlantRegistryValue(ProgramKeyPath, "bOkCaption", REG_BINARY, { 'X' });
    Start();
    EXPECT_FALSE(Main().cmodmove->Checked());
    EXPECT_TRUE(Main().cbStartUp->Checked());
    EXPECT_EQ(Main().bOk->Caption(), "OK");
    EXPECT_TRUE(Widgets.Modals.empty());
}

TEST_F(Settings, DeletingTheDefaultKeyMakesTheNextStartAFirstRunAgain)
{
    PastFirstRun();
    // The Default key exists, so this saved check is read and applied at this start.
    Desktop.PlantRegistryValue(ProgramKeyPath, "cmodmoveCheck", REG_DWORD, Dword(1));
    Start();
    ASSERT_TRUE(Main().cmodmove->Checked());
    Main().mExitClick(nullptr);
    Stop();
    HKEY root = HKEY_CURRENT_USER;
    // With Default gone the start is a first run: the demo is offered, the designed options are
    // written over the saved ones, and the window is centred again.
    Desktop.RegDeleteKeyW(root, "Software\\Velmora\\Ordavia\\Default");
    InitializeUnits();
    Start();
    EXPECT_EQ(Widgets.Modals.size(), 1u) << "the demo is offered again";
    EXPECT_FALSE(Main().cmodmove->Checked()) << "the designed state is written over the saved one";
    EXPECT_EQ(Main().BoundsRect(), Bounds(219, 159, 586, 419));
}

TEST_F(Settings, TheDefaultKeyThatCannotBeOpenedMakesEveryStartAFirstRun)
{
    // Default can never be opened, so IsFirstRun holds at every start, however often the program
    // ran before.
    Desktop.RegistryDenyOpen.insert(DefaultKeyPath);
    Start();
    EXPECT_TRUE(Main().IsFirstRun());
    EXPECT_EQ(Widgets.Modals.size(), 1u);
}

TEST_F(Settings, TheSettingsCommandOpensTheSettingsTab)
{
    PastFirstRun();
    Start();
    // After 100 ms the hide timer has hidden the main window, so the Settings command has to show
    // it again.
    Widgets.AdvanceTime(100);
    ASSERT_FALSE(Main().Visible());
    Main().mSettingsClick(nullptr);
    EXPECT_TRUE(Main().Visible());
    EXPECT_EQ(Main().TePageControl1->ActivePage(), Main().TabSettings);
    EXPECT_EQ(Main().cbStartUp->Parent(), Main().TabSettings);
    EXPECT_EQ(Main().cmodmove->Parent(), Main().TabSettings);
}

} // namespace
