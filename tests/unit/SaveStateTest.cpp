// A form's place and window state in the registry: centred and saved on the first run, a
// maximized window restored over its normal bounds, bounds from anywhere fitted back into the
// work area, and every registry fault shown once in an error box that changes nothing.
#include "components/SaveState.h"

#include <gtest/gtest.h>

#include "platform/RegistryConsts.h"
#include "support/FakeWidgets.h"

using namespace plat;

namespace {

// The root-qualified form of the key name the fixture gives the TSaveState.
const std::string Key = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\Main";

// Little-endian, so 419 = 0x1A3 gives { 0xA3, 0x01, 0, 0 }.
std::vector<BYTE> Dword(std::uint32_t v)
{
    return { static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24) };
}

class FormWithSavedState : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(Application);
        Form->Name = "fMain";
        // The designed bounds that the tests expect back whenever nothing valid is stored.
        Form->SetBounds(330, 259, 586, 419);
        State = new TSaveState(Form);
        State->SetKeyName("Software\\Velmora\\Ordavia\\Main\\");
        State->TeForm = Form;
    }
    void TearDown() override { DestroyApplication(); }

    void Store(int left, int top, int width, int height)
    {
        // Cast through uint32_t so a negative value is stored as its two's complement.
        Desktop.PlantRegistryValue(Key, "Left", REG_DWORD, Dword(static_cast<std::uint32_t>(left)));
        Desktop.PlantRegistryValue(Key, "Top", REG_DWORD, Dword(static_cast<std::uint32_t>(top)));
        Desktop.PlantRegistryValue(Key, "Width", REG_DWORD, Dword(static_cast<std::uint32_t>(width)));
        Desktop.PlantRegistryValue(Key, "Height", REG_DWORD, Dword(static_cast<std::uint32_t>(height)));
    }
    int Stored(const char* name)
    {
        const auto* v = Desktop.RegistryValue(Key, name);
        // -12345 is never expected, so a missing or malformed value fails the comparison.
        if (!v || v->Type != REG_DWORD || v->Data.size() != 4)
            return -12345;
        // Rebuilds the little-endian DWORD as an int.
        return v->Data[0] | v->Data[1] << 8 | v->Data[2] << 16 | v->Data[3] << 24;
    }
    TRect Placed() const { return Form->BoundsRect(); }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TSaveState* State = nullptr;
};

TEST_F(FormWithSavedState, FirstStartCentresInTheWorkAreaAndSavesThatPlace)
{
    // Centred: (1024 - 586) / 2 = 219 and (738 - 419) / 2 = 159.5, kept as 159.
    State->LoadFormState();
    // Work area 1024 x 738 (a 30-pixel taskbar at the bottom).
    EXPECT_EQ(Placed(), Bounds(219, 159, 586, 419));
    // A first start with nothing stored shows no error box.
    EXPECT_TRUE(Widgets.Modals.empty());

    State->SaveFormState();
    EXPECT_EQ(Stored("WindowState"), 0);
    EXPECT_EQ(Stored("Left"), 219);
    EXPECT_EQ(Stored("Top"), 159);
    EXPECT_EQ(Stored("Width"), 586);
    EXPECT_EQ(Stored("Height"), 419);
    EXPECT_TRUE(Desktop.OpenRegistryKeys().empty()) << "the key is closed after each operation";
}

TEST_F(FormWithSavedState, WithoutCentringTheFirstStartKeepsTheDesignedPlace)
{
    // With centring off, the designed bounds stay when nothing is stored.
    State->CenterOnFirstRun = false;
    State->LoadFormState();
    EXPECT_EQ(Placed(), Bounds(330, 259, 586, 419));
}

TEST_F(FormWithSavedState, CentringAndFittingCountTheWorkAreasOrigin)
{
    // Taskbar along the top: 30 + (738 - 419) / 2 = 189. Along the left: 60 + (964 - 586) / 2 =
    // 249, and (768 - 419) / 2 = 174.
    const std::pair<RECT, TRect> taskbars[] = {
        { { 0, 30, 1024, 768 }, Bounds(219, 189, 586, 419) }, // along the top
        { { 60, 0, 1024, 768 }, Bounds(249, 174, 586, 419) }, // along the left
    };
    for (const auto& [area, centred] : taskbars) {
        Desktop.WorkArea = area;
        State->CenterForm();
        EXPECT_EQ(Placed(), centred);
        // Bounds above and to the left of the work area are moved to its top-left corner, keeping
        // their size.
        Form->SetBounds(-50, -50, 586, 419);
        State->FitToWorkArea();
        EXPECT_EQ(Placed(), Bounds(area.left, area.top, 586, 419)) << "not under the taskbar";
    }
}

