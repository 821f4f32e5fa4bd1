// The check list's order: every sort type on the texts a list shows, the hidden prefix, the
// focused row across a sort, the header click's direction rule; then the column widths and sort
// settings in the fake registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "checklist/KivCheckList.h"
#include "platform/Consts.h"
#include "platform/RegistryConsts.h"
#include "support/FakeWidgets.h"
#include "ui/Forms.h"

using namespace plat;

namespace {

using Texts = std::vector<std::string>;

// A list of two columns, sorted by the second (column 1), whose texts a test fills in.
class SortedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list has no owner and no form. The sort column is set before any rows exist, and
        // OnStartSort counts each sort.
        List.Columns().Add()->SetCaption("Name");
        List.Columns().Add()->SetCaption("Value");
        List.SetSortColumn(1);
        List.OnStartSort = [this](TObject*) { ++Sorts; };
    }
    // One row per text, captioned r0, r1, ... with the text as its sub-item.
    void Fill(const Texts& texts)
    {
        List.Items().BeginUpdate();
        List.Items().Clear();
        for (size_t i = 0; i < texts.size(); ++i) {
            TKivListItem* item = List.Items().Add();
            item->SetCaption("r" + std::to_string(i));
            item->SubItems().Add(texts[i]);
        }
        List.Items().EndUpdate();
    }
    Texts Values()
    {
        Texts out;
        for (int i = 0; i < List.Items().Count(); ++i) {
            const TKivListItem& item = *List.Items()[i];
            out.push_back(item.SubItems().Count() > 0 ? item.SubItems()[0] : "<none>");
        }
        return out;
    }
    Texts SortedBy(TsortType type, const Texts& texts, TsortSens sens = ssAscendent)
    {
        // Direction and type are set before Fill, so the refill sorts with them.
        List.SetSortSens(sens);
        List.Columns()[1]->SetSortType(type);
        Fill(texts);
        return Values();
    }

    // Declared before List, so the fake desktop exists when the list is constructed.
    fake::TFakeDesktop Desktop;
    TKivCheckList List { nullptr };
    int Sorts = 0;
};

TEST_F(SortedList, EachSortTypeOrdersItsTexts)
{
    const struct {
        TsortType Type;
        Texts In, Ascending;
    } cases[] = {
        { stString, { "cherry", "apple", "Banana" }, { "apple", "Banana", "cherry" } },
        { stFileSize, { "1.5 MB", "1,5 Kb", "900 B", "<1 Kb", "12 KB free" },
            { "<1 Kb", "900 B", "1,5 Kb", "1.5 MB", "12 KB free" } },
        // 4 Gb wraps to 0 and 4.5 Gb to half a gigabyte.
        { stFileSize, { "4.5 Gb", "1 Kb", "4 Gb" }, { "4 Gb", "1 Kb", "4.5 Gb" } },
        { stFloat, { "10", "x", "2,5", "1.25e1" }, { "2,5", "10", "1.25e1", "x" } },
        { stDate, { "1/2/2000", "2/30/2000", "12/31/1999", "1/1/00" },
            { "12/31/1999", "1/1/00", "1/2/2000", "2/30/2000" } },
        { stTime, { "1:00 PM", "23:59:59", "12:30 AM", "9:15" }, { "12:30 AM", "9:15", "1:00 PM", "23:59:59" } },
        { stDateTime, { "1/1/2000 13:00", "12/31/1999", "1/1/2000 9:00" },
            { "12/31/1999", "1/1/2000 9:00", "1/1/2000 13:00" } },
        { stHex, { "$20", "ZZ", "A" }, { "A", "$20", "ZZ" } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortedBy(c.Type, c.In), c.Ascending) << "type " << c.Type;
        // Descending is the exact reverse, so unreadable texts such as "x" and "ZZ" come first.
        Texts descending(c.Ascending.rbegin(), c.Ascending.rend());
        EXPECT_EQ(SortedBy(c.Type, c.In, ssDescendent), descending) << "type " << c.Type;
    }
}

