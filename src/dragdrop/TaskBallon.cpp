#include "dragdrop/TaskBallon.h"

#include <algorithm>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "dragdrop/Pictures.h"

using namespace plat;

namespace {
constexpr TPoint NoHotSpot { -1, -1 };
// The bubble's width, and its height where the arrow does not ask for more.
constexpr int BubbleWidth = 200;
constexpr int BubbleHeight = 110;
// The texts keep this far from the bubble's sides.
constexpr int TextInset = 5;
} // namespace

IBallonHost* BallonHost = nullptr;
TPoint HotSpot = NoHotSpot;
TTaskbarEdge LastEdge = teNone;
TFTaskBarBallon* FTaskBarBallon = nullptr;

void TaskBallonInitialization()
{
    HotSpot = NoHotSpot;
    LastEdge = teNone;
}

void HideApplicationButton()
{
    if (!Application)
        return;
    if (HWND app = Application->Handle())
        Os().ShowWindow(app, SW_HIDE);
}

namespace {
const char HookWarning[]
    = "Due to error setting the mouse system hook, you can not use drag-and-drop to reorder your taskbar buttons. "
      "This error does not affect anything else. You can try to restart Windows to correct the problem. Also, "
      "please note that you can still reorder buttons double-clicking on the Ordavia system tray icon and using "
      "the buttons.";

TImage* NewImage(TFTaskBarBallon* owner, const char* name, const char* picture, bool visible)
{
    auto* image = new TImage(owner);
    image->Name = name;
    image->SetParent(owner);
    image->SetVisible(visible);
    image->SetTransparent(true);
    image->SetAutoSize(true);
    image->SetPicture(LoadPicture(picture));
    return image;
}
} // namespace

TFTaskBarBallon::TFTaskBarBallon(TComponent* AOwner)
    : TForm(AOwner)
{
    Name = "FTaskBarBallon";
    BorderStyle = TBorderStyle::bsNone;
    FormStyle = TFormStyle::fsStayOnTop;
    ShowNoActivate = true;
    // Placed and sized by code for the taskbar's edge, in the pixels that code names.
    Scaled = false;
    SetColor(clGray);
    TransparentColor = true;
    TransparentColorValue = clGray;
    SetFont({ "MS Sans Serif", -11, 0, clWindowText });
    OnCreate = [this](TObject* s) { FormCreate(s); };

    // Design values; LayoutForEdge places everything again for the taskbar's edge.
    ShapeNonTransparent = new TShape(this);
    ShapeNonTransparent->Name = "ShapeNonTransparent";
    ShapeNonTransparent->SetParent(this);
    ShapeNonTransparent->SetShape(TShapeType::stRoundRect);
    ShapeNonTransparent->SetBrush({ RGBColor(222, 222, 239), TBrushStyle::bsSolid });
    ShapeNonTransparent->SetPen({ RGBColor(86, 104, 160), 1, TPenStyle::psSolid });
    ShapeNonTransparent->SetBounds(0, 0, BubbleWidth, BubbleHeight);

    ImageCross = NewImage(this, "ImageCross", "arrow_down", true);
    ImageCross->SetBounds(72, 85, ImageCross->Width(), ImageCross->Height());

    ltitlu = new TLabel(this);
    ltitlu->Name = "ltitlu";
    ltitlu->SetParent(this);
    ltitlu->SetVisible(false);
    ltitlu->SetAutoSize(false);
    ltitlu->SetAlignment(taCenter);
    ltitlu->SetFont({ "Verdana", -11, fsBold, RGBColor(44, 83, 126) });
    ltitlu->SetCaption("Ordavia");
    ltitlu->SetBounds(0, 15, 201, 13);

    KivLabelCaption = new TKivLabel(this);
    KivLabelCaption->Name = "KivLabelCaption";
    KivLabelCaption->SetParent(this);
    KivLabelCaption->SetShowtype(shEnd);
    KivLabelCaption->SetAlignment(taCenter);
    KivLabelCaption->SetTransparent(true);
    KivLabelCaption->SetFont({ "Tahoma", -11, fsBold, clNavy });
    KivLabelCaption->SetCaption("KivLabelCaption");
    KivLabelCaption->SetBounds(5, 53, 190, 17);

    Lhelp = new TLabel(this);
    Lhelp->Name = "Lhelp";
    Lhelp->SetParent(this);
    Lhelp->SetAutoSize(false);
    Lhelp->SetAlignment(taCenter);
    Lhelp->SetTransparent(true);
    // One line where the face is as narrow as on Windows; where it is drawn wider the sentence
    // takes a second line, which the bubble has room for, rather than being cut at both ends.
    Lhelp->SetWordWrap(true);
    Lhelp->SetCaption("Release mouse to drop the button here");
    Lhelp->SetBounds(0, 72, 201, 26);

    imgIcon = new TImage(this);
    imgIcon->Name = "imgIcon";
    imgIcon->SetParent(this);
    imgIcon->SetTransparent(true);
    imgIcon->Center = true;
    imgIcon->SetBounds(90, 28, 20, 20);

    imgJos = NewImage(this, "imgJos", "arrow_down", false);
    imgStinga = NewImage(this, "imgStinga", "arrow_left", false);
    imgSus = NewImage(this, "imgSus", "arrow_up", false);
    imgDreapta = NewImage(this, "imgDreapta", "arrow_right", false);

    TimerStayOnTop = new TTimer(this);
    TimerStayOnTop->Name = "TimerStayOnTop";
    TimerStayOnTop->SetEnabled(false);
    TimerStayOnTop->SetInterval(500);
    TimerStayOnTop->OnTimer = [this](TObject* s) { TimerStayOnTopTimer(s); };
    TimerShow = new TTimer(this);
    TimerShow->Name = "TimerShow";
    TimerShow->SetEnabled(false);
    TimerShow->SetInterval(50);
    TimerShow->OnTimer = [this](TObject* s) { TimerShowTimer(s); };

    KIV_MouseHook1 = new TKIV_MouseHook(this);
    KIV_MouseHook1->Name = "KIV_MouseHook1";
    KIV_MouseHook1->OnMouseClick = [this](TObject* s, HWND w, int x, int y, TMouseButton b,
                                       TKIV_MouseButtonMovement m) { KIV_MouseHook1MouseClick(s, w, x, y, b, m); };
    KIV_MouseHook1->OnMouseMove = [this](TObject* s, HWND w, int x, int y) { KIV_MouseHook1MouseMove(s, w, x, y); };

    SetAutoSize(true);
    FinishCreate();
}