TEST_F(FormWithSavedState, AMaximizedWindowSavesOnlyItsStateAndComesBackOverItsNormalBounds)
{
    Store(40, 50, 600, 400);
    Form->SetWindowState(wsMaximized);
    Form->SetBounds(10, 20, 586, 419); // its normal bounds while maximized
    // The form reports its normal bounds while maximized, yet only WindowState 1 is written.
    State->SaveFormState();
    EXPECT_EQ(Stored("WindowState"), 1);
    EXPECT_EQ(Stored("Left"), 40) << "bounds are not written while maximized";

    Form->SetWindowState(wsNormal);
    // The stored bounds become the normal bounds and the form is then maximized over them.
    State->LoadFormState();
    EXPECT_EQ(Placed(), Bounds(40, 50, 600, 400));
    EXPECT_EQ(Form->WindowState(), wsMaximized);
}

TEST_F(FormWithSavedState, AMinimizedWindowComesBackNormal)
{
    Form->SetWindowState(wsMinimized);
    State->SaveFormState();
    // A minimized form still writes its bounds, so Left is 330; it reloads as a normal window.
    EXPECT_EQ(Stored("WindowState"), 2);
    EXPECT_EQ(Stored("Left"), 330);
    State->LoadFormState();
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_EQ(Placed(), Bounds(330, 259, 586, 419));
}

struct FitCase {
    const char* Situation;
    int Left, Top, Width, Height;
    TRect Fitted;
};

TEST_F(FormWithSavedState, StoredBoundsAreFittedBackIntoTheWorkArea)
{
    // Right and below: 1024 - 586 = 438 and 738 - 419 = 319. Too small: both sides are raised to
    // 100. Too wide: the right edge is aligned, so left is -176. Integer extremes give 438 and 0,
    // with no overflow.
    const FitCase cases[] = {
        { "inside", 100, 100, 586, 419, Bounds(100, 100, 586, 419) },
        { "left of and above the screen", -3000, -200, 586, 419, Bounds(0, 0, 586, 419) },
        { "right of and below the screen", 5000, 4000, 586, 419, Bounds(1024 - 586, 738 - 419, 586, 419) },
        { "under the taskbar", 100, 700, 586, 419, Bounds(100, 738 - 419, 586, 419) },
        { "too small", 10, 10, 5, -7, Bounds(10, 10, 100, 100) },
        { "wider than the work area", 0, 0, 1200, 300, Bounds(1024 - 1200, 0, 1200, 300) },
        { "at the ends of the integers", 0x7FFFFFFF, static_cast<int>(0x80000000), 586, 419,
            Bounds(1024 - 586, 0, 586, 419) },
    };
    for (const FitCase& c : cases) {
        // Each case replaces all four stored values before loading.
        Store(c.Left, c.Top, c.Width, c.Height);
        State->LoadFormState();
        EXPECT_EQ(Placed(), c.Fitted) << c.Situation;
    }
    EXPECT_TRUE(Widgets.Modals.empty());
}

TEST_F(FormWithSavedState, TheWholeWindowFrameAndCaptionIncludedIsFittedIn)
{
    // The frame adds 3 + 3 across and 25 + 3 down, so the outer window is 6 wider and 28 taller
    // than the bounds.
    Widgets.FormFrame = { 3, 25, 3, 3 };
    Store(5000, 4000, 586, 419);
    State->LoadFormState();
    EXPECT_EQ(Placed(), Bounds(1024 - 586 - 6, 738 - 419 - 28, 586, 419)) << "the buttons would lie under the taskbar";
}

TEST_F(FormWithSavedState, KeyNameIsNormalisedAndADefaultKeyLiesUnderTheProgramsName)
{
    const std::pair<const char*, const char*> names[] = {
        { "\\Software\\Velmora", "Software\\Velmora" },
        { "a//b///c", "a/b//c" },
        { "\\", "\\" },
    };
    // Each given name is set and read back as the table lists.
    for (const auto& [given, stored] : names) {
        State->SetKeyName(given);
        EXPECT_EQ(State->KeyName(), stored) << given;
    }

    // The default name uses the form's Name, and KeyPath puts the program's name in front; with no
    // owner the name is just "SaveState".
    TSaveState fresh(Form);
    EXPECT_EQ(fresh.KeyName(), "SaveState\\fMain");
    EXPECT_EQ(fresh.KeyPath(), "Ordex\\SaveState\\fMain");
    fresh.TeForm = Form;
    fresh.SaveFormState();
    EXPECT_TRUE(Desktop.RegistryValue("HKEY_CURRENT_USER\\Ordex\\SaveState\\fMain", "Left"));
    EXPECT_EQ(TSaveState(nullptr).KeyName(), "SaveState");
}

