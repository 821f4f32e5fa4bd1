// Control state in the registry: check boxes, buttons and edits by their value names and types,
// check lists only when named, the exception list without regard to case, the Default key, and
// values of another type or size that leave their property as it was.
#include "components/KivThemeSave.h"

#include <gtest/gtest.h>

#include "checklist/KivCheckList.h"
#include "platform/RegistryConsts.h"
#include "support/FakeWidgets.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// The fake registry stores values under the full path. KeySave and DefaultKeyLoad are relative to
// HKEY_CURRENT_USER, and the trailing separator of KeySave does not appear in the stored key path.
const std::string Key = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia";
const std::string DefaultKey = Key + "\\Default";

// Dword lays out the four bytes least significant first, the way REG_DWORD data is stored:
// Dword(3) is {3, 0, 0, 0}.
std::vector<BYTE> Dword(std::uint32_t v)
{
    return { static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24) };
}
// Sz includes the terminating zero in the data, so Sz("OK") is the three bytes 'O', 'K', 0.
std::vector<BYTE> Sz(const std::string& s)
{
    std::vector<BYTE> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// A form with two check boxes, a button, an edit and a check list of two rows.
class FormControls : public ::testing::Test {
protected:
    // Value names are the control's Name plus a property, so every control is named. cbStartUp
    // starts checked and cmodmove unchecked. Row 1 of the list has image 3, is unchecked and has
    // its box hidden, so saved values differ from the defaults.
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(Application);
        Form->Name = "fMain";
        cbStartUp = new TCheckBox(Form);
        cbStartUp->Name = "cbStartUp";
        cbStartUp->SetParent(Form);
        cbStartUp->SetCaption("Start with Windows");
        cbStartUp->SetChecked(true);
        cmodmove = new TCheckBox(Form);
        cmodmove->Name = "cmodmove";
        cmodmove->SetParent(Form);
        bOk = new TButton(Form);
        bOk->Name = "bOk";
        bOk->SetParent(Form);
        bOk->SetCaption("OK");
        eName = new TEdit(Form);
        eName->Name = "eName";
        eName->SetParent(Form);
        eName->SetText("typed");
        List = new TKivCheckList(Form);
        List->Name = "KivCheckListTaskBar";
        List->SetParent(Form);
        List->Columns().Add();
        for (const char* caption : { "Notepad", "Paint" }) {
            TKivListItem* item = List->Items().Add();
            item->SetCaption(caption);
            item->SubItems().Add(std::string(caption) + ".exe");
            item->SubItems().Add("second");
            item->Hidenpart = std::string("key-") + caption;
        }
        List->Items()[1]->SetImageIndex(3);
        List->Items()[1]->SetChecked(false);
        List->Items()[1]->SetVisibleCheck(false);
        // The saver is owned by Form and finds the controls to save through it; an owner-less
        // saver refuses to save.
        Save = new TKivThemeSave(Form);
        Save->Name = "KivThemeSave1";
        Save->KeySave = "Software\\Velmora\\Ordavia\\";
        Save->DefaultKeyLoad = "Software\\Velmora\\Ordavia\\Default";
    }
    void TearDown() override { DestroyApplication(); }

    const fake::TFakeDesktop::TRegValue* Value(const std::string& name, const std::string& key = Key)
    {
        return Desktop.RegistryValue(key, name);
    }
    // Text returns the raw stored bytes, terminating zero included, or "<missing>" when the value
    // does not exist.
    std::string Text(const std::string& name)
    {
        const auto* v = Value(name);
        return v ? std::string(v->Data.begin(), v->Data.end()) : "<missing>";
    }

    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form;
    TCheckBox* cbStartUp;
    TCheckBox* cmodmove;
    TButton* bOk;
    TEdit* eName;
    TKivCheckList* List;
    TKivThemeSave* Save;
};

