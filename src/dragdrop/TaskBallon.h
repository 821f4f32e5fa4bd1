#pragma once
// The drop balloon: a small borderless window shaped like a speech bubble whose arrow points,
// during a drag on the taskbar, at the place where the dragged button will land. It also owns
// the program's mouse-hook component and tells the main window once it knows whether the hook
// works.
#include <string>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "dragdrop/KIV_Hook_HookComp.h"
#include "checklist/KivLabel.h"
#include "taskbar/taskbuttons.h"
#include "ui/StdCtrls.h"

// What the balloon needs of the main window; the main window answers it.
class IBallonHost {
public:
    virtual ~IBallonHost() = default;
    // The mouse hook is set (Error empty) or could not be: the main window tells the user why
    // and starts its timers.
    virtual void HookActivated(const std::string& Error) = 0;
    // A drag started or ended; the list's refresh pauses meanwhile.
    virtual void DraggingChanged(bool Dragging) = 0;
    // During a drag the cursor is over no drop zone; the main window shows where it is.
    virtual void CursorOutsideDropZones(int X, int Y) = 0;
};
// Null while no main window answers, as for a balloon made on its own: nothing is told.
extern IBallonHost* BallonHost;

// The arrow's tip in the balloon's client coordinates; (-1, -1) until the first layout.
extern TPoint HotSpot;
// The taskbar edge of the last per-edge layout; teNone at start.
extern TTaskbarEdge LastEdge;

class TFTaskBarBallon : public TForm {
public:
    explicit TFTaskBarBallon(TComponent* AOwner);
    ~TFTaskBarBallon() override;

    TShape* ShapeNonTransparent;
    TImage* ImageCross;
    TLabel* ltitlu;
    TKivLabel* KivLabelCaption;
    TLabel* Lhelp;
    TImage* imgIcon;
    TImage* imgJos;
    TImage* imgStinga;
    TImage* imgSus;
    TImage* imgDreapta;
    TTimer* TimerStayOnTop;
    TTimer* TimerShow;
    TKIV_MouseHook* KIV_MouseHook1;

    // A drag is in progress; the list window's refresh pauses meanwhile.
    bool Dragging = false;
    void SetDragging(bool Value);
    // Lays the balloon out for a taskbar edge and sets HotSpot.
    void LayoutForEdge(TTaskbarEdge Edge);

    // The drag: the dragged group's position and the gap the last move found; -1 when none.
    // Both are positions in the Group list's latest snapshot only.
    int SourceIndex = -1;
    int TargetIndex = -1;
    // The same two by identity, which a later snapshot finds again wherever the bar has put
    // them: the dragged group, and the group the balloon points in front of or the end.
    TGroupIdentity SourceGroup;
    TGroupIdentity TargetGroup;
    bool TargetAtEnd = false;
    // What the Group list's last snapshot saw of the bar: while it looks the same a move reuses
    // the groups' rectangles instead of reading every button again. Off only to measure what
    // that saves.
    TTaskbarLook LastLook;
    bool ReuseRects = true;
    // The drag was armed by the right button, whose being held is then no cancel.
    bool RightButtonDrag = false;
    // Of several moves waiting in the queue only the newest is handled: each costs a snapshot
    // and reads the cursor afresh anyway. Off only to measure what it saves.
    bool CoalesceMoves = true;
    // P: a screen point in, the balloon's top-left corner out; false when no drop zone holds P.
    bool FindDropPlace(TPoint& P, std::string& Caption, int& Index, bool ForPress, TStringList* List);
    void KIV_MouseHook1MouseClick(
        TObject* Sender, plat::HWND sourceWindow, int x, int y, TMouseButton button, TKIV_MouseButtonMovement movement);
    void KIV_MouseHook1MouseMove(TObject* Sender, plat::HWND sourceWindow, int x, int y);

    void TimerShowTimer(TObject* Sender);
    void TimerStayOnTopTimer(TObject* Sender);
    void FormCreate(TObject* Sender);

private:
    void EndDrag();
    // Ends the drag without a move.
    void CancelDrag();
    bool NewerMoveQueued();
    // Snapshots into the Group list and finds the dragged group in it again.
    void SnapshotDrag(bool Quick);
};

extern TFTaskBarBallon* FTaskBarBallon;

// Where the press that started the drag was.
extern TPoint PressPoint;

// The unit's start: no hot spot and no edge laid out yet.
void TaskBallonInitialization();

// Hides the application's own top-level window, the one a taskbar button would stand for; the
// balloon and the main window call it whenever they show.
void HideApplicationButton();
