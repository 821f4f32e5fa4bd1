// The edit, the combo box and the spin edit on the fake desktop: text and selection kept in the
// control and read back from the window when it reports a change, events once per change, the
// spin edit's limits, and Enter and Esc kept by a control used as an in-place editor.
#include <gtest/gtest.h>

#include <climits>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"
#include "ui/Spin.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Each control is made with the form as its owner and parent, and all of them exist before the
// form is shown.
class FormWithEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Edit = Make<TEdit>();
        Combo = Make<TComboBox>();
        Spin = Make<TSpinEdit>();
        Form->Show();
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    template <class T> T* Make()
    {
        auto* c = new T(Form);
        c->SetParent(Form);
        return c;
    }
    LRESULT Send(HWND wnd, UINT msg, WPARAM w, LPARAM l) { return Desktop.SendMessageW(wnd, msg, w, l); }
    // A system control tells the form of a change, as it does after the user's input.
    void Notify(TWinControl& from, UINT code)
    {
        // The notification code goes in the high word of wParam and the control's window in
        // lParam, as system controls send it.
        Send(Form->Handle(), WM_COMMAND, static_cast<WPARAM>(code) << 16, static_cast<LPARAM>(from.Handle()));
    }
    // The user types: the window's text changes, then the edit reports it.
    void Type(TWinControl& into, const std::string& text)
    {
        // Writes the window's text directly, without going through the control, so the control
        // learns of it only through the notification that follows.
        Desktop.Window(into.Handle())->Title = text;
        // The combo box reports typing with CBN_EDITCHANGE; any other control passed here, the
        // edit or the spin edit, reports with EN_CHANGE.
        Notify(into, dynamic_cast<TComboBox*>(&into) ? CBN_EDITCHANGE : EN_CHANGE);
    }
    std::string Shown(TWinControl& c) { return Desktop.GetWindowTextW(c.Handle()); }
    // The spin edit's arrows are a separate up-down window, a child of the form beside the edit,
    // and are found here by their class name.
    HWND Arrows() { return Desktop.FindWindowExW(Form->Handle(), 0, "msctls_updown32", nullptr); }
    // The user clicks an arrow: the up-down asks the window it reports to before it moves.
    LRESULT Arrow(int delta, HWND reportTo = 0)
    {
        NMUPDOWN change;
        change.hdr.hwndFrom = Arrows();
        change.hdr.code = UDN_DELTAPOS;
        // iPos holds the spin edit's current value and iDelta the number of steps. Whatever
        // handles the message decides through its return value whether the up-down moves by
        // itself.
        change.iPos = Spin->Value();
        change.iDelta = delta;
        return Send(reportTo ? reportTo : Form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
    }
    // True if any message sent through the desktop matches all four values. The log keeps every
    // send, so a test that needs only later sends clears it first.
    bool Sent(HWND to, UINT msg, WPARAM w, LPARAM l)
    {
        for (const auto& m : Desktop.Sent)
            if (m.Wnd == to && m.Msg == msg && m.WParam == w && m.LParam == l)
                return true;
        return false;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TComboBox* Combo = nullptr;
    TSpinEdit* Spin = nullptr;
    // The log that each test's event handlers write to, in the order the events run.
    std::vector<std::string> Events;
};

TEST_F(FormWithEdits, EditTextRoundTripsAndEachChangeRunsOnChangeOnce)
{
    Edit->OnChange = [&](TObject*) { Events.push_back(Edit->Text()); };
    // The program's own text runs OnChange once, which gives "hello".
    Edit->SetText("hello");
    EXPECT_EQ(Shown(*Edit), "hello");
    // The same text again is no change, and nothing runs.
    Edit->SetText("hello");
    Type(*Edit, "help");
    EXPECT_EQ(Edit->Text(), "help");
    // A report while the text is still "help" runs nothing.
    Notify(*Edit, EN_CHANGE);
    EXPECT_EQ(Events, (std::vector<std::string> { "hello", "help" }))
        << "the edit's echo of the program's text, or a report without a change, must not run OnChange again";

    // Read by its length: nothing cut off at a buffer's size.
    std::string long_text(5000, 'x');
    // 5000 characters: the text is read by its length, whatever that length is.
    Type(*Edit, long_text);
    EXPECT_EQ(Edit->Text(), long_text);

    auto* later = Make<TEdit>();
    later->SetText("before");
    later->HandleNeeded();
    EXPECT_EQ(Shown(*later), "before") << "text set before the window exists must show in the new window";
}

TEST_F(FormWithEdits, EditStateReachesTheWindowMadeBeforeOrAfter)
{
    // On a window that already exists, each property goes out at once as a message.
    Edit->SetReadOnly(true);
    Edit->SetMaxLength(10);
    Edit->SelectAll();
    HWND wnd = Edit->Handle();
    EXPECT_TRUE(Sent(wnd, EM_SETREADONLY, TRUE, 0));
    EXPECT_TRUE(Sent(wnd, EM_LIMITTEXT, 10, 0));
    EXPECT_TRUE(Sent(wnd, EM_SETSEL, 0, -1));

    auto* later = Make<TEdit>();
    later->SetReadOnly(true);
    later->SetMaxLength(4);
    // Before the window exists, read-only goes into the creation style. The length limit is sent
    // only after the window is made.
    TCreateParams params;
    later->CreateParams(params);
    EXPECT_EQ(params.WinClassName, "EDIT");
    EXPECT_TRUE(params.Style & ES_READONLY);
    later->HandleNeeded();
    EXPECT_TRUE(Sent(later->Handle(), EM_LIMITTEXT, 4, 0));
}

TEST_F(FormWithEdits, InPlaceEditorKeepsEnterAndEscFromTheDialogManager)
{
    struct TCase {
        TWinControl* Control;
        bool* Want;
    };
    // Sixteen checks: two controls, WantDialogKeys off and on, four keys. Only Return and Escape,
    // and only with the flag on, ask for all keys; Tab and the arrow keys stay with the dialog
    // manager.
    for (TCase c : { TCase { Edit, &Edit->WantDialogKeys }, TCase { Combo, &Combo->WantDialogKeys } }) {
        for (bool want : { false, true }) {
            *c.Want = want;
            for (int key : { VK_RETURN, VK_ESCAPE, VK_TAB, VK_LEFT }) {
                SCOPED_TRACE(c.Control->Handle() == Edit->Handle() ? "edit" : "combo");
                SCOPED_TRACE("want " + std::to_string(want) + " key " + std::to_string(key));
                LRESULT code = Send(c.Control->Handle(), WM_GETDLGCODE, static_cast<WPARAM>(key), 0);
                bool keeps = want && (key == VK_RETURN || key == VK_ESCAPE);
                EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, keeps);
            }
        }
    }

    // The keys then reach the editor's events; the characters they make beep no more.
    std::vector<int> keys;
    Edit->WantDialogKeys = true;
    Edit->OnKeyDown = [&](TObject*, int& key, TShiftState) { keys.push_back(key); };
    Send(Edit->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Send(Edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(keys, (std::vector<int> { VK_RETURN, VK_ESCAPE }));
    Widgets.ReachedDefault.clear();
    // The '\r' that Return makes is kept from the default handling, while 'a' goes through to it.
    Send(Edit->Handle(), WM_CHAR, '\r', 0);
    Send(Edit->Handle(), WM_CHAR, 'a', 0);
    EXPECT_EQ(Widgets.ReachedDefault, (std::vector<UINT> { WM_CHAR })) << "only 'a' is the edit's to type";

    // An open list takes them to close itself: the editor must not commit or cancel as well.
    keys.clear();
    Combo->WantDialogKeys = true;
    Combo->OnKeyDown = [&](TObject*, int& key, TShiftState) { keys.push_back(key); };
    // While the list is open, Return closes the list and never reaches OnKeyDown. Escape, sent
    // after the list closes, does reach it.
    Combo->SetDroppedDown(true);
    Send(Combo->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Combo->SetDroppedDown(false);
    Send(Combo->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(keys, (std::vector<int> { VK_ESCAPE }));
}

TEST_F(FormWithEdits, ComboItemsAndSelectionReachTheList)
{
    Combo->SetStyle(csDropDownList);
    for (const char* s : { "Alpha", "Beta", "Gamma" })
        Combo->Items().Add(s);
    HWND wnd = Combo->Handle();
    EXPECT_EQ(Widgets.SystemItems[wnd], (std::vector<std::string> { "Alpha", "Beta", "Gamma" }));
    // Writes index 2 to the window, and the text follows it to "Gamma".
    Combo->SetItemIndex(2);
    EXPECT_EQ(Widgets.SystemState[wnd], 2);
    EXPECT_EQ(Combo->Text(), "Gamma");

    // Deleting item 0 does not move the selection from 2 to 1. The index becomes -1 and the window
    // gets CB_ERR.
    Combo->Items().Delete(0);
    EXPECT_EQ(Widgets.SystemItems[wnd], (std::vector<std::string> { "Beta", "Gamma" }));
    EXPECT_EQ(Combo->ItemIndex(), -1) << "the selected place is gone";
    EXPECT_EQ(Widgets.SystemState[wnd], CB_ERR);

    Combo->SetText("Gamma");
    EXPECT_EQ(Combo->ItemIndex(), 1) << "a list alone takes a text by selecting its item";
    // No item reads "Omega", so a drop-down list cannot show it: the index becomes -1 and the text
    // is empty.
    Combo->SetText("Omega");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "");

    // A new style needs a new window, which gets the items and the selection.
    Combo->SetItemIndex(0);
    // The style change makes a new window, and that window gets both items and the index 0 set
    // just before.
    Combo->SetStyle(csDropDown);
    HWND made = Combo->Handle();
    EXPECT_EQ(Widgets.SystemItems[made], (std::vector<std::string> { "Beta", "Gamma" }));
    EXPECT_EQ(Widgets.SystemState[made], 0);

    // Clearing the items clears the selection too.
    Combo->Items().Clear();
    EXPECT_TRUE(Widgets.SystemItems[made].empty());
    EXPECT_EQ(Combo->ItemIndex(), -1);
}

TEST_F(FormWithEdits, ComboReportsTheUsersPicksOpeningAndClosing)
{
    Combo->SetStyle(csDropDownList);
    for (const char* s : { "Alpha", "Beta", "Gamma" })
        Combo->Items().Add(s);
    auto log = [&](const char* what) {
        return [this, what](TObject*) {
            Events.push_back(std::string(what) + " " + std::to_string(Combo->ItemIndex()) + " " + Combo->Text());
        };
    };
    // Each handler logs its event with the index and text it reads while running, so both the
    // order of events and the state at each one show.
    Combo->OnChange = log("change");
    Combo->OnSelect = log("select");
    Combo->OnDropDown = log("dropdown");
    Combo->OnCloseUp = log("closeup");
    Combo->SetItemIndex(0);
    EXPECT_TRUE(Events.empty()) << "the program's choice runs no event";

    Combo->SetDroppedDown(true);
    EXPECT_TRUE(Combo->DroppedDown());
    Widgets.SystemState[Combo->Handle()] = 2;
    // A pick in the open list runs OnSelect, then OnChange, and both see item 2.
    Notify(*Combo, CBN_SELCHANGE);
    // The list closes on another item than the last one it reported.
    Widgets.SystemState[Combo->Handle()] = 1;
    // Closing reads the window's selection once more. Item 1 differs from the 2 last reported, so
    // OnChange runs before OnCloseUp.
    Combo->SetDroppedDown(false);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Events,
        (std::vector<std::string> {
            "dropdown 0 Alpha",
            "select 2 Gamma",
            "change 2 Gamma",
            "change 1 Beta",
            "closeup 1 Beta",
        }));
}

TEST_F(FormWithEdits, ComboEditTypedIntoRunsOnChange)
{
    Combo->Items().Add("Alpha");
    Combo->OnChange = [&](TObject*) { Events.push_back(Combo->Text()); };
    Type(*Combo, "Alp");
    // The same text typed again runs no second OnChange.
    Type(*Combo, "Alp");
    EXPECT_EQ(Events, (std::vector<std::string> { "Alp" }));
    Combo->SetDroppedDown(true);
    // The pick is only in the window's state, with no CBN_SELCHANGE sent. The close-up reads it,
    // sets "Alpha" and runs OnChange.
    Widgets.SystemState[Combo->Handle()] = 0;
    Combo->SetDroppedDown(false);
    EXPECT_EQ(Combo->Text(), "Alpha") << "the item picked may be reported after the close-up";
    // Typed over the item, the text stays when the list opens and closes on that item.
    Type(*Combo, "Alx");
    Combo->SetDroppedDown(true);
    // The window still holds item 0, the same item as at the last close-up, so the typed text
    // stays and no event runs.
    Combo->SetDroppedDown(false);
    EXPECT_EQ(Combo->Text(), "Alx");
    EXPECT_EQ(Events, (std::vector<std::string> { "Alp", "Alpha", "Alx" }));

    Combo->SetText("Alp");
    Combo->SetText("Alpha");
    EXPECT_EQ(Combo->ItemIndex(), 0) << "a drop-down takes an item's text by selecting it";
    // Unlike a drop-down list, a drop-down keeps a text that no item has. The index is cleared,
    // but the text is shown.
    Combo->SetText("Beta");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Shown(*Combo), "Beta");
}

TEST_F(FormWithEdits, ComboFocusEntersAndLeavesOnce)
{
    Combo->OnEnter = [&](TObject*) { Events.push_back("enter"); };
    Combo->OnExit = [&](TObject*) { Events.push_back("exit"); };
    Combo->SetFocus();
    EXPECT_EQ(Form->ActiveControl, Combo);
    Edit->SetFocus();
    EXPECT_EQ(Events, (std::vector<std::string> { "enter", "exit" }));
}

TEST_F(FormWithEdits, SpinValueKeepsToItsLimits)
{
    enum THow { Set, Typed, Arrowed };
    struct TCase {
        const char* Name;
        int Min, Max, Increment, Start;
        THow How;
        int Input;
        const char* Text;
        int Expected;
    };
    // Equal limits, whether 0 or 5, mean no limits at all. Typed text is a decimal number with an
    // optional sign and no spaces. Text that is not a number keeps the last value, 5, and a number
    // beyond an int stops at INT_MAX. An arrow moves by Increment times the delta: 8 + 5 = 13
    // stops at 10, and 0 + 2 × 3 = 6. Steps past INT_MAX or INT_MIN stop at those values.
    const TCase cases[] = {
        { "within", 1, 10, 1, 1, Set, 5, "", 5 },
        { "below", 1, 10, 1, 5, Set, 0, "", 1 },
        { "above", 1, 10, 1, 5, Set, 11, "", 10 },
        { "no limits, lowest int", 0, 0, 1, 0, Set, INT_MIN, "", INT_MIN },
        { "no limits, highest int", 0, 0, 1, 0, Set, INT_MAX, "", INT_MAX },
        { "equal limits are none", 5, 5, 1, 0, Set, 7, "", 7 },
        { "the whole range", INT_MIN, INT_MAX, 1, 0, Set, INT_MIN, "", INT_MIN },
        { "typed within", 0, 100, 1, 5, Typed, 0, "42", 42 },
        { "typed above", 0, 100, 1, 5, Typed, 0, "150", 100 },
        { "typed negative", 0, 0, 1, 5, Typed, 0, "-7", -7 },
        { "typed with a plus", 0, 0, 1, 5, Typed, 0, "+8", 8 },
        { "typed lowest int", 0, 0, 1, 5, Typed, 0, "-2147483648", INT_MIN },
        { "typed beyond an int", 0, 0, 1, 5, Typed, 0, "99999999999", INT_MAX },
        { "typed letters", 0, 100, 1, 5, Typed, 0, "abc", 5 },
        { "typed nothing", 0, 100, 1, 5, Typed, 0, "", 5 },
        { "typed a sign alone", 0, 0, 1, 5, Typed, 0, "-", 5 },
        { "typed a space", 0, 0, 1, 5, Typed, 0, " 6", 5 },
        { "arrow up", 0, 0, 1, 5, Arrowed, 1, "", 6 },
        { "arrow past the highest int", 0, 0, 1, INT_MAX, Arrowed, 1, "", INT_MAX },
        { "arrow past the lowest int", 0, 0, 1, INT_MIN, Arrowed, -1, "", INT_MIN },
        { "arrow steps of the increment", 1, 10, 5, 8, Arrowed, 1, "", 10 },
        { "held arrow's bigger steps", 0, 0, 2, 0, Arrowed, 3, "", 6 },
        { "arrow down at the limit", 0, 100, 1, 0, Arrowed, -1, "", 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with a new spin edit and new arrows, so no limit or value carries over
        // from the case before.
        delete Spin;
        Spin = Make<TSpinEdit>();
        Spin->SetMinValue(c.Min);
        Spin->SetMaxValue(c.Max);
        Spin->Increment = c.Increment;
        // The start value is set before the window exists; the new window then shows it.
        Spin->SetValue(c.Start);
        Spin->HandleNeeded();
        switch (c.How) {
        case Set:
            Spin->SetValue(c.Input);
            break;
        case Typed:
            Type(*Spin, c.Text);
            break;
        case Arrowed:
            EXPECT_NE(Arrow(c.Input), 0) << "the spin edit takes the step, not the up-down";
            break;
        }
        EXPECT_EQ(Spin->Value(), c.Expected);
        // Leaving the edit shows the value it kept.
        Send(Spin->Handle(), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(Spin->Text(), std::to_string(c.Expected));
        EXPECT_EQ(Shown(*Spin), std::to_string(c.Expected));
    }
}

TEST_F(FormWithEdits, SpinRunsOnChangeOncePerNewValue)
{
    // Only the upper limit is set here.
    Spin->SetMaxValue(10);
    Spin->OnChange = [&](TObject*) { Events.push_back(std::to_string(Spin->Value())); };
    Spin->SetValue(3);
    // "03" is 3, the value already there, so no event runs. "x" is not a number and keeps 3.
    Type(*Spin, "03");
    Type(*Spin, "x");
    Type(*Spin, "7");
    // One step through the form gives 8, and one through the spin edit's own window gives 9.
    Arrow(1);
    // The arrows may report to the spin edit's own window too.
    Arrow(1, Spin->Handle());
    // Lowering the limit below 9 moves the value to 5 and runs OnChange.
    Spin->SetMaxValue(5);
    EXPECT_EQ(Events, (std::vector<std::string> { "3", "7", "8", "9", "5" }));

    Widgets.ReachedDefault.clear();
    // The letter stops before the default handling, while the minus, the digit and the backspace
    // all reach it.
    Send(Spin->Handle(), WM_CHAR, 'x', 0);
    Send(Spin->Handle(), WM_CHAR, '-', 0);
    Send(Spin->Handle(), WM_CHAR, '4', 0);
    Send(Spin->Handle(), WM_CHAR, '\b', 0);
    EXPECT_EQ(Widgets.ReachedDefault, (std::vector<UINT> { WM_CHAR, WM_CHAR, WM_CHAR })) << "a letter is no digit";
}

TEST_F(FormWithEdits, SpinLimitsWidenedTakeTheTypedNumber)
{
    Spin->SetMaxValue(100);
    // The value stops at 100, but the text still reads "150".
    Type(*Spin, "150");
    EXPECT_EQ(Spin->Value(), 100);
    // Widening the limits rereads the text, so the typed number comes back. Narrowing to 120 then
    // limits it and rewrites the shown text.
    Spin->SetMaxValue(200);
    EXPECT_EQ(Spin->Value(), 150) << "the text's number is within the new limits";
    Spin->SetMaxValue(120);
    EXPECT_EQ(Spin->Value(), 120);
    EXPECT_EQ(Shown(*Spin), "120");
}

TEST_F(FormWithEdits, SpinArrowsComeAndGoWithTheEdit)
{
    Spin->SetMinValue(-5);
    Spin->SetMaxValue(5);
    Spin->SetValue(2);
    HWND arrows = Arrows();
    ASSERT_NE(arrows, 0u);
    // The up-down is bound to the edit's window as its buddy, given the limits as a 32-bit range
    // in wParam and lParam, and given the value as its position.
    EXPECT_TRUE(Sent(arrows, UDM_SETBUDDY, Spin->Handle(), 0));
    EXPECT_TRUE(Sent(arrows, UDM_SETRANGE32, static_cast<WPARAM>(-5), 5));
    EXPECT_TRUE(Sent(arrows, UDM_SETPOS32, 0, 2));
    Spin->SetMinValue(0);
    Spin->SetMaxValue(0);
    EXPECT_TRUE(Sent(arrows, UDM_SETRANGE32, static_cast<WPARAM>(INT_MIN), INT_MAX)) << "no limits: the whole range";

    // Cleared so that only the messages after the step are checked.
    Desktop.Sent.clear();
    Arrow(1);
    EXPECT_TRUE(Sent(Spin->Handle(), EM_SETSEL, 0, -1)) << "after a step the digits typed replace the text";
    Spin->SetBounds(20, 30, 80, 22);
    EXPECT_TRUE(Sent(arrows, UDM_SETBUDDY, Spin->Handle(), 0)) << "the edit's new bounds are narrowed again";

    Spin->Hide();
    EXPECT_FALSE(Desktop.Window(arrows)->Visible);
    Spin->Show();
    // Disabling the spin edit leaves its arrows visible but disables their window.
    Spin->SetEnabled(false);
    EXPECT_TRUE(Desktop.Window(arrows)->Visible);
    EXPECT_FALSE(Desktop.Window(arrows)->Enabled);
    delete Spin;
    // Set to null so the fixture holds no pointer to the deleted control.
    Spin = nullptr;
    EXPECT_EQ(Desktop.Window(arrows), nullptr) << "the arrows go with the edit";
}

} // namespace