TEST_F(FormControls, SavedValuesHaveTheirNamesAndTypes)
{
    // Booleans are stored as REG_DWORD 0 or 1 and captions and text as REG_SZ. A button gets no
    // Check value and an edit no Caption value. The check list is not written because it is not
    // named, the saver does not write itself, and no registry key is left open.
    EXPECT_TRUE(Save->SaveControls());
    struct Expected {
        const char* Name;
        DWORD Type;
        std::vector<BYTE> Data;
    };
    const Expected values[] = {
        { "cbStartUpCheck", REG_DWORD, Dword(1) },
        { "cbStartUpVisible", REG_DWORD, Dword(1) },
        { "cbStartUpEnabled", REG_DWORD, Dword(1) },
        { "cbStartUpCaption", REG_SZ, Sz("Start with Windows") },
        { "cmodmoveCheck", REG_DWORD, Dword(0) },
        { "bOkVisible", REG_DWORD, Dword(1) },
        { "bOkEnabled", REG_DWORD, Dword(1) },
        { "bOkCaption", REG_SZ, Sz("OK") },
        { "eNameText", REG_SZ, Sz("typed") },
    };
    for (const Expected& e : values) {
        const auto* v = Value(e.Name);
        ASSERT_NE(v, nullptr) << e.Name;
        EXPECT_EQ(v->Type, e.Type) << e.Name;
        EXPECT_EQ(v->Data, e.Data) << e.Name;
    }
    EXPECT_EQ(Value("bOkCheck"), nullptr) << "a button has no check mark";
    EXPECT_EQ(Value("eNameCaption"), nullptr);
    EXPECT_EQ(Value("KivCheckListTaskBarItemsCount"), nullptr) << "a check list not named is not written";
    EXPECT_EQ(Value("KivThemeSave1Visible"), nullptr);
    EXPECT_TRUE(Desktop.OpenRegistryKeys().empty());
}

TEST_F(FormControls, LoadingRestoresWhatWasSaved)
{
    // The controls are saved, then changed, then loaded, and every changed property returns to its
    // saved value.
    Save->SaveControls();
    cbStartUp->SetChecked(false);
    cbStartUp->SetCaption("changed");
    cmodmove->SetChecked(true);
    bOk->SetVisible(false);
    bOk->SetEnabled(false);
    eName->SetText("other");
    EXPECT_TRUE(Save->LoadControls());
    EXPECT_TRUE(cbStartUp->Checked());
    EXPECT_EQ(cbStartUp->Caption(), "Start with Windows");
    EXPECT_FALSE(cmodmove->Checked());
    EXPECT_TRUE(bOk->Visible());
    EXPECT_TRUE(bOk->Enabled());
    EXPECT_EQ(eName->Text(), "typed");
}

struct BrokenValue {
    const char* Name;
    DWORD Type;
    std::vector<BYTE> Data;
};

TEST_F(FormControls, AValueOfAnotherTypeOrSizeLeavesItsPropertyAndTheOthersStillLoad)
{
    Save->SaveControls();
    // Each planted value has the wrong type or length for its property: text for a Boolean, two
    // bytes for a DWORD, a number for a caption, binary for Visible, and REG_EXPAND_SZ for Text.
    // Loading keeps each of these properties unchanged.
    const BrokenValue broken[] = {
        { "cbStartUpCheck", REG_SZ, Sz("0") }, // a Boolean stored as text
        { "cmodmoveCheck", REG_DWORD, { 1, 0 } }, // two bytes
        { "bOkCaption", REG_DWORD, Dword(7) },
        { "bOkVisible", REG_BINARY, Dword(0) },
        { "eNameText", REG_EXPAND_SZ, Sz("expand") },
    };
    for (const BrokenValue& b : broken)
        Desktop.PlantRegistryValue(Key, b.Name, b.Type, b.Data);
    // Enabled is set false before loading. Reading back the saved true shows that one bad value
    // does not stop the rest of that control's values from loading.
    cbStartUp->SetEnabled(false);
    cmodmove->SetEnabled(false);
    bOk->SetEnabled(false);
    Save->LoadControls();
    EXPECT_TRUE(cbStartUp->Checked());
    EXPECT_FALSE(cmodmove->Checked());
    EXPECT_EQ(bOk->Caption(), "OK");
    EXPECT_TRUE(bOk->Visible());
    EXPECT_EQ(eName->Text(), "typed");
    EXPECT_TRUE(cbStartUp->Enabled()) << "the control's other values still load";
    EXPECT_TRUE(cmodmove->Enabled());
    EXPECT_TRUE(bOk->Enabled());
}

