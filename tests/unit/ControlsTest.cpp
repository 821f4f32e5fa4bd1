// Controls with windows on the fake desktop: input decoded once into the control's virtuals,
// focus, capture and cursor, notifications reflected from the parent to the child's control, and
// the tab order.
#include <gtest/gtest.h>

#include "base/Utf.h"
#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Records every decoded input event as one line.
class TProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Each decoded event in the order it arrived; tests compare the whole list, so an extra or a
    // missing call shows as well as a wrong value.
    std::vector<std::string> Seen;
    // What DoMouseWheel returns, the control's answer to whether it used the wheel.
    bool TakeWheel = true;
    // A key code that KeyDown sets to 0, so a test can check that a zeroed key goes no further.
    int SwallowKey = 0;

    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override { Log("down", b, s, x, y); }
    // A move carries no button, so it logs -1 in the button column.
    void MouseMove(TShiftState s, int x, int y) override { Log("move", -1, s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override { Log("up", b, s, x, y); }
    void DblClick() override { Seen.push_back("dblclick"); }
    void KeyDown(int& key, TShiftState s) override
    {
        Seen.push_back("keydown " + std::to_string(key) + " " + std::to_string(s));
        if (key == SwallowKey)
            key = 0;
    }
    void KeyPress(char32_t& key) override { Seen.push_back("press " + CharToUtf8(key)); }
    void KeyUp(int& key, TShiftState) override { Seen.push_back("keyup " + std::to_string(key)); }
    bool DoMouseWheel(TShiftState s, int delta, TPoint at) override
    {
        Seen.push_back("wheel " + std::to_string(delta) + " " + std::to_string(s) + " " + std::to_string(at.X) + ","
            + std::to_string(at.Y));
        return TakeWheel;
    }
    void DoEnter() override { Seen.push_back("enter"); }
    void DoExit() override { Seen.push_back("exit"); }

private:
    void Log(const char* what, int button, TShiftState s, int x, int y)
    {
        Seen.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(s) + " "
            + std::to_string(x) + "," + std::to_string(y));
    }
};

// Packs a client point as mouse messages carry it: x in the low 16 bits, y in the high 16. Each is
// cut to 16 bits, so x = -5 travels as 0xFFFB and the control has to sign-extend it to read -5
// back.
LPARAM Point(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

// The application is made before the form and destroyed after it. The probe is a 200×100 tab stop
// at (10, 10) on the shown form.
class FormWithControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Probe = new TProbe(Form);
        Probe->SetParent(Form);
        Probe->TabStop = true;
        Probe->SetBounds(10, 10, 200, 100);
        Form->Show();
    }
    void TearDown() override
    {
        // Only the form is deleted here; the tests do not delete the controls they make with the
        // form as owner.
        delete Form;
        DestroyApplication();
    }
    // Sends straight to the control's window through the fake desktop and returns the handler's
    // result.
    LRESULT Send(TWinControl& c, UINT msg, WPARAM w, LPARAM l) { return Desktop.SendMessageW(c.Handle(), msg, w, l); }
    // Declared before Widgets, which is built on it, so the desktop already exists when Widgets is
    // constructed.
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TProbe* Probe = nullptr;
};

TEST_F(FormWithControls, MouseMessagesArriveDecoded)
{
    // The button message's flags have no bit for Alt, so Alt is held on the desktop's keyboard and
    // must be read from there. The expected 11 is shift 1 + alt 2 + left 8.
    Desktop.PressKey(VK_MENU);
    Send(*Probe, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Point(12, 34));
    Desktop.ReleaseKey(VK_MENU);
    // 12 is ctrl 4 + left 8.
    Send(*Probe, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Point(-5, 40));
    Send(*Probe, WM_RBUTTONUP, 0, Point(7, 8));
    // 72 is left 8 + double 64.
    Send(*Probe, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(1, 2));
    // The middle button is button 2, and 32 is the middle button held.
    Send(*Probe, WM_MBUTTONDOWN, MK_MBUTTON, Point(3, 4));
    EXPECT_EQ(Probe->Seen,
        (std::vector<std::string> {
            "down 0 11 12,34", // left, shift + alt + left button
            "move -1 12 -5,40", // ctrl + left button; a point left of the window stays negative
            "up 1 0 7,8",
            "down 0 72 1,2", // a double click is a press with ssDouble, then DblClick
            "dblclick",
            "down 2 32 3,4",
        }));
}

