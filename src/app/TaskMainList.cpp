// The list tab of the main window: the taskbar's groups in order with a check box each, the
// groups the user hid below them, and the two buttons that move the selected group. Also the
// registry record that brings hidden windows back after any end of the program.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "platform/Consts.h"
#include "platform/InputApi.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "dragdrop/TaskBallon.h"
#include "ui/Registry.h"
#include "app/TaskMain.h"
#include "app/OrderSettings.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {
// The pictures of ilButtons used here.
constexpr int PictureUp = 0, PictureDown = 1;
constexpr int RowIconSize = 16;
// The sentence's line above the list, which moves down by this much while it shows.
constexpr int NoTaskbarLine = 22;
const char NoTaskbarText[] = "Ordavia found no Windows XP taskbar here, so there are no taskbar buttons to arrange.";
// The hidden columns of a row.
constexpr int SubPosition = 0, SubWindows = 1;

// "_" and eight upper-case hex digits per window: what names a group's windows in a row.
std::string WindowsText(const TGrupButtons& group)
{
    std::string s;
    char buf[16];
    for (HWND w : *group.Windows) {
        std::snprintf(buf, sizeof buf, "_%08X", static_cast<unsigned>(w));
        s += buf;
    }
    return s;
}

std::string SubItem(const TKivListItem& item, int i)
{
    return i < item.SubItems().Count() ? item.SubItems().Strings(i) : std::string();
}

std::string RowIdentity(const TKivListItem& item)
{
    return item.Caption() + SubItem(item, SubWindows);
}

// The group of a list with a row's text and windows; -1 when none is (the taskbar changed).
int FindGroupOfRow(const TStringList& list, const TKivListItem& row)
{
    const std::string windows = SubItem(row, SubWindows);
    if (windows.empty())
        return -1;
    for (int i = 0; i < list.Count(); ++i)
        if (GroupAt(list, i)->Text == row.Caption() && WindowsText(*GroupAt(list, i)) == windows)
            return i;
    return -1;
}

// A decimal field of a record line; false when it is empty, not all digits or too large.
bool ParseDecimal(const std::string& s, std::uint64_t& value)
{
    value = 0;
    if (s.empty() || s.size() > 19)
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The random part of a hidden group's key.
int RandomKeyPart()
{
    static std::minstd_rand generator(Os().GetTickCount());
    return static_cast<int>(generator() % 16777215);
}

// The group's picture stretched into the row's 16 x 16 icon.
TBitmap RowIcon(const TPixels* picture)
{
    TBitmap icon(RowIconSize, RowIconSize);
    icon.Transparent = true;
    if (!picture || picture->Empty())
        return icon;
    for (int y = 0; y < RowIconSize; ++y)
        for (int x = 0; x < RowIconSize; ++x)
            icon.SetPixel(
                x, y, picture->Pixel(x * picture->Width() / RowIconSize, y * picture->Height() / RowIconSize));
    return icon;
}

void FillRow(TKivListItem& row, const TGrupButtons& group, int position, bool onTaskbar)
{
    char buf[64];
    row.SetCaption(group.Text);
    row.SubItems().Add(std::to_string(position));
    row.SubItems().Add(WindowsText(group));
    row.SubItems().Add(std::to_string(group.Windows->size()));
    if (onTaskbar) {
        std::snprintf(buf, sizeof buf, "%d:%d %d:%d", static_cast<int>(group.Rect.left),
            static_cast<int>(group.Rect.top), static_cast<int>(group.Rect.right), static_cast<int>(group.Rect.bottom));
        row.SubItems().Add(buf);
    }
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(group.Index) & 0xFFFF);
    row.Hidenpart = buf;
    if (!onTaskbar)
        row.SetChecked(false);
    row.SetIcon(RowIcon(group.Bitmap));
}
} // namespace