TFTaskBarBallon::~TFTaskBarBallon()
{
    if (FTaskBarBallon == this)
        FTaskBarBallon = nullptr;
}

void TFTaskBarBallon::FormCreate(TObject* /*Sender*/)
{
    SetDragging(false);
    HotSpot = NoHotSpot;
    std::string program = Os().GetModuleFileNameW(0);
    KIV_MouseHook1->SetHookDLL(program.substr(0, program.find_last_of('\\') + 1) + "KIV_Hook_.dll");
    std::string E = KIV_MouseHook1->Activate();
    // The component's own reason means little to a user; this says what is lost and what is not.
    if (!KIV_MouseHook1->Activated())
        E = HookWarning;
    // A balloon made on its own, as the balloon's test program does, has no main window to tell.
    if (BallonHost)
        BallonHost->HookActivated(E);
}

void TFTaskBarBallon::SetDragging(bool Value)
{
    Dragging = Value;
    if (BallonHost)
        BallonHost->DraggingChanged(Value);
}

void TFTaskBarBallon::LayoutForEdge(TTaskbarEdge Edge)
{
    TShape* S = ShapeNonTransparent;
    TImage* A = ImageCross;
    // Every assignment re-sizes the window around its visible controls and may shift them all,
    // so each step reads the positions the previous one left.
    if (Edge != LastEdge) {
        LastEdge = Edge;
        switch (Edge) {
        case teBottom:
            A->SetPicture(imgJos->Picture());
            S->SetTop(0);
            S->SetLeft(0);
            S->SetWidth(BubbleWidth);
            S->SetHeight(std::max(BubbleHeight, A->Width()));
            A->SetLeft((S->Width() - A->Width()) / 2 - 3);
            A->SetTop(S->Height() - A->Height() / 2);
            HotSpot = { (S->Left() + S->Width()) / 2, A->Top() + A->Height() };
            break;
        case teTop:
            A->SetPicture(imgSus->Picture());
            S->SetTop(A->Height() / 2 - 30);
            S->SetLeft(0);
            S->SetWidth(BubbleWidth);
            S->SetHeight(std::max(BubbleHeight, A->Height() + 20));
            A->SetLeft((S->Width() - A->Width()) / 2);
            A->SetTop(-10);
            HotSpot = { (S->Left() + S->Width()) / 2, A->Top() };
            break;
        case teLeft:
            A->SetPicture(imgStinga->Picture());
            S->SetTop(0);
            S->SetLeft(A->Width() / 2 - 30);
            S->SetWidth(BubbleWidth);
            S->SetHeight(std::max(BubbleHeight, A->Height() + 20));
            A->SetLeft(-10);
            A->SetTop((S->Height() - A->Height()) / 2);
            HotSpot = { A->Left(), (S->Top() + S->Height()) / 2 };
            break;
        case teRight:
            A->SetPicture(imgDreapta->Picture());
            S->SetTop(0);
            S->SetLeft(0);
            S->SetWidth(BubbleWidth);
            S->SetHeight(std::max(BubbleHeight, A->Height()));
            A->SetLeft(S->Width() - A->Width() / 2 - 20);
            A->SetTop((S->Height() - A->Height()) / 2);
            HotSpot = { A->Left() + A->Height(), (S->Top() + S->Height()) / 2 };
            break;
        default:
            break;
        }
    }
    ltitlu->SetTop(S->Top() + 15);
    ltitlu->SetWidth(S->Width());
    ltitlu->SetLeft(S->Left());
    imgIcon->SetLeft((S->Left() + S->Width() - imgIcon->Width()) / 2);
    imgIcon->SetTop(ltitlu->Top() + ltitlu->Height());
    KivLabelCaption->SetAutoSize(false);
    KivLabelCaption->SetTop(imgIcon->Top() + imgIcon->Height() + 5);
    KivLabelCaption->SetLeft(S->Left() + TextInset);
    KivLabelCaption->SetWidth(S->Width() - 2 * TextInset);
    // From the bubble's top, not the window's: for a taskbar at the top the bubble starts below
    // the arrow, and measured from the window the help text would cover the caption.
    Lhelp->SetTop(S->Top() + S->Height() - ltitlu->Height() - 25);
    Lhelp->SetLeft(S->Left() + TextInset);
    Lhelp->SetWidth(S->Width() - 2 * TextInset);
}

void TFTaskBarBallon::TimerShowTimer(TObject* /*Sender*/)
{
    if (Dragging) {
        if (!Showing())
            Show();
        TimerShow->SetEnabled(!Showing());
    } else {
        Hide();
        TimerStayOnTop->SetEnabled(false);
    }
    HideApplicationButton();
}

void TFTaskBarBallon::TimerStayOnTopTimer(TObject* /*Sender*/)
{
    HideApplicationButton();
    if (Dragging) {
        if (Showing())
            BringToFront();
    } else if (Showing()) {
        Hide();
    }
}
