/*
 * Checks the single-instance component against a fake desktop. Loading the component creates a
 * mutex named after the program's file. A start that finds that mutex already present calls its
 * ApplicationExists handler and posts a quit, showing nothing unless InformUser is set. The Load
 * helper builds a component on an owner, sets its flags and runs its load step, while
 * FirstInstanceRuns creates the mutex beforehand, as another process would. Further tests cover a
 * duplicate component on one owner, raising the prior instance's window, two starts racing through
 * overridden mutex calls, and mutex failures reported through the application.
 */
#include "app/OneInstance.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "support/FakeWidgets.h"
#include "ui/Forms.h"
#include "platform/ShellConsts.h"

using namespace plat;

namespace {

class OneInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        // The raise test expects this title to be cleared again.
        Application->SetTitle("Ordavia");
        // The owner's name appears in the duplicate error's message.
        Owner.Name = "fTaskBarMain";
    }
    void TearDown() override { DestroyApplication(); }

    // A new instance's component, as a form's load step runs it.
    TOneInstance* Load(bool terminate = true, bool informUser = false)
    {
        auto* one = new TOneInstance(&Owner);
        one->Terminate = terminate;
        one->InformUser = informUser;
        // The handler only counts its calls, so a test can see whether this start found another
        // one.
        one->ApplicationExists = [this](TObject*) { ++Exists; };
        one->Loaded();
        return one;
    }
    // A first instance of the same program file, running in another process.
    void FirstInstanceRuns(const char* file = "Ordex.exe") { Desktop.CreateMutexW(FALSE, file); }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TComponent Owner { nullptr };
    int Exists = 0;
};

TEST_F(OneInstance, FirstInstanceOwnsAMutexNamedAfterItsFileUntilItEnds)
{
    // The baseline is taken before loading, so both the probe and the component's own handle must
    // be closed for the count to return to it.
    size_t handles = Desktop.OpenHandleCount();
    TOneInstance* one = Load();
    EXPECT_TRUE(one->OwnsMutex());
    HANDLE probe = Desktop.OpenMutexW(MUTEX_ALL_ACCESS, FALSE, "Ordex.exe");
    EXPECT_NE(probe, 0u) << "the mutex is named after the file, folder left out";
    Desktop.CloseHandle(probe);
    EXPECT_EQ(Exists, 0);
    EXPECT_FALSE(Widgets.QuitPosted);
    delete one;
    EXPECT_EQ(Desktop.OpenHandleCount(), handles) << "the mutex handle is closed at the end";
}

TEST_F(OneInstance, SecondStartEndsWithoutAnyMessage)
{
    FirstInstanceRuns();
    TOneInstance* one = Load();
    // The mutex already exists, so this start does not own it. With InformUser off, only the
    // handler call and the quit follow.
    EXPECT_FALSE(one->OwnsMutex());
    EXPECT_EQ(Exists, 1);
    EXPECT_TRUE(Widgets.QuitPosted);
    EXPECT_TRUE(Desktop.MessageBoxes.empty());
    EXPECT_TRUE(Widgets.Modals.empty());
}

TEST_F(OneInstance, ACopyUnderAnotherFileNameIsAnotherProgram)
{
    FirstInstanceRuns("Ordex.exe");
    // The mutex name comes from the file name alone, so a different file name finds no existing
    // mutex and this start creates and owns its own.
    Desktop.ProgramFileName = "C:\\Tools\\Ordex copy.exe";
    TOneInstance* one = Load();
    EXPECT_TRUE(one->OwnsMutex());
    EXPECT_EQ(Exists, 0);
    EXPECT_FALSE(Widgets.QuitPosted);
}

TEST_F(OneInstance, InformingTheUserTellsTheNoticeOrShowsTheStandardBox)
{
    FirstInstanceRuns();
    // With Terminate on, the notice reaches the application's default handler, which shows it in a
    // message box, and the quit still follows.
    Load(/*terminate*/ true, /*informUser*/ true);
    ASSERT_EQ(Desktop.MessageBoxes.size(), 1u) << "the notice goes to the application's default handler";
    EXPECT_EQ(Desktop.MessageBoxes[0].Text,
        "Another instance of this application appears to be running. You must "
        "\r\nclose any previous instances before continuing. ");
    EXPECT_TRUE(Widgets.QuitPosted);

    // A second owner is used, because a second component on Owner would be refused as a duplicate.
    TComponent other(nullptr);
    Widgets.QuitPosted = false;
    auto* one = new TOneInstance(&other);
    one->Terminate = false;
    one->InformUser = true;
    // With Terminate off, the component shows its own warning box with a shorter text and posts no
    // quit.
    one->Loaded();
    ASSERT_EQ(Desktop.MessageBoxes.size(), 2u);
    EXPECT_EQ(Desktop.MessageBoxes[1].Text, "Another instance of this application appears to be running!");
    EXPECT_EQ(Desktop.MessageBoxes[1].Type, MB_ICONWARNING | MB_OK);
    EXPECT_FALSE(Widgets.QuitPosted);
}

TEST_F(OneInstance, ASecondComponentOnTheSameOwnerIsRefused)
{
    // The first component is only constructed, never loaded; construction alone is enough for the
    // second one to be refused.
    new TOneInstance(&Owner);
    try {
        new TOneInstance(&Owner);
        FAIL() << "a duplicate must be refused";
    } catch (const EOneInstance& e) {
        EXPECT_EQ(e.Message, "OneInstance component duplicated in fTaskBarMain");
    }
}

