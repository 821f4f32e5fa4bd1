// The order that sticks, on the fake desktop: windows known by program, class and title, a
// reopened window moved back among its neighbours, the order kept in the registry across starts
// and following the user's moves, and nothing moved during a drag.
#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "app/StickyOrder.h"
#include "platform/RegistryConsts.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

// A program path shared by several windows in the tests below; FitOf compares paths without case.
const char Notepad[] = "C:\\WINDOWS\\system32\\notepad.exe";
// Stored() reads the places back from this registry key, and tests plant prepared or broken values
// there before Load.
const char StoredKey[] = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\StickyOrder";

// FitOf scores a window against a stored place: 0 when program or class differ, 1 for program and
// class alone, 2 when the title's program part also matches, 3 for the same title. A title with no
// dash has an empty program part, so "Untitled" fits only at 1.
TEST(StickyIdentity, FitsByProgramClassAndTitleKind)
{
    struct TCase {
        TWindowIdentity window, place;
        int fit;
        const char* why;
    };
    const TCase cases[] = {
        { { Notepad, "Notepad", "a.txt - Notepad" }, { Notepad, "Notepad", "a.txt - Notepad" }, 3, "the same window" },
        { { "c:\\windows\\SYSTEM32\\Notepad.EXE", "Notepad", "a.txt - Notepad" },
            { Notepad, "Notepad", "a.txt - Notepad" }, 3, "program paths compare without case" },
        { { Notepad, "Notepad", "b.txt - Notepad" }, { Notepad, "Notepad", "a.txt - Notepad" }, 2,
            "another document of the program" },
        { { Notepad, "Notepad", "Untitled" }, { Notepad, "Notepad", "a.txt - Notepad" }, 1,
            "a title of another kind: program and class only" },
        { { Notepad, "Notepad", "x - Notepad" }, { Notepad, "Notepad", "x - Wordpad" }, 1, "the program part differs" },
        { { Notepad, "Edit", "a.txt - Notepad" }, { Notepad, "Notepad", "a.txt - Notepad" }, 0, "another class" },
        { { "C:\\calc.exe", "Notepad", "a.txt - Notepad" }, { Notepad, "Notepad", "a.txt - Notepad" }, 0,
            "another program" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitOf(c.window, c.place), c.fit) << c.why;
    EXPECT_EQ(ProgramPartOfTitle("Inbox - Mail - Outlook"), "Outlook") << "the text after the last dash";
    EXPECT_EQ(ProgramPartOfTitle("Calculator"), "");
}

// The text form separates fields with tabs and places with line ends, so a title holding those
// characters or backslashes has to come back unchanged; a place with all fields empty survives
// too. Deserialize sets Clock to the highest stamp read, here 7.
TEST(StickyIdentity, PlacesSurviveTheirTextFormWhateverTheTitleHolds)
{
    TStickyPlaces places;
    places.Places.push_back({ { "C:\\a\\b.exe", "Cls", "tab\there \\ back\nline" }, 0, 7 });
    places.Places.push_back({ { "", "", "" }, 0, 3 });
    TStickyPlaces read;
    read.Deserialize(places.Serialize());
    ASSERT_EQ(read.Places.size(), 2u);
    EXPECT_EQ(read.Places[0].Identity.Title, "tab\there \\ back\nline");
    EXPECT_EQ(read.Places[0].Identity.Program, "C:\\a\\b.exe");
    EXPECT_EQ(read.Places[0].Left, 7u);
    EXPECT_EQ(read.Clock, 7u) << "later leavings must stamp above every stored one";
}

// Programs on the taskbar, each window of a program file of its own unless given one.
class StickyTaskbar : public ::testing::Test {
protected:
    // Load reads whatever places the registry holds; the drag callback reads Dragging, which a
    // test sets to hold the order still.
    void SetUp() override
    {
        RegisterIconMessages();
        Sticky.Load();
        Sticky.DragInProgress = [this] { return Dragging; };
    }
    // TaskbarToolbarWnd is global, so it is cleared for the next test.
    void TearDown() override { TaskbarToolbarWnd = 0; }

    // A window without a program of its own gets a path built from its title, so different titles
    // never share a program.
    HWND Open(const std::string& title, const std::string& program = "")
    {
        HWND w = Band.AddWindow(title);
        DWORD pid = 0;
        Desktop.GetWindowThreadProcessId(w, &pid);
        Desktop.Process(pid).ImageFileName = program.empty() ? "C:\\Apps\\" + title + ".exe" : program;
        return w;
    }
    void Close(HWND w)
    {
        Desktop.ShowWindow(w, SW_HIDE);
        Desktop.DestroyFakeWindow(w);
    }
    // The user moves a group as the list's buttons do.
    void UserMove(int from, int to)
    {
        // Takes the taskbar's groups as they stand, moves one, frees the list, then tells the
        // sticky order a user move happened so it records the new order.
        TStringList groups;
        HWND active = 0;
        SnapshotTaskbar(false, &groups, active);
        // ASSERT_TRUE inside this helper returns from the helper only; the test itself goes on.
        ASSERT_TRUE(MoveGroup(from, to, &groups));
        FreeGroupList(&groups);
        Sticky.UserMoved();
    }
    Texts Order() { return Band.VisibleTexts(); }
    // The titles of the places as the registry holds them, in order.
    Texts Stored()
    {
        // With no value stored the list comes back empty.
        auto* v = Desktop.RegistryValue(StoredKey, StickyPlacesValue);
        TStickyPlaces places;
        if (v)
            places.Deserialize(std::string(v->Data.begin(), v->Data.end()).c_str());
        Texts titles;
        for (const TPlace& p : places.Places)
            titles.push_back(p.Identity.Title);
        return titles;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeTaskBand Band { Desktop };
    TStickyOrder Sticky;
    bool Dragging = false;
};

// Tick records the windows as they stand; after B closes the next Tick notes that it left; when B
// returns one Tick moves it back between A and C, and a further Tick leaves it there.
TEST_F(StickyTaskbar, AReopenedWindowGoesBackAmongItsNeighbours)
{
    Open("A");
    HWND b = Open("B");
    Open("C");
    Open("D");
    Sticky.Tick();
    Close(b);
    Sticky.Tick();
    Open("B");
    EXPECT_EQ(Order(), (Texts { "A", "C", "D", "B" })) << "XP appends the new window's button";
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B", "C", "D" }));
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B", "C", "D" })) << "a window at home stays";
}

// The first Tick after Load keeps the taskbar's own order over the planted one and rewrites the
// stored places to match.
TEST_F(StickyTaskbar, TheWindowsThereAtTheFirstLookStayAsTheyStand)
{
    for (const char* t : { "A", "B", "C" })
        Open(t);
    // A stored order the taskbar no longer shows, as after the user arranged it with us closed.
    TStickyPlaces stored;
    for (const char* t : { "C", "B", "A" })
        stored.Places.push_back({ { std::string("C:\\Apps\\") + t + ".exe", "AppWindow", t }, 0, 1 });
    const std::string text = stored.Serialize();
    Desktop.PlantRegistryValue(StoredKey, StickyPlacesValue, REG_SZ, std::vector<BYTE>(text.begin(), text.end()));
    Sticky.Load();
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B", "C" }));
    EXPECT_EQ(Stored(), (Texts { "A", "B", "C" })) << "the places follow their windows as they stand";
}

// The first window is renamed to c.txt before it closes, so its place carries that title. Reopened
// with it, the window fits its own place at 3 and the second window's at 2, so the higher fit wins
// over the more recent leaving; b.txt then fits the second place at 3, between X and Y.
TEST_F(StickyTaskbar, DocumentsOfOneProgramFindTheirOwnPlacesAndFollowTitleChanges)
{
    HWND n1 = Open("a.txt - Notepad", Notepad);
    Open("X");
    HWND n2 = Open("b.txt - Notepad", Notepad);
    Open("Y");
    Sticky.Tick();
    Desktop.SetWindowTextW(n1, "c.txt - Notepad");
    Sticky.Tick();
    Close(n1);
    Sticky.Tick();
    Close(n2);
    Sticky.Tick();

    // The first window's last title names its place, though the second left more recently.
    Open("c.txt - Notepad", Notepad);
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "c.txt - Notepad", "X", "Y" }));
    Open("b.txt - Notepad", Notepad);
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "c.txt - Notepad", "X", "b.txt - Notepad", "Y" }));
}