TEST_F(SortedList, IntegersReadDigitsAndMinusSignsOnly)
{
    Texts asc = SortedBy(stInteger, { "10", "5-3", "9", "abc", "" });
    // "" and "abc" both read as 0 and tie, so their mutual order is not checked: the first two are
    // put in text order before comparing.
    std::sort(asc.begin(), asc.begin() + 2);
    EXPECT_EQ(asc, (Texts { "", "abc", "9", "10", "5-3" })) << "no digits reads 0; a minus inside is invalid, last";
    Texts desc = SortedBy(stInteger, { "10", "5-3", "9", "abc", "" }, ssDescendent);
    // Here the two zero readings end up last, so the final two are put in text order.
    std::sort(desc.begin() + 3, desc.end());
    EXPECT_EQ(desc, (Texts { "5-3", "10", "9", "", "abc" })) << "the invalid text first when descending";
}

TEST_F(SortedList, HexReadsWithOrWithoutItsMarks)
{
    // With no sort column, Fill keeps the given order, so the indexes match the texts.
    // CompareItems is then called directly with column 1 and stHex.
    List.SetSortColumn(-1);
    Fill({ "1F", "$1F", "0x1f", "1E" });
    const auto compare
        = [&](int a, int b) { return List.CompareItems(List.Items()[a], List.Items()[b], 1, ssAscendent, stHex); };
    EXPECT_EQ(compare(0, 1), 0);
    EXPECT_EQ(compare(0, 2), 0) << "the X of 0x is dropped";
    EXPECT_LT(compare(3, 0), 0);
}

TEST_F(SortedList, FloatsReadWithTheLocaleSeparator)
{
    // The fake locale's decimal separator becomes a comma, so "2.5" no longer ranks below "10".
    Desktop.LocaleInfo[LOCALE_SDECIMAL] = ",";
    EXPECT_EQ(SortedBy(stFloat, { "2.5", "x", "10" }), (Texts { "10", "2.5", "x" }))
        << "under a comma locale a point does not read";
}

TEST_F(SortedList, ARowWithoutTheSubItemSortsAsInvalid)
{
    Fill({ "b", "a" });
    List.Items()[0]->SubItems().Delete(0); // "a"
    // After Fill sorted a, b, row 0 was "a". Without its sub-item it sorts after "b".
    List.Sort();
    EXPECT_EQ(Values(), (Texts { "b", "<none>" }));
}

TEST_F(SortedList, TheHiddenPrefixComesFirstWhenTheColumnUsesIt)
{
    Fill({ "same", "same" });
    // The prefixes are the reverse of the row order, so the comparison depends only on them while
    // the visible texts are equal.
    List.Items()[0]->Hidenpart = "2";
    List.Items()[1]->Hidenpart = "1";
    const auto compare = [&] { return List.CompareItems(List.Items()[0], List.Items()[1], 1, ssAscendent, stString); };
    EXPECT_GT(compare(), 0) << "prefix 2 after prefix 1";
    List.Columns()[1]->SetUseHidenPart(false);
    EXPECT_EQ(compare(), 0) << "without the prefix the rows are equal";
    List.Columns()[1]->SetUseHidenPart(true);
    // Switching the prefix back on re-sorts, and the row with prefix "1", r1, moves first.
    EXPECT_EQ(List.Items()[0]->Caption(), "r1") << "switching the prefix on re-sorts";
}

TEST_F(SortedList, TheFocusedRowKeepsTheFocusAndItsSelection)
{
    Fill({ "c", "a", "b" });
    // Fill sorted c, a, b into a, b, c. The selected row then becomes "z" and must follow its row
    // to index 2 after the re-sort.
    List.Items()[0]->SetSelected(true); // "a", now first
    List.Items()[0]->SubItems().Put(0, "z");
    List.Sort();
    EXPECT_EQ(Values(), (Texts { "b", "c", "z" }));
    EXPECT_EQ(List.FocusedIndex, 2);
    EXPECT_TRUE(List.Items()[2]->Selected());
    EXPECT_EQ(List.Selected(), List.Items()[2]) << "the selection travels with the row";
}

TEST_F(SortedList, NothingToSortRaisesNoEvent)
{
    Fill({ "b", "a" });
    Sorts = 0;
    // Three cases raise no OnStartSort: no sort column, a hidden sort column, and a single row.
    List.SetSortColumn(-1);
    List.Sort();
    EXPECT_EQ(Sorts, 0);
    List.SetSortColumn(1);
    Sorts = 0;
    List.Columns()[1]->SetVisible(false);
    List.Sort();
    EXPECT_EQ(Sorts, 0) << "a hidden column does not sort";
    List.Columns()[1]->SetVisible(true);
    Fill({ "one" });
    Sorts = 0;
    List.Sort();
    EXPECT_EQ(Sorts, 0);
}

