#pragma once
// Forms and the application object. A form's Width and Height are its client size; its Left and
// Top place the window on the screen. The application object holds the title, the main form,
// the exception handler and the message loop.
#include <functional>
#include <string>

#include "ui/Controls.h"

enum class TBorderStyle { bsNone, bsSingle, bsDialog, bsToolWindow };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree };
// How a form's window shows; the numbers are the ones stored for it.
enum TWindowState { wsNormal, wsMaximized, wsMinimized };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TMaximizeEvent = std::function<void(TObject* Sender, bool& CallDefault)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    TFormStyle FormStyle = TFormStyle::fsNormal;
    TPosition Position = TPosition::poDesigned;
    bool KeyPreview = false;
    // Pixels of TransparentColorValue let what lies behind the window show through.
    bool TransparentColor = false;
    TColor TransparentColorValue = clBlack;
    // Shown without taking the activation from the window that has it.
    bool ShowNoActivate = false;
    // Laid out at DesignPixelsPerInch: at the end of its creation the form scales itself and its
    // controls to the screen's DPI ("Large size" fonts are 120).
    bool Scaled = true;
    static constexpr int DesignPixelsPerInch = 96;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TMaximizeEvent OnMaximize;

    // The control that has (or last had) the focus on this form.
    TWinControl* ActiveControl = nullptr;
    // Moves the focus to the next (or previous) tab stop after the current control.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // Tab and Shift+Tab move the focus through the tab stops at any depth, into a page control's
    // sheets too, where the system's dialog manager does not go; Ctrl+Tab turns the page of the
    // page control holding the focus (or of the form's first). True when the key was used.
    bool TabKey(TWinControl* current, bool forward, bool ctrl);

    int ModalResult = mrNone;
    bool Modal() const { return FModal; }
    bool Showing() const { return Visible(); }
    void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
    // While maximized or minimized the bounds stay the normal ones, which the window takes back
    // when restored. The widget set reports the user's moves and the system's changes of state.
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);

    // Asks OnCloseQuery; when closing is allowed, the main form ends the application and any
    // other form hides.
    void Close();
    bool CloseQuery();
    int ShowModal();
    void BringToFront();
    // Enter presses the default button, Esc the cancel button; true when a button took the key.
    bool DialogKey(int key);
    // The system asks to maximize the window; the default action runs unless the handler says no.
    bool Maximize();

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    // The form keeps its place on the screen and grows from it, staying on the screen.
    void ChangeScale(int M, int D) override;

protected:
    // Runs Loaded on every component the form made, then OnCreate: the end of a form's creation.
    void FinishCreate();
    void VisibleChanged() override;

private:
    bool FModal = false;
    TWindowState FWindowState = wsNormal;
};

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value);
    TForm* MainForm = nullptr;
    bool ShowMainForm = true;
    TExceptionEvent OnException;
    // The shell made a new taskbar (the registered "TaskbarCreated" message); the tray icon is
    // back before this runs.
    TNotifyEvent OnTaskbarCreated;

    // Makes a form owned by the application; the first one becomes the main form.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = nullptr;
        T* form = new T(this);
        Reference = form;
        if (!MainForm) {
            MainForm = form;
            form->HandleNeeded();
        }
    }

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // The quit request: the loop ends once it has handled what is queued before it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();
    // An exception that escaped an event handler: OnException, or the standard box.
    void HandleException(TObject* Sender, const Exception& E);
    void ShowException(const Exception& E);
    // The hidden top-level window that stands for the application (0 without a widget set).
    plat::HWND Handle();

private:
    std::string FTitle;
    bool FTerminated = false;
};

extern TApplication* Application;
// The application object lives from the program's start to its end (and from a test's set-up
// to its tear-down).
void CreateApplication();
void DestroyApplication();

// Runs an event handler; an exception it lets escape goes to the application's handler.
void SafeCall(TObject* Sender, const std::function<void()>& handler);