TEST_F(FormWithSavedState, AnOwnerThatIsNoFormOrCentresItselfIsRefusedBeforeTheRegistry)
{
    TComponent owner(nullptr);
    // An owner that is not a form raises on save, before the registry is touched.
    TSaveState lost(&owner);
    lost.TeForm = Form;
    try {
        lost.SaveFormState();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Parent not Tform");
    }
    // A form that positions itself raises on load, also before any registry access.
    Form->Position = TPosition::poScreenCenter;
    try {
        State->LoadFormState();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Form.Position <>poDefault or poDesigned");
    }
    EXPECT_FALSE(Desktop.RegistryKeyExists(Key));
}

TEST_F(FormWithSavedState, WithoutAFormNothingIsLoadedOrSavedAndCentringRaises)
{
    // With no form, load and save quietly do nothing, while centring and fitting raise.
    State->TeForm = nullptr;
    State->SaveFormState();
    State->LoadFormState();
    EXPECT_FALSE(Desktop.RegistryKeyExists(Key));
    EXPECT_THROW(State->CenterForm(), Exception);
    EXPECT_THROW(State->FitToWorkArea(), Exception);
}

struct FaultCase {
    const char* Situation;
    std::function<void(fake::TFakeDesktop&)> Break;
    std::string Message;
};

TEST_F(FormWithSavedState, RegistryFaultsShowAnErrorBoxWithIgnoreAndLeaveTheFormAsItWas)
{
    const FaultCase cases[] = {
        { "key that cannot be opened", [](fake::TFakeDesktop& d) { d.RegistryDenyOpen.insert(Key); },
            "Unable to open/create key:Software\\Velmora\\Ordavia\\Main\\" },
        { "Width stored as text",
            [](fake::TFakeDesktop& d) {
                d.PlantRegistryValue(Key, "Width", REG_SZ, { '9', '0', 0 });
            },
            "Invalid data type for 'Width'" },
        { "Left of two bytes",
            [](fake::TFakeDesktop& d) {
                d.PlantRegistryValue(Key, "Left", REG_DWORD, { 1, 2 });
            },
            "Invalid data type for 'Left'" },
        { "WindowState as binary",
            [](fake::TFakeDesktop& d) {
                d.PlantRegistryValue(Key, "WindowState", REG_BINARY, { 1, 0, 0, 0 });
            },
            "Invalid data type for 'WindowState'" },
    };
    for (const FaultCase& c : cases) {
        // Each case first undoes the previous case's denial and stores valid values, then breaks
        // one thing.
        Desktop.RegistryDenyOpen.clear();
        Store(40, 50, 600, 400);
        Desktop.PlantRegistryValue(Key, "WindowState", REG_DWORD, Dword(0));
        Widgets.Modals.clear();
        Form->SetBounds(330, 259, 586, 419);
        c.Break(Desktop);
        State->LoadFormState();
        ASSERT_EQ(Widgets.Modals.size(), 1u) << c.Situation;
        EXPECT_EQ(Widgets.Modals[0].Text, c.Message) << c.Situation;
        EXPECT_EQ(Widgets.Modals[0].Type, mtError);
        EXPECT_EQ(Widgets.Modals[0].Buttons, mbIgnore);
        // The form keeps its designed bounds even when the other stored values were valid, and no
        // key stays open.
        EXPECT_EQ(Placed(), Bounds(330, 259, 586, 419)) << c.Situation;
        EXPECT_TRUE(Desktop.OpenRegistryKeys().empty()) << c.Situation;
    }
}

TEST_F(FormWithSavedState, ASaveIntoAKeyThatCannotBeOpenedShowsTheErrorBox)
{
    // Denying writes under Software stops the key from being created, so the save fails.
    Desktop.RegistryDenyWrite.insert("HKEY_CURRENT_USER\\Software");
    State->SaveFormState();
    ASSERT_EQ(Widgets.Modals.size(), 1u);
    EXPECT_EQ(Widgets.Modals[0].Buttons, mbIgnore);
    EXPECT_FALSE(Desktop.RegistryKeyExists(Key));
}

} // namespace