// The second window closes first, so the first window's place is the one left more recently;
// new.txt fits both places at 2 and takes that newer one, at the front.
TEST_F(StickyTaskbar, AmongEqualFitsThePlaceLeftMostRecentlyWins)
{
    HWND n1 = Open("a.txt - Notepad", Notepad);
    Open("X");
    HWND n2 = Open("b.txt - Notepad", Notepad);
    Open("Y");
    Sticky.Tick();
    Close(n2);
    Sticky.Tick();
    Close(n1);
    Sticky.Tick();
    Open("new.txt - Notepad", Notepad);
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "new.txt - Notepad", "X", "Y" })) << "the first document left last";
    // Same program and class, a title of another kind: the remaining place still takes it.
    Open("Notepad", Notepad);
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "new.txt - Notepad", "X", "Notepad", "Y" }));
}

// The three returning windows are appended as they open, E, B, D; a single Tick puts all of them
// back.
TEST_F(StickyTaskbar, SeveralWindowsReappearingAtOnceAllGoHome)
{
    std::vector<HWND> w;
    for (const char* t : { "A", "B", "C", "D", "E" })
        w.push_back(Open(t));
    Sticky.Tick();
    Close(w[1]);
    Close(w[3]);
    Close(w[4]);
    Sticky.Tick();
    for (const char* t : { "E", "B", "D" })
        Open(t);
    EXPECT_EQ(Order(), (Texts { "A", "C", "E", "B", "D" }));
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B", "C", "D", "E" }));
}

