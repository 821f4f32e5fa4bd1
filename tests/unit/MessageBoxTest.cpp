// The message box: its text in a window a screen reader reads, Ctrl+C at any of its controls
// putting the box on the clipboard in the system's layout, and buttons wide enough for their
// captions.
#include <gtest/gtest.h>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "support/FakeWidgets.h"
#include "ui/DrawTextFlags.h"
#include "ui/Dialogs.h"

using namespace plat;

namespace {

// Every box in these tests uses this one font, so the measured widths depend only on the fake
// canvas.
const TFont BoxFont { "Tahoma", -11, 0, clWindowText };
// This separator frames each section of the copied text and ends in CR LF, as the clipboard text
// does.
const std::string Rule = "---------------------------\r\n";

class MessageBoxOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override { CreateApplication(); }
    void TearDown() override
    {
        Box.reset();
        DestroyApplication();
    }
    // Each call replaces any box shown before, so references taken from an earlier call no longer
    // point to a live box.
    TMessageForm& Show(const std::string& text, const std::vector<TMessageButton>& buttons)
    {
        Box = std::make_unique<TMessageForm>(nullptr, BoxFont, text, mtWarning, buttons);
        Box->Show();
        return *Box;
    }
    // Ctrl is down in the desktop's key state while the keydown is sent and is released
    // afterwards, so the box sees Ctrl held during the C.
    void PressCtrlC(TWinControl& at)
    {
        Desktop.PressKey(VK_CONTROL);
        Desktop.SendMessageW(at.Handle(), WM_KEYDOWN, 'C', 0);
        Desktop.ReleaseKey(VK_CONTROL);
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    std::unique_ptr<TMessageForm> Box;
};

struct CopyCase {
    const char* Text;
    std::vector<TMessageButton> Buttons;
    std::string Copied;
};

TEST_F(MessageBoxOnTheDesktop, CtrlCCopiesCaptionMessageAndButtonsAsTheSystemLaysThemOut)
{
    // Mnemonic ampersands are dropped and a doubled one becomes a single one. A lone CR in the
    // message becomes CR LF, and every button caption is followed by three spaces, all on one
    // line.
    const CopyCase cases[] = {
        { "Save the changes?", { { "&Yes", mrYes }, { "&No", mrNo } },
            Rule + "Warning\r\n" + Rule + "Save the changes?\r\n" + Rule + "Yes   No   \r\n" + Rule },
        { "Error \rThe taskbar went away.", { { "E&xit program", mrOk }, { "Save && quit", mrCancel } },
            Rule + "Warning\r\n" + Rule + "Error \r\nThe taskbar went away.\r\n" + Rule
                + "Exit program   Save & quit   \r\n" + Rule },
    };
    for (const CopyCase& c : cases) {
        TMessageForm& box = Show(c.Text, c.Buttons);
        PressCtrlC(*box.Buttons.front());
        EXPECT_EQ(Desktop.ClipboardText(), c.Copied) << c.Text;
        EXPECT_FALSE(Desktop.ClipboardOpen) << "the clipboard must be closed again for other programs";
        // The box's own window becomes the clipboard owner.
        EXPECT_EQ(Desktop.ClipboardOwner, box.Handle());
        EXPECT_EQ(Desktop.GlobalBlocks(), 0u) << "the memory went to the clipboard";
    }
}

TEST_F(MessageBoxOnTheDesktop, CtrlCCopiesWhicheverControlHasTheKeyAndOnlyWithCtrlAlone)
{
    TMessageForm& box = Show("Quit?", { { "OK", mrOk }, { "Cancel", mrCancel } });
    // Both buttons and the form itself must copy the same text, whichever of them receives the
    // key.
    for (TWinControl* at : std::vector<TWinControl*> { box.Buttons[0], box.Buttons[1], &box }) {
        Desktop.Clipboard.clear();
        PressCtrlC(*at);
        EXPECT_EQ(Desktop.ClipboardText(), box.CopyText()) << "Ctrl+C at window " << at->Handle();
    }

    Desktop.Clipboard.clear();
    // A plain C is sent first, then Ctrl and Alt are both held for a second C; neither may put
    // anything on the emptied clipboard.
    Desktop.SendMessageW(box.Buttons[0]->Handle(), WM_KEYDOWN, 'C', 0);
    Desktop.PressKey(VK_CONTROL);
    Desktop.PressKey(VK_MENU);
    Desktop.SendMessageW(box.Buttons[0]->Handle(), WM_KEYDOWN, 'C', 0);
    EXPECT_EQ(Desktop.ClipboardText(), "") << "C alone and Ctrl+Alt+C copy nothing";
}

TEST_F(MessageBoxOnTheDesktop, AClipboardThatWillNotTakeTheTextIsLeftAsItWas)
{
    TMessageForm& box = Show("Quit?", { { "OK", mrOk } });
    // The existing content is UTF-16 little-endian text with a closing zero unit, and it must
    // survive the failed copies.
    Desktop.Clipboard[CF_UNICODETEXT] = { 'm', 0, 'i', 0, 'n', 0, 'e', 0, 0, 0 };
    Desktop.ClipboardHeldElsewhere = true;
    // CopyToClipboard returns false both when the clipboard cannot be opened and when it refuses
    // the data.
    EXPECT_FALSE(box.CopyToClipboard());
    EXPECT_EQ(Desktop.ClipboardText(), "mine") << "another program holds the clipboard open";

    Desktop.ClipboardHeldElsewhere = false;
    Desktop.ClipboardRefusesData = true;
    EXPECT_FALSE(box.CopyToClipboard());
    EXPECT_EQ(Desktop.GlobalBlocks(), 0u) << "memory the clipboard did not take must be freed";
    EXPECT_FALSE(Desktop.ClipboardOpen) << "the clipboard must be closed again for other programs";
}

TEST_F(MessageBoxOnTheDesktop, MessageStandsInAStaticWindowWhoseTextIsTheMessage)
{
    // The message is long enough to wrap and holds a lone CR, so both the wrapping and the forced
    // break show.
    const std::string message = "The taskbar could not be read, because another program holds it and does not "
                                "answer.\rOrdavia will try again.";
    TMessageForm& box = Show(message, { { "OK", mrOk } });
    std::vector<std::string> texts;
    // The text of every STATIC child is collected; exactly one is expected, holding the message
    // unchanged.
    for (HWND child : Desktop.Window(box.Handle())->Children)
        if (Desktop.GetClassNameW(child) == "STATIC")
            texts.push_back(Desktop.GetWindowTextW(child));
    EXPECT_EQ(texts, std::vector<std::string> { message }) << "a screen reader reads the message from its window";

    fake::TRecordingCanvas canvas;
    box.PaintWindow(canvas);
    EXPECT_TRUE(canvas.TextsDrawn().empty())
        << "the system's static draws the message; the form must not draw it again";

    // The static breaks the text as the box measured it: lines of up to 420 pixels.
    fake::TRecordingCanvas shown;
    TRect r = box.lMessage->ClientRect();
    // Drawing the message with word breaks into the label's client area shows which lines the
    // label's width produces.
    shown.DrawText(message, r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    EXPECT_EQ(shown.TextsDrawn(),
        (std::vector<std::string> {
            "The taskbar could not be read, because another program holds it and",
            "does not answer.",
            "Ordavia will try again.",
        }));
    // There are three lines, so the label's height is exactly three of the fake canvas's line
    // heights.
    EXPECT_EQ(box.lMessage->Height(), 3 * fake::TRecordingCanvas::LineHeight) << "every line fits the window";

    // The flag is read from the window style the label asks for when it is created.
    TCreateParams params;
    box.lMessage->CreateParams(params);
    EXPECT_TRUE(params.Style & SS_NOPREFIX) << "an ampersand in a message must show as it is";
}

TEST_F(MessageBoxOnTheDesktop, EveryButtonIsWideEnoughForTheLongestCaption)
{
    const std::string longCaption = "Exit the program and keep the buttons where they are";
    TMessageForm& box = Show("Quit?", { { "OK", mrOk }, { "&" + longCaption, mrCancel } });
    // The default button's outline, the 3D edge and the focus rectangle take 4 pixels a side.
    int needed = fake::TRecordingCanvas::CharWidth * static_cast<int>(longCaption.size()) + 2 * 4;
    TButton& ok = *box.Buttons[0];
    TButton& exit = *box.Buttons[1];
    EXPECT_GE(exit.Width(), needed) << "the caption is cut at the button's edges";
    EXPECT_EQ(ok.Width(), exit.Width()) << "the buttons of a box share one width";
    EXPECT_GE(exit.Left(), ok.Left() + ok.Width()) << "the buttons overlap";
    EXPECT_GE(ok.Left(), 0);
    EXPECT_LE(exit.Left() + exit.Width(), box.Width()) << "the row runs past the box's edge";
    // If the box is W wide and the last button ends at R, the first button must start at W - R, so
    // the row is centred.
    EXPECT_EQ(ok.Left(), box.Width() - (exit.Left() + exit.Width())) << "the row stands in the middle";

    // Showing a new box destroys the previous one, so box, ok and exit must not be used after
    // this.
    TMessageForm& small = Show("Quit?", { { "OK", mrOk } });
    // A caption narrower than 80 pixels still gets a button 80 pixels wide.
    EXPECT_EQ(small.Buttons[0]->Width(), 80) << "a short caption keeps the usual width";
}

} // namespace
