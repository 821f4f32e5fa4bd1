// A form's saved place and its controls' saved state over values of any type and bytes: either
// the place is refused in one error box and the form stays where it was, or the form comes back
// at least 100 x 100 with its whole window inside the work area (a form wider or taller than
// the area keeps its far edge inside). A check list takes a stored row count exactly when it is a
// four-byte DWORD, bounded, and no update or key is left open.
#include <algorithm>
#include <string>

#include "checklist/KivCheckList.h"
#include "components/KivThemeSave.h"
#include "components/SaveState.h"
#include "fuzz/FuzzRegistry.h"
#include "support/FakeWidgets.h"
#include "ui/StdCtrls.h"

namespace {

const std::string StateKey = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia\\Main";
const std::string ControlsKey = "HKEY_CURRENT_USER\\Software\\Velmora\\Ordavia";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    fake::TFakeDesktop desktop;
    fake::TFakeWidgetSet widgets { desktop };
    // The taskbar along any edge, and any frame round the form.
    const int edge = in.Byte() % 4, thickness = in.Byte() % 200;
    desktop.WorkArea = { edge == 0 ? thickness : 0, edge == 1 ? thickness : 0, 1024 - (edge == 2 ? thickness : 0),
        768 - (edge == 3 ? thickness : 0) };
    widgets.FormFrame = { in.Byte() % 8, in.Byte() % 32, in.Byte() % 8, in.Byte() % 8 };
    CreateApplication();
    auto* form = new TForm(Application);
    form->Name = "fMain";
    form->SetBounds(330, 259, 586, 419);
    auto* state = new TSaveState(form);
    state->SetKeyName("Software\\Velmora\\Ordavia\\Main\\");
    state->TeForm = form;
    auto* box = new TCheckBox(form);
    box->Name = "cbStartUp";
    box->SetParent(form);
    auto* edit = new TEdit(form);
    edit->Name = "eName";
    edit->SetParent(form);
    auto* list = new TKivCheckList(form);
    list->Name = "KivCheckListTaskBar";
    list->SetParent(form);
    list->Columns().Add();
    list->Columns().Add();
    list->Items().Add()->SetCaption("Notepad");
    auto* save = new TKivThemeSave(form);
    save->KeySave = "Software\\Velmora\\Ordavia\\";
    save->DefaultKeyLoad = "Software\\Velmora\\Ordavia\\Default";
    save->KivCheckLists.Add("KivCheckListTaskBar");

    const char* stateNames[] = { "Left", "Top", "Width", "Height", "WindowState" };
    const char* controlNames[] = { "cbStartUpCheck", "cbStartUpVisible", "cbStartUpCaption", "eNameText",
        "eNameEnabled", "KivCheckListTaskBarItemsCount", "KivCheckListTaskBarCheckBoxes", "KivCheckListTaskBarItem",
        "KivCheckListTaskBarImageindex", "KivCheckListTaskBarChecked", "KivCheckListTaskBarVisibleCheck",
        "KivCheckListTaskBarSubItem", "KivCheckListTaskBarHidenpart" };
    // Most inputs keep a stored row count small: every count past 16 takes the same path, and
    // the bound's 65536 rows take long.
    const bool manyRows = in.Byte() % 8 == 0;
    while (!in.Empty()) {
        const std::uint8_t which = in.Byte();
        if (which % 2 == 0) {
            PlantFuzzValue(in, desktop, StateKey, stateNames[which / 2 % 5]);
        } else {
            std::string name = controlNames[which / 2 % 13];
            // Per-row values carry the row's number.
            if (which / 2 % 13 >= 7)
                name += std::to_string(in.Byte() % 4);
            PlantFuzzValue(in, desktop, ControlsKey, name);
        }
    }

    int stored = 0;
    if (!manyRows && PlantedDword(desktop, ControlsKey, "KivCheckListTaskBarItemsCount", stored) && stored > 16)
        desktop.PlantRegistryValue(ControlsKey, "KivCheckListTaskBarItemsCount", plat::REG_DWORD,
            { static_cast<plat::BYTE>(stored % 17), 0, 0, 0 });

    const TRect before = form->BoundsRect();
    state->LoadFormState();
    const TRect placed = form->BoundsRect();
    if (!widgets.Modals.empty()) {
        FUZZ_CHECK(widgets.Modals.size() == 1 && placed == before);
    } else {
        const plat::RECT wa = desktop.WorkArea;
        const long long frameWidth = widgets.FormFrame.Left + widgets.FormFrame.Right;
        const long long frameHeight = widgets.FormFrame.Top + widgets.FormFrame.Bottom;
        const long long width = form->Width(), height = form->Height();
        FUZZ_CHECK(width >= 100 && height >= 100);
        FUZZ_CHECK(form->Left() + width + frameWidth <= wa.right || form->Left() == wa.left);
        FUZZ_CHECK(form->Top() + height + frameHeight <= wa.bottom || form->Top() == wa.top);
        if (width + frameWidth <= wa.right - wa.left)
            FUZZ_CHECK(form->Left() >= wa.left);
        if (height + frameHeight <= wa.bottom - wa.top)
            FUZZ_CHECK(form->Top() >= wa.top);
    }

    save->LoadControls();
    if (PlantedDword(desktop, ControlsKey, "KivCheckListTaskBarItemsCount", stored))
        FUZZ_CHECK(list->Items().Count() == std::clamp(stored, 0, MaxStoredItems));
    else
        FUZZ_CHECK(list->Items().Count() == 1);
    FUZZ_CHECK(list->Items().UpdateDepth() == 0);
    FUZZ_CHECK(desktop.OpenRegistryKeys().empty());
    DestroyApplication();
    return 0;
}
