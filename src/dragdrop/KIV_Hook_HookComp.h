#pragma once
// Components that bring the hook library's events into the program as ordinary events on the
// user-interface thread: a hidden receiver window registered with the library for one hook
// kind, and each message that arrives there turned into an event.
#include <functional>
#include <string>

#include "ui/Controls.h"
#include "platform/Types.h"

enum TKIV_MouseButtonMovement { bmDown, bmUp, bmDblClick };

// A mouse receiver's messages are WM_USER plus the mouse message, which stays below this.
constexpr plat::UINT MouseHookMessageSpan = 0x300;

// A hooked mouse message as the drag sees it. The wheel and the extra buttons are neither a move
// nor a click: they share low bits with the button messages but must never touch a drag.
struct TMouseHookEvent {
    bool Move = false;
    bool Click = false;
    TMouseButton Button = mbLeft;
    TKIV_MouseButtonMovement Movement = bmDown;
};
TMouseHookEvent DecodeMouseMessage(plat::UINT msg);

using TKIV_Hook_HookUnfilteredEvent
    = std::function<void(TObject* Sender, int Code, plat::WPARAM wParam, plat::LPARAM lParam, bool& Handled)>;
using TKIV_MouseClickNotifyEvent = std::function<void(
    TObject* Sender, plat::HWND sourceWindow, int x, int y, TMouseButton button, TKIV_MouseButtonMovement movement)>;
using TKIV_MouseMoveNotifyEvent = std::function<void(TObject* Sender, plat::HWND sourceWindow, int x, int y)>;

class TKIV_Hook_Hook : public TComponent {
public:
    explicit TKIV_Hook_Hook(TComponent* AOwner = nullptr)
        : TComponent(AOwner)
    {
    }
    ~TKIV_Hook_Hook() override;

    // An empty text on success and when already active, otherwise why it could not start.
    std::string Activate();
    void Deactivate();

    bool Activated() const { return FActivated; }
    const std::string& HookDLL() const { return FHookDLL; }
    plat::HWND ReceiverWindow() const { return FReceiverWindow; }

    // Passed to the library: sent delivery whose reply can swallow an event. The program posts.
    bool Synchronous = false;
    TKIV_Hook_HookUnfilteredEvent OnUnfiltered;

    virtual int GetHookKind() = 0;
    virtual std::string GetDisplayName();
    // Message.Result is the reply to the library.
    virtual void HandleHookMessage(TMessage& Message) = 0;
    // Refused with a message box while active: the library holds the receiver under the old name.
    virtual void SetHookDLL(const std::string& Value);
    virtual void DoUnfiltered(int Code, plat::WPARAM wParam, plat::LPARAM lParam, bool& Handled);

protected:
    virtual const char* ClassName() const = 0;

private:
    // Detach, destroy the window, unload: in this order.
    void ReleaseReceiver();
    plat::LRESULT ReceiverWndProc(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam);

    bool FActivated = false;
    std::string FHookDLL;
    plat::HWND FReceiverWindow = 0;
    // Kept: the base's destructor may release the receiver when the kind can no longer be asked.
    plat::BYTE FAttachedKind = 0;
};

class TKIV_MouseHook : public TKIV_Hook_Hook {
public:
    explicit TKIV_MouseHook(TComponent* AOwner = nullptr)
        : TKIV_Hook_Hook(AOwner)
    {
    }
    ~TKIV_MouseHook() override;

    TKIV_MouseClickNotifyEvent OnMouseClick;
    TKIV_MouseMoveNotifyEvent OnMouseMove;

    int GetHookKind() override;
    void HandleHookMessage(TMessage& Message) override;
    virtual void DoMouseClick(
        plat::HWND sourceWindow, int x, int y, TMouseButton button, TKIV_MouseButtonMovement movement);
    virtual void DoMouseMove(plat::HWND sourceWindow, int x, int y);

protected:
    const char* ClassName() const override { return "TKIV_MouseHook"; }
};
