// Moving from the keyboard on the fake desktop: the hot keys move the active window's group one
// place at a time, follow the taskbar's edge, and a combination another program holds is told.
#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "app/KeyboardMove.h"
#include "platform/RegistryConsts.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;
// Ctrl+Alt+Shift, the modifiers a default-constructed THotKeySettings registers, as the first
// test's message and the expected problem text both show.
constexpr UINT Mods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
// The registry key the settings test plants "Modifiers" and "Keys" under before each Load; the
// round trip at that test's end reads back through the same place.
const char StoredKey[] = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\HotKeys";

// Three programs A, B, C on the taskbar, B active.
class KeysOverThreePrograms : public ::testing::Test {
protected:
    // The icon messages are registered before any window is added to the band. B, at index 1, is
    // made foreground so it is the active group the keys move. OnMoved counts only moves that
    // happened, and DragInProgress reads Dragging so a test can fake a drag by flipping one field.
    void SetUp() override
    {
        RegisterIconMessages();
        for (const char* t : { "A", "B", "C" })
            W.push_back(Band.AddWindow(t));
        Desktop.SetForegroundWindow(W[1]);
        Mover.OnMoved = [this] { ++Moves; };
        Mover.DragInProgress = [this] { return Dragging; };
    }
    // Resets the global toolbar window handle to 0 so no later test starts with this one's.
    void TearDown() override { TaskbarToolbarWnd = 0; }
    // The user presses a combination; false when nothing listens to it.
    bool Press(UINT vk, UINT mods = Mods)
    {
        // A false result means no registration exists for that modifier and key pair, so nothing
        // is pumped; on success the pump delivers the hot-key message to the mover.
        if (!Desktop.PressHotKey(mods, vk))
            return false;
        Desktop.PumpMessages();
        return true;
    }
    Texts Order() { return Band.VisibleTexts(); }

    fake::TFakeDesktop Desktop;
    fake::TFakeTaskBand Band { Desktop };
    std::vector<HWND> W;
    TKeyboardMover Mover;
    int Moves = 0;
    bool Dragging = false;
};

// Trace from A,B,C: Left gives B,A,C; a second Left leaves it and Moves stays 1. Right twice goes
// B,A,C to A,B,C to A,C,B, and a third Right changes nothing. On a bottom taskbar only Left and
// Right are registered, so Up finds no listener.
TEST_F(KeysOverThreePrograms, TheArrowsMoveTheActiveGroupOnePlaceAndStopAtEitherEnd)
{
    Mover.Apply(THotKeySettings());
    ASSERT_TRUE(Press(VK_LEFT)) << "Ctrl+Alt+Shift+Left is the default";
    EXPECT_EQ(Order(), (Texts { "B", "A", "C" }));
    ASSERT_TRUE(Press(VK_LEFT));
    EXPECT_EQ(Order(), (Texts { "B", "A", "C" })) << "already first";
    EXPECT_EQ(Moves, 1) << "a move that did not happen is not recorded";
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Order(), (Texts { "A", "C", "B" }));
    Press(VK_RIGHT);
    EXPECT_EQ(Order(), (Texts { "A", "C", "B" })) << "already last";
    EXPECT_FALSE(Press(VK_UP)) << "Up belongs to a taskbar at a side";
}

// Docked left, Left is not registered and Down moves B one place later (A,C,B), Up moves it back.
// After docking at the top, FollowTaskbarEdge swaps the registration back to Left and Right, so Up
// fails and Left gives B,A,C.
TEST_F(KeysOverThreePrograms, ATaskbarAtASideTakesUpAndDownAndTheKeysFollowItsEdge)
{
    Band.Dock(fake::TEdge::Left);
    Mover.Apply(THotKeySettings());
    EXPECT_FALSE(Press(VK_LEFT));
    ASSERT_TRUE(Press(VK_DOWN));
    EXPECT_EQ(Order(), (Texts { "A", "C", "B" }));
    ASSERT_TRUE(Press(VK_UP));
    EXPECT_EQ(Order(), (Texts { "A", "B", "C" }));

    Band.Dock(fake::TEdge::Top);
    Mover.FollowTaskbarEdge();
    EXPECT_FALSE(Press(VK_UP));
    EXPECT_TRUE(Press(VK_LEFT));
    EXPECT_EQ(Order(), (Texts { "B", "A", "C" }));
}

