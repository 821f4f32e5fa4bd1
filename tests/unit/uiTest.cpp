/*
 * Tests the ui layer against a fake desktop and fake widget set, creating the application before
 * each test and destroying it after. They cover a parent that sizes itself to its children, text
 * drawing with word breaks, centring and accelerators, loading the program's pictures, dialog keys
 * and closing forms, the styles of a static text window, and a page control. Controls are made
 * with the form as owner and parent, and the fake desktop is then asked about the windows they
 * created.
 */
#include <gtest/gtest.h>

#include "ui/ComCtrls.h"
#include "ui/DrawTextFlags.h"
#include "platform/ControlConsts.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"
#include "dragdrop/Pictures.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Widgets takes Desktop by reference, so Desktop is declared first and is built first.
class Ui : public ::testing::Test {
protected:
    void SetUp() override { CreateApplication(); }
    void TearDown() override { DestroyApplication(); }
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
};

TEST_F(Ui, AutoSizingParentShiftsChildrenToTheOriginAndFitsThem)
{
    TForm form(nullptr);
    auto* a = new TLabel(&form);
    a->SetAutoSize(false);
    a->SetParent(&form);
    a->SetBounds(10, 20, 100, 50);
    auto* b = new TLabel(&form);
    b->SetAutoSize(false);
    b->SetParent(&form);
    b->SetBounds(30, 40, 100, 50);
    auto* hidden = new TLabel(&form);
    hidden->SetAutoSize(false);
    hidden->SetParent(&form);
    hidden->SetVisible(false);
    hidden->SetBounds(-50, -50, 10, 10);
    // Auto-sizing starts only here, and only visible children count. Their box, (10,20) to
    // (130,70), is shifted by (-10,-20), so a lands at the origin, b at (20,20), and the form
    // becomes 120 by 70.
    form.SetAutoSize(true);

    EXPECT_EQ(a->BoundsRect(), (TRect { 0, 0, 100, 50 })) << "the box must start at the client origin";
    EXPECT_EQ(b->BoundsRect(), (TRect { 20, 20, 120, 70 }));
    EXPECT_EQ(form.Width(), 120);
    EXPECT_EQ(form.Height(), 70);

    // Moving a to x = -10 shifts every visible control right by 10: a goes to 0, b goes from 20 to
    // 30, and the width becomes 30+100 = 130.
    a->SetLeft(-10); // a negative position pushes every visible control along
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(b->Left(), 30);
    EXPECT_EQ(form.Width(), 130);
    EXPECT_EQ(hidden->Left(), -50) << "invisible controls neither count nor move";
}

