#pragma once
// The ui classes realised on the fake desktop: windowed controls get fake windows whose
// procedure is the control's, timers run on the desktop's virtual clock, modal forms and popup
// menus answer as a test scripts them, icons are coloured squares. Installing one makes it the
// widget set; destroying it puts the windowless one back.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/FakeDesktop.h"
#include "support/FakeTheme.h"
#include "ui/Forms.h"
#include "support/RecordingCanvas.h"

class TTimer;

namespace fake {

class TFakeWidgetSet : public TWidgetSet {
public:
    explicit TFakeWidgetSet(TFakeDesktop& desktop);
    ~TFakeWidgetSet() override;
    TFakeWidgetSet(const TFakeWidgetSet&) = delete;
    TFakeWidgetSet& operator=(const TFakeWidgetSet&) = delete;

    // Moves the clock on by ms, delivering posted messages and firing each timer as it falls due.
    void AdvanceTime(DWORD ms);
    bool TimerRunning(const TTimer& timer) const { return Due.count(&timer) != 0; }

    // A modal form as it was shown; message boxes with their text, kind and buttons.
    struct TModal {
        std::string Caption;
        std::string Text;
        TMsgDlgType Type = mtWarning;
        int Buttons = 0;
        bool MessageBox = false;
    };
    std::vector<TModal> Modals;
    // How the next modal form is answered (by default its first button).
    std::function<int(TForm& form)> AnswerModal;

    // The notification-area icon as the shell would see it.
    struct TTrayState {
        bool Shown = false;
        int Adds = 0, Deletes = 0, Modifies = 0;
        std::string Hint;
        int IconIndex = -1;
    } Tray;
    // The shell announces a new taskbar, as its broadcast of "TaskbarCreated" does: a shown icon
    // is added to it again, then the application hears of it.
    void TaskbarCreated();

    // The popup menus opened, and which item (by index) the user then picks; -1 picks none.
    std::vector<std::vector<std::string>> Popups;
    int PopupChoice = -1;

    std::vector<HICON> DestroyedIcons;
    // An icon drawn as this picture, its transparent pixels left as they were; any other icon
    // is a solid 16 x 16 square of a colour made from its handle.
    std::map<HICON, TPixels> IconPictures;
    // Every message that reached a window's default handling, in order.
    std::vector<UINT> ReachedDefault;
    // What a check box's, tab control's or combo box's window holds (its check, its selected tab or
    // item).
    std::map<HWND, LRESULT> SystemState;
    // What a combo box's list holds, and the combo boxes whose list is open. An edit's text and a
    // combo box's face are the window's title.
    std::map<HWND, std::vector<std::string>> SystemItems;
    std::set<HWND> DroppedDown;
    // The cursors shown over controls, in order.
    std::vector<int> CursorsShown;
    std::vector<HWND> BroughtToFront;
    // The frame around a form's client area, left, caption and top, right, bottom: none unless a
    // test gives one.
    TRect FormFrame;
    bool QuitPosted = false;
    TPoint Cursor { 900, 750 };
    // The hint window: whether it shows, and every hint shown (or moved to), in order.
    bool HintVisible = false;
    std::vector<THintInfo> HintsShown;
    TRecordingCanvas Measure;
    // The visual style, classic until a test switches it on.
    TFakeThemeServices Theme;

    HWND CreateHandle(TWinControl& control) override;
    void DestroyHandle(TWinControl& control) override;
    void ControlChanged(TControl& control, TChange what) override;
    // Goes to the desktop's InvalidateRect, which keeps the windows it was asked for.
    void InvalidateRect(TControl& control, const TRect& r) override;
    void DefaultHandler(TWinControl& control, TMessage& message) override;
    void BringToFront(TForm& form) override;
    int ShowModal(TForm& form) override;
    void TimerChanged(TTimer& timer) override;
    void TrayIconChanged(TTrayIcon& icon) override;
    void TrayIconDestroying(TTrayIcon& icon) override;
    void Popup(TPopupMenu& menu, int x, int y) override;
    TPoint CursorPos() override { return Cursor; }
    void ShowHintWindow(const THintInfo& Info) override;
    void HideHintWindow() override { HintVisible = false; }
    void SetCursor(int cursor) override;
    HWND ApplicationHandle() override;
    void ApplicationTitleChanged(const std::string& title) override;
    void Terminate() override { QuitPosted = true; }
    TCanvas* MeasureCanvas() override { return &Measure; }
    bool DrawIcon(HICON icon, TBitmap& onto, int x, int y) override;
    void DestroyIcon(HICON icon) override { DestroyedIcons.push_back(icon); }
    TBitmap MessageIcon(TMsgDlgType type) override;

private:
    TFakeDesktop& Desktop;
    HWND AppWindow = 0;
    std::string AppTitle;
    std::map<const TTimer*, DWORD> Due;
};

} // namespace fake
