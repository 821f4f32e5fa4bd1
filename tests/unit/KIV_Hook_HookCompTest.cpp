// The mouse-hook component: activation and its failures, the receiver window, and how the
// library's messages become click and move events.
#include <iterator>

#include <gtest/gtest.h>

#include "support/FakeDesktop.h"
#include "ui/Forms.h"
#include "platform/HookConsts.h"
#include "hooklib/KIV_Hook_Hook.h"
#include "dragdrop/KIV_Hook_HookComp.h"
#include "dragdrop/KIV_Hook_HookLoader.h"

using namespace plat;

namespace {

struct TEvent {
    bool Click;
    HWND Source;
    int X, Y;
    TMouseButton Button;
    TKIV_MouseButtonMovement Movement;
};

class MouseHook : public ::testing::Test {
protected:
    fake::TFakeDesktop Desk;
    HWND Toolbar
        = Desk.CreateFakeWindow({ "ToolbarWindow32", "", 0, 0, Desk.CreateFakeProcess(), {}, true, false, {} });
    std::vector<TEvent> Events;
    TKIV_MouseHook Hook;

    MouseHook()
    {
        Desk.RegisterHookLibrary();
        Hook.Name = "KIV_MouseHook1";
        Hook.SetHookDLL("KIV_Hook_.dll");
        Hook.OnMouseClick
            = [this](TObject* sender, HWND source, int x, int y, TMouseButton b, TKIV_MouseButtonMovement m) {
                  EXPECT_EQ(&Hook, sender);
                  Events.push_back({ true, source, x, y, b, m });
              };
        Hook.OnMouseMove = [this](TObject* sender, HWND source, int x, int y) {
            EXPECT_EQ(&Hook, sender);
            Events.push_back({ false, source, x, y, mbLeft, bmDown });
        };
    }
    ~MouseHook() override
    {
        Hook.Deactivate();
        while (HookLibrary)
            UnloadHookDLL();
    }

    // The mouse as a hooked thread of the taskbar meets it.
    void Mouse(UINT msg, LONG x, LONG y)
    {
        MOUSEHOOKSTRUCT m;
        m.pt = { x, y };
        m.hwnd = Toolbar;
        Desk.FireHook(WH_MOUSE, HC_ACTION, msg, reinterpret_cast<LPARAM>(&m));
    }

