#include "app/TaskMain.h"

#include "platform/Consts.h"
#include "platform/FileConsts.h"
#include "platform/InputApi.h"
#include "platform/Os.h"
#include "dragdrop/Pictures.h"
#include "dragdrop/TaskBallon.h"
#include "ui/Theme.h"
#include "app/Help.h"
#include "app/loader_hook.h"
#include "app/OrderSettings.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

TStringList* HiddenGroups = nullptr;
bool ProgramClosing = false;
bool DemoRequested = false;
TfTaskBarMain* fTaskBarMain = nullptr;

namespace {
// The system's own text face on XP, as in the message box.
const TFont SystemFont = { "Tahoma", -11, 0, clWindowText };
// The tray icons of ImageList1.
constexpr int TrayStarting = 0, TrayRunning = 1;
// The pictures of ilButtons, in the order they are added.
enum TButtonPicture { bpUp, bpDown, bpHelp, bpRuler, bpHammer, bpPower };
// The pages of TePageControl1.
constexpr int PageTaskbar = 0, PageSettings = 1;
} // namespace

TfTaskBarMain::TfTaskBarMain(TComponent* AOwner)
    : TForm(AOwner)
{
    Name = "fTaskBarMain";
    SetCaption(ProgramName);
    SetBounds(330, 259, 586, 419);
    Position = TPosition::poDesigned;
    FormStyle = TFormStyle::fsStayOnTop;
    BorderStyle = TBorderStyle::bsDialog;
    KeyPreview = true;
    SetFont(SystemFont);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnMaximize = [this](TObject* s, bool& d) { TeForm1Maximize(s, d); };
    // The program draws with the system's visual style: that is the theme in force.
    ThemeManager().SetActive(true);

    ImageList1 = std::make_unique<TImageList>(16, 16);
    ImageList1->Add(LoadPicture("tray_starting"));
    ImageList1->Add(LoadPicture("tray"));
    ilButtons = std::make_unique<TImageList>(16, 16);
    for (const char* name : { "up", "down", "help", "ruler", "hammer", "power" })
        ilButtons->Add(LoadPicture(name));

    TePageControl1 = new TPageControl(this);
    TePageControl1->Name = "TePageControl1";
    TePageControl1->SetParent(this);
    TePageControl1->SetBounds(8, 8, 573, 366);
    TePageControl1->Anchors = akLeft | akTop | akRight | akBottom;
    TePageControl1->Images = ilButtons.get();
    TabTaskbar = new TTabSheet(this);
    TabTaskbar->Name = "TabTaskbar";
    TabTaskbar->SetCaption(ProgramName);
    TabTaskbar->SetImageIndex(bpRuler);
    TabTaskbar->SetPageControl(TePageControl1);
    TabSettings = new TTabSheet(this);
    TabSettings->Name = "TabSettings";
    TabSettings->SetCaption("Settings");
    TabSettings->SetImageIndex(bpHammer);
    TabSettings->SetPageControl(TePageControl1);

    bHelp = new TButton(this);
    bHelp->Name = "bHelp";
    bHelp->SetParent(this);
    bHelp->SetBounds(9, 382, 90, 30);
    bHelp->Anchors = akLeft | akBottom;
    bHelp->SetCaption("Help");
    bHelp->SetImages(ilButtons.get(), bpHelp);
    bHelp->Hint = "How to do this easier using drag and drop";
    bHelp->ShowHint = true;
    bHelp->OnClick = [this](TObject* s) { bHelpClick(s); };

    bDemo_OLD = new TButton(this);
    bDemo_OLD->Name = "bDemo_OLD";
    bDemo_OLD->SetParent(this);
    bDemo_OLD->SetBounds(119, 381, 87, 33);
    bDemo_OLD->SetCaption("How to do this easier using drag and drop");
    bDemo_OLD->SetImages(ilButtons.get(), bpHelp);
    bDemo_OLD->SetVisible(false);
    bDemo_OLD->OnClick = [this](TObject* s) { bDemo_OLDClick(s); };

    bOk = new TButton(this);
    bOk->Name = "bOk";
    bOk->SetParent(this);
    bOk->SetBounds(484, 382, 95, 30);
    bOk->Anchors = akRight | akBottom;
    bOk->SetCaption("OK");
    bOk->SetGlyph(LoadPicture("ok"));
    bOk->SetDefault(true);
    bOk->SetCancel(true);
    bOk->OnClick = [this](TObject* s) { bOkClick(s); };

    bExit = new TButton(this);
    bExit->Name = "bExit";
    bExit->SetParent(this);
    bExit->SetBounds(379, 382, 95, 30);
    bExit->Anchors = akRight | akBottom;
    bExit->SetCaption("Exit program");
    bExit->SetImages(ilButtons.get(), bpPower);
    bExit->OnClick = [this](TObject* s) { bExitClick(s); };

    TePopupMenu1 = new TPopupMenu(this);
    TePopupMenu1->Name = "TePopupMenu1";
    TePopupMenu1->Alignment = paRight;
    TePopupMenu1->OwnerDraw = true;
    TePopupMenu1->Images = ilButtons.get();
    auto item = [this](const char* name, const char* caption, int image, void (TfTaskBarMain::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->Name = name;
        m->Caption = caption;
        m->ImageIndex = image;
        m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        TePopupMenu1->Add(m);
        return m;
    };
    mOrdavia = item("mOrdavia", ProgramName, TrayRunning, &TfTaskBarMain::mOrdaviaClick);
    mOrdavia->Images = ImageList1.get();
    mOrdavia->Default = true;
    mSettings = item("mSettings", "Settings", bpHammer, &TfTaskBarMain::mSettingsClick);
    mHelp = item("mHelp", "Help", bpHelp, &TfTaskBarMain::mHelpClick);
    mExit = item("mExit", "Exit", bpPower, &TfTaskBarMain::mExitClick);

    CoolTrayIcon1 = new TTrayIcon(this);
    CoolTrayIcon1->Name = "CoolTrayIcon1";
    CoolTrayIcon1->SetIconList(ImageList1.get());
    CoolTrayIcon1->SetIconIndex(TrayStarting);
    CoolTrayIcon1->SetPopupMenu(TePopupMenu1);
    CoolTrayIcon1->OnDblClick = [this](TObject* s) { CoolTrayIcon1Click(s); };

    auto timer = [this](const char* name, unsigned interval) {
        auto* t = new TTimer(this);
        t->Name = name;
        t->SetEnabled(false);
        t->SetInterval(interval);
        return t;
    };
    TimerRefresh = timer("TimerRefresh", 1000);
    TimerHide = timer("TimerHide", 100);
    TimerHide->OnTimer = [this](TObject* s) { TimerHideTimer(s); };
    TimerForce = timer("TimerForce", 500);
    TimerForce->OnTimer = [this](TObject* s) { TimerForceTimer(s); };
    TimerHelp = timer("TimerHelp", 1000);
    TimerHelp->OnTimer = [this](TObject* s) { TimerHelpTimer(s); };

    OneInstance1 = new TOneInstance(this);
    OneInstance1->Name = "OneInstance1";
    OneInstance1->InformUser = false;
    OneInstance1->RaisePriorInstance = false;
    OneInstance1->Terminate = true;
    OneInstance1->ApplicationExists = [this](TObject* s) { OneInstance1ApplicationExists(s); };

    Msg = new TMessageBox(this);
    Msg->Name = "Msg";
    Msg->MessageFont = SystemFont;

    CreateListTab();
    CreateSettingsTab();
    CreateOrderSettings(this, TabSettings);
    BallonHost = this;
    MoveOptions = this;
    FinishCreate();
}

TfTaskBarMain::~TfTaskBarMain()
{
    // The controls showing the image lists go while the lists, members of this form, still exist.
    DestroyComponents();
    if (IconReplyWindow == WindowHandle())
        IconReplyWindow = 0;
    if (fTaskBarMain == this)
        fTaskBarMain = nullptr;
    if (BallonHost == this)
        BallonHost = nullptr;
    if (MoveOptions == this)
        MoveOptions = nullptr;
    if (Application)
        Application->OnTaskbarCreated = nullptr;
}

void TfTaskBarMain::FormCreate(TObject* /*Sender*/)
{
    Application->OnException = [this](TObject* s, const Exception& e) { ShowApplicationException(s, e); };
    Application->OnTaskbarCreated = [this](TObject* s) { TaskbarCreated(s); };
    if (ProgramClosing)
        return;
    // A previous run that ended in the middle of a move may have left windows hidden.
    ShowWindowsLeftHidden();
    // So may one that ended, by a crash or a kill, with groups hidden from the list.
    RestoreRecordedWindows();
    TePageControl1->SetActivePageIndex(PageTaskbar);
    RestoreSavedState();
    CoolTrayIcon1->SetPopupMenu(nullptr);
    CoolTrayIcon1->SetHint(ProgramName);
    CoolTrayIcon1->SetIconIndex(TrayRunning);
    CoolTrayIcon1->SetPopupMenu(TePopupMenu1);
    StartImagesHook();
    // Icon replies of the images library come to this window.
    IconReplyWindow = Handle();
}

void TfTaskBarMain::TaskbarCreated(TObject* /*Sender*/)
{
    // The toolbar moves were sent to went with the old taskbar: the next move finds the new one.
    // A drag over the old one ends at its next event; the list shows the new taskbar at once.
    TaskbarToolbarWnd = 0;
    TimerRefreshOnTimer(TimerRefresh);
}

void TfTaskBarMain::FormShow(TObject* /*Sender*/)
{
    if (DemoRequested)
        TimerHelp->SetEnabled(true);
}

void TfTaskBarMain::FormCloseQuery(TObject* /*Sender*/, bool& CanClose)
{
    CanClose = ProgramClosing;
    Hide();
}

void TfTaskBarMain::WndProc(TMessage& Message)
{
    if (IconReplyMsg != 0 && Message.Msg == IconReplyMsg) {
        TIcon icon(static_cast<HICON>(Message.WParam));
        if (IconQueryGroup) {
            // The group keeps plain pixels: draw through a picture and keep what it holds.
            TBitmap picture(*IconQueryGroup->Bitmap);
            picture.Draw(0, 0, icon);
            *IconQueryGroup->Bitmap = picture;
        }
    } else if (Message.Msg == WM_QUERYENDSESSION) {
        // Willing to close: the session may end. Nothing is restored or saved on this path.
        if (!FSessionEndAsked)
            FClosingBeforeSessionEnd = ProgramClosing;
        FSessionEndAsked = true;
        ProgramClosing = true;
        OnCloseQuery = nullptr;
    } else if (Message.Msg == WM_COMMAND && Message.WParam == ExitCommand && Message.LParam == 0) {
        // The Exit command from outside: the program ends as from its tray menu, windows shown again.
        mExitClick(nullptr);
        return;
    } else if (Message.Msg == WM_ENDSESSION && !Message.WParam && FSessionEndAsked) {
        // Another program refused: the session goes on and so does this one, its closing only
        // hiding and its Exit command ending it, hook and all.
        FSessionEndAsked = false;
        ProgramClosing = FClosingBeforeSessionEnd;
        OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    }
    TForm::WndProc(Message);
}

void TfTaskBarMain::mExitClick(TObject* /*Sender*/)
{
    CoolTrayIcon1->SetIconVisible(false);
    ShowHiddenGroups();
    if (ProgramClosing)
        return;
    KivThemeSave1->SaveControls();
    SaveState1->SaveFormState();
    ProgramClosing = true;
    if (FTaskBarBallon)
        FTaskBarBallon->KIV_MouseHook1->Deactivate();
    StopImagesHook();
    Close();
}

void TfTaskBarMain::bExitClick(TObject* Sender)
{
    Close();
    mExitClick(Sender);
}

void TfTaskBarMain::bOkClick(TObject* /*Sender*/)
{
    Close();
}

void TfTaskBarMain::OpenOnTab(int page)
{
    TePageControl1->SetActivePageIndex(page);
    if (!Showing())
        Show();
    HideApplicationButton();
    BringToFront();
}

void TfTaskBarMain::mOrdaviaClick(TObject* /*Sender*/)
{
    OpenOnTab(PageTaskbar);
}

void TfTaskBarMain::mSettingsClick(TObject* /*Sender*/)
{
    OpenOnTab(PageSettings);
}

void TfTaskBarMain::mHelpClick(TObject* /*Sender*/)
{
    Hide();
    if (FHelp)
        FHelp->ShowModal();
}

void TfTaskBarMain::bHelpClick(TObject* Sender)
{
    mHelpClick(Sender);
}

namespace {
// A name of a file inside one folder: nothing that reaches another folder or drive.
bool PlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}
} // namespace

