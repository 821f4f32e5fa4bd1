#pragma once
// The drop balloon: a small borderless window shaped like a speech bubble whose arrow points,
// during a drag on the taskbar, at the place where the dragged button will land. It also owns
// the program's mouse-hook component and starts the main window's timers once it knows whether
// the hook works.
#include "ExtCtrls.h"
#include "Forms.h"
#include "KIV_Hook_HookComp.h"
#include "KivLabel.h"
#include "StdCtrls.h"

// The arrow's tip in the balloon's client coordinates; (-1, -1) until the first layout.
extern TPoint HotSpot;
// The taskbar edge of the last per-edge layout; 4 (none) at start.
extern plat::BYTE LastEdge;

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
    // Lays the balloon out for a taskbar edge (0 bottom, 1 top, 2 left, 3 right) and sets HotSpot.
    void LayoutForEdge(int Edge);

    void TimerShowTimer(TObject* Sender);
    void TimerStayOnTopTimer(TObject* Sender);
    void FormCreate(TObject* Sender);
};

extern TFTaskBarBallon* FTaskBarBallon;

// The unit's start: no hot spot and no edge laid out yet.
void TaskBallonInitialization();