    TSharedHookBlock& MouseBlock() { return *HookWrappers->GetWrapper(HookKindMouse)->Shared; }
};

TEST_F(MouseHook, ActivateLoadsTheLibraryAndRegistersAHiddenReceiverWindow)
{
    EXPECT_FALSE(Hook.Activated());
    EXPECT_EQ("", Hook.Activate());
    EXPECT_TRUE(Hook.Activated());
    HWND receiver = Hook.ReceiverWindow();
    ASSERT_NE(0u, receiver);
    EXPECT_FALSE(Desk.IsWindowVisible(receiver));
    EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll"));
    ASSERT_EQ(1, MouseBlock().Receivers.Count);
    EXPECT_EQ(receiver, MouseBlock().Receivers.Slots[0].Receiver);
    EXPECT_EQ(0, MouseBlock().Receivers.Slots[0].Synchronous) << "the program's events are posted";
    EXPECT_EQ(1u, Desk.Hooks.size());

    EXPECT_EQ("", Hook.Activate()) << "already active";
    EXPECT_EQ(receiver, Hook.ReceiverWindow());
    EXPECT_EQ(1, HookLibraryRefs);
}

TEST_F(MouseHook, DeactivateDestroysTheReceiverAndGivesTheLibraryBack)
{
    Hook.Activate();
    HWND receiver = Hook.ReceiverWindow();
    Hook.Deactivate();
    EXPECT_FALSE(Hook.Activated());
    EXPECT_EQ(0u, Hook.ReceiverWindow());
    EXPECT_FALSE(Desk.IsWindow(receiver));
    EXPECT_EQ(0, Desk.LoadCount("KIV_Hook_.dll"));
    EXPECT_EQ(0, MouseBlock().Receivers.Count) << "detached before its window went";
    EXPECT_TRUE(Desk.Hooks.empty());
    Hook.Deactivate(); // inactive: nothing
}

TEST_F(MouseHook, UnloadFindsTheReceiverDetachedAndTheHookRemoved)
{
    Desk.HookLibraryUnloads = true;
    ASSERT_EQ("", Hook.Activate());
    bool hookedAtUnload = true;
    Desk.OnHookLibraryUnload = [&] {
        // Another thread's mouse event as the library unloads.
        Mouse(WM_MOUSEMOVE, 1, 2);
        hookedAtUnload = !Desk.Hooks.empty();
    };
    Hook.Deactivate();
    EXPECT_FALSE(hookedAtUnload) << "unhooking left to the loader lock";
    EXPECT_TRUE(Desk.Hooks.empty()) << "the library unloaded with its hook still installed";

    EXPECT_EQ("", Hook.Activate()) << "a load after the unload starts the library afresh";
    EXPECT_EQ(1u, Desk.Hooks.size());
}

TEST_F(MouseHook, TwoComponentsShareOneLoad)
{
    TKIV_MouseHook second(nullptr);
    second.SetHookDLL("KIV_Hook_.dll");
    EXPECT_EQ("", Hook.Activate());
    EXPECT_EQ("", second.Activate());
    EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll"));
    EXPECT_EQ(2, MouseBlock().Receivers.Count);
    Hook.Deactivate();
    EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll"));
    second.Deactivate();
    EXPECT_EQ(0, Desk.LoadCount("KIV_Hook_.dll"));
}

TEST_F(MouseHook, DestroyingAnActiveComponentDeactivatesIt)
{
    HWND receiver;
    {
        TKIV_MouseHook scoped;
        scoped.SetHookDLL("KIV_Hook_.dll");
        ASSERT_EQ("", scoped.Activate());
        receiver = scoped.ReceiverWindow();
    }
    EXPECT_FALSE(Desk.IsWindow(receiver));
    EXPECT_EQ(0, HookLibraryRefs);
}

TEST_F(MouseHook, ActivateFailuresLeaveItInactiveWithTheReason)
{
    TKIV_MouseHook unnamed;
    EXPECT_EQ("Cannot activate hook because DLL name is not set.", unnamed.Activate());

    Hook.SetHookDLL("C:\\Ordavia\\Missing.dll");
    EXPECT_EQ(Desk.SysErrorMessage(ERROR_MOD_NOT_FOUND), Hook.Activate());

    Desk.RegisterModule("Partial.dll", { { "AttachReceiver", 1 } });
    Hook.SetHookDLL("Partial.dll");
    EXPECT_EQ("DLL doesn't export all required functions.", Hook.Activate());

    Hook.SetHookDLL("KIV_Hook_.dll");
    Desk.FailAllocateHWnd = true;
    EXPECT_EQ("Failed to create listening window.", Hook.Activate());
    Desk.FailAllocateHWnd = false;

    Desk.FailSetHook = 8;
    EXPECT_EQ(Desk.SysErrorMessage(8), Hook.Activate());
    EXPECT_EQ(0u, Hook.ReceiverWindow());
    EXPECT_EQ(0, MouseBlock().Receivers.Count) << "the receiver the failed install left is detached";

    EXPECT_FALSE(Hook.Activated());
    EXPECT_EQ(0, Desk.LoadCount("KIV_Hook_.dll")) << "a failed activation keeps no load";
    EXPECT_TRUE(Desk.MessageBoxes.empty());
}

TEST_F(MouseHook, NameCannotChangeWhileActive)
{
    Hook.Activate();
    Hook.SetHookDLL("Other.dll");
    EXPECT_EQ("KIV_Hook_.dll", Hook.HookDLL());
    ASSERT_EQ(1u, Desk.MessageBoxes.size());
    EXPECT_EQ(0u, Desk.MessageBoxes[0].Owner);
    EXPECT_EQ("DLL name cannot be set while hook is active!", Desk.MessageBoxes[0].Text);
    EXPECT_EQ("KIV_MouseHook1", Desk.MessageBoxes[0].Caption);
    EXPECT_EQ(MB_ICONERROR, Desk.MessageBoxes[0].Type);

    Hook.Name.clear();
    Hook.SetHookDLL("Other.dll");
    EXPECT_EQ("TKIV_MouseHook", Desk.MessageBoxes.at(1).Caption) << "the class name stands in for an empty name";

    Hook.Deactivate();
    Hook.SetHookDLL("Other.dll");
    EXPECT_EQ("Other.dll", Hook.HookDLL());
}

TEST_F(MouseHook, PressMovesAndReleaseOnTheTaskbarArriveAsEvents)
{
    ASSERT_EQ("", Hook.Activate());
    Mouse(WM_LBUTTONDOWN, 120, 750);
    Mouse(WM_MOUSEMOVE, 130, 751);
    Mouse(WM_MOUSEMOVE, 140, 752);
    Mouse(WM_LBUTTONUP, 140, 752);
    EXPECT_TRUE(Events.empty()) << "posted, so nothing happens inside the hooked thread";
    Desk.PumpMessages();
    ASSERT_EQ(4u, Events.size());
    EXPECT_TRUE(Events[0].Click);
    EXPECT_EQ(Toolbar, Events[0].Source);
    EXPECT_EQ(120, Events[0].X);
    EXPECT_EQ(750, Events[0].Y);
    EXPECT_EQ(mbLeft, Events[0].Button);
    EXPECT_EQ(bmDown, Events[0].Movement);
    EXPECT_FALSE(Events[1].Click);
    EXPECT_EQ(130, Events[1].X);
    EXPECT_EQ(Toolbar, Events[2].Source);
    EXPECT_EQ(bmUp, Events[3].Movement);
}

TEST_F(MouseHook, CoordinatesLeftOfAndAboveThePrimaryMonitorArriveNegative)
{
    ASSERT_EQ("", Hook.Activate());
    Mouse(WM_MOUSEMOVE, -1, -300);
    Mouse(WM_LBUTTONDOWN, -1280, 767);
    Desk.PumpMessages();
    ASSERT_EQ(2u, Events.size());
    EXPECT_EQ(-1, Events[0].X);
    EXPECT_EQ(-300, Events[0].Y);
    EXPECT_EQ(-1280, Events[1].X) << "a press on a monitor left of the primary one";
    EXPECT_EQ(767, Events[1].Y);
}

TEST_F(MouseHook, DecodesEveryMouseMessage)
{
    struct {
        UINT Msg;
        bool Click;
        TMouseButton Button;
        TKIV_MouseButtonMovement Movement;
    } cases[] = {
        { 0x200, false, mbLeft, bmDown },
        { 0xA0, false, mbLeft, bmDown },
        { 0x201, true, mbLeft, bmDown },
        { 0x202, true, mbLeft, bmUp },
        { 0x203, true, mbLeft, bmDblClick },
        { 0x204, true, mbRight, bmDown },
        { 0x205, true, mbRight, bmUp },
        { 0x206, true, mbRight, bmDblClick },
        { 0x207, true, mbMiddle, bmDown },
        { 0x208, true, mbMiddle, bmUp },
        { 0x209, true, mbMiddle, bmDblClick },
        { 0xA1, true, mbLeft, bmDown },
        { 0xA2, true, mbLeft, bmUp },
        { 0xA3, true, mbLeft, bmDblClick },
        { 0xA4, true, mbRight, bmDown },
        { 0xA5, true, mbRight, bmUp },
        { 0xA6, true, mbRight, bmDblClick },
        { 0xA7, true, mbMiddle, bmDown },
        { 0xA8, true, mbMiddle, bmUp },
        { 0xA9, true, mbMiddle, bmDblClick },
    };
    ASSERT_EQ("", Hook.Activate());
    for (auto& c : cases) {
        Events.clear();
        Desk.PostMessageW(Hook.ReceiverWindow(), WM_USER + c.Msg, 0x00200010, static_cast<LPARAM>(Toolbar));
        Desk.PumpMessages();
        ASSERT_EQ(1u, Events.size()) << std::hex << c.Msg;
        EXPECT_EQ(c.Click, Events[0].Click) << std::hex << c.Msg;
        EXPECT_EQ(0x10, Events[0].X);
        EXPECT_EQ(0x20, Events[0].Y);
        EXPECT_EQ(Toolbar, Events[0].Source);
        if (c.Click) {
            EXPECT_EQ(c.Button, Events[0].Button) << std::hex << c.Msg;
            EXPECT_EQ(c.Movement, Events[0].Movement) << std::hex << c.Msg;
        }
    }
}

TEST_F(MouseHook, WheelAndExtraButtonsAreNeitherClickNorMove)
{
    // Their low bits match a move or a button's press, release or double click.
    const UINT others[] = { WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK,
        WM_NCXBUTTONDOWN, WM_NCXBUTTONUP, WM_NCXBUTTONDBLCLK, 0x210 };
    std::vector<int> unfiltered;
    Hook.OnUnfiltered = [&](TObject*, int code, WPARAM, LPARAM, bool&) { unfiltered.push_back(code); };
    ASSERT_EQ("", Hook.Activate());
    for (UINT msg : others) {
        Desk.PostMessageW(Hook.ReceiverWindow(), WM_USER + msg, 0x00200010, static_cast<LPARAM>(Toolbar));
        Desk.PumpMessages();
        EXPECT_TRUE(Events.empty()) << std::hex << msg;
        Events.clear();
    }
    EXPECT_EQ(std::size(others), unfiltered.size()) << "the unfiltered handler still sees them";
}

TEST_F(MouseHook, UnfilteredHandlerSeesEveryMessageFirstAndCanSwallowIt)
{
    std::vector<int> codes;
    bool swallow = false;
    Hook.OnUnfiltered = [&](TObject*, int code, WPARAM wParam, LPARAM lParam, bool& handled) {
        codes.push_back(code);
        EXPECT_EQ(0x00020001u, wParam);
        EXPECT_EQ(static_cast<LPARAM>(Toolbar), lParam);
        handled = swallow;
    };
    ASSERT_EQ("", Hook.Activate());
    Mouse(WM_LBUTTONDOWN, 1, 2);
    Desk.PumpMessages();
    EXPECT_EQ(1u, Events.size());
    swallow = true;
    Mouse(WM_MOUSEMOVE, 1, 2);
    Mouse(WM_LBUTTONUP, 1, 2);
    Desk.PumpMessages();
    EXPECT_EQ(1u, Events.size()) << "handled messages raise neither click nor move";
    EXPECT_EQ((std::vector<int> { WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP }), codes);
}

TEST_F(MouseHook, HandlerExceptionGoesToTheApplicationAndTheHookCarriesOn)
{
    CreateApplication();
    std::vector<std::string> shown;
    Application->OnException = [&](TObject* sender, const Exception& e) {
        EXPECT_EQ(&Hook, sender);
        shown.push_back(e.Message);
    };
    Hook.OnMouseClick
        = [](TObject*, HWND, int, int, TMouseButton, TKIV_MouseButtonMovement) { throw Exception("drag failed"); };
    ASSERT_EQ("", Hook.Activate());
    Mouse(WM_LBUTTONDOWN, 1, 2);
    Mouse(WM_MOUSEMOVE, 3, 4);
    Desk.PumpMessages();
    DestroyApplication();
    EXPECT_EQ(std::vector<std::string> { "drag failed" }, shown);
    ASSERT_EQ(1u, Events.size()) << "the next message is handled as usual";
    EXPECT_EQ(3, Events[0].X);
}

TEST_F(MouseHook, SentDeliveryAlwaysRepliesZero)
{
    // An earlier hook's answer must come through: the component never swallows an event.
    static LRESULT (*older)(int, WPARAM, LPARAM) = [](int, WPARAM, LPARAM) -> LRESULT { return 3; };
    Desk.SetWindowsHookExW(WH_MOUSE, reinterpret_cast<FARPROC>(older), 0, 0);
    Hook.Synchronous = true;
    ASSERT_EQ("", Hook.Activate());
    MOUSEHOOKSTRUCT m;
    m.hwnd = Toolbar;
    EXPECT_EQ(3, Desk.FireHook(WH_MOUSE, HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&m)));
    EXPECT_EQ(1u, Events.size()) << "delivered during the hook call";
    EXPECT_EQ(0, Desk.SendMessageW(Hook.ReceiverWindow(), WM_USER + WM_RBUTTONDOWN, 0, 0));
}

} // namespace
