/*
 * These tests cover the label's caption shortening: a caption too wide for the label is cut with
 * "..." at its end or shortened toward its last path part, depending on Showtype. The width is
 * counted in characters, not bytes. The fixture parents a 60 x 17 label to a form, and Shown()
 * paints it to a recording canvas and joins every drawn text with "|". Other tests cover where the
 * alignment places the cut text, how the prefix switch affects "&" and the focus control, when the
 * background is filled, and how a theme replaces font and colour.
 */
#include "checklist/KivLabel.h"

#include <gtest/gtest.h>

#include "support/FakeWidgets.h"
#include "ui/Theme.h"

namespace {

class KivLabel : public ::testing::Test {
protected:
    // The label already exists from its member initialiser, so SetUp only parents it and sets its
    // size.
    void SetUp() override
    {
        CreateApplication();
        Label->SetParent(&Form);
        Label->SetBounds(0, 0, 60, 17); // ten characters of the canvas's 6 pixels
    }
    void TearDown() override
    {
        // ThemeManager() is shared, so an active theme is switched off before the next test.
        ThemeManager().SetActive(false);
        DestroyApplication();
    }
    std::string Shown()
    {
        fake::TRecordingCanvas canvas;
        Label->Paint(canvas);
        std::string all;
        for (auto& t : canvas.TextsDrawn())
            all += (all.empty() ? "" : "|") + t;
        return all;
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm Form { nullptr };
    // Form is declared before Label, so it exists when it is passed as the label's owner.
    TKivLabel* Label = new TKivLabel(&Form);
};

struct ShorteningCase {
    TShowtype Showtype;
    const char* Caption;
    const char* Shown;
};

TEST_F(KivLabel, ShortensALongCaptionAsItsShowtypeSays)
{
    // At 6 pixels per character, ten characters fit. shEnd keeps seven characters plus "...".
    // ShPath turns "C:\Docs\a.txt" (13 characters) into "C...\a.txt" (10 characters). A long file
    // name is kept whole even when it is wider than the label.
    const ShorteningCase cases[] = {
        { shEnd, "Short", "Short" },
        { shEnd, "Untitled - Notepad", "Untitle..." },
        { ShPath, "C:\\Docs\\a.txt", "C...\\a.txt" },
        { ShPath, "C:\\verylongname.txt", "...\\verylongname.txt" },
        { shNormal, "Untitled - Notepad", "Untitled - Notepad" },
        // Ten characters, whatever their bytes: shown whole, or cut between characters.
        { shEnd, "Привет мир", "Привет мир" },
        { shEnd, "Привет, мир: заметки", "Привет,..." },
        { shEnd, "你好世界你好世界你好世界", "你好世界你好世..." },
        { ShPath, "C:\\文件\\笔记.txt", "...\\笔记.txt" },
    };
    for (const auto& c : cases) {
        Label->SetShowtype(c.Showtype);
        Label->SetCaption(c.Caption);
        EXPECT_EQ(Shown(), c.Shown) << c.Caption;
    }
    Label->SetShowtype(shNormal);
    Label->SetWordWrap(true);
    Label->SetCaption("Untitled - Notepad");
    EXPECT_EQ(Shown(), "Untitled -|Notepad") << "the standard label wraps instead";
}

TEST_F(KivLabel, EndEllipsisIsPlacedAsTheAlignmentSays)
{
    // Ten characters fit in 65 pixels: the cut text is 60 wide, so the alignment shows.
    Label->SetWidth(65);
    Label->SetShowtype(shEnd);
    Label->SetCaption("Untitled - Notepad");
    struct Case {
        TAlignment Alignment;
        int X;
    } cases[] = { { taLeftJustify, 0 }, { taCenter, 2 }, { taRightJustify, 5 } };
    for (const auto& c : cases) {
        Label->SetAlignment(c.Alignment);
        fake::TRecordingCanvas canvas;
        Label->Paint(canvas);
        ASSERT_EQ(canvas.Texts.size(), 1u);
        EXPECT_EQ(canvas.Texts[0].Text, "Untitle...");
        EXPECT_EQ(canvas.Texts[0].X, c.X) << "alignment " << c.Alignment;
    }
}

TEST_F(KivLabel, WithoutPrefixTheAmpersandShowsAndTheFocusControlIsLentOut)
{
    auto* target = new TButton(&Form);
    Label->SetShowtype(shEnd);
    Label->SetCaption("Save & quit");
    Label->SetFocusControl(target);
    // With the prefix on, "&" is not drawn, so ten characters remain and the caption fits uncut.
    // With the prefix off, "&" counts as text, so the caption is eleven characters and is cut to
    // seven plus "...".
    EXPECT_EQ(Shown(), "Save  quit") << "with the prefix on, & marks the blank after it";

    Label->SetUsePrefix(false);
    EXPECT_EQ(Shown(), "Save & ...");
    // While the prefix is off, FocusControl reads null. The next paint after the prefix is turned
    // back on restores the target.
    EXPECT_EQ(Label->FocusControl(), nullptr);
    Label->SetUsePrefix(true);
    Shown();
    EXPECT_EQ(Label->FocusControl(), target) << "the next paint gives the focus control back";
}

TEST_F(KivLabel, OnlyAnOpaqueLabelPaintsItsBackground)
{
    Label->SetShowtype(shEnd);
    Label->SetCaption("x");
    Label->SetColor(RGBColor(1, 2, 3));
    fake::TRecordingCanvas transparent;
    Label->Paint(transparent);
    // A transparent label's first drawing call is the text. An opaque one first fills the whole 60
    // x 17 rectangle; RGBColor(1, 2, 3) is logged as #030201.
    EXPECT_EQ(transparent.Log.front().rfind("TextOut", 0), 0u) << "transparent by default: text only";

    Label->SetTransparent(false);
    fake::TRecordingCanvas opaque;
    Label->Paint(opaque);
    EXPECT_EQ(opaque.Log.front(), "FillRect 0,0,60,17 #030201");
}

TEST_F(KivLabel, AThemeReplacesFontAndColourWhenSetOrRemoved)
{
    Label->SetFont({ "Tahoma", -11, fsBold, clNavy });
    // Activating a theme replaces the explicit bold font with the theme's window text font and
    // sets the colour to the button colour. Removing the theme leaves clWindow even after the
    // colour was set to red.
    ThemeManager().SetActive(true);
    EXPECT_EQ(Label->Font(), ThemeManager().WindowTextNormal) << "the bold navy font gives way to the theme's";
    EXPECT_EQ(Label->Color(), ThemeManager().ButtonNormal);

    Label->SetColor(clRed);
    ThemeManager().SetActive(false);
    EXPECT_EQ(Label->Color(), clWindow) << "removing the theme leaves the window colour";

    ThemeManager().SetActive(true);
    // A label created while a theme is active gets the theme font and the panel colour, not the
    // button colour an existing label gets on activation.
    TKivLabel late(nullptr);
    EXPECT_EQ(late.Font(), ThemeManager().WindowTextNormal) << "made while a theme is active: set at once";
    EXPECT_EQ(late.Color(), ThemeManager().PanelNormal);
}

} // namespace