TEST_F(SortedList, LongListsOfEveryShapeComeOutInOrder)
{
    // Sorted, reversed, all equal and random with many repeats: each ends ordered, and the
    // focused row keeps the focus.
    const int n = 3000;
    // A fixed seed makes the random shape the same on every run. The shapes are 0…2999, 3000…1,
    // all "5", and values 0…49 with many repeats.
    std::mt19937 random(7);
    for (int shape = 0; shape < 4; ++shape) {
        Texts in;
        for (int i = 0; i < n; ++i) {
            const int k = shape == 0 ? i : shape == 1 ? n - i : shape == 2 ? 5 : static_cast<int>(random() % 50);
            in.push_back(std::to_string(k));
        }
        List.Columns()[1]->SetSortType(stInteger);
        List.SetSortSens(ssAscendent);
        List.Items().BeginUpdate();
        Fill(in);
        // The row at index 1000 is marked and focused inside this outer update, which Fill's own
        // update nests within. Wherever the sort moves that row, FocusedIndex must follow it.
        List.Items()[n / 3]->SetCaption("focus");
        List.FocusedIndex = n / 3;
        List.Items().EndUpdate();
        const Texts out = Values();
        // Compared with stoi, because text order would put "10" before "9".
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }))
            << "shape " << shape;
        ASSERT_GE(List.FocusedIndex, 0);
        EXPECT_EQ(List.Items()[List.FocusedIndex]->Caption(), "focus") << "shape " << shape;
    }
}

// The header click on a list of three columns on a form.
class HeaderClicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        List = new TKivCheckList(Form);
        List->SetParent(Form);
        Form->Show();
        for (int i = 0; i < 3; ++i)
            List->Columns().Add()->SetWidth(60);
        // Caption and both sub-items hold the same letter, so any column sorts the rows the same
        // way.
        for (const char* t : { "b", "a", "c" }) {
            TKivListItem* item = List->Items().Add();
            item->SetCaption(t);
            item->SubItems().Add(t);
            item->SubItems().Add(t);
        }
        List->OnStartSort = [this](TObject*) { ++Sorts; };
    }
    void TearDown() override
    {
        delete Form;
        DestroyApplication();
    }
    void ClickHeader(int column)
    {
        // y = 10 is in the header, and x is the column's middle. Column 2 gives 150, packed as
        // Point does.
        const LPARAM at = static_cast<LPARAM>((10 << 16) | (column * 60 + 30));
        Desktop.SendMessageW(List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        Desktop.SendMessageW(List->Handle(), WM_LBUTTONUP, 0, at);
    }
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    TForm* Form = nullptr;
    TKivCheckList* List = nullptr;
    int Sorts = 0;
};

TEST_F(HeaderClicks, SortOnceOrTwiceAsTheDirectionAndColumnChange)
{
    const struct {
        int SortColumn;
        TsortSens Before;
        int Clicked;
        int Sorts;
        TsortSens After;
    } cases[] = {
        { 0, ssAscendent, 0, 1, ssDescendent },
        { 0, ssDescendent, 0, 1, ssAscendent },
        { 0, ssAscendent, 2, 2, ssDescendent },
        { 0, ssDescendent, 2, 1, ssDescendent },
    };
    for (const auto& c : cases) {
        List->SetSortColumn(c.SortColumn);
        List->SetSortSens(c.Before);
        // Setting the sort column can itself sort, as the type-ahead test relies on, so the count
        // is reset after the setters.
        Sorts = 0;
        ClickHeader(c.Clicked);
        EXPECT_EQ(Sorts, c.Sorts) << "column " << c.Clicked << " from " << c.Before;
        EXPECT_EQ(List->SortColumn(), c.Clicked);
        EXPECT_EQ(List->SortSens(), c.After);
    }
    // Column 1 blocks sorting, so the click neither sorts nor moves the sort column from the last
    // case's 2.
    List->Columns()[1]->BlockSort = true;
    Sorts = 0;
    ClickHeader(1);
    EXPECT_EQ(Sorts, 0) << "a column that blocks sorting";
    EXPECT_EQ(List->SortColumn(), 2);
}