TEST_F(OneInstance, RaisingThePriorInstanceRestoresAndFrontsItsWindow)
{
    // This minimized top-level window has the application's class and this program's title, so the
    // search can take it for the first instance.
    HWND first = Desktop.CreateFakeWindow({ "TApplication", "Ordavia", 0, 0, 0, {}, true, false, nullptr });
    Desktop.Iconic.insert(first);
    FirstInstanceRuns();
    TOneInstance* one = Load();
    // The flag is set after Loaded returns, and the window is checked only after the delete, where
    // the raise is expected to have happened.
    one->RaisePriorInstance = true;
    delete one;
    // The same window is brought to the top twice.
    EXPECT_EQ(Desktop.BroughtToTop, (std::vector<HWND> { first, first }));
    EXPECT_EQ(Desktop.GetForegroundWindow(), first);
    EXPECT_EQ(Application->Title(), "") << "its own title is cleared so that the search finds the other";
}

// Two starts at once: the other start runs its whole check the moment this one's first mutex call
// returns, as a second process can. The last error stays this thread's own.
class TwoStartsAtOnce : public fake::TFakeDesktop {
public:
    std::function<void()> OtherStart;
    // Each override first calls the base fake and then lets the other start run before returning
    // the result.
    HANDLE CreateMutexW(BOOL owner, const char* name) override
    {
        return ThenOther(TFakeDesktop::CreateMutexW(owner, name));
    }
    HANDLE OpenMutexW(DWORD access, BOOL inherit, const char* name) override
    {
        return ThenOther(TFakeDesktop::OpenMutexW(access, inherit, name));
    }

private:
    HANDLE ThenOther(HANDLE result)
    {
        // std::exchange empties OtherStart before running it, so the other start's own mutex calls
        // do not trigger another run, and it runs only once.
        if (auto other = std::exchange(OtherStart, nullptr)) {
            // The other start's calls overwrite the last error. Restoring it lets the first start
            // read the result of its own mutex call.
            DWORD ours = GetLastError();
            other();
            SetLastError(ours);
        }
        return result;
    }
};

TEST(OneInstanceRace, OfTwoStartsAtOnceExactlyOneRuns)
{
    TwoStartsAtOnce desktop;
    fake::TFakeWidgetSet widgets(desktop);
    CreateApplication();
    TComponent firstOwner(nullptr), secondOwner(nullptr);
    int exists = 0;
    auto* first = new TOneInstance(&firstOwner);
    auto* second = new TOneInstance(&secondOwner);
    for (TOneInstance* one : { first, second })
        one->ApplicationExists = [&](TObject*) { ++exists; };
    // The second start runs completely inside the first start's first mutex call.
    desktop.OtherStart = [&] { second->Loaded(); };
    first->Loaded();
    EXPECT_NE(first->OwnsMutex(), second->OwnsMutex()) << "both starts ran, or neither";
    EXPECT_EQ(exists, 1);
    EXPECT_TRUE(widgets.QuitPosted) << "the later start ends";
    delete first;
    delete second;
    EXPECT_EQ(desktop.OpenHandleCount(), 0u) << "the start that ends keeps no handle to the mutex";
    DestroyApplication();
}

// A desktop whose mutex calls fail: the component reports each failure through the application.
class MutexFaults : public fake::TFakeDesktop {
public:
    // CreateThrows and CreateFails act on the following creates, and CloseFails on the following
    // closes.
    bool CreateThrows = false, CreateFails = false, CloseFails = false;
    HANDLE CreateMutexW(BOOL owner, const char* name) override
    {
        if (CreateThrows)
            throw Exception("the mutex table is locked");
        if (CreateFails) {
            // The failing create sets an error code and returns a zero handle.
            SetLastError(5);
            return 0;
        }
        return TFakeDesktop::CreateMutexW(owner, name);
    }
    BOOL CloseHandle(HANDLE handle) override
    {
        if (CloseFails) {
            SetLastError(6);
            return FALSE;
        }
        return TFakeDesktop::CloseHandle(handle);
    }
};

TEST(OneInstanceErrors, EachFailureIsReportedWithItsPrefixAndTheProgramGoesOn)
{
    struct Case {
        const char* Name;
        bool CreateThrows, CreateFails, CloseFails;
        const char* Report;
        bool Quits;
    };
    // Each case expects exactly one report and no quit.
    const Case cases[] = {
        { "create raises", true, false, false,
            "Unable to create Mutex! An Exception was raised with the message : the mutex table is locked.", false },
        { "create fails", false, true, false,
            "Unable to create Mutex! An Exception was raised with the message : System Error.  Code: 5.\nError 5.",
            false },
        { "close fails", false, false, true,
            "Unable to close Mutex! An Exception was raised with the message : System Error.  Code: 6.\nThe handle is "
            "invalid.",
            false },
    };
    for (const auto& c : cases) {
        // Every case gets its own desktop and application, so one case's flags and message boxes
        // do not reach the next.
        SCOPED_TRACE(c.Name);
        MutexFaults desktop;
        fake::TFakeWidgetSet widgets(desktop);
        CreateApplication();
        desktop.CreateThrows = c.CreateThrows;
        desktop.CreateFails = c.CreateFails;
        TComponent owner(nullptr);
        auto* one = new TOneInstance(&owner);
        one->Loaded();
        // This is set only after Loaded, so creation succeeds and only the close during deletion
        // fails.
        desktop.CloseFails = c.CloseFails;
        delete one;
        ASSERT_EQ(desktop.MessageBoxes.size(), 1u) << "reported once, by the application's default handler";
        EXPECT_EQ(desktop.MessageBoxes[0].Text, c.Report);
        EXPECT_EQ(widgets.QuitPosted, c.Quits);
        // It is cleared before the application is destroyed, so any close during teardown
        // succeeds.
        desktop.CloseFails = false;
        DestroyApplication();
    }
}

} // namespace
