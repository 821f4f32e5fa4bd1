// The check list's saved widths and sort settings over values of any type and bytes: a width
// stays within its column's limits, and a value is taken exactly when it is a four-byte DWORD
// (a width only when it is not negative), otherwise the setting stays as it was. The sanitizers
// watch the sums of the widths as the list lays itself out.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "checklist/KivCheckList.h"
#include "fuzz/FuzzRegistry.h"

namespace {

const char ListKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\TKivCheckList\\Tasks";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    fake::TFakeDesktop desktop;
    auto list = std::make_unique<TKivCheckList>(nullptr);
    list->Name = "Tasks";
    const int columns = 1 + in.Byte() % 4;
    for (int i = 0; i < columns; ++i) {
        TKivListColumn* c = list->Columns().Add();
        // Limits of either sign, some of them crossing each other; a width is kept within the
        // limits when it is set, not when they are.
        c->SetMaxWidth(static_cast<std::int16_t>(in.Word()));
        c->SetMinWidth(static_cast<std::int16_t>(in.Word()));
        c->SetWidth(in.Byte());
    }
    for (int i = in.Byte() % 4; i > 0; --i) {
        TKivListItem* item = list->Items().Add();
        item->SetCaption(std::to_string(in.Byte()));
        item->SubItems().Add(std::to_string(in.Byte()));
    }
    std::vector<int> before;
    for (int i = 0; i < columns; ++i)
        before.push_back(list->Columns()[i]->Width());
    const int columnBefore = list->SortColumn();
    const TsortSens sensBefore = list->SortSens();

    const std::string names[]
        = { "Column_0_Width", "Column_1_Width", "Column_2_Width", "Column_3_Width", "Sort_Column", "Sort_Ascendent" };
    while (!in.Empty())
        PlantFuzzValue(in, desktop, ListKey, names[in.Byte() % 6]);
    list->LoadRegistrySettings();

    for (int i = 0; i < columns; ++i) {
        const TKivListColumn& c = *list->Columns()[i];
        FUZZ_CHECK(c.Width() >= 0);
        if (c.MaxWidth() > 0)
            FUZZ_CHECK(c.Width() <= c.MaxWidth());
        if (c.MinWidth() > 0)
            FUZZ_CHECK(c.Width() >= c.MinWidth());
        int stored = 0;
        int want = before[i];
        if (PlantedDword(desktop, ListKey, names[i], stored)) {
            // A width beyond any screen comes down to 0x7FFF first.
            stored = std::min(stored, 0x7FFF);
            if (c.MaxWidth() > 0 && stored > c.MaxWidth())
                stored = c.MaxWidth();
            if (c.MinWidth() > 0 && stored < c.MinWidth())
                stored = c.MinWidth();
            if (stored >= 0)
                want = stored;
        }
        FUZZ_CHECK(c.Width() == want);
    }
    const bool columnStored = desktop.RegistryValue(ListKey, "Sort_Column") != nullptr;
    int column = columnStored ? columnBefore : 0;
    PlantedDword(desktop, ListKey, "Sort_Column", column);
    FUZZ_CHECK(list->SortColumn() == column);
    const bool sensStored = desktop.RegistryValue(ListKey, "Sort_Ascendent") != nullptr;
    int descending = sensStored ? sensBefore == ssDescendent : 0;
    PlantedDword(desktop, ListKey, "Sort_Ascendent", descending);
    FUZZ_CHECK(list->SortSens() == (descending ? ssDescendent : ssAscendent));
    FUZZ_CHECK(desktop.OpenRegistryKeys().empty());
    list.reset();
    return 0;
}