// --- Registry ---

const char ListKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TKivCheckList\\Tasks";

std::vector<BYTE> Dword(std::uint32_t v)
{
    // Little-endian bytes: 90 gives {90, 0, 0, 0}.
    return { static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24) };
}

class SavedList : public ::testing::Test {
protected:
    std::unique_ptr<TKivCheckList> Make()
    {
        auto list = std::make_unique<TKivCheckList>(nullptr);
        // The name "Tasks" is the last part of ListKey, and the widths 50, 51 and 52 tell each
        // column apart.
        list->Name = "Tasks";
        for (int i = 0; i < 3; ++i)
            list->Columns().Add()->SetWidth(50 + i);
        return list;
    }
    int Value(const char* name)
    {
        const auto* v = Desktop.RegistryValue(ListKey, name);
        // Returns -12345 when the value is missing, is not a DWORD or is not 4 bytes long. The top
        // byte is cast to unsigned before the shift into bit 31, so FFFFFFFF reads back as -1.
        if (!v || v->Type != REG_DWORD || v->Data.size() != 4)
            return -12345;
        return static_cast<int>(
            v->Data[0] | v->Data[1] << 8 | v->Data[2] << 16 | static_cast<unsigned>(v->Data[3]) << 24);
    }
    fake::TFakeDesktop Desktop;
};

TEST_F(SavedList, WidthsAndSortSettingsGoUnderTheNamedKeyAndComeBack)
{
    {
        auto list = Make();
        list->Columns()[1]->SetVisible(false);
        list->Columns()[1]->SetWidth(77);
        list->SetSortColumn(-1);
        list->SetSortSens(ssDescendent);
    }
    // The block above destroyed the list, and its settings are expected in the registry now, so
    // destruction writes them.
    EXPECT_EQ(Value("Column_0_Width"), 50);
    EXPECT_EQ(Value("Column_1_Width"), 77) << "a hidden column's width is kept too";
    EXPECT_EQ(Value("Column_2_Width"), 52);
    EXPECT_EQ(Value("Sort_Column"), -1);
    EXPECT_EQ(Value("Sort_Ascendent"), 1) << "1 stands for descending";

    auto list = Make();
    // Loaded reads the saved values back into a fresh list.
    list->Loaded();
    EXPECT_EQ(list->Columns()[1]->Width(), 77);
    EXPECT_EQ(list->SortColumn(), -1);
    EXPECT_EQ(list->SortSens(), ssDescendent);
    EXPECT_EQ(list->RegistrySaving.RegistrySubkey, "Tasks") << "the Name is stored back as the subkey";
}

TEST_F(SavedList, AnEmptyRegistryChangesNothing)
{
    auto list = Make();
    list->Loaded();
    EXPECT_EQ(list->Columns()[2]->Width(), 52);
    EXPECT_EQ(list->SortColumn(), 0);
    EXPECT_EQ(list->SortSens(), ssAscendent);
    EXPECT_FALSE(Desktop.RegistryKeyExists(ListKey)) << "reading creates no key";
}

TEST_F(SavedList, ValuesOfAnotherTypeOrSizeKeepTheirSettings)
{
    // Each value is the wrong type or size. The 4-byte REG_BINARY is ignored too, since column 2
    // keeps 52.
    Desktop.PlantRegistryValue(ListKey, "Column_0_Width", REG_SZ, { '9', '0', 0 });
    Desktop.PlantRegistryValue(ListKey, "Column_1_Width", REG_DWORD, { 90, 0 });
    Desktop.PlantRegistryValue(ListKey, "Column_2_Width", REG_BINARY, Dword(90));
    Desktop.PlantRegistryValue(ListKey, "Sort_Column", REG_QWORD, { 2, 0, 0, 0, 0, 0, 0, 0 });
    Desktop.PlantRegistryValue(ListKey, "Sort_Ascendent", REG_DWORD, Dword(5));
    auto list = Make();
    list->SetSortColumn(-1);
    list->Loaded();
    EXPECT_EQ(list->Columns()[0]->Width(), 50) << "a string is ignored";
    EXPECT_EQ(list->Columns()[1]->Width(), 51) << "a two-byte DWORD is ignored";
    EXPECT_EQ(list->Columns()[2]->Width(), 52);
    // Unlike a missing Sort_Column, which reads as 0, a wrong-typed one leaves the column
    // unchanged.
    EXPECT_EQ(list->SortColumn(), -1) << "a broken Sort_Column keeps the list unsorted";
    EXPECT_EQ(list->SortSens(), ssDescendent) << "any non-zero Sort_Ascendent is descending";
}

