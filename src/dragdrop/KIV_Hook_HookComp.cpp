#include "dragdrop/KIV_Hook_HookComp.h"

#include <cstdint>

#include "ui/Forms.h"
#include "platform/HookConsts.h"
#include "hooklib/KIV_Hook_HookCommon.h"
#include "dragdrop/KIV_Hook_HookLoader.h"
#include "platform/Os.h"

using namespace plat;

TKIV_Hook_Hook::~TKIV_Hook_Hook()
{
    Deactivate();
}

std::string TKIV_Hook_Hook::Activate()
{
    if (FActivated)
        return "";
    if (FHookDLL.empty())
        return "Cannot activate hook because DLL name is not set.";
    int e = LoadHookDLL(FHookDLL);
    if (e != HookErrorNone)
        return HookErrorText(e);
    // From here every failure gives the load back, after detaching what a failed attach may
    // have left registered, so the next activation starts clean.
    FReceiverWindow = Os().AllocateHWnd(
        [this](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return ReceiverWndProc(wnd, msg, wParam, lParam); });
    if (!FReceiverWindow) {
        UnloadHookDLL();
        return "Failed to create listening window.";
    }
    FAttachedKind = static_cast<BYTE>(GetHookKind());
    e = AttachReceiverProc(FAttachedKind, FReceiverWindow, Synchronous ? 1 : 0);
    if (e != HookErrorNone) {
        ReleaseReceiver();
        return HookErrorText(e);
    }
    FActivated = true;
    return "";
}

void TKIV_Hook_Hook::Deactivate()
{
    if (!FActivated)
        return;
    ReleaseReceiver();
    FActivated = false;
}

void TKIV_Hook_Hook::ReleaseReceiver()
{
    // Detached while the window still exists: an event after its destruction would drop the
    // slot, the library's end would find nothing to detach and leave the hook installed. And
    // the unhooking is done here rather than under the loader lock.
    DetachReceiverProc(FAttachedKind, FReceiverWindow);
    Os().DeallocateHWnd(FReceiverWindow);
    FReceiverWindow = 0;
    UnloadHookDLL();
}

std::string TKIV_Hook_Hook::GetDisplayName()
{
    return Name.empty() ? ClassName() : Name;
}

void TKIV_Hook_Hook::SetHookDLL(const std::string& Value)
{
    if (FActivated) {
        Os().MessageBoxW(0, "DLL name cannot be set while hook is active!", GetDisplayName().c_str(), MB_ICONERROR);
        return;
    }
    FHookDLL = Value;
}

void TKIV_Hook_Hook::DoUnfiltered(int Code, WPARAM wParam, LPARAM lParam, bool& Handled)
{
    if (OnUnfiltered)
        OnUnfiltered(this, Code, wParam, lParam, Handled);
}

LRESULT TKIV_Hook_Hook::ReceiverWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg < WM_USER)
        return Os().DefWindowProcW(wnd, msg, wParam, lParam);
    TMessage m { msg, wParam, lParam, 0 };
    // A handler's exception goes to the application's handler; the library gets its reply.
    SafeCall(this, [&] { HandleHookMessage(m); });
    return m.Result;
}

TKIV_MouseHook::~TKIV_MouseHook()
{
    Deactivate();
}

int TKIV_MouseHook::GetHookKind()
{
    return HookKindMouse;
}

void TKIV_MouseHook::HandleHookMessage(TMessage& Message)
{
    if (Message.Msg < WM_USER)
        return;
    Message.Result = 0;
    int code = static_cast<int>(Message.Msg - WM_USER); // the mouse message
    bool handled = false;
    DoUnfiltered(code, Message.WParam, Message.LParam, handled);
    if (handled)
        return;

    // The library sends the low 16 bits of each screen coordinate: signed, as monitors left of
    // or above the primary one lie at negative coordinates.
    int x = static_cast<std::int16_t>(Message.WParam & 0xFFFF);
    int y = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
    HWND source = static_cast<HWND>(Message.LParam);
    TMouseHookEvent e = DecodeMouseMessage(static_cast<UINT>(code));
    if (e.Move)
        DoMouseMove(source, x, y);
    else if (e.Click)
        DoMouseClick(source, x, y, e.Button, e.Movement);
}

TMouseHookEvent DecodeMouseMessage(UINT msg)
{
    struct TClick {
        UINT Client, NonClient;
        TMouseButton Button;
        TKIV_MouseButtonMovement Movement;
    };
    static const TClick clicks[] = {
        { WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, mbLeft, bmDown },
        { WM_LBUTTONUP, WM_NCLBUTTONUP, mbLeft, bmUp },
        { WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, mbLeft, bmDblClick },
        { WM_RBUTTONDOWN, WM_NCRBUTTONDOWN, mbRight, bmDown },
        { WM_RBUTTONUP, WM_NCRBUTTONUP, mbRight, bmUp },
        { WM_RBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, mbRight, bmDblClick },
        { WM_MBUTTONDOWN, WM_NCMBUTTONDOWN, mbMiddle, bmDown },
        { WM_MBUTTONUP, WM_NCMBUTTONUP, mbMiddle, bmUp },
        { WM_MBUTTONDBLCLK, WM_NCMBUTTONDBLCLK, mbMiddle, bmDblClick },
    };
    TMouseHookEvent e;
    e.Move = msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE;
    for (const TClick& c : clicks)
        if (msg == c.Client || msg == c.NonClient) {
            e.Click = true;
            e.Button = c.Button;
            e.Movement = c.Movement;
        }
    return e; // the wheel and the extra buttons are neither
}

void TKIV_MouseHook::DoMouseClick(
    HWND sourceWindow, int x, int y, TMouseButton button, TKIV_MouseButtonMovement movement)
{
    if (OnMouseClick)
        OnMouseClick(this, sourceWindow, x, y, button, movement);
}

void TKIV_MouseHook::DoMouseMove(HWND sourceWindow, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, sourceWindow, x, y);
}
