// The check list as an accessibility client reads it on the fake desktop: its children, names and
// roles, the states after a check, a selection and a scroll, the default action, the events and
// their order, and stale child ids after a row or the whole list went.
#include <gtest/gtest.h>

#include <memory>

#include "checklist/KivCheckList.h"
#include "checklist/KivCheckListAccess.h"
#include "platform/AccessConsts.h"
#include "platform/Consts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"

using namespace plat;

namespace {

// Six rows under a visible "Name" column and a hidden one, in a list tall enough for three rows:
// the last three are scrolled out of view.
class ListWithClient : public ::testing::Test {
protected:
    // Sort column -1 keeps the rows in the order added, and BeginUpdate and EndUpdate batch the
    // six adds. The bounds are 22 + 54 = 76 pixels high, so rows 0 to 2 are in view and rows 3 to
    // 5 are offscreen.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 50, 400, 400);
        List = new TKivCheckList(Form);
        List->SetParent(Form);
        Form->Show();
        List->SetSortColumn(-1);
        List->Columns().Add()->SetCaption("Name");
        List->Columns()[0]->SetWidth(150);
        List->Columns().Add()->SetCaption("Secret");
        List->Columns()[1]->SetVisible(false);
        List->Items().BeginUpdate();
        for (const char* name : { "zero", "one", "two", "three", "four", "five" })
            List->Items().Add()->SetCaption(name);
        List->Items().EndUpdate();
        // Header 22 and three rows of 18.
        List->SetBounds(10, 20, 200, 22 + 3 * 18);
        // Records each checked row's caption so tests can see that the list's check event ran.
        List->OnItemCheck = [this](TObject*, TKivListItem* item) { Checks.push_back(item->Caption()); };
        // The access object is held as a shared_ptr, which lets it outlive the list in the
        // stale-id test.
        Access = List->Access();
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    void Key(int key)
    {
        // A key down followed by a key up to the list's window, as a keystroke arrives.
        Desktop.SendMessageW(List->Handle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        Desktop.SendMessageW(List->Handle(), WM_KEYUP, static_cast<WPARAM>(key), 0);
    }
    long StateOf(int row)
    {
        long state = 0;
        // A failed State call fails the test and leaves the state at 0.
        EXPECT_TRUE(Access->State(Access->RowChild(row), state));
        return state;
    }
    // The events raised since the last call, as "focus 3" lines (child ids).
    std::vector<std::string> TakeEvents()
    {
        // Also checks that every event came from the list's window with OBJID_CLIENT. Kinds other
        // than the three become "other", so an unexpected event still shows up in a comparison,
        // and the clear means each call reports only what is new.
        std::vector<std::string> out;
        for (const auto& e : Desktop.WinEvents) {
            EXPECT_EQ(e.Wnd, List->Handle());
            EXPECT_EQ(e.Object, OBJID_CLIENT);
            const char* kind = e.Event == EVENT_OBJECT_FOCUS ? "focus"
                : e.Event == EVENT_OBJECT_SELECTION          ? "selection"
                : e.Event == EVENT_OBJECT_STATECHANGE        ? "state"
                                                             : "other";
            out.push_back(std::string(kind) + " " + std::to_string(e.Child));
        }
        Desktop.WinEvents.clear();
        return out;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TKivCheckList* List = nullptr;
    std::shared_ptr<TKivCheckListAccess> Access;
    std::vector<std::string> Checks;
};

// Child ids: CHILDID_SELF is the list, 1 is the single visible column's header, and row r is child
// r + 2. The hidden column is not counted, hence 1 + 6. Without the header the count drops to 6
// and child 1 is row zero.
TEST_F(ListWithClient, ChildrenAreTheVisibleColumnsThenOneListItemPerRowNamedByItsCaption)
{
    ASSERT_EQ(Access->ChildCount(), 1 + 6) << "the hidden column is no child";
    std::string name;
    long role = 0;
    ASSERT_TRUE(Access->Name(CHILDID_SELF, name));
    EXPECT_EQ(name, "Name") << "the list is named by what its first column holds";
    ASSERT_TRUE(Access->Role(CHILDID_SELF, role));
    EXPECT_EQ(role, ROLE_SYSTEM_LIST);
    ASSERT_TRUE(Access->Name(1, name));
    EXPECT_EQ(name, "Name");
    ASSERT_TRUE(Access->Role(1, role));
    EXPECT_EQ(role, ROLE_SYSTEM_COLUMNHEADER);
    const char* captions[] = { "zero", "one", "two", "three", "four", "five" };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Access->RowChild(row), row + 2);
        ASSERT_TRUE(Access->Name(Access->RowChild(row), name));
        EXPECT_EQ(name, captions[row]);
        ASSERT_TRUE(Access->Role(Access->RowChild(row), role));
        EXPECT_EQ(role, ROLE_SYSTEM_LISTITEM);
    }
    List->SetHeaderVisible(false);
    EXPECT_EQ(Access->ChildCount(), 6);
    ASSERT_TRUE(Access->Name(1, name));
    EXPECT_EQ(name, "zero") << "without a header the rows come first";
}

TEST_F(ListWithClient, StatesFollowChecksSelectionFocusAndScrolling)
{
    // Rows start checked, as rows 0, 3 and 5 show without being set. Selecting row 0 and pressing
    // Down moves selection and focus to row 1, and row 2's grayed state reads as MIXED.
    List->Items()[1]->SetChecked(false);
    List->Items()[2]->SetState(cbGrayed);
    List->SetFocus();
    List->Items()[0]->SetSelected(true);
    Key(VK_DOWN);
    const long base = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    struct {
        int row;
        long state;
        const char* why;
    } before[] = {
        { 0, base | STATE_SYSTEM_CHECKED, "checked, no longer selected" },
        { 1, base | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED, "unchecked, selected and focused by the key" },
        { 2, base | STATE_SYSTEM_MIXED, "grayed" },
        { 3, base | STATE_SYSTEM_CHECKED | STATE_SYSTEM_OFFSCREEN, "below the view" },
        { 5, base | STATE_SYSTEM_CHECKED | STATE_SYSTEM_OFFSCREEN, "below the view" },
    };
    for (const auto& c : before)
        EXPECT_EQ(StateOf(c.row), c.state) << "row " << c.row << ": " << c.why;

    // At the maximum scroll position the last three rows are in view, so row 0 goes offscreen and
    // row 5 comes into view.
    List->SetVScrollPos(List->VScrollMax());
    EXPECT_TRUE(StateOf(0) & STATE_SYSTEM_OFFSCREEN) << "scrolled above the view";
    EXPECT_FALSE(StateOf(5) & STATE_SYSTEM_OFFSCREEN) << "scrolled into the view";

    // When focus leaves the list, FOCUSED clears and Focus returns -1, but the selection stays on
    // row 1, which is child 3.
    Form->SetFocus();
    EXPECT_FALSE(StateOf(1) & STATE_SYSTEM_FOCUSED) << "the focus left the list";
    EXPECT_EQ(Access->Focus(), -1);
    std::vector<long> selection = Access->Selection();
    EXPECT_EQ(selection, std::vector<long>({ Access->RowChild(1) }));
}

TEST_F(ListWithClient, LocationIsTheRowOnTheScreenAndHitTestFindsItBack)
{
    TRect self, row;
    // Row 1's top is the list's top plus the 22-pixel header plus row 0's 18. Its width is the
    // 150-pixel column, not the 200-pixel list.
    ASSERT_TRUE(Access->Location(CHILDID_SELF, self));
    ASSERT_TRUE(Access->Location(Access->RowChild(1), row));
    EXPECT_EQ(row.Left, self.Left);
    EXPECT_EQ(row.Top, self.Top + 22 + 18) << "below the header and the first row";
    EXPECT_EQ(row.Bottom - row.Top, 18);
    EXPECT_EQ(row.Right - row.Left, 150);
    // Hit testing maps points back: inside row 1 gives its child, the header gives column child 1,
    // and a point left of the list gives -1.
    EXPECT_EQ(Access->HitTest(row.Left + 5, row.Top + 5), Access->RowChild(1));
    EXPECT_EQ(Access->HitTest(self.Left + 5, self.Top + 5), 1) << "the header's column";
    EXPECT_EQ(Access->HitTest(self.Left - 5, self.Top + 5), -1) << "outside the list";
    // Scrolling 18 pixels, exactly one row, moves row 1 up to where row 0 was.
    List->SetVScrollPos(18);
    ASSERT_TRUE(Access->Location(Access->RowChild(1), row));
    EXPECT_EQ(row.Top, self.Top + 22) << "one row scrolled: the second row is the first in view";
}

TEST_F(ListWithClient, DefaultActionTogglesTheCheckBoxAsTheUserWould)
{
    // Row 3 starts checked, so its action is "Uncheck". Doing it unchecks the row and runs
    // OnItemCheck with "three", after which the action reads "Check". Neither a column nor the
    // list itself has an action.
    const long child = Access->RowChild(3);
    std::string action;
    ASSERT_TRUE(Access->DefaultAction(child, action));
    EXPECT_EQ(action, "Uncheck");
    ASSERT_TRUE(Access->DoDefaultAction(child));
    EXPECT_FALSE(List->Items()[3]->Checked());
    EXPECT_EQ(Checks, std::vector<std::string>({ "three" })) << "the list's check event runs";
    ASSERT_TRUE(Access->DefaultAction(child, action));
    EXPECT_EQ(action, "Check");
    EXPECT_FALSE(Access->DoDefaultAction(1)) << "a column has no default action";
    EXPECT_FALSE(Access->DoDefaultAction(CHILDID_SELF));
}

TEST_F(ListWithClient, SelectByTheClientSelectsAndFocusesTheRow)
{
    // With both flags the list takes focus, row 4 becomes the selection, and the row, offscreen
    // before, is scrolled into view.
    ASSERT_TRUE(Access->Select(Access->RowChild(4), SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION));
    EXPECT_TRUE(List->Focused());
    EXPECT_EQ(List->Selected(), List->Items()[4]);
    EXPECT_EQ(Access->Focus(), Access->RowChild(4));
    EXPECT_FALSE(StateOf(4) & STATE_SYSTEM_OFFSCREEN) << "scrolled into view";
}

TEST_F(ListWithClient, EventsFollowTheUserSelectionBeforeFocusAndTheCheckAlone)
{
    // Taking the focus raises events of its own; this call discards them.
    List->SetFocus();
    TakeEvents();
    List->Items()[0]->SetSelected(true);
    // Selection comes before focus, both for child 2, which is row 0; Down does the same for row
    // 1, child 3.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({ "selection 2", "focus 2" }));
    Key(VK_DOWN);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({ "selection 3", "focus 3" }));
    // Space toggles row 1's check and only its state is reported; unchecking row 4 from code
    // reports child 6.
    Key(VK_SPACE);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({ "state 3" })) << "a toggle changes no selection";
    List->Items()[4]->SetChecked(false);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({ "state 6" })) << "a check from code is told too";

    // A rebuild that puts back the same rows and selection tells nothing.
    List->Items().BeginUpdate();
    // Row 1 was already selected before the rebuild, so putting back the same captions and
    // selecting it again raises no event.
    List->Items().Clear();
    for (const char* name : { "zero", "one", "two", "three", "four", "five" })
        List->Items().Add()->SetCaption(name);
    List->Items().EndUpdate();
    List->Items()[1]->SetSelected(true);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>());

    // Leaving and returning: the focus event names the still-selected row 1, child 3.
    Form->SetFocus();
    TakeEvents();
    List->SetFocus();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({ "focus 3" })) << "the focus coming back is told";
}