void TfTaskBarMain::OpenHelpDocument(const std::string& FileName)
{
    if (!PlainFileName(FileName))
        return;
    // The viewer starts in the help folder, where the page's pictures are.
    const std::string saved = Os().GetCurrentDirectoryW();
    const std::string folder = ProgramFolder() + "help";
    Os().SetCurrentDirectoryW(folder.c_str());
    const std::string path = folder + "\\" + FileName;
    const DWORD attributes = Os().GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        Os().ShellExecuteW(0, "OPEN", path.c_str(), nullptr, "", SW_SHOWMAXIMIZED);
    if (!saved.empty())
        Os().SetCurrentDirectoryW(saved.c_str());
}

void TfTaskBarMain::bDemo_OLDClick(TObject* /*Sender*/)
{
    OpenHelpDocument("drag-and-drop-demo.htm");
    bOk->Click();
}

void TfTaskBarMain::CoolTrayIcon1Click(TObject* Sender)
{
    mOrdaviaClick(Sender);
}

void TfTaskBarMain::TeForm1Maximize(TObject* /*Sender*/, bool& CallDefault)
{
    CallDefault = true;
    HideApplicationButton();
}

void TfTaskBarMain::TimerHideTimer(TObject* /*Sender*/)
{
    Hide();
    TimerHide->SetEnabled(Showing());
}

