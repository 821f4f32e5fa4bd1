/*
 * Builds the help dialog in code: an OK button, and a scroll box holding the demo movie's player
 * above a column of labels made from a fixed table. The movie is looked up beside the running
 * program file, so the current directory plays no part. Each showing hands the player the movie
 * again and each hiding stops it, so the movie only runs while the window is open. The global
 * FHelp is cleared by the destructor only when it still points at the window being destroyed.
 */
#include "app/Help.h"

#include "platform/Os.h"
#include "dragdrop/Pictures.h"

using namespace plat;

// Null until a window is assigned; the destructor resets it so it never outlives its window.
TFHelp* FHelp = nullptr;

// Module handle 0 gives the running program's own path, e.g. "C:\App\x.exe" gives "C:\App\". With
// no backslash, find_last_of returns npos, npos + 1 wraps to 0, and the result is empty.
std::string ProgramFolder()
{
    std::string path = Os().GetModuleFileNameW(0);
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string HelpMoviePath()
{
    return ProgramFolder() + "Help\\drag-and-drop-demo.swf";
}

namespace {
// One label's place and size inside the scroll box, its font style bits, and whether its caption
// wraps within Width.
struct TText {
    int Left, Top, Width, Height;
    int Style;
    bool WordWrap;
    const char* Caption;
};
const char Heading[] = "How to arrange taskbar buttons using drag and drop";
// Tops grow from row to row and run well past the scroll box's 476-pixel height, so the box
// scrolls to reach the lower texts. The heading row appears twice, at the top and again before the
// list window's part.
const TText HelpTexts[] = {
    { 5, 5, 461, 21, fsBold | fsUnderline, false, Heading },
    { 5, 295, 630, 54, 0, true,
        "Ordavia is a program which helps you arrange your task bar buttons the way you want them. You can simply use "
        "drag and drop to arrange the buttons.  Here is how to move a taskbar button using drag and drop:" },
    { 32, 350, 600, 21, 0, true, "- Move your mouse inside the taskbar button" },
    { 32, 370, 600, 21, 0, true, "- Press the left mouse button, and keep it pressed" },
    { 32, 390, 584, 37, 0, true,
        "- While keeping the left mouse button pressed, move the mouse to the place where you want to put the "
        "button" },
    { 32, 425, 600, 21, 0, true, "- Release the mouse button" },
    { 5, 445, 600, 21, 0, true,
        "The taskbar button will be dropped into the new location (where you have released the mouse button). " },
    { 5, 475, 630, 21, fsBold, true, "Note:" },
    { 5, 495, 630, 53, 0, true,
        "While moving the mouse you will see a blue bubble which informs you about the place where the button will "
        "be dropped. Please note that the bubble doesn't always appear - it appears only when you perform the "
        "operation slowly. " },
    { 5, 550, 630, 41, 0, true,
        "If you drag and drop the taskbar buttons quickly, the taskbar buttons will be moved according to your "
        "drag-and-drop, but the blue information bubble will NOT appear." },
    { 5, 590, 630, 21, 0, true,
        "This feature is designed for expert users who want to quickly rearrange the buttons without visual "
        "noise. " },
    { 5, 650, 461, 21, fsBold | fsUnderline, false, Heading },
    { 5, 675, 630, 41, 0, true,
        "If you double-click the Ordavia icon in the system tray, the Ordavia window will appear. This is an "
        "alternate way to move taskbar buttons. " },
    { 5, 715, 630, 41, 0, true,
        "The window contains a list of taskbar buttons. You can select any taskbar button and press the green up "
        "and down buttons to move that taskbar button. " },
    { 5, 760, 630, 41, 0, true,
        "Each taskbar button has a checkbox which is by default checked. If you uncheck the checkbox of a taskbar "
        "button, that taskbar button along with the program window of that taskbar button will be hidden. " },
};
} // namespace

TFHelp::TFHelp(TComponent* AOwner)
    : TForm(AOwner)
{
    Name = "FHelp";
    SetCaption("Help");
    // A fixed-size dialog of 742 by 523, centered on the screen.
    SetBounds(0, 0, 742, 523);
    Position = TPosition::poScreenCenter;
    BorderStyle = TBorderStyle::bsDialog;
    SetFont({ "Tahoma", -11, 0, clWindowText });
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };

    TeButton1 = new TButton(this);
    TeButton1->Name = "TeButton1";
    TeButton1->SetParent(this);
    TeButton1->SetBounds(660, 495, 75, 25);
    TeButton1->SetCaption("OK");
    TeButton1->SetGlyph(LoadPicture("ok"));
    TeButton1->SetDefault(true);
    // Pressing the button ends a modal showing with the OK result.
    TeButton1->ModalResult = mrOk;

    TeScrollBox1 = new TScrollBox(this);
    TeScrollBox1->Name = "TeScrollBox1";
    TeScrollBox1->SetParent(this);
    TeScrollBox1->SetBounds(5, 5, 726, 476);
    // Anchored on all four sides it follows the form's size; the player below is anchored left,
    // top and right, so it stretches in width only.
    TeScrollBox1->Anchors = akLeft | akTop | akRight | akBottom;
    // The content follows the thumb while it is dragged, not only when it is released.
    TeScrollBox1->VertScrollBar.Tracking = true;

    ShockwaveFlashEx1 = new TMoviePlayer(this);
    ShockwaveFlashEx1->Name = "ShockwaveFlashEx1";
    ShockwaveFlashEx1->SetParent(TeScrollBox1);
    ShockwaveFlashEx1->SetBounds(5, 30, 691, 246);
    ShockwaveFlashEx1->Anchors = akLeft | akTop | akRight;

    // Auto-size is off so each label keeps the table's width and height, and word wrap breaks text
    // at that width. The form owns every label, while the scroll box is its parent, so the labels
    // scroll with the box.
    for (const TText& t : HelpTexts) {
        auto* label = new TLabel(this);
        label->SetAutoSize(false);
        label->SetParent(TeScrollBox1);
        label->SetBounds(t.Left, t.Top, t.Width, t.Height);
        label->SetFont({ "Tahoma", -13, t.Style, clWindowText });
        label->SetTransparent(true);
        label->SetWordWrap(t.WordWrap);
        label->SetCaption(t.Caption);
        Texts.push_back(label);
    }
    FinishCreate();
}

TFHelp::~TFHelp()
{
    if (FHelp == this)
        FHelp = nullptr;
}

// The movie is set again at every showing, after FormHide has stopped it.
void TFHelp::FormShow(TObject* /*Sender*/)
{
    ShockwaveFlashEx1->SetMovie(HelpMoviePath());
}

void TFHelp::FormHide(TObject* /*Sender*/)
{
    ShockwaveFlashEx1->Stop();
}
