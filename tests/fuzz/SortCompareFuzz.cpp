// The check list's comparison and sort over rows of any texts, for every sort type both ways:
// a row equals itself, the two orders of a pair disagree in sign, the descending order is the
// ascending one turned round, and a sort leaves the same rows ordered by the comparison. Sizes
// read from any text either fail as a conversion or give a number.
#include <map>
#include <string>
#include <vector>

#include "base/StrRoutines.h"
#include "base/SysUtils.h"
#include "checklist/KivCheckList.h"
#include "fuzz/FuzzInput.h"
#include "support/FakeDesktop.h"

namespace {

int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Up to 31 bytes, sometimes drawn from the characters the readers care about.
std::string Text(TFuzzInput& in)
{
    static const char interesting[] = "0123456789 .,:-+$xXeE/<>KMGBkmgbAPap";
    std::string s(in.Byte() % 32, ' ');
    const bool pick = in.Byte() % 2;
    for (char& c : s) {
        std::uint8_t b = in.Byte();
        c = pick ? interesting[b % (sizeof interesting - 1)] : static_cast<char>(b);
    }
    return s;
}

// The sorted text, told apart from its absence.
std::string Sorted(const TKivListItem& item)
{
    return item.SubItems().Count() ? "+" + item.SubItems()[0] : "-";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    static fake::TFakeDesktop* desktop = new fake::TFakeDesktop;
    (void)desktop;
    TKivCheckList list(nullptr);
    list.Columns().Add();
    list.Columns().Add();
    list.SetSortColumn(-1);
    const auto type = static_cast<TsortType>(in.Byte() % 8);
    const auto sens = in.Byte() % 2 ? ssDescendent : ssAscendent;
    list.Columns()[1]->SetUseHidenPart(in.Byte() % 2);
    list.Columns()[1]->SetSortType(type);

    // Rows captioned by their index; some without the sorted text.
    std::map<std::string, std::vector<std::string>> rows;
    list.Items().BeginUpdate();
    for (int i = 0; !in.Empty() && i < 64; ++i) {
        TKivListItem* item = list.Items().Add();
        item->SetCaption(std::to_string(i));
        const std::uint8_t shape = in.Byte();
        if (shape % 4 == 0)
            item->Hidenpart = Text(in);
        if (shape % 8 != 1)
            item->SubItems().Add(Text(in));
        rows[item->Caption()] = { item->Hidenpart, Sorted(*item) };

        const std::string sizeText = item->SubItems().Count() ? item->SubItems()[0] : item->Hidenpart;
        try {
            int bytes = ParseFileSize(sizeText);
            if (UpperCaseAZ(sizeText).find("<1 KB") != std::string::npos)
                FUZZ_CHECK(bytes == 1);
        } catch (const EConvertError&) {
        }
    }
    list.Items().EndUpdate();

    const int n = list.Items().Count();
    auto compare
        = [&](int a, int b, TsortSens s) { return list.CompareItems(list.Items()[a], list.Items()[b], 1, s, type); };
    for (int a = 0; a < n && a < 16; ++a) {
        FUZZ_CHECK(compare(a, a, ssAscendent) == 0 && compare(a, a, ssDescendent) == 0);
        for (int b = 0; b < n && b < 16; ++b) {
            const int ab = Sign(compare(a, b, ssAscendent));
            FUZZ_CHECK(ab == -Sign(compare(b, a, ssAscendent)));
            FUZZ_CHECK(ab == -Sign(compare(a, b, ssDescendent)));
        }
    }

    list.SetSortSens(sens);
    list.SetSortColumn(1);
    FUZZ_CHECK(list.Items().Count() == n);
    for (int i = 0; i < n; ++i) {
        const TKivListItem& item = *list.Items()[i];
        auto it = rows.find(item.Caption());
        FUZZ_CHECK(it != rows.end());
        FUZZ_CHECK(it->second[0] == item.Hidenpart && it->second[1] == Sorted(item));
        rows.erase(it);
        if (i > 0)
            FUZZ_CHECK(compare(i - 1, i, sens) <= 0);
    }
    FUZZ_CHECK(rows.empty());
    return 0;
}