void TfTaskBarMain::CreateListTab()
{
    KivCheckListTaskBar = new TKivCheckList(this);
    auto& list = *KivCheckListTaskBar;
    list.Name = "KivCheckListTaskBar";
    list.SetParent(TabTaskbar);
    list.SetBounds(5, 8, 511, 312);
    list.Anchors = akLeft | akTop | akRight | akBottom;
    list.SetFont({ "Tahoma", -13, 0, clBlack });
    list.EntireRow = true;
    list.HeaderAutoSort = false;
    list.SetSortColumn(-1);
    list.UseItemSelectionTheme = true;
    list.FontHeader = { "Tahoma", -13, 0, clBlack };
    list.HeaderSeparatorColor = clBlack;
    list.HeaderMouseOverColor = clBlack;
    list.HeaderMouseOverTextColor = clBlack;
    list.HeaderUnderlineColor = clBlack;
    list.ScrollBarsProperties.SetHSmallStep(1);
    list.ScrollBarsProperties.SetHLargeStep(5);
    list.ScrollBarsProperties.SetVLargeStep(90);
    list.ScrollBarsProperties.SetWidthSCrollbars(16);
    list.RegistrySaving.RegistryKey = "SOFTWARE\\TKivCheckList\\";
    list.RegistrySaving.RegistrySubkey = "KivCheckListTaskBar";
    list.Hint = "You can do this easier! Click the Help button to see a brief demo on using drag and drop!";
    list.ShowHint = true;
    struct TColumnLook {
        const char* caption;
        bool visible;
    };
    const TColumnLook columns[]
        = { { "TaskBar Applications", true }, { "Nr [Hidden]", false }, { "Handeluri Nr [Hidden]", false },
              { "Nr fresetre Nr [Hidden]", false }, { "", false }, { "", false }, { "", false } };
    for (const TColumnLook& look : columns) {
        TKivListColumn* c = list.Columns().Add();
        c->SetCaption(look.caption);
        c->SetVisible(look.visible);
    }
    TKivListColumn* first = list.Columns()[0];
    first->SetMaxWidth(1000);
    first->SetMinWidth(400);
    first->SetWidth(450);
    list.OnItemCheck = [this](TObject* s, TKivListItem* i) { KivCheckListTaskBarItemCheck(s, i); };
    list.OnItemClick = [this](TObject* s, TKivListItem* i) { KivCheckListTaskBarItemClick(s, i); };

    lNoTaskbar = new TLabel(this);
    lNoTaskbar->Name = "lNoTaskbar";
    lNoTaskbar->SetParent(TabTaskbar);
    lNoTaskbar->SetAutoSize(false);
    lNoTaskbar->SetTransparent(true);
    lNoTaskbar->SetBounds(5, 8, 511, NoTaskbarLine - 6);
    lNoTaskbar->Anchors = akLeft | akTop | akRight;
    lNoTaskbar->SetCaption(NoTaskbarText);
    lNoTaskbar->SetVisible(false);

    bUp = new TButton(this);
    bUp->Name = "bUp";
    bUp->SetParent(TabTaskbar);
    bUp->SetBounds(525, 5, 33, 150);
    bUp->Anchors = akRight | akTop;
    bUp->PictureOnly = true;
    bUp->SetCaption("Move up");
    bUp->SetImages(ilButtons.get(), PictureUp);
    bUp->OnClick = [this](TObject* s) { bUpClick(s); };
    bDown = new TButton(this);
    bDown->Name = "bDown";
    bDown->SetParent(TabTaskbar);
    bDown->SetBounds(525, 170, 35, 150);
    bDown->Anchors = akRight | akTop;
    bDown->PictureOnly = true;
    bDown->SetCaption("Move down");
    bDown->SetImages(ilButtons.get(), PictureDown);
    bDown->OnClick = [this](TObject* s) { bDownClick(s); };

    TimerRefresh->OnTimer = [this](TObject* s) { TimerRefreshOnTimer(s); };
    OnKeyUp = [this](TObject* s, int& k, TShiftState sh) { FormKeyUp(s, k, sh); };
    OnKeyDown = [this](TObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

void TfTaskBarMain::TimerRefreshOnTimer(TObject* /*Sender*/)
{
    HideApplicationButton();
    if (!Showing())
        return;
    const bool dragging = FTaskBarBallon && FTaskBarBallon->Dragging;
    if (!dragging) {
        Os().SetForegroundWindow(Handle());
        BringToFront();
        Os().SetForegroundWindow(Handle());
    }
    HideApplicationButton();
    TimerRefresh->SetEnabled(false);
    // The end of the drag starts the timer again.
    if (dragging)
        return;

    auto& items = KivCheckListTaskBar->Items();
    int savedIndex = 0;
    std::string savedKey;
    if (TKivListItem* selected = KivCheckListTaskBar->Selected()) {
        savedIndex = selected->Index();
        savedKey = RowIdentity(*selected);
    }

    TStringList groups;
    HWND active = 0;
    SnapshotTaskbar(false, &groups, active);
    ShowNoTaskbar(FindTaskbarToolbar() == 0);
    items.BeginUpdate();
    items.Clear();
    for (int i = 0; i < groups.Count(); ++i) {
        const TGrupButtons& group = *GroupAt(groups, i);
        if (group.HasVisible && group.Count() >= 2)
            FillRow(*items.Add(), group, i, true);
    }
    for (int j = 0; j < HiddenGroups->Count(); ++j)
        FillRow(*items.Add(), *GroupAt(*HiddenGroups, j), j, false);
    items.EndUpdate();

    if (savedIndex < 0 || savedIndex >= items.Count())
        savedIndex = 0;
    bool matched = false;
    for (int i = 0; i < items.Count(); ++i)
        if (RowIdentity(*items[i]) == savedKey) {
            items[i]->SetSelected(true);
            matched = true;
            if (i == savedIndex)
                break;
        }
    if (!matched && savedIndex < items.Count())
        items[savedIndex]->SetSelected(true);
    // An empty list has no row to click: the buttons keep their state.
    if (savedIndex < items.Count())
        KivCheckListTaskBarItemClick(KivCheckListTaskBar, items[savedIndex]);

    FreeGroupList(&groups);
    TimerRefresh->SetEnabled(true);
}

void TfTaskBarMain::ShowNoTaskbar(bool show)
{
    if (lNoTaskbar->Visible() == show)
        return;
    lNoTaskbar->SetVisible(show);
    auto& list = *KivCheckListTaskBar;
    const int shift = show ? NoTaskbarLine : -NoTaskbarLine;
    list.SetBounds(list.Left(), list.Top() + shift, list.Width(), list.Height() - shift);
}

void TfTaskBarMain::KivCheckListTaskBarItemClick(TObject* /*Sender*/, TKivListItem* Item)
{
    if (!Item || !Item->Checked()) {
        bUp->SetEnabled(false);
        bDown->SetEnabled(false);
        return;
    }
    auto& items = KivCheckListTaskBar->Items();
    const int i = Item->Index();
    bUp->SetEnabled(i > 0);
    // The hidden groups follow the taskbar's: the last taskbar row cannot move down onto them.
    bDown->SetEnabled(i < items.Count() - 1 && items[i + 1]->Checked());
}

void TfTaskBarMain::bUpClick(TObject* /*Sender*/)
{
    MoveSelectedRow(-1, -1);
}

void TfTaskBarMain::bDownClick(TObject* /*Sender*/)
{
    MoveSelectedRow(+1, +1);
}

// Moves the selected row's group in front of (up) or behind (down) its neighbour row's group.
// Both are found by their windows in a fresh snapshot: groups without a row stand between them on
// the taskbar, and the taskbar may have changed since the rows were built.
void TfTaskBarMain::MoveSelectedRow(int direction, int neighbour)
{
    TKivListItem* selected = KivCheckListTaskBar->Selected();
    if (!selected)
        return;
    auto& items = KivCheckListTaskBar->Items();
    const int idx = selected->Index();
    if (idx + neighbour < 0 || idx + neighbour >= items.Count())
        return;
    TStringList groups;
    HWND active = 0;
    SnapshotTaskbar(false, &groups, active);
    const int from = FindGroupOfRow(groups, *selected);
    const int other = FindGroupOfRow(groups, *items[idx + neighbour]);
    if (from >= 0 && other >= 0 && MoveGroup(from, direction < 0 ? other : other + 1, &groups)) {
        KivCheckListTaskBar->ExchangeItems(idx, idx + neighbour);
        OrderMovedByUser();
    }
    FreeGroupList(&groups);
    TimerRefreshOnTimer(nullptr);
}

void TfTaskBarMain::KivCheckListTaskBarItemCheck(TObject* /*Sender*/, TKivListItem* Item)
{
    if (!Item)
        return;
    HWND remembered = 0;
    if (Item->Checked()) {
        // Shown back without activation; the foreground stays where it is.
        remembered = Os().GetForegroundWindow();
        const int j = FindGroupOfRow(*HiddenGroups, *Item);
        if (j >= 0) {
            auto* group = GroupAt(*HiddenGroups, j);
            HiddenGroups->Delete(j);
            ShowGroup(group);
            delete group;
            SaveHiddenWindows();
        }
    } else {
        TStringList groups;
        SnapshotTaskbar(false, &groups, remembered);
        // The row's own group, wherever the taskbar has put it since the list was built; when it
        // is gone nothing is hidden and the next tick rebuilds the list.
        const int n = FindGroupOfRow(groups, *Item);
        if (n >= 0) {
            auto* group = GroupAt(groups, n);
            groups.Delete(n);
            if (IconQueryGroup == group)
                IconQueryGroup = nullptr;
            const std::string key = std::to_string(HiddenGroups->Count()) + "_" + SubItem(*Item, SubPosition) + "_"
                + std::to_string(RandomKeyPart());
            HiddenGroups->AddObject(key, group);
            // Recorded before hiding: a crash in between leaves nothing hidden unrecorded.
            SaveHiddenWindows();
            HideGroup(group);
        }
        FreeGroupList(&groups);
    }
    if (remembered && Os().IsWindowVisible(remembered))
        Os().SetForegroundWindow(remembered);
}

void TfTaskBarMain::FormKeyUp(TObject* /*Sender*/, int& Key, TShiftState /*Shift*/)
{
    if (Key == VK_F1)
        mHelpClick(this);
}

void TfTaskBarMain::FormKeyDown(TObject* /*Sender*/, int& Key, TShiftState Shift)
{
    if ((Shift & (ssAlt | ssCtrl | ssShift)) != ssAlt || (Key != VK_UP && Key != VK_DOWN)
        || !KivCheckListTaskBar->Focused())
        return;
    TButton* button = Key == VK_UP ? bUp : bDown;
    // The key goes on (the list leaves Alt+arrows alone): the system must see it, or it takes
    // the Alt released afterwards for Alt pressed alone and enters its menu mode.
    if (button->Enabled())
        button->Click();
}

// One line per window: handle, process id and class name, separated by tabs.
void SaveHiddenWindows()
{
    std::string record;
    for (int i = 0; HiddenGroups && i < HiddenGroups->Count(); ++i)
        for (HWND w : *GroupAt(*HiddenGroups, i)->Windows) {
            if (!w)
                continue;
            DWORD pid = 0;
            Os().GetWindowThreadProcessId(w, &pid);
            record += std::to_string(w) + "\t" + std::to_string(pid) + "\t" + Os().GetClassNameW(w) + "\n";
        }
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    try {
        if (reg.OpenKey(ProgramKey, true))
            reg.WriteString(HiddenWindowsValue, record);
    } catch (const ERegistryException&) {
        // Unrecorded windows still come back at a normal end of the program.
    }
}

void RestoreRecordedWindows()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    std::string record;
    try {
        if (!reg.OpenKey(ProgramKey, false) || !reg.ValueExists(HiddenWindowsValue))
            return;
        record = reg.ReadString(HiddenWindowsValue);
    } catch (const ERegistryException&) {
        // Unreadable: dropped below with nothing shown.
    }
    size_t start = 0;
    while (start < record.size()) {
        size_t end = record.find('\n', start);
        if (end == std::string::npos)
            end = record.size();
        const std::string line = record.substr(start, end - start);
        start = end + 1;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue;
        std::uint64_t handle = 0, pid = 0;
        if (!ParseDecimal(line.substr(0, t1), handle) || !ParseDecimal(line.substr(t1 + 1, t2 - t1 - 1), pid))
            continue;
        const HWND w = static_cast<HWND>(handle);
        if (static_cast<std::uint64_t>(w) != handle || !Os().IsWindow(w) || Os().IsWindowVisible(w))
            continue;
        DWORD owner = 0;
        Os().GetWindowThreadProcessId(w, &owner);
        // A reused handle belongs to another window: leave that one as it is.
        if (owner != pid || Os().GetClassNameW(w) != line.substr(t2 + 1))
            continue;
        Os().ShowWindow(w, SW_SHOWNA);
    }
    try {
        reg.DeleteValue(HiddenWindowsValue);
    } catch (const ERegistryException&) {
    }
}
