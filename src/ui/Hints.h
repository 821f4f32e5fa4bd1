#pragma once
// Hints as the application shows them: once the mouse rests over a control with ShowHint, the
// control is asked (DoHintShow) for the text at that point and the area it belongs to, and the
// widget set's one hint window shows it. Leaving that area while the hint shows asks again at
// once; leaving the program's windows, a click, a key or the hide pause takes the hint away.
#include "ui/Controls.h"

class TTimer;

class THintManager : public TComponent {
public:
    explicit THintManager(TComponent* AOwner);
    ~THintManager() override;

    // Milliseconds the mouse rests before a hint shows, and a hint stays before it goes.
    unsigned HintPause = 500;
    unsigned HintHidePause = 5000;

    // The mouse moved over Control's window, to (X, Y) in its client coordinates.
    void MouseMove(TWinControl& Control, TShiftState Shift, int X, int Y);
    // A click or a key: the hint goes, and stays away until the mouse leaves its area.
    void CancelHint();
    void ControlDestroyed(TControl& Control);

    bool Showing() const { return FShowing; }
    // The hint last asked for.
    const THintInfo& Info() const { return FInfo; }

private:
    // Asks the control under the last mouse point for its hint and shows or hides it.
    void Ask();
    void Tick();
    void Hide();
    void StartTimer(unsigned ms);

    TTimer* FTimer;
    // Where the mouse was last seen: the window, its client point, and the screen's cursor then.
    plat::HWND FWnd = 0;
    TPoint FPos;
    TPoint FCursor;
    bool FShowing = false;
    // FInfo's control and rect hold: moves inside that area ask nothing.
    bool FHaveArea = false;
    THintInfo FInfo;
    plat::DWORD FShownAt = 0;
};

// The application's hint manager, made on first use; nullptr without an application.
THintManager* Hints();

// What controls tell the hints; nothing happens without an application.
void HintMouseMove(TWinControl& Control, TShiftState Shift, int X, int Y);
void CancelHint();
void HintControlDestroyed(TControl& Control);
