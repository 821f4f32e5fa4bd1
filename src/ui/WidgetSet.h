#pragma once
// The native side of the ui classes. The classes keep their state themselves and tell the widget
// set after every change; the win32 build installs one that mirrors that state into windows,
// GDI and the notification area. The base does nothing: controls then live without windows,
// which is how the unit tests build and drive forms.
#include <memory>
#include <string>

#include "ui/Graphics.h"
#include "platform/Types.h"

class TControl;
class TWinControl;
class TForm;
class TTimer;
class TTrayIcon;
class TPopupMenu;
class TImageList;
struct TMessage;
struct THintInfo;
class TAccessibleModel;

// What changed in a control, so that a realised control updates only that.
enum class TChange { Bounds, Visible, Enabled, Text, Font, Color, Picture, State, TabOrder };

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
// Button bits of a message box; the modal results answer with the button pressed.
enum TMsgDlgBtn { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8, mbIgnore = 16 };
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrIgnore = 5, mrYes = 6, mrNo = 7 };

class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // Controls with a window of their own: made on demand, destroyed with the control.
    virtual plat::HWND CreateHandle(TWinControl& control);
    virtual void DestroyHandle(TWinControl& control);
    virtual void ControlChanged(TControl& control, TChange what);
    // Part of a control's picture is out of date (client coordinates); the base repaints it all.
    virtual void InvalidateRect(TControl& control, const TRect& r);
    virtual void DefaultHandler(TWinControl& control, TMessage& message);
    // The answer to WM_GETOBJECT for the control's client area: the system's accessible object
    // over the model (0 where there is none).
    virtual plat::LRESULT AccessibleObject(
        TWinControl& control, const std::shared_ptr<TAccessibleModel>& model, plat::WPARAM wParam);
    virtual void BringToFront(TForm& form);
    // Runs the form until its ModalResult is set; answers that result.
    virtual int ShowModal(TForm& form);

    virtual void TimerChanged(TTimer& timer);
    virtual void TrayIconChanged(TTrayIcon& icon);
    virtual void TrayIconDestroying(TTrayIcon& icon);
    virtual void Popup(TPopupMenu& menu, int x, int y);
    virtual TPoint CursorPos();
    // The one hint window: shows Info.HintStr at Info.HintPos (moving there when already shown),
    // or hides.
    virtual void ShowHintWindow(const THintInfo& Info);
    virtual void HideHintWindow();
    // Shows one of the system's cursors (a TCursor) while the mouse is over a control.
    virtual void SetCursor(int cursor);
    // The system's font object for a font description (0 without a widget set); the widget set
    // keeps it for the program's life.
    virtual plat::HANDLE FontHandle(const TFont& font);
    // An image list of the system holding the pictures (0 without a widget set), kept until the
    // list is destroyed.
    virtual plat::HANDLE ImageListHandle(const TImageList& images);
    virtual void ImageListDestroying(const TImageList& images);

    // The application object's hidden top-level window (the one a taskbar button would stand
    // for), its title, its message loop.
    virtual plat::HWND ApplicationHandle();
    virtual void ApplicationTitleChanged(const std::string& title);
    virtual void RunLoop();
    virtual void Terminate();
    virtual void ProcessMessages();

    // A canvas that measures text as painting would, for layouts computed before painting.
    virtual TCanvas* MeasureCanvas();
    virtual TColor SysColor(int index);
    // Draws an icon onto a picture at (x, y) at the icon's own size; false when it cannot.
    virtual bool DrawIcon(plat::HICON icon, TBitmap& onto, int x, int y);
    virtual void DestroyIcon(plat::HICON icon);
    // An icon of the system showing the picture (0 without a widget set); DestroyIcon frees it.
    virtual plat::HICON CreateIcon(const TBitmap& picture);
    // The system's picture for a message box of this type, at its own size.
    virtual TBitmap MessageIcon(TMsgDlgType type);
    // The brush a system control asks its parent for (a WM_CTLCOLOR* message with its device
    // context): on a parent that shows its own parent's background (a themed tab sheet's body),
    // that background is put under the control first. 0 leaves the system's default.
    virtual plat::LRESULT ControlColor(TWinControl& control, plat::WPARAM dc);
};

TWidgetSet& WidgetSet();
// nullptr puts the windowless base back.
void SetWidgetSet(TWidgetSet* widgets);