TEST_F(FormWithControls, KeysArriveDecodedAndAZeroedKeyStopsThere)
{
    Probe->SwallowKey = VK_DOWN;
    Desktop.PressKey(VK_CONTROL);
    // Ctrl is also read from the desktop's keyboard, which gives the 4 in "keydown 39 4".
    Send(*Probe, WM_KEYDOWN, VK_RIGHT, 0);
    Desktop.ReleaseKey(VK_CONTROL);
    Send(*Probe, WM_CHAR, 'q', 0);
    Send(*Probe, WM_KEYUP, VK_RIGHT, 0);
    Send(*Probe, WM_CHAR, 0x0416, 0); // Ж
    // A character beyond 16 bits comes as two WM_CHARs. The first half alone must give no press;
    // the pair gives one press of the joined character.
    Send(*Probe, WM_CHAR, 0xD83D, 0); // one character in two halves
    Send(*Probe, WM_CHAR, 0xDE00, 0);
    EXPECT_EQ(Probe->Seen,
        (std::vector<std::string> { "keydown 39 4", "press q", "keyup 39", "press Ж", "press \xF0\x9F\x98\x80" }));

    // Cleared so that only the next two key downs are counted.
    Widgets.ReachedDefault.clear();
    Send(*Probe, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(Widgets.ReachedDefault.empty()) << "a key the control zeroed must not reach the window's own handling";
    // VK_UP is not swallowed, so it reaches the window's default handling exactly once.
    Send(*Probe, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Widgets.ReachedDefault, (std::vector<UINT> { WM_KEYDOWN }));
}

TEST_F(FormWithControls, KeyPreviewLetsTheFormSeeAndTakeKeysFirst)
{
    std::vector<std::string> order;
    // With KeyPreview set, the form's OnKeyDown runs before the focused control's KeyDown, and a
    // key zeroed there never reaches the control.
    Form->KeyPreview = true;
    Form->OnKeyDown = [&](TObject*, int& key, TShiftState) {
        order.push_back("form " + std::to_string(key));
        if (key == VK_F1)
            key = 0;
    };
    Probe->Seen.clear();
    Send(*Probe, WM_KEYDOWN, VK_UP, 0);
    Send(*Probe, WM_KEYDOWN, VK_F1, 0);
    EXPECT_EQ(order, (std::vector<std::string> { "form 38", "form 112" }));
    EXPECT_EQ(Probe->Seen, (std::vector<std::string> { "keydown 38 0" })) << "F1, taken by the form, stays there";
}

TEST_F(FormWithControls, WheelArrivesWithItsDeltaAndScreenPoint)
{
    // The delta sits in the high word of wParam as a signed 16-bit value, so -120 is stored as its
    // 16-bit pattern. MK_SHIFT in the low word becomes state 1.
    WPARAM down = static_cast<WPARAM>(static_cast<std::uint16_t>(-WHEEL_DELTA)) << 16 | MK_SHIFT;
    // The point is passed on unchanged as a screen point, even though (300, 400) lies outside the
    // probe's 200×100 bounds.
    Send(*Probe, WM_MOUSEWHEEL, down, Point(300, 400));
    EXPECT_EQ(Probe->Seen, (std::vector<std::string> { "wheel -120 1 300,400" }));
}

TEST_F(FormWithControls, FocusMovesWithEnterAndExit)
{
    auto* other = new TProbe(Form);
    other->SetParent(Form);
    other->TabStop = true;
    // The second control gets its window before anything tries to focus it.
    other->HandleNeeded();
    Probe->SetFocus();
    EXPECT_TRUE(Probe->Focused());
    EXPECT_EQ(Form->ActiveControl, Probe);
    other->SetFocus();
    EXPECT_FALSE(Probe->Focused());
    EXPECT_TRUE(other->Focused());
    // The probe logs one enter when it took the focus and one exit when it lost it.
    EXPECT_EQ(Probe->Seen, (std::vector<std::string> { "enter", "exit" }));
    EXPECT_EQ(Form->ActiveControl, other);

    // While disabled, the other control's SetFocus leaves the focus with the probe.
    other->SetEnabled(false);
    Probe->SetFocus();
    other->SetFocus();
    EXPECT_TRUE(Probe->Focused()) << "a disabled control cannot take the focus";
}

TEST_F(FormWithControls, CaptureAndCursor)
{
    Probe->SetMouseCapture(true);
    EXPECT_TRUE(Probe->MouseCapture());
    EXPECT_EQ(Desktop.Capture, Probe->Handle());
    Probe->SetMouseCapture(false);
    // Releasing the capture sets the desktop's capture back to no window.
    EXPECT_EQ(Desktop.Capture, 0u);

    constexpr LPARAM InClient = 1; // HTCLIENT, WM_MOUSEMOVE
    EXPECT_EQ(Send(*Probe, WM_SETCURSOR, Probe->Handle(), InClient), 0) << "crDefault leaves the class cursor";
    Probe->Cursor = crSizeWE;
    // Once a cursor is set, the control shows it itself and returns TRUE so the class cursor is
    // not used. CursorsShown records it once.
    EXPECT_EQ(Send(*Probe, WM_SETCURSOR, Probe->Handle(), InClient), TRUE);
    EXPECT_EQ(Widgets.CursorsShown, (std::vector<int> { crSizeWE }));
}

TEST_F(FormWithControls, NotificationsReachTheChildsOwnControl)
{
    auto* button = new TButton(Form);
    button->SetParent(Form);
    auto* check = new TCheckBox(Form);
    check->SetParent(Form);
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    auto* first = new TTabSheet(Form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(Form);
    second->SetPageControl(pages);
    std::vector<std::string> events;
    button->OnClick = [&](TObject*) { events.push_back("button"); };
    check->OnClick = [&](TObject*) { events.push_back(check->Checked() ? "checked" : "unchecked"); };
    pages->OnChange = [&](TObject*) { events.push_back("page " + std::to_string(pages->ActivePageIndex())); };

    auto command = [&](TWinControl& from) {
        // A child's notification reaches its parent as WM_COMMAND, with the code in the high word
        // of wParam and the child's window in lParam. The form has to route it to the control that
        // owns that window.
        Send(*Form, WM_COMMAND, static_cast<WPARAM>(BN_CLICKED) << 16, static_cast<LPARAM>(from.Handle()));
    };
    command(*button);
    // The box toggles its own mark before it tells the parent.
    Widgets.SystemState[check->Handle()] = BST_CHECKED;
    command(*check);
    // The window reports page 1 as selected. On TCN_SELCHANGE the control reads it, runs OnChange
    // with index 1 and shows the second sheet.
    Widgets.SystemState[pages->Handle()] = 1;
    NMHDR selChange;
    selChange.hwndFrom = pages->Handle();
    selChange.code = TCN_SELCHANGE;
    Send(*Form, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&selChange));

    EXPECT_EQ(events, (std::vector<std::string> { "button", "checked", "page 1" }));
    EXPECT_TRUE(second->Visible());

    // The other direction: a state the program sets is written to the window.
    check->SetChecked(false);
    EXPECT_EQ(Widgets.SystemState[check->Handle()], static_cast<LRESULT>(BST_UNCHECKED))
        << "a state set by the program must reach the window";
}

TEST_F(FormWithControls, TabOrderDecidesWhereTheFocusGoesNext)
{
    // Tabbing skips the panel itself but reaches the buttons inside it.
    TWinControl* panel = new TWinControl(Form); // a container: tabs into its children
    panel->SetParent(Form);
    auto* a = new TButton(Form);
    a->SetParent(panel);
    auto* b = new TButton(Form);
    b->SetParent(panel);
    auto* hidden = new TButton(Form);
    hidden->SetParent(Form);
    hidden->Hide();
    // Moving b to place 0 shifts a, which was added first, to place 1.
    b->SetTabOrder(0);
    EXPECT_EQ(a->TabOrder(), 1);

    std::vector<TWinControl*> forward;
    TWinControl* at = Probe;
    for (int i = 0; i < 4; ++i)
        forward.push_back(at = Form->FindNextControl(at, true, true));
    EXPECT_EQ(forward, (std::vector<TWinControl*> { b, a, Probe, b })) << "skips the container and the hidden one";
    EXPECT_EQ(Form->FindNextControl(b, false, true), Probe) << "backwards wraps to the end";

    // SelectNext also moves the focus; it does not only find the next control.
    Form->SelectNext(Probe, true, true);
    EXPECT_TRUE(b->Focused());
}

} // namespace

