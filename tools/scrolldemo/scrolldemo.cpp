// scrolldemo
//   A form made from the ui layer: a scroll box holding a tall column of labels and buttons, a scroll
//   bar control, and a list that paints numbered rows and gives each row its own hint. Once shown
//   it prints where they stand (screen rectangles left,top,right,bottom), then one line per event:
//     ready box=<rect> bar=<rect> rows=<rect>
//     scroll box pos=<n>          the user scrolled the box (hpos=<n> for its horizontal bar)
//     scrollbar change pos=<n>    the scroll bar's position changed
//     hint Row <n>                the rows gave this hint for the point under the mouse
//   It runs until it is closed or its Wine session ends.
#include <cstdio>
#include <string>

#include "platform/win32/Win32Os.h"
#include "ui/Forms.h"
#include "ui/ScrollBars.h"
#include "ui/StdCtrls.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

// A macro of <windows.h> named like the canvas's own call.
#undef TextOut

namespace {

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Numbered rows, each with its own hint: what the program's check list does with its items.
class TRowList : public TCustomControl {
public:
    static constexpr int RowHeight = 20;
    static constexpr int RowCount = 10;

    explicit TRowList(TComponent* AOwner)
        : TCustomControl(AOwner)
    {
        ShowHint = true;
    }

    void Paint(TCanvas& canvas) override
    {
        canvas.Font = Font();
        for (int row = 0; row < RowCount; ++row) {
            TRect r { 0, row * RowHeight, Width(), (row + 1) * RowHeight };
            canvas.Brush.Style = TBrushStyle::bsSolid;
            canvas.Brush.Color = row % 2 ? RGBColor(235, 240, 250) : clWhite;
            canvas.FillRect(r);
            canvas.Brush.Style = TBrushStyle::bsClear;
            canvas.TextOut(6, r.Top + 3, "Row " + std::to_string(row + 1));
        }
    }

    void DoHintShow(THintInfo& Info) override
    {
        const int row = Info.CursorPos.Y / RowHeight;
        if (row < 0 || row >= RowCount) {
            Info.CanShow = false;
            return;
        }
        Info.HintStr = "Row " + std::to_string(row + 1);
        Info.CursorRect = { 0, row * RowHeight, Width(), (row + 1) * RowHeight };
        Report("hint " + Info.HintStr);
    }
};

class TScrollDemo : public TForm {
public:
    explicit TScrollDemo(TComponent* AOwner)
        : TForm(AOwner)
    {
        SetCaption("Scroll demo");
        SetBounds(100, 100, 470, 260);

        Box = new TScrollBox(this);
        Box->SetParent(this);
        Box->SetBounds(10, 10, 200, 200);
        for (int i = 0; i < 15; ++i) {
            auto* label = new TLabel(this);
            label->SetParent(Box);
            label->SetCaption("Label " + std::to_string(i + 1));
            label->SetBounds(8, 10 + i * 40, label->Width(), label->Height());
            auto* button = new TButton(this);
            button->SetParent(Box);
            button->SetCaption("Button " + std::to_string(i + 1));
            button->SetBounds(80, 4 + i * 40, 75, 25);
        }
        Box->OnScroll = [](TObject*, TScrollBarKind kind, TScrollCode, int& pos) {
            Report(std::string(kind == sbVertical ? "scroll box pos=" : "scroll box hpos=") + std::to_string(pos));
        };

        Bar = new TScrollBar(this);
        Bar->SetParent(this);
        Bar->SetBounds(230, 10, 220, 17);
        Bar->SetMax(10);
        Bar->OnChange = [this](TObject*) { Report("scrollbar change pos=" + std::to_string(Bar->Position())); };

        Rows = new TRowList(this);
        Rows->SetParent(this);
        Rows->SetBounds(230, 40, 220, TRowList::RowHeight * TRowList::RowCount);
    }

    TScrollBox* Box;
    TScrollBar* Bar;
    TRowList* Rows;
};

std::string ScreenRect(TWinControl& control)
{
    RECT r = {};
    ::GetWindowRect(reinterpret_cast<HWND>(control.Handle()), &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
    Application->SetTitle("Scroll demo");
    TScrollDemo* demo = nullptr;
    Application->CreateForm(demo);
    demo->Show();
    Report(
        "ready box=" + ScreenRect(*demo->Box) + " bar=" + ScreenRect(*demo->Bar) + " rows=" + ScreenRect(*demo->Rows));
    Application->Run();
    DestroyApplication();
    return 0;
}
