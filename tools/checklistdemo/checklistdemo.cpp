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
#include <cstdarg>
#include <cstdio>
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

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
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
