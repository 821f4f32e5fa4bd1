// checklistdemo
//   Three check lists on one form, one per header look (theme, XP colours, plain), with rows,
//   icons, check boxes in each state and a selected row, made through the ui layer as the
//   program makes its own list. Once shown it prints where each list stands on the screen, then
//   one line per event the first list reports:
//     rect <theme|xp|normal> <left>,<top>,<right>,<bottom>
//     ready
//     click <caption> | check <caption> state=<0|1|2> | key <code> focus=<row>
//     resize <column> width=<pixels>
//   It runs until it is closed or its Wine session ends.
//
//   checklistdemo more: one list of 40 rows, more than fit, with a sortable size column, an
//   editable count column, a row whose caption does not fit and a hint that shows it. Its widths
//   and sort settings live under HKLM\SOFTWARE\TKivCheckList\ChecklistDemo. It prints
//     rect more <left>,<top>,<right>,<bottom>
//     ready
//     vscroll pos=<pixels> | hscroll pos=<pixels>
//     sort column=<n> sens=<0|1> first=<caption>
//     startedit <caption> col=<n> text=<text> | edit <caption> col=<n> text=<text>
//     hint <text>
//     columns <width>,<width>,<width> (as it closes on Ctrl+Q, before it saves them)
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "checklist/KivCheckList.h"
#include "platform/win32/Win32Os.h"
#include "ui/Forms.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

#undef TextOut

namespace {

void Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

// A 16 x 16 icon: a coloured tile with a darker border.
TBitmap Tile(std::uint32_t rgb)
{
    TBitmap b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            b.SetPixel(x, y, 0xFF000000u | (edge ? (rgb >> 1) & 0x7F7F7F : rgb));
        }
    return b;
}

class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* AOwner)
        : TForm(AOwner)
    {
        SetCaption("Ordavia check list");
        SetBounds(40, 40, 720, 240);
        const THeaderStyle styles[] = { hsTheme, hsWinXP, hsNormal };
        const char* names[] = { "theme", "xp", "normal" };
        for (int k = 0; k < 3; ++k) {
            auto* list = new TKivCheckList(this);
            list->SetParent(this);
            list->SetBounds(10 + k * 230, 10, 220, 180);
            list->SetHeaderStyle(styles[k]);
            Fill(*list);
            Lists.emplace_back(names[k], list);
        }
        TKivCheckList& first = *Lists[0].second;
        first.OnItemClick = [](TObject*, TKivListItem* item) { Log("click %s", item->Caption().c_str()); };
        first.OnItemCheck = [](TObject*, TKivListItem* item) {
            Log("check %s state=%d", item->Caption().c_str(), static_cast<int>(item->State()));
        };
        first.OnColumnResize
            = [](TObject*, TKivListColumn* column) { Log("resize %d width=%d", column->Index(), column->Width()); };
        first.OnKeyDown
            = [&first](TObject*, int& key, TShiftState) { Log("key %d focus=%d", key, first.FocusedIndex); };
    }

    std::vector<std::pair<std::string, TKivCheckList*>> Lists;

private:
    static void Fill(TKivCheckList& list)
    {
        // The rows stay in the order they are added, as the program's own list keeps them.
        list.SetSortColumn(-1);
        list.Columns().Add()->SetCaption("Window");
        list.Columns()[0]->SetWidth(130);
        list.Columns().Add()->SetCaption("Count");
        list.Columns()[1]->SetWidth(60);
        const char* captions[] = { "Notepad", "Calculator", "Paint", "Explorer", "Command" };
        const std::uint32_t colours[] = { 0x3070D0, 0x30A040, 0xD08030, 0xC04040, 0x606060 };
        list.Items().BeginUpdate();
        for (int i = 0; i < 5; ++i) {
            TKivListItem* item = list.Items().Add();
            item->SetCaption(captions[i]);
            item->SubItems().Add(std::to_string(i + 1));
            item->SetIcon(Tile(colours[i]));
            if (i == 2)
                item->SetChecked(false);
            if (i == 3)
                item->SetState(cbGrayed);
        }
        list.Items().EndUpdate();
        list.Items()[0]->SetSelected(true);
    }
};