// Z shares no program with any place, so it stays where it was appended; that Tick gives it a
// place of its own at the end, which it takes again when it reopens after B.
TEST_F(StickyTaskbar, AWindowThatFitsNoPlaceKeepsItsPlaceAtTheEnd)
{
    HWND b = Open("B");
    Open("A");
    Open("C");
    Sticky.Tick();
    Close(b);
    Sticky.Tick();
    Open("Z");
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "C", "Z" })) << "Z's program never stood on the taskbar";
    // And it has a place from now on: back at the end when it comes again.
    Close(Desktop.FindWindowExW(0, 0, "AppWindow", "Z"));
    Sticky.Tick();
    Open("B");
    Open("Z");
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "B", "A", "C", "Z" }));
}

// UserMove(3, 0) takes the fourth group, D, to the front; UserMoved writes the new order to the
// registry before any Tick.
TEST_F(StickyTaskbar, AUserMoveIsRecordedAndKept)
{
    for (const char* t : { "A", "B", "C", "D" })
        Open(t);
    Sticky.Tick();
    UserMove(3, 0);
    EXPECT_EQ(Order(), (Texts { "D", "A", "B", "C" }));
    EXPECT_EQ(Stored(), (Texts { "D", "A", "B", "C" })) << "recorded at once";
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "D", "A", "B", "C" })) << "the user's move stays";
    Close(Desktop.FindWindowExW(0, 0, "AppWindow", "D"));
    Sticky.Tick();
    Open("D");
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "D", "A", "B", "C" }));
}