namespace {

TEST_F(FormWithControls, ButtonWidensToShowItsWholeCaption)
{
    struct TCase {
        const char* Caption;
        int Anchors;
        bool Picture;
        TRect Expected; // the recording canvas: 6 pixels a character
    };
    // The recording canvas makes widths exact. "Exit the program now" is 20 characters, or 120
    // pixels, and the button grows from 95 to 136. The right-anchored button keeps its right edge
    // at 379 + 95 = 474, so it grows leftward to 364 + 110. The left-anchored ones keep 379,
    // captions that fit keep width 95, and the height stays 30.
    const TCase cases[] = {
        { "OK", akLeft | akTop, true, Bounds(379, 382, 95, 30) },
        { "Exit program", akRight | akBottom, true, Bounds(364, 382, 110, 30) },
        { "E&xit program", akLeft | akTop, false, Bounds(379, 382, 95, 30) }, // 16 + 72 fits
        { "Exit the program now", akLeft | akTop, false, Bounds(379, 382, 136, 30) },
    };
    for (const TCase& c : cases) {
        auto* button = new TButton(Form);
        button->SetParent(Form);
        button->Anchors = c.Anchors;
        button->SetBounds(379, 382, 95, 30);
        button->SetCaption(c.Caption);
        if (c.Picture)
            button->SetGlyph(TBitmap(16, 16));
        // The size is checked once the window exists.
        button->HandleNeeded();
        EXPECT_EQ(button->BoundsRect(), c.Expected) << c.Caption;
        // Deleted each round so that each case starts with a single new button.
        delete button;
    }
}

} // namespace