TEST_F(KeysOverThreePrograms, ACombinationAnotherProgramHoldsIsToldAndTheOtherStillWorks)
{
    // With Left held elsewhere, Apply still registers Right and names the failed combination in
    // Problem. Right moves B to the end: A,C,B. When both are held, the message joins them with
    // "and". Ctrl+Alt with Page Up and Page Down registers cleanly and empties Problem, and
    // VK_PRIOR moves B back: A,B,C.
    Desktop.HotKeysHeldElsewhere.insert({ Mods, VK_LEFT });
    Mover.Apply(THotKeySettings());
    EXPECT_EQ(Mover.Problem, "Ctrl+Alt+Shift+Left is already in use by another program. Choose other keys.");
    EXPECT_TRUE(Press(VK_RIGHT));
    EXPECT_EQ(Order(), (Texts { "A", "C", "B" }));

    Desktop.HotKeysHeldElsewhere.insert({ Mods, VK_RIGHT });
    Mover.Apply(THotKeySettings());
    EXPECT_EQ(Mover.Problem,
        "Ctrl+Alt+Shift+Left and Ctrl+Alt+Shift+Right are already in use by another program. Choose other keys.");

    THotKeySettings other;
    other.Modifiers = MOD_CONTROL | MOD_ALT;
    other.Keys = mkPageUpDown;
    Mover.Apply(other);
    EXPECT_EQ(Mover.Problem, "");
    EXPECT_TRUE(Press(VK_PRIOR, MOD_CONTROL | MOD_ALT));
    EXPECT_EQ(Order(), (Texts { "A", "B", "C" }));
}

TEST_F(KeysOverThreePrograms, OffOrDuringADragNothingMoves)
{
    // Modifiers 0 turns the keys off: nothing is registered and no problem is reported.
    THotKeySettings off;
    off.Modifiers = 0;
    Mover.Apply(off);
    EXPECT_TRUE(Desktop.HotKeys.empty());
    EXPECT_EQ(Mover.Problem, "");

    Mover.Apply(THotKeySettings());
    // The press still reaches the mover, but with DragInProgress returning true the order stays
    // A,B,C.
    Dragging = true;
    Press(VK_LEFT);
    EXPECT_EQ(Order(), (Texts { "A", "B", "C" }));
    Dragging = false;
}

TEST_F(KeysOverThreePrograms, TheKeysAreGivenBackWhenTheMoverEnds)
{
    {
        // A second mover, separate from the fixture's, registers its two combinations and takes
        // them back when it goes out of scope.
        TKeyboardMover own;
        own.Apply(THotKeySettings());
        EXPECT_EQ(Desktop.HotKeys.size(), 2u);
    }
    EXPECT_TRUE(Desktop.HotKeys.empty());
}

TEST(HotKeySettings, EachBrokenValueFallsBackToItsDefaultOnItsOwn)
{
    fake::TFakeDesktop desktop;
    // Splits a value into its four bytes, lowest first; 0x100 becomes 0,1,0,0.
    auto dword = [](std::uint32_t v) {
        return std::vector<BYTE> { BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24) };
    };
    struct TCase {
        DWORD modsType;
        std::vector<BYTE> mods;
        DWORD keysType;
        std::vector<BYTE> keys;
        UINT wantMods;
        TMoveKeys wantKeys;
    };
    // Each row plants a type and bytes for both values and the defaults expected back. The first
    // two keep valid values, the second showing that modifiers of 0 are accepted; in the others
    // each rejected value (a string, a binary, a two-byte DWORD or an unaccepted number) returns
    // to its default while the other value is judged separately.
    const TCase cases[] = {
        { REG_DWORD, dword(MOD_ALT | MOD_WIN), REG_DWORD, dword(mkHomeEnd), MOD_ALT | MOD_WIN, mkHomeEnd },
        { REG_DWORD, dword(0), REG_DWORD, dword(mkPageUpDown), 0, mkPageUpDown },
        { REG_SZ, { '2', 0 }, REG_DWORD, dword(7), Mods, mkArrows },
        { REG_DWORD, dword(0x100), REG_BINARY, { 1 }, Mods, mkArrows },
        { REG_DWORD, { 1, 0 }, REG_DWORD, dword(0xFFFFFFFF), Mods, mkArrows },
    };
    for (const TCase& c : cases) {
        // Planting under the same names replaces the previous case's values, so each Load sees
        // only this case.
        desktop.PlantRegistryValue(StoredKey, "Modifiers", c.modsType, c.mods);
        desktop.PlantRegistryValue(StoredKey, "Keys", c.keysType, c.keys);
        THotKeySettings s;
        s.Load();
        EXPECT_EQ(s.Modifiers, c.wantMods);
        EXPECT_EQ(s.Keys, c.wantKeys);
    }
    // Save followed by Load on a fresh object must give back exactly what was chosen.
    THotKeySettings chosen;
    chosen.Modifiers = MOD_CONTROL | MOD_WIN;
    chosen.Keys = mkHomeEnd;
    chosen.Save();
    THotKeySettings read;
    read.Load();
    EXPECT_EQ(read.Modifiers, chosen.Modifiers);
    EXPECT_EQ(read.Keys, chosen.Keys);
}

} // namespace