// One list with more rows than fit, every column kind a user meets: sorting, editing, hints.
class TMoreForm : public TForm {
public:
    explicit TMoreForm(TComponent* AOwner)
        : TForm(AOwner)
    {
        SetCaption("Ordavia check list - more");
        SetBounds(40, 40, 360, 330);
        List = new TKivCheckList(this);
        TKivCheckList& list = *List;
        list.Name = "ChecklistDemo";
        list.SetParent(this);
        list.SetBounds(10, 10, 320, 260);
        list.ScrollBarsProperties.SetWidthSCrollbars(16);
        list.Columns().Add()->SetCaption("Window");
        list.Columns()[0]->SetWidth(150);
        list.Columns().Add()->SetCaption("Count");
        list.Columns()[1]->SetWidth(60);
        list.Columns()[1]->SetReadOnly(false);
        list.Columns().Add()->SetCaption("Size");
        list.Columns()[2]->SetWidth(90);
        list.Columns()[2]->SetSortType(stFileSize);
        list.Items().BeginUpdate();
        for (int i = 0; i < 40; ++i) {
            TKivListItem* item = list.Items().Add();
            char caption[64];
            std::snprintf(caption, sizeof caption, "Window %02d", i);
            item->SetCaption(i == 2 ? "A window whose title is far too long to fit" : caption);
            item->SubItems().Add(std::to_string(i % 7));
            item->SubItems().Add(std::to_string((i * 37) % 100 + 1) + (i % 2 ? " Kb" : " MB"));
            item->SetIcon(Tile(0x3070D0 + i * 0x030201));
        }
        list.Items().EndUpdate();
        list.ShowHint = true;
        list.ForceHint = true;
        list.Hint = "rows";
        list.OnVScroll = [&list](TObject*) { Log("vscroll pos=%d", list.VScrollPos()); };
        list.OnHScroll = [&list](TObject*) { Log("hscroll pos=%d", list.HScrollPos()); };
        list.OnEndSort = [&list](TObject*) {
            Log("sort column=%d sens=%d first=%s", list.SortColumn(), static_cast<int>(list.SortSens()),
                list.Items()[0]->Caption().c_str());
        };
        list.OnStartEdit = [](TObject*, TKivListItem* item, int column, bool&) {
            Log("startedit %s col=%d text=%s", item->Caption().c_str(), column,
                column == 0 ? item->Caption().c_str() : item->SubItems()[column - 1].c_str());
        };
        list.OnStopEdit = [](TObject*, TKivListItem* item, int column) {
            Log("edit %s col=%d text=%s", item->Caption().c_str(), column,
                column == 0 ? item->Caption().c_str() : item->SubItems()[column - 1].c_str());
        };
        // The hint shows a caption the first column cuts off, and nothing elsewhere.
        list.OnHint = [&list](TObject*, std::string& text, TKivListItem* item) {
            TCanvas* canvas = WidgetSet().MeasureCanvas();
            text.clear();
            if (!item || !canvas)
                return;
            canvas->Font = list.Font();
            const int room
                = list.Columns()[0]->Width() - (list.CheckSize() + 2) - 16 - item->Offset() - item->ImageOffset();
            if (canvas->TextExtent(item->Caption()).cx > room)
                text = item->Caption();
            if (!text.empty())
                Log("hint %s", text.c_str());
        };
        list.OnKeyDown = [this](TObject*, int& key, TShiftState shift) {
            if (key == 'Q' && (shift & ssCtrl)) {
                Log("columns %d,%d,%d", List->Columns()[0]->Width(), List->Columns()[1]->Width(),
                    List->Columns()[2]->Width());
                Close();
            }
        };
        // Reads the saved widths and sort settings, as a form does once its components are made.
        FinishCreate();
    }

    TKivCheckList* List;
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
    if (cmdLine && std::strstr(cmdLine, "more")) {
        Application->SetTitle("Ordavia check list - more");
        TMoreForm* more = nullptr;
        Application->CreateForm(more);
        more->Show();
        RECT r;
        if (::GetWindowRect(reinterpret_cast<HWND>(more->List->Handle()), &r))
            Log("rect more %ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
        Log("ready");
        Application->Run();
        DestroyApplication();
        return 0;
    }
    Application->SetTitle("Ordavia check list");
    TDemoForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    for (auto& [name, list] : form->Lists) {
        RECT r;
        if (::GetWindowRect(reinterpret_cast<HWND>(list->Handle()), &r))
            Log("rect %s %ld,%ld,%ld,%ld", name.c_str(), r.left, r.top, r.right, r.bottom);
    }
    Log("ready");
    Application->Run();
    DestroyApplication();
    return 0;
}
