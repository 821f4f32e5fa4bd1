// themedemo
//   Shows a window whose one owner-drawn control paints, through its canvas only, the parts an
//   owner-drawn check list draws: check boxes in every state, header items in every state with
//   the header's background, and list items selected, selected without the focus and plain;
//   two windowless children paint a checked box at their origin, one cut off by its bounds.
//   Once shown it prints whether a visual style draws them and where each part stands on the
//   screen, then "ready":
//     themedemo themed=<0|1> window=<hwnd> windowcolor=<r>,<g>,<b> highlight=... btnface=... headertext=...
//     part <name> <element> <part> <state> <left>,<top>,<right>,<bottom>
//   When the style changes (WM_THEMECHANGED to the main form) it repaints and prints
//     rethemed themed=<0|1>
//   It runs until it is closed or its Wine session ends.
// themedemo retheme <hwnd>
//   Sends WM_THEMECHANGED to a running demo's window, as the system does when the style changes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ThemeConsts.h"
#include "platform/win32/Win32Os.h"
#include "ui/Forms.h"
#include "ui/Theme.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

#undef TextOut

namespace {

struct TPart {
    std::string Name;
    TThemedElementDetails Details;
    TRect Rect;
    std::string Text;
};

std::vector<TPart> Layout()
{
    std::vector<TPart> parts;
    const char* checks[] = { "unchecked", "checked", "mixed" };
    const char* looks[] = { "normal", "hot", "pressed", "disabled" };
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 4; ++l) {
            int i = c * 4 + l;
            parts.push_back({ std::string("box-") + checks[c] + "-" + looks[l],
                CheckBoxDetails(c == 1, c == 2, l == 1, l == 2, l != 3), Bounds(10 + i * 24, 10, 13, 13), "" });
        }
    parts.push_back({ "header-normal", HeaderItemDetails(false, false), Bounds(10, 40, 90, 20), "Normal" });
    parts.push_back({ "header-hot", HeaderItemDetails(true, false), Bounds(100, 40, 90, 20), "Hot" });
    parts.push_back({ "header-pressed", HeaderItemDetails(false, true), Bounds(190, 40, 90, 20), "Pressed" });
    parts.push_back({ "header-background", HeaderBackgroundDetails(), Bounds(280, 40, 110, 20), "" });
    parts.push_back({ "item-selected", ListItemDetails(true, true, false), Bounds(10, 70, 380, 18), "Selected" });
    parts.push_back(
        { "item-selectednotfocus", ListItemDetails(true, false, false), Bounds(10, 90, 380, 18), "Not focused" });
    parts.push_back({ "item-hot", ListItemDetails(false, true, true), Bounds(10, 110, 380, 18), "Hot" });
    return parts;
}

// The text drawn on a part, in the colour the style gives it or the classic one.
TColor TextColor(const TThemedElementDetails& d)
{
    using namespace plat;
    if (d.Element == teHeader)
        return ThemeServices().GetColor(d, TMT_TEXTCOLOR, clBtnText);
    if (d.Element == teListView && d.State == LISS_SELECTED)
        return ThemeServices().GetColor(d, TMT_TEXTCOLOR, clHighlightText);
    return ThemeServices().GetColor(d, TMT_TEXTCOLOR, clWindowText);
}

class TPartsView : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TPart> Parts = Layout();

    void Paint(TCanvas& canvas) override
    {
        canvas.Brush.Color = clWindow;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(ClientRect());
        canvas.Brush.Style = TBrushStyle::bsClear;
        for (const TPart& p : Parts) {
            canvas.DrawElement(p.Details, p.Rect);
            if (p.Text.empty())
                continue;
            canvas.Font.Color = TextColor(p.Details);
            int pressed = p.Details == HeaderItemDetails(false, true) ? 1 : 0;
            canvas.TextOut(p.Rect.Left + 6 + pressed, p.Rect.Top + 3 + pressed, p.Text);
        }
    }
};

// A box painted by a windowless child at the child's origin: the canvas moves and clips it to the
// child's bounds, which may cut the box off.
class TBoxCell : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(TCanvas& canvas) override
    {
        canvas.DrawElement(CheckBoxDetails(true, false, false, false, true), { 0, 0, 13, 13 });
    }
};

std::string Rgb(TColor c)
{
    c = ColorToRGB(c);
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc == 3 && std::string(__argv[1]) == "retheme") {
        ::SendMessageA(reinterpret_cast<HWND>(std::strtoul(__argv[2], nullptr, 10)), WM_THEMECHANGED, 0, 0);
        return 0;
    }
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
    Application->SetTitle("Ordavia themes");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Ordavia themes");
    form->SetBounds(100, 100, 400, 135);
    auto* view = new TPartsView(form);
    view->SetParent(form);
    view->SetBounds(0, 0, 400, 135);
    auto* cell = new TBoxCell(view);
    cell->SetParent(view);
    cell->SetBounds(330, 10, 13, 13);
    auto* clipped = new TBoxCell(view);
    clipped->SetParent(view);
    clipped->SetBounds(360, 10, 13, 7);
    form->Show();
    // An owner-drawn control repaints when the style changes; the services have dropped the old
    // style's handles by the time it hears so.
    ThemeManager().Register(view, [view](int kind) {
        if (kind != ThemeSet)
            return;
        view->Invalidate();
        std::printf("rethemed themed=%d\n", ThemeServices().ThemesEnabled() ? 1 : 0);
        std::fflush(stdout);
    });
    ::UpdateWindow(reinterpret_cast<HWND>(form->Handle()));

    POINT origin = { 0, 0 };
    ::ClientToScreen(reinterpret_cast<HWND>(view->Handle()), &origin);
    std::printf("themedemo themed=%d window=%lu windowcolor=%s highlight=%s btnface=%s headertext=%s\n",
        ThemeServices().ThemesEnabled() ? 1 : 0, static_cast<unsigned long>(form->Handle()), Rgb(clWindow).c_str(),
        Rgb(clHighlight).c_str(), Rgb(clBtnFace).c_str(), Rgb(TextColor(HeaderItemDetails(false, false))).c_str());
    auto print = [&origin](const std::string& name, const TThemedElementDetails& d, const TRect& r) {
        std::printf("part %s %s %d %d %ld,%ld,%ld,%ld\n", name.c_str(), ThemedElementName(d.Element), d.Part, d.State,
            origin.x + r.Left, origin.y + r.Top, origin.x + r.Right, origin.y + r.Bottom);
    };
    for (const TPart& p : view->Parts)
        print(p.Name, p.Details, p.Rect);
    print("cell-checked", CheckBoxDetails(true, false, false, false, true), cell->BoundsRect());
    print("cell-clipped", CheckBoxDetails(true, false, false, false, true), clipped->BoundsRect());
    std::printf("ready\n");
    std::fflush(stdout);

    Application->Run();
    ThemeManager().Unregister(view);
    DestroyApplication();
    return 0;
}
