// The help window in the running program: made at start-up, opened by the Help commands, F1 and
// the demo timer, handed the movie beside the program at every showing; and the help page opened
// with the shell from the help folder alone.
#include "app/Help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/FakeWidgets.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"
#include "platform/Consts.h"
#include "platform/RegistryConsts.h"

using namespace plat;

namespace {

const char Folder[] = "C:\\Program Files\\Ordavia\\";
const char Movie[] = "C:\\Program Files\\Ordavia\\Help\\drag-and-drop-demo.swf";
const char Page[] = "C:\\Program Files\\Ordavia\\help\\drag-and-drop-demo.htm";

// Reads the whole file named by ORDAVIA_DEMO_MOVIE as bytes: istreambuf_iterator runs from the
// first byte to end of file. A file that cannot be opened gives an empty vector rather than an
// error.
std::vector<std::uint8_t> DemoMovie()
{
    std::ifstream in(ORDAVIA_DEMO_MOVIE, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class HelpInTheProgram : public ::testing::Test {
protected:
    // Units are initialized before any fake file or key is placed. Everything StartOrdex looks at
    // must already be on the fake desktop before StartAndRun runs.
    void SetUp() override
    {
        InitializeUnits();
        Desktop.RegisterHookLibrary();
        Desktop.Files[Movie] = DemoMovie();
        Desktop.Files[Page] = { '<', 'h', 't', 'm', 'l', '>' };
        Desktop.Files[std::string(Folder) + "Ordex.exe"] = {};
        // Past the first run, whose question has tests of its own.
        HKEY firstRun = 0;
        // Only the key's existence matters here: nothing is written into it, and the handle is
        // closed at once.
        Desktop.RegCreateKeyExW(
            HKEY_CURRENT_USER, "Software\\Velmora\\Ordavia\\Default", 0, KEY_WRITE, firstRun, nullptr);
        Desktop.RegCloseKey(firstRun);
        // What the help window shows each time it opens; it closes as the user's OK closes it.
        Widgets.AnswerModal = [this](TForm& form) {
            Shown.push_back(
                { &form, Help().ShockwaveFlashEx1->Movie(), Help().ShockwaveFlashEx1->MovieData() != nullptr,
                    Help().ShockwaveFlashEx1->FrameNum(), Main().Visible() });
            Help().TeButton1->Click();
            return form.ModalResult;
        };
    }
    // FinalizeUnits comes first, then the hook library is unloaded once per load until HookLibrary
    // is zero, so nothing loaded during a test carries into the next.
    void TearDown() override
    {
        FinalizeUnits();
        while (HookLibrary)
            UnloadHookDLL();
    }
    // A failed ASSERT in this helper leaves only the helper, not the test. Under the fake widgets
    // Application->Run returns, which is why each test goes on after calling it.
    void StartAndRun()
    {
        ASSERT_TRUE(StartOrdex());
        Application->Run();
    }
    TfTaskBarMain& Main() { return *fTaskBarMain; }
    TFHelp& Help() { return *FHelp; }

    // One entry per modal showing, filled by AnswerModal. Playing means the player held movie
    // data, not that a frame was advancing.
    struct TShowing {
        TForm* Form;
        std::string Movie;
        bool Playing;
        int Frame;
        bool MainVisible;
    };
    std::vector<TShowing> Shown;
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
};

TEST_F(HelpInTheProgram, IsMadeAtStartAfterTheOtherWindowsAndScrollsItsText)
{
    StartAndRun();
    ASSERT_NE(FHelp, nullptr);
    const auto& made = Application->Components();
    // Exactly three components, in creation order. Index 2 is the help window, following the main
    // window and the balloon.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2], FHelp) << "made last, after the main window and the balloon";
    EXPECT_EQ(Help().Caption(), "Help");
    EXPECT_EQ(Help().Position, TPosition::poScreenCenter);
    EXPECT_FALSE(Help().Visible()) << "made hidden; only the commands show it";
    EXPECT_EQ(Help().TeButton1->ModalResult, mrOk);
    EXPECT_TRUE(Help().TeButton1->Default());
    EXPECT_EQ(Help().ShockwaveFlashEx1->Parent(), Help().TeScrollBox1);
    TControlScrollBar& bar = Help().TeScrollBox1->VertScrollBar;
    EXPECT_TRUE(bar.IsScrollBarVisible()) << "the text reaches beyond the box: it scrolls";
    EXPECT_GE(bar.Max(), 800);
    EXPECT_TRUE(bar.Tracking);
    // Only the first 38 characters of the last text are compared.
    EXPECT_EQ(Help().Texts.back()->Caption().substr(0, 38), "Each taskbar button has a checkbox whi");
}

TEST_F(HelpInTheProgram, EveryShowingHandsThePlayerTheMovieAfresh)
{
    StartAndRun();
    // The movie is removed before the first showing and put back before the second. The 500 ms
    // between the second and third showings would move a movie that kept playing off frame 0.
    Desktop.Files.erase(Movie);
    Main().mHelpClick(nullptr);
    Desktop.Files[Movie] = DemoMovie();
    Main().mHelpClick(nullptr);
    Widgets.AdvanceTime(500);
    Main().mHelpClick(nullptr);
    ASSERT_EQ(Shown.size(), 3u);
    for (const TShowing& s : Shown) {
        EXPECT_EQ(s.Form, FHelp);
        EXPECT_EQ(s.Movie, Movie);
    }
    EXPECT_FALSE(Shown[0].Playing) << "no movie file: an empty area, no message";
    EXPECT_TRUE(Shown[1].Playing) << "the file that came since is read at the next showing";
    EXPECT_TRUE(Shown[2].Playing);
    EXPECT_EQ(Shown[2].Frame, 0) << "each showing plays from the start";
    EXPECT_EQ(Widgets.Modals.size(), 3u) << "nothing else was shown";
    EXPECT_FALSE(Help().ShockwaveFlashEx1->Playing()) << "the closed window's movie does not run on in the tray";
}

TEST_F(HelpInTheProgram, TheMovieIsFoundBesideTheProgramWhateverTheCurrentDirectory)
{
    // The program sits in a folder whose name has a space and differs from the current directory.
    // The movie file is registered under "help", while the expected path reads "Help".
    Desktop.ProgramFileName = "D:\\Tools\\Ordavia 2\\Ordex.exe";
    Desktop.CurrentDirectory = "C:\\Program Files\\Ordavia";
    Desktop.Files["D:\\Tools\\Ordavia 2\\help\\drag-and-drop-demo.swf"] = DemoMovie();
    StartAndRun();
    Main().mHelpClick(nullptr);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Movie, "D:\\Tools\\Ordavia 2\\Help\\drag-and-drop-demo.swf");
    EXPECT_TRUE(Shown[0].Playing);
    EXPECT_EQ(Desktop.CurrentDirectory, "C:\\Program Files\\Ordavia") << "left as it was";
}

TEST_F(HelpInTheProgram, TheHelpCommandsHideTheMainWindowAndOpenIt)
{
    StartAndRun();
    struct TCase {
        const char* Name;
        std::function<void()> Command;
    } commands[] = {
        { "the tray menu's Help", [&] { Main().mHelp->OnClick(Main().mHelp); } },
        { "the Help button", [&] { Main().bHelp->Click(); } },
        { "F1",
            [&] {
                // FormKeyUp takes the key by reference, so it needs a variable and not a constant.
                int key = VK_F1;
                Main().FormKeyUp(&Main(), key, {});
            } },
    };
    for (const TCase& c : commands) {
        Shown.clear();
        // Shows the main window first, so each command's hiding of it can be seen at the moment
        // help opens.
        Main().mOrdaviaClick(nullptr);
        c.Command();
        ASSERT_EQ(Shown.size(), 1u) << c.Name;
        EXPECT_FALSE(Shown[0].MainVisible) << c.Name << ": the main window goes first";
        EXPECT_TRUE(Shown[0].Playing) << c.Name;
        EXPECT_FALSE(Main().Visible()) << c.Name << ": and is not shown again after";
        EXPECT_FALSE(Help().Visible()) << c.Name << ": OK closed the help window";
    }
}

TEST_F(HelpInTheProgram, AfterTheDemoWasAskedForEachShowingOpensItASecondLater)
{
    DemoRequested = true;
    StartAndRun(); // the loop shows the main window
    // The help timer opens help 1000 ms after the main window shows: 999 ms gives nothing, one
    // more gives the first showing.
    Widgets.AdvanceTime(999);
    EXPECT_TRUE(Shown.empty());
    Widgets.AdvanceTime(1);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_FALSE(Widgets.TimerRunning(*Main().TimerHelp)) << "once per showing";
    Widgets.AdvanceTime(5000);
    EXPECT_EQ(Shown.size(), 1u);
    Main().mOrdaviaClick(nullptr);
    Widgets.AdvanceTime(1000);
    EXPECT_EQ(Shown.size(), 2u) << "the flag stays: the next showing opens it again";
}

TEST_F(HelpInTheProgram, WithoutTheDemoAskedForShowingsOpenNothing)
{
    StartAndRun();
    Main().mOrdaviaClick(nullptr);
    Widgets.AdvanceTime(3000);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(HelpInTheProgram, TheHelpPageOpensWithTheShellFromTheHelpFolder)
{
    StartAndRun();
    // Moves the current directory to a folder that exists on the fake desktop, so putting it back
    // after the shell call can succeed and be checked.
    Desktop.CurrentDirectory = "C:\\Documents and Settings";
    Desktop.Folders.insert("C:\\Documents and Settings");
    Main().mOrdaviaClick(nullptr);
    ASSERT_FALSE(Main().bDemo_OLD->Visible()) << "the button is there for its saved state only";
    // The button is hidden, so its handler is called directly rather than through a click.
    Main().bDemo_OLDClick(Main().bDemo_OLD);
    ASSERT_EQ(Desktop.ShellExecutes.size(), 1u);
    const auto& call = Desktop.ShellExecutes[0];
    EXPECT_EQ(call.Operation, "OPEN");
    EXPECT_EQ(call.File, Page);
    EXPECT_TRUE(call.NullParameters);
    EXPECT_EQ(call.Directory, "");
    EXPECT_EQ(call.ShowCmd, SW_SHOWMAXIMIZED);
    // The current directory is recorded as it stood when the shell was called, not afterwards.
    EXPECT_EQ(call.CurrentDirectory, "C:\\Program Files\\Ordavia\\help") << "the viewer starts in the help folder";
    EXPECT_EQ(Desktop.CurrentDirectory, "C:\\Documents and Settings") << "and the program's is put back";
    EXPECT_FALSE(Main().Visible()) << "then OK is pressed, which hides the main window";
}

TEST_F(HelpInTheProgram, OnlyAFileOfTheHelpFolderOpens)
{
    StartAndRun();
    // other.htm is the one real file in the help folder. notepad.exe is a real file outside it,
    // and pictures is a folder inside it, so each refusal below rests on the path and not on a
    // missing file.
    Desktop.Files["C:\\Program Files\\Ordavia\\help\\other.htm"] = { 'x' };
    Desktop.Files["C:\\Windows\\notepad.exe"] = { 'M', 'Z' };
    Desktop.Folders.insert("C:\\Program Files\\Ordavia\\help\\pictures");
    struct TCase {
        std::string Name;
        bool Opens;
    } cases[] = {
        { "other.htm", true },
        { "missing.htm", false },
        { "pictures", false }, // a folder, not a file
        { "..\\Ordex.exe", false },
        { "../Ordex.exe", false },
        { "..", false },
        { ".", false },
        { "", false },
        { "C:\\Windows\\notepad.exe", false },
        { "C:notepad.exe", false },
        { "\\Windows\\notepad.exe", false },
    };
    for (const TCase& c : cases) {
        Desktop.ShellExecutes.clear();
        Main().OpenHelpDocument(c.Name);
        EXPECT_EQ(Desktop.ShellExecutes.size(), c.Opens ? 1u : 0u) << "\"" << c.Name << "\"";
        // Whether the document opens or is refused, the current directory must end at "C:\\" after
        // every case.
        EXPECT_EQ(Desktop.CurrentDirectory, "C:\\") << c.Name;
    }
}

} // namespace