TEST_F(ListWithClient, StaleChildIdsAnswerErrors)
{
    // After row 5, child 7, is deleted, every call on that id fails, as does a negative id, and
    // the count becomes 1 + 5 = 6.
    const long last = Access->RowChild(5);
    List->Items().Delete(5);
    std::string text;
    long value = 0;
    TRect r;
    EXPECT_FALSE(Access->Name(last, text));
    EXPECT_FALSE(Access->Role(last, value));
    EXPECT_FALSE(Access->State(last, value));
    EXPECT_FALSE(Access->Location(last, r));
    EXPECT_FALSE(Access->DefaultAction(last, text));
    EXPECT_FALSE(Access->DoDefaultAction(last));
    EXPECT_FALSE(Access->Select(last, SELFLAG_TAKESELECTION));
    EXPECT_FALSE(Access->Name(-3, text));
    EXPECT_EQ(Access->ChildCount(), 6);

    // The list goes while a client still holds its object.
    delete List;
    // With the list gone, the object it handed out reports not alive: no children, failed calls,
    // and -1 from Focus and HitTest.
    List = nullptr;
    EXPECT_FALSE(Access->Alive());
    EXPECT_EQ(Access->ChildCount(), 0);
    EXPECT_FALSE(Access->Name(CHILDID_SELF, text));
    EXPECT_FALSE(Access->State(2, value));
    EXPECT_FALSE(Access->DoDefaultAction(2));
    EXPECT_EQ(Access->Focus(), -1);
    EXPECT_EQ(Access->HitTest(0, 0), -1);
}

} // namespace