void TfTaskBarMain::TimerHelpTimer(TObject* /*Sender*/)
{
    TimerHelp->SetEnabled(false);
    if (FHelp)
        FHelp->ShowModal();
}

void TfTaskBarMain::OneInstance1ApplicationExists(TObject* /*Sender*/)
{
    ProgramClosing = true;
}

void TfTaskBarMain::ShowApplicationException(TObject* /*Sender*/, const Exception& E)
{
    Msg->MessageDlg(E.Message, mtWarning, mbOK, 0);
}

void TfTaskBarMain::HookActivated(const std::string& Error)
{
    if (!Error.empty())
        Msg->MessageDlg("Error \r" + Error, mtWarning, mbOK, 0);
    else
        TimerHide->SetEnabled(true);
    TimerRefresh->SetEnabled(true);
    TimerForce->SetEnabled(true);
}

void TfTaskBarMain::DraggingChanged(bool Dragging)
{
    TimerRefresh->SetEnabled(!Dragging);
    if (!Dragging)
        OrderDragEnded();
}

void TfTaskBarMain::CursorOutsideDropZones(int X, int Y)
{
    SetCaption(std::to_string(X) + ":" + std::to_string(Y));
}

void ShowHiddenGroups()
{
    if (!HiddenGroups)
        return;
    for (int i = 0; i < HiddenGroups->Count(); ++i) {
        auto* group = static_cast<TGrupButtons*>(HiddenGroups->Objects(i));
        for (HWND wnd : *group->Windows)
            if (wnd)
                Os().ShowWindow(wnd, SW_SHOWNA);
    }
}