TEST_F(Ui, DrawTextBreaksAlignsAndUnderlinesTheAccelerator)
{
    fake::TRecordingCanvas canvas; // 6 pixels a character, 13 a line
    TRect r { 0, 0, 60, 100 };
    // At 6 pixels a character, "Open the" is 48 pixels wide and fits in 60, but adding " door"
    // would make 78, so the text breaks there. Two 13-pixel lines give a height of 26, and the &
    // is not drawn.
    int height = canvas.DrawText("&Open the door", r, DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(canvas.TextsDrawn(), (std::vector<std::string> { "Open the", "door" }));
    EXPECT_EQ(height, 26);
    EXPECT_EQ(canvas.Texts[0].X, 6) << "centred: (60 - 48) / 2";
    EXPECT_EQ(canvas.Texts[1].Y, 13);

    canvas.Log.clear();
    TRect one { 0, 0, 100, 13 };
    // "&&" draws one ampersand and "&q" underlines the q. In "Save & quit", q is at index 7, so
    // the line runs from 7*6 = 42 to 48 at y = 12.
    canvas.DrawText("Save && &quit", one, DT_SINGLELINE);
    EXPECT_EQ(canvas.Texts.back().Text, "Save & quit");
    EXPECT_EQ(canvas.Log.back(), "Line 42,12,48,12") << "q (the eighth character) is underlined";

    TRect calc { 0, 0, 0, 0 };
    // Three lines give 3*13 = 39, and the widest line, "bcd", gives 3*6 = 18.
    canvas.DrawText("a\r\nbcd\rEF", calc, DT_CALCRECT);
    EXPECT_EQ(calc, (TRect { 0, 0, 18, 39 })) << "CR LF, LF and a lone CR each end a line";
}

TEST_F(Ui, OwnPicturesLoadWithTheirTransparency)
{
    TBitmap arrow = LoadPicture("arrow_down");
    ASSERT_EQ(arrow.Width(), 50);
    ASSERT_EQ(arrow.Height(), 50);
    EXPECT_TRUE(arrow.Transparent);
    // The top byte of the pixel is checked as opacity: 0 at the corner and 255 in the body.
    EXPECT_EQ(arrow.Pixel(0, 0) >> 24, 0u) << "the corner of an arrow picture is see-through";
    EXPECT_EQ(arrow.Pixel(25, 30) >> 24, 255u) << "the arrow's body is solid";
    // Each of these smaller pictures is 16 wide and has something drawn in it, while an unknown
    // name gives an empty bitmap.
    for (const char* name : { "tray_starting", "tray", "up", "down", "help", "ruler", "hammer", "power", "ok" }) {
        TBitmap p = LoadPicture(name);
        EXPECT_EQ(p.Width(), 16) << name;
        EXPECT_FALSE(p.Blank()) << name;
    }
    EXPECT_TRUE(LoadPicture("no such picture").Empty());
}

TEST_F(Ui, FormKeysCloseAndModalResults)
{
    TForm form(nullptr);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetDefault(true);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetCancel(true);
    std::vector<std::string> pressed;
    ok->OnClick = [&](TObject*) { pressed.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { pressed.push_back("cancel"); };

    // Return clicks the default button and Escape clicks the cancel button. Any other key is not
    // handled, and the clicks are logged in that order.
    EXPECT_TRUE(form.DialogKey(VK_RETURN));
    EXPECT_TRUE(form.DialogKey(VK_ESCAPE));
    EXPECT_FALSE(form.DialogKey('A'));
    EXPECT_EQ(pressed, (std::vector<std::string> { "ok", "cancel" }));
    ok->SetEnabled(false);
    EXPECT_FALSE(form.DialogKey(VK_RETURN)) << "a disabled default button takes no key";

    form.Show();
    form.Close();
    EXPECT_FALSE(form.Visible()) << "closing a form that is not the main form hides it";
    EXPECT_FALSE(Widgets.QuitPosted);

    // Once the form is MainForm, Close posts a quit instead of only hiding. MainForm is cleared
    // again before the local form is destroyed.
    Application->MainForm = &form;
    form.Show();
    form.Close();
    EXPECT_TRUE(Widgets.QuitPosted) << "closing the main form ends the application";
    Application->MainForm = nullptr;
}

TEST_F(Ui, StaticTextIsASystemStaticWithItsAlignmentAndPrefixInItsStyles)
{
    struct Case {
        TAlignment Alignment;
        bool ShowAccelChar;
        DWORD Style;
    };
    const Case cases[] = {
        { taLeftJustify, true, SS_LEFT },
        { taCenter, true, SS_CENTER },
        { taRightJustify, false, SS_RIGHT | SS_NOPREFIX },
    };
    TForm form(nullptr);
    auto* text = new TStaticText(&form);
    text->SetParent(&form);
    text->SetCaption("Save && quit");
    form.Show();
    for (const Case& c : cases) {
        text->SetAlignment(c.Alignment);
        text->SetShowAccelChar(c.ShowAccelChar);
        TCreateParams params;
        text->CreateParams(params);
        EXPECT_EQ(params.WinClassName, "STATIC");
        // Only the alignment and prefix bits are compared. taLeftJustify with the prefix shown
        // expects SS_LEFT, which is zero.
        EXPECT_EQ(params.Style & (SS_CENTER | SS_RIGHT | SS_NOPREFIX), c.Style) << c.Alignment;
        ASSERT_TRUE(text->HandleAllocated());
        EXPECT_EQ(Desktop.GetClassNameW(text->WindowHandle()), "STATIC");
        // The caption reaches the window text unchanged, with "&&" still doubled.
        EXPECT_EQ(Desktop.GetWindowTextW(text->WindowHandle()), "Save && quit");
    }
    // The system reads the styles only when it makes the window: a change makes a new one.
    HWND old = text->WindowHandle();
    // This changes the styles from right to left, so the old window is destroyed and a new one is
    // made under the form's window.
    text->SetAlignment(taLeftJustify);
    EXPECT_NE(text->WindowHandle(), old);
    EXPECT_FALSE(Desktop.IsWindow(old));
    EXPECT_EQ(Desktop.Window(text->WindowHandle())->Parent, form.WindowHandle());
}

TEST_F(Ui, PageControlShowsOneSheetAtATime)
{
    TForm form(nullptr);
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    auto* first = new TTabSheet(&form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(&form);
    second->SetPageControl(pages);
    // The first sheet added becomes the active one.
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    pages->SetActivePageIndex(1);
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(second->Visible());
    delete second;
    // Deleting the active sheet also removes it from the page control.
    EXPECT_EQ(pages->ActivePage(), first) << "removing the active sheet shows the first one";
    EXPECT_TRUE(first->Visible());
}

} // namespace