TEST_F(SavedList, AKeyWithoutSortValuesSortsByTheFirstColumnAscending)
{
    Desktop.PlantRegistryValue(ListKey, "Column_0_Width", REG_DWORD, Dword(90));
    auto list = Make();
    list->SetSortColumn(-1);
    list->SetSortSens(ssDescendent);
    list->Loaded();
    EXPECT_EQ(list->Columns()[0]->Width(), 90);
    EXPECT_EQ(list->SortColumn(), 0) << "a missing Sort_Column reads as 0";
    EXPECT_EQ(list->SortSens(), ssAscendent) << "a missing Sort_Ascendent reads as 0";
}

TEST_F(SavedList, StoredWidthsObeyTheColumnLimits)
{
    Desktop.PlantRegistryValue(ListKey, "Column_0_Width", REG_DWORD, Dword(10));
    Desktop.PlantRegistryValue(ListKey, "Column_1_Width", REG_DWORD, Dword(0xFFFFFFF0));
    auto list = Make();
    list->Columns()[0]->SetMinWidth(40);
    list->Loaded();
    // The stored 10 is raised to the column's MinWidth of 40.
    EXPECT_EQ(list->Columns()[0]->Width(), 40);
    // 0xFFFFFFF0 reads as -16 and is refused, so column 1 keeps 51.
    EXPECT_EQ(list->Columns()[1]->Width(), 51) << "a negative width is refused";
}

TEST_F(SavedList, StoredWidthsBeyondAnyScreenAreBroughtDownSoTheirSumStaysAWidth)
{
    for (const char* name : { "Column_0_Width", "Column_1_Width", "Column_2_Width" })
        Desktop.PlantRegistryValue(ListKey, name, REG_DWORD, Dword(0x7FFFFFF0));
    auto list = Make();
    list->Columns()[2]->SetMaxWidth(300);
    list->Loaded();
    // Each stored width is capped at 0x7FFF = 32767, and column 2's own MaxWidth of 300 then
    // applies. The total 2 × 32767 + 300 = 65834 stays within an int.
    EXPECT_EQ(list->Columns()[0]->Width(), 0x7FFF);
    EXPECT_EQ(list->Columns()[2]->Width(), 300) << "a column's own limit still holds";
    EXPECT_EQ(list->TotalColumnsWidth(), 2 * 0x7FFF + 300);
}

TEST_F(SavedList, ADeniedWriteIsSilent)
{
    // Writes under this key are refused, so destroying the list must neither throw nor create the
    // key, and no key may be left open.
    Desktop.RegistryDenyWrite.insert("HKEY_LOCAL_MACHINE\\SOFTWARE");
    EXPECT_NO_THROW(Make().reset());
    EXPECT_FALSE(Desktop.RegistryKeyExists(ListKey));
    EXPECT_TRUE(Desktop.OpenRegistryKeys().empty()) << "no key is left open";
}

TEST_F(SavedList, TheRootAndKeyFollowTheOptions)
{
    {
        auto list = Make();
        list->RegistrySaving.SetKeyRoot(H_KEY_CURRENT_USER);
        // 7 is not a root the options know, and the key is still expected under HKEY_CURRENT_USER,
        // so the previous root stays.
        list->RegistrySaving.SetKeyRoot(static_cast<Tkey>(7));
        list->RegistrySaving.RegistryKey = "Software\\Mine";
        list->RegistrySaving.SaveSortSettings = false;
    }
    const char* key = "HKEY_CURRENT_USER\\Software\\Mine\\Tasks";
    EXPECT_NE(Desktop.RegistryValue(key, "Column_0_Width"), nullptr) << "a trailing backslash joins key and subkey";
    // With SaveSortSettings off, only the widths are written.
    EXPECT_EQ(Desktop.RegistryValue(key, "Sort_Column"), nullptr);
}

} // namespace