TEST_F(FormControls, TheExceptionListLeavesAControlOutWhateverTheCase)
{
    // The exception list is matched without regard to case, so "CBSTARTUP" keeps cbStartUp out of
    // the save. Loading it with ProcessComponent (second argument false) returns true and ignores
    // the planted 0.
    Save->ExceptComponetList.Add("CBSTARTUP");
    Save->SaveControls();
    EXPECT_EQ(Value("cbStartUpCheck"), nullptr);
    EXPECT_NE(Value("cmodmoveCheck"), nullptr);
    Desktop.PlantRegistryValue(Key, "cbStartUpCheck", REG_DWORD, Dword(0));
    EXPECT_TRUE(Save->ProcessComponent(cbStartUp, false)) << "left out, not failed";
    EXPECT_TRUE(cbStartUp->Checked());
}

TEST_F(FormControls, ANamedCheckListKeepsEveryRow)
{
    // Check lists are named without regard to case. Each row N gets ItemN, SubItemN, ImageindexN,
    // CheckedN, VisibleCheckN and HidenpartN, plus one ItemsCount. Sub-items are stored as one
    // string with each line followed by CRLF: 11 + 2 + 6 + 2 + 1 = 22 bytes.
    Save->KivCheckLists.Add("kivchecklisttaskbar");
    Save->SaveControls();
    EXPECT_EQ(Value("KivCheckListTaskBarItemsCount")->Data, Dword(2));
    EXPECT_EQ(Text("KivCheckListTaskBarItem1"), std::string("Paint\0", 6));
    EXPECT_EQ(Text("KivCheckListTaskBarSubItem0"), std::string("Notepad.exe\r\nsecond\r\n\0", 22));
    EXPECT_EQ(Value("KivCheckListTaskBarImageindex1")->Data, Dword(3));
    EXPECT_EQ(Value("KivCheckListTaskBarChecked1")->Data, Dword(0));
    EXPECT_EQ(Value("KivCheckListTaskBarVisibleCheck1")->Data, Dword(0));
    EXPECT_EQ(Text("KivCheckListTaskBarHidenpart0"), std::string("key-Notepad\0", 12));

    // Loading replaces the one stray row with the two saved rows, restores every stored field, and
    // leaves no update open.
    List->Items().Clear();
    List->Items().Add()->SetCaption("stray");
    EXPECT_TRUE(Save->LoadControls());
    ASSERT_EQ(List->Items().Count(), 2);
    const TKivListItem& paint = *List->Items()[1];
    EXPECT_EQ(List->Items()[0]->Caption(), "Notepad");
    EXPECT_EQ(paint.Caption(), "Paint");
    EXPECT_EQ(paint.ImageIndex(), 3);
    EXPECT_FALSE(paint.CheckedFlag());
    EXPECT_FALSE(paint.VisibleCheck());
    ASSERT_EQ(paint.SubItems().Count(), 2);
    EXPECT_EQ(paint.SubItems()[0], "Paint.exe");
    EXPECT_EQ(paint.SubItems()[1], "second");
    EXPECT_EQ(paint.Hidenpart, "key-Paint");
    EXPECT_EQ(List->Items().UpdateDepth(), 0);
}

TEST_F(FormControls, WithoutItemsCountTheRowsBecomeAsManyBlankOnesFilledFromWhatExists)
{
    // Without an ItemsCount value the list keeps its current count, 2, as blank rows. Only a row
    // with a stored value is filled: row 1 gets its planted caption and row 0 stays empty.
    Save->KivCheckLists.Add("KivCheckListTaskBar");
    Desktop.PlantRegistryValue(Key, "KivCheckListTaskBarItem1", REG_SZ, Sz("from the registry"));
    EXPECT_TRUE(Save->LoadControls());
    ASSERT_EQ(List->Items().Count(), 2);
    EXPECT_EQ(List->Items()[0]->Caption(), "");
    EXPECT_EQ(List->Items()[0]->Hidenpart, "");
    EXPECT_EQ(List->Items()[1]->Caption(), "from the registry");
}

