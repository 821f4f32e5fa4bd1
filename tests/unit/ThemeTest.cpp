// Themed parts for owner-drawn controls: the states a control names map to the part and state
// numbers uxtheme documents, the style's colours fall back to the classic ones when no style is
// in force or it lacks them, a theme change reaches the services before any listener, and the
// parts a control draws through its canvas show in the recording canvas's log.
#include <gtest/gtest.h>

#include "platform/Consts.h"
#include "platform/ThemeConsts.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"
#include "ui/Theme.h"

using namespace plat;

namespace {

std::string Describe(const TThemedElementDetails& d)
{
    return std::string(ThemedElementName(d.Element)) + " " + std::to_string(d.Part) + " " + std::to_string(d.State);
}

TEST(ThemedElementDetails, CheckBoxStatesAreTheDocumentedNumbers)
{
    struct TCase {
        bool Checked, Mixed, Hot, Pressed, Enabled;
        int State;
    };
    const TCase cases[] = {
        { false, false, false, false, true, 1 }, // CBS_UNCHECKEDNORMAL
        { false, false, true, false, true, 2 }, // CBS_UNCHECKEDHOT
        { false, false, true, true, true, 3 }, // CBS_UNCHECKEDPRESSED: pressed wins over hot
        { false, false, true, true, false, 4 }, // CBS_UNCHECKEDDISABLED: disabled wins over both
        { true, false, false, false, true, 5 }, // CBS_CHECKEDNORMAL
        { true, false, true, false, true, 6 }, // CBS_CHECKEDHOT
        { true, false, false, true, true, 7 }, // CBS_CHECKEDPRESSED
        { true, false, false, false, false, 8 }, // CBS_CHECKEDDISABLED
        { false, true, false, false, true, 9 }, // CBS_MIXEDNORMAL
        { true, true, true, false, true, 10 }, // CBS_MIXEDHOT: mixed wins over checked
        { false, true, false, true, true, 11 }, // CBS_MIXEDPRESSED
        { false, true, true, true, false, 12 }, // CBS_MIXEDDISABLED
    };
    for (const TCase& c : cases) {
        TThemedElementDetails d = CheckBoxDetails(c.Checked, c.Mixed, c.Hot, c.Pressed, c.Enabled);
        EXPECT_EQ(Describe(d), "teButton 3 " + std::to_string(c.State))
            << "checked " << c.Checked << " mixed " << c.Mixed << " hot " << c.Hot << " pressed " << c.Pressed
            << " enabled " << c.Enabled << ": the box would show another state's picture";
    }
}

TEST(ThemedElementDetails, HeaderAndListItemStatesAreTheDocumentedNumbers)
{
    struct TCase {
        TThemedElementDetails Details;
        const char* Expected;
    };
    const TCase cases[] = {
        { HeaderItemDetails(false, false), "teHeader 1 1" }, // HP_HEADERITEM, HIS_NORMAL
        { HeaderItemDetails(true, false), "teHeader 1 2" }, // HIS_HOT
        { HeaderItemDetails(false, true), "teHeader 1 3" }, // HIS_PRESSED
        { HeaderItemDetails(true, true), "teHeader 1 3" }, // pressed wins over hot
        { HeaderBackgroundDetails(), "teHeader 0 0" }, // the header class itself
        { ListItemDetails(false, false, false), "teListView 1 1" }, // LVP_LISTITEM, LISS_NORMAL
        { ListItemDetails(false, true, true), "teListView 1 2" }, // LISS_HOT
        { ListItemDetails(true, true, false), "teListView 1 3" }, // LISS_SELECTED
        { ListItemDetails(true, true, true), "teListView 1 3" }, // selected wins over hot
        { ListItemDetails(true, false, false), "teListView 1 5" }, // LISS_SELECTEDNOTFOCUS
        { ListItemDetails(true, false, true), "teListView 1 5" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Describe(c.Details), c.Expected);
}

// The program on the fake desktop, its style switchable through the fake widget set.
class StyleOnFakeDesktop : public ::testing::Test {
protected:
    void SetUp() override { CreateApplication(); }
    void TearDown() override { DestroyApplication(); }
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    fake::TFakeThemeServices& Style = Widgets.Theme;
};

TEST_F(StyleOnFakeDesktop, ColoursComeFromTheStyleOnlyWhileOneIsInForce)
{
    const TColor luna = RGBColor(0, 0, 128);
    // TMT_TEXTCOLOR is 3803 in uxtheme; the style is keyed by the number it takes.
    Style.Colors[{ teHeader, 1, 1, 3803 }] = luna;
    struct TCase {
        bool Enabled;
        TThemedElementDetails Details;
        int Property;
        TColor Expected;
        const char* Why;
    };
    const TCase cases[] = {
        { true, HeaderItemDetails(false, false), TMT_TEXTCOLOR, luna, "the style's header text colour" },
        { false, HeaderItemDetails(false, false), TMT_TEXTCOLOR, clBtnText, "no style: the classic colour" },
        { true, HeaderItemDetails(true, false), TMT_TEXTCOLOR, clBtnText, "the style lacks it for the hot item" },
        { true, HeaderItemDetails(false, false), TMT_FILLCOLOR, clBtnText, "the style lacks the property" },
        { true, ListItemDetails(true, true, false), TMT_FILLCOLOR, clBtnText, "the style lacks the part's colour" },
    };
    for (const TCase& c : cases) {
        Style.Enabled = c.Enabled;
        EXPECT_EQ(ThemeServices().GetColor(c.Details, c.Property, clBtnText), c.Expected) << c.Why;
    }
}

TEST_F(StyleOnFakeDesktop, APartIsDefinedOnlyWhileAStyleIsInForceThatHasIt)
{
    Style.MissingParts.insert({ teListView, LVP_LISTITEM });
    EXPECT_FALSE(ThemeServices().IsPartDefined(CheckBoxDetails(true, false, false, false, true)))
        << "with no style in force the check box must be drawn in the classic look";
    Style.Enabled = true;
    EXPECT_TRUE(ThemeServices().IsPartDefined(CheckBoxDetails(true, false, false, false, true)));
    EXPECT_FALSE(ThemeServices().IsPartDefined(ListItemDetails(true, true, false)))
        << "a style without list items (XP's Luna) leaves the selection to the classic fill";
}

TEST_F(StyleOnFakeDesktop, TheMainFormsThemeChangeRereadsTheStyleBeforeAnyListenerHearsIt)
{
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = nullptr;
    Application->CreateForm(other);
    int updatesSeen = -1;
    int key = 0;
    ThemeManager().Register(&key, [&](int kind) {
        if (kind == ThemeSet)
            updatesSeen = Style.Updates;
    });

    Desktop.SendMessageW(other->Handle(), WM_THEMECHANGED, 0, 0);
    Desktop.SendMessageW(main->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(Style.Updates, 0) << "only the main form's theme change changes the style";
    Desktop.SendMessageW(main->Handle(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(Style.Updates, 1);
    EXPECT_EQ(updatesSeen, 1) << "a listener repainting at once would still see the old style's parts";
    ThemeManager().Unregister(&key);
}

TEST(ThemeServicesWithoutAStyle, TheBaseStandsForTheClassicLook)
{
    EXPECT_FALSE(ThemeServices().ThemesEnabled());
    EXPECT_FALSE(ThemeServices().IsPartDefined(HeaderItemDetails(false, false)));
    EXPECT_EQ(ThemeServices().GetColor(ListItemDetails(true, true, false), TMT_FILLCOLOR, clHighlight), clHighlight);
}

// An owner-drawn row of the kind the check list paints: a header, then a selected item with its
// box, all through the canvas; the box sits on a windowless child.
class TRow : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    void Paint(TCanvas& canvas) override
    {
        canvas.DrawElement(HeaderItemDetails(false, true), { 0, 0, 80, 18 });
        canvas.DrawElement(HeaderBackgroundDetails(), { 80, 0, 120, 18 });
        canvas.DrawElement(ListItemDetails(true, false, false), { 0, 18, 120, 34 });
    }
};

class TBox : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(TCanvas& canvas) override
    {
        canvas.DrawElement(CheckBoxDetails(true, false, false, false, true), { 0, 0, 13, 13 });
    }
};

TEST(RecordingCanvas, LogsThePartsAControlDrawsWhereTheyLand)
{
    TRow row(nullptr);
    row.SetBounds(0, 0, 120, 34);
    auto* box = new TBox(&row);
    box->SetParent(&row);
    box->SetBounds(2, 19, 13, 13);
    fake::TRecordingCanvas canvas;
    row.PaintWindow(canvas);
    EXPECT_EQ(canvas.Log,
        (std::vector<std::string> {
            "Element teHeader 1 3 0,0,80,18", "Element teHeader 0 0 80,0,120,18", "Element teListView 1 5 0,18,120,34",
            "Element teButton 3 5 2,19,15,32", // in the row's coordinates, not the box's
        }));
}

} // namespace