void TaskMainInitialization()
{
    ProgramClosing = false;
    DemoRequested = false;
    if (!HiddenGroups)
        HiddenGroups = new TStringList();
    RegisterIconMessages();
}

void TaskMainFinalization()
{
    if (!HiddenGroups)
        return;
    // However the program ended (a closing after a cancelled end of the session skips the Exit
    // command), no window the user hid through it stays hidden.
    ShowHiddenGroups();
    const bool recorded = HiddenGroups->Count() > 0;
    for (int i = 0; i < HiddenGroups->Count(); ++i)
        delete HiddenGroups->Objects(i);
    HiddenGroups->Clear();
    if (recorded)
        SaveHiddenWindows();
    delete HiddenGroups;
    HiddenGroups = nullptr;
}

void TfTaskBarMain::TimerForceTimer(TObject* /*Sender*/)
{
    if (!FTaskBarBallon)
        return;
    bool down = Os().GetAsyncKeyState(VK_LBUTTON) < 0;
    if (!down)
        down = Os().GetAsyncKeyState(VK_RBUTTON) < 0;
    POINT C;
    if (down) {
        Os().GetCursorPos(C);
        FTaskBarBallon->KIV_MouseHook1MouseMove(nullptr, Os().WindowFromPoint(C), C.x, C.y);
    } else if (FTaskBarBallon->Dragging) {
        Os().GetCursorPos(C);
        FTaskBarBallon->KIV_MouseHook1MouseClick(nullptr, Os().WindowFromPoint(C), C.x, C.y, mbLeft, bmUp);
    }
}