// A second TStickyOrder, loading from the registry, keeps the user's order C, A, B and puts a
// reopened A back into it. Then every window closes; afterBoot loads and ticks on an empty
// taskbar, and windows opening in another order still end as C, A, B.
TEST_F(StickyTaskbar, TheStoredOrderSurvivesARestart)
{
    std::vector<HWND> w;
    for (const char* t : { "A", "B", "C" })
        w.push_back(Open(t));
    Sticky.Tick();
    UserMove(2, 0);

    TStickyOrder next;
    next.Load();
    next.Tick();
    Close(w[0]);
    next.Tick();
    Open("A");
    next.Tick();
    EXPECT_EQ(Order(), (Texts { "C", "A", "B" }));

    // A restart of Windows: every window gone, the program started on an empty taskbar.
    for (HWND h : { Desktop.FindWindowExW(0, 0, "AppWindow", "A"), w[1], w[2] })
        Close(h);
    TStickyOrder afterBoot;
    afterBoot.Load();
    afterBoot.Tick();
    for (const char* t : { "B", "A", "C" }) {
        Open(t);
        afterBoot.Tick();
    }
    EXPECT_EQ(Order(), (Texts { "C", "A", "B" }));
}

// While DragInProgress returns true neither Tick nor UserMoved changes anything, so A stays
// appended; the first Tick after the drag moves it home.
TEST_F(StickyTaskbar, NothingMovesWhileADragIsUnderWay)
{
    HWND a = Open("A");
    Open("B");
    Sticky.Tick();
    Close(a);
    Sticky.Tick();
    Open("A");
    Dragging = true;
    Sticky.Tick();
    Sticky.UserMoved();
    EXPECT_EQ(Order(), (Texts { "B", "A" }));
    Dragging = false;
    Sticky.Tick();
    EXPECT_EQ(Order(), (Texts { "A", "B" }));
}

// With the band's count never settling the Tick cannot read the taskbar; the places have to
// survive it, and Clock staying 0 shows no window was stamped as left.
TEST_F(StickyTaskbar, AnUnreadableTaskbarForgetsNoWindow)
{
    Open("A");
    Open("B");
    Sticky.Tick();
    Band.CountNeverSettles = true;
    Sticky.Tick();
    Band.CountNeverSettles = false;
    EXPECT_NE(Sticky.Places.PlaceOf(Desktop.FindWindowExW(0, 0, "AppWindow", "A")), -1)
        << "a failed read made every window seem gone";
    EXPECT_EQ(Sticky.Places.Clock, 0u);
}

// Load runs once per case, each planted value replacing the last. Only REG_SZ text yields places:
// in the third case the first line has no number for a stamp, the second's stamp overflows and the
// third's is negative, so only the line stamped 5 is kept.
TEST_F(StickyTaskbar, ABrokenStoredValueLeavesNoPlacesAndNoCrash)
{
    struct TCase {
        DWORD type;
        std::string bytes;
        size_t places;
    };
    const TCase cases[] = {
        { REG_DWORD, std::string("\x01\x00\x00\x00", 4), 0 },
        { REG_BINARY, "\xff\xfe garbage", 0 },
        { REG_SZ, std::string("not\ta\tplace\n99999999999\tp\tc\tt\n-1\tp\tc\tt\n5\tC:\\A.exe\tAppWindow\tA\n") + '\0',
            1 },
        { REG_SZ, "", 0 },
    };
    for (const TCase& c : cases) {
        Desktop.PlantRegistryValue(
            StoredKey, StickyPlacesValue, c.type, std::vector<BYTE>(c.bytes.begin(), c.bytes.end()));
        Sticky.Load();
        EXPECT_EQ(Sticky.Places.Places.size(), c.places) << "stored as type " << c.type << ": " << c.bytes;
    }
    EXPECT_EQ(Sticky.Places.Places[0].Identity.Title, "A");
    // And the order works on from there.
    Open("A");
    Sticky.Tick();
    EXPECT_EQ(Sticky.Places.Places.size(), 1u) << "A took its stored place";
}

} // namespace