TEST_F(FormControls, ABrokenItemsCountNeitherHangsNorLeavesAnUpdateOpen)
{
    Save->KivCheckLists.Add("KivCheckListTaskBar");
    // A stored count of 0xFFFFFFFF loads zero rows, and 0x7FFFFFFF is capped at MaxStoredItems.
    // Each load must return with no update left open.
    const std::pair<std::uint32_t, int> counts[] = { { 0xFFFFFFFF, 0 }, { 0x7FFFFFFF, MaxStoredItems } };
    for (const auto& [stored, rows] : counts) {
        Desktop.PlantRegistryValue(Key, "KivCheckListTaskBarItemsCount", REG_DWORD, Dword(stored));
        Save->LoadControls();
        EXPECT_EQ(List->Items().Count(), rows) << stored;
        EXPECT_EQ(List->Items().UpdateDepth(), 0);
    }
}

TEST_F(FormControls, ACheckListNotNamedIsNeitherWrittenNorRead)
{
    // The list is not named in KivCheckLists, so its planted count and Visible values are not
    // read. ProcessComponent still returns true, and the list keeps its two rows and stays
    // visible.
    Desktop.PlantRegistryValue(Key, "KivCheckListTaskBarItemsCount", REG_DWORD, Dword(5));
    Desktop.PlantRegistryValue(Key, "KivCheckListTaskBarVisible", REG_DWORD, Dword(0));
    EXPECT_TRUE(Save->ProcessComponent(List, false));
    EXPECT_EQ(List->Items().Count(), 2);
    EXPECT_TRUE(List->Visible());
}

TEST_F(FormControls, SwitchesLeaveTheirValuesOut)
{
    // Turning off SaveCaption, SaveCheck and SaveText drops those values only; Visible is still
    // written.
    Save->SaveCaption = false;
    Save->SaveCheck = false;
    Save->SaveText = false;
    Save->SaveControls();
    EXPECT_EQ(Value("cbStartUpCaption"), nullptr);
    EXPECT_EQ(Value("cbStartUpCheck"), nullptr);
    EXPECT_EQ(Value("eNameText"), nullptr);
    EXPECT_NE(Value("cbStartUpVisible"), nullptr);
}

TEST_F(FormControls, SaveDefaultsWritesTheDefaultKeyAndKeySaveIsItselfAgainEvenAfterFailures)
{
    // SaveDefaults writes under the Default key only and puts KeySave back afterwards. When writes
    // to both keys are denied it returns false, and KeySave is still put back.
    EXPECT_TRUE(Save->SaveDefaults());
    EXPECT_NE(Value("cbStartUpCheck", DefaultKey), nullptr);
    EXPECT_EQ(Value("cbStartUpCheck"), nullptr) << "nothing under KeySave";
    EXPECT_EQ(Save->KeySave, "Software\\Velmora\\Ordavia\\");

    Desktop.RegistryDenyWrite.insert(DefaultKey);
    Desktop.RegistryDenyWrite.insert(Key);
    EXPECT_FALSE(Save->SaveDefaults());
    EXPECT_EQ(Save->KeySave, "Software\\Velmora\\Ordavia\\");
}

TEST_F(FormControls, NoKeysNoOwnerOrNoKeyToLoadFromDoNothing)
{
    // With nothing saved yet, loading fails and creates no key. With DefaultKeyLoad empty, saving
    // fails and writes nothing. A saver without an owner also refuses to save.
    EXPECT_FALSE(Save->LoadControls()) << "nothing saved yet: the key does not exist";
    EXPECT_FALSE(Desktop.RegistryKeyExists(Key)) << "loading creates no key";
    EXPECT_TRUE(cbStartUp->Checked());

    Save->DefaultKeyLoad.clear();
    EXPECT_FALSE(Save->SaveControls());
    EXPECT_FALSE(Desktop.RegistryKeyExists(Key));

    TKivThemeSave orphan(nullptr);
    orphan.KeySave = "a";
    orphan.DefaultKeyLoad = "b";
    EXPECT_FALSE(orphan.SaveControls());
    EXPECT_EQ(orphan.AuthorComment(),
        "Suporta: TTeCheckBox,TTeRadioButton,TTeEdit,TTeListBox,TTeButton,TTeMemo ,TTeRadioGroup;TkivCheckList");
    // AuthorComment is read-only: setting it leaves the fixed text in place.
    orphan.SetAuthorComment("x");
    EXPECT_NE(orphan.AuthorComment(), "x");
}

} // namespace
