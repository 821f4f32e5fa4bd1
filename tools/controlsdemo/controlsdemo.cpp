// controlsdemo
//   A form with the ui layer's controls, one section each, made through the ui layer as the
//   program makes its own. Once shown it prints where each control stands on the screen, then one
//   line per event the controls report:
//     rect <name> <left>,<top>,<right>,<bottom>     (edit, combo, spin, spin.arrows, probe, ok, cancel)
//     combo itemheight=<pixels>
//     ready
//     edit change text=<text> | edit key <code> | edit exit text=<text>
//     combo dropdown | combo select index=<i> text=<text> | combo change text=<text>
//     combo closeup index=<i> | combo key <code>
//     spin change value=<v> | spin key <code> | spin exit value=<v> text=<text>
//     probe down|up button=<b> shift=<s> x=<x> y=<y> | probe dblclick | probe wheel delta=<d>
//     probe key <code> | probe press <char> | probe enter | probe exit
//     button ok | button cancel
//   The edit, the combo box and the spin edit are set up as in-place editors are: Enter and Esc
//   are theirs (key codes 13 and 27), while elsewhere they press OK and Cancel.
//   It runs until it is closed or its Wine session ends.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/Win32Os.h"
#include "ui/Forms.h"
#include "ui/Spin.h"
#include "ui/StdCtrls.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

#include <commctrl.h>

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

// A control the ui paints itself, telling every input it decodes.
class TProbe : public TCustomControl {
public:
    explicit TProbe(TComponent* AOwner)
        : TCustomControl(AOwner)
    {
        TabStop = true;
        SetColor(clWindow);
    }

    void Paint(TCanvas& canvas) override
    {
        canvas.Brush.Color = Color();
        canvas.Pen.Color = Focused() ? clHighlight : clBtnShadow;
        canvas.Rectangle(ClientRect());
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Font = Font();
        canvas.TextOut(8, 6, "probe: click, wheel, type");
        canvas.TextOut(8, 24, Last);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        if (!Focused())
            SetFocus();
        Tell("probe down button=%d shift=%u x=%d y=%d", Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        Tell("probe up button=%d shift=%u x=%d y=%d", Button, Shift, X, Y);
    }
    void DblClick() override { Tell("probe dblclick"); }
    bool DoMouseWheel(TShiftState, int WheelDelta, TPoint) override
    {
        Tell("probe wheel delta=%d", WheelDelta);
        return true;
    }
    void KeyDown(int& Key, TShiftState) override { Tell("probe key %d", Key); }
    void KeyPress(char32_t& Key) override
    {
        if (Key > ' ' && Key < 0x7F)
            Tell("probe press %c", static_cast<char>(Key));
        else
            Tell("probe press #%u", static_cast<unsigned>(Key));
    }
    void DoEnter() override
    {
        Tell("probe enter");
        Invalidate();
    }
    void DoExit() override
    {
        Tell("probe exit");
        Invalidate();
    }

private:
    void Tell(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[256];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(line, sizeof line, fmt, args);
        va_end(args);
        Log("%s", line);
        Last = line;
        Invalidate();
    }
    std::string Last;
};

// An in-place editor's Enter and Esc, told by the control that kept them.
TKeyEvent TellDialogKeys(const char* who)
{
    return [who](TObject*, int& key, TShiftState) {
        if (key == VK_RETURN || key == VK_ESCAPE)
            Log("%s key %d", who, key);
    };
}

constexpr int LabelLeft = 12;
constexpr int ControlLeft = 96;
constexpr int RowGap = 10;

// One section per kind of control: each puts its row on the form from the given top and answers
// the top of the next.
class TControlsForm : public TForm {
public:
    explicit TControlsForm(TComponent* AOwner)
        : TForm(AOwner)
    {
        SetCaption("Ordavia controls");
        TFont font;
        font.Name = "Tahoma";
        SetFont(font);
        SetBounds(40, 40, 360, 0);
        int top = 12;
        top = AddEditSection(top);
        top = AddComboSection(top);
        top = AddSpinSection(top);
        top = AddProbeSection(top);
        top = AddButtonsSection(top);
        SetClientSize(Width(), top);
    }

    // Every control the e2e suite points at, by name.
    std::vector<std::pair<std::string, TWinControl*>> Named;

private:
    template <class T> T* Add(const char* name, const char* caption, int top)
    {
        auto* label = new TLabel(this);
        label->SetParent(this);
        label->SetCaption(caption);
        label->SetBounds(LabelLeft, top + 3, ControlLeft - LabelLeft - 4, 17);
        auto* control = new T(this);
        control->SetParent(this);
        control->SetLeft(ControlLeft);
        control->SetTop(top);
        Named.emplace_back(name, control);
        return control;
    }

    int AddEditSection(int top)
    {
        auto* edit = Add<TEdit>("edit", "&Edit:", top);
        edit->WantDialogKeys = true;
        edit->OnChange = [edit](TObject*) { Log("edit change text=%s", edit->Text().c_str()); };
        edit->OnKeyDown = TellDialogKeys("edit");
        edit->OnExit = [edit](TObject*) { Log("edit exit text=%s", edit->Text().c_str()); };
        return top + edit->Height() + RowGap;
    }

    int AddComboSection(int top)
    {
        auto* combo = Add<TComboBox>("combo", "&Combo box:", top);
        combo->SetStyle(csDropDownList);
        combo->WantDialogKeys = true;
        combo->OnKeyDown = TellDialogKeys("combo");
        for (const char* item : { "Alpha", "Beta", "Gamma", "Delta" })
            combo->Items().Add(item);
        combo->SetItemIndex(0);
        combo->OnDropDown = [](TObject*) { Log("combo dropdown"); };
        combo->OnSelect
            = [combo](TObject*) { Log("combo select index=%d text=%s", combo->ItemIndex(), combo->Text().c_str()); };
        combo->OnChange = [combo](TObject*) { Log("combo change text=%s", combo->Text().c_str()); };
        combo->OnCloseUp = [combo](TObject*) { Log("combo closeup index=%d", combo->ItemIndex()); };
        return top + combo->Height() + RowGap;
    }

    int AddSpinSection(int top)
    {
        auto* spin = Add<TSpinEdit>("spin", "&Spin edit:", top);
        spin->SetMinValue(0);
        spin->SetMaxValue(100);
        spin->WantDialogKeys = true;
        spin->OnKeyDown = TellDialogKeys("spin");
        spin->OnChange = [spin](TObject*) { Log("spin change value=%d", spin->Value()); };
        spin->OnExit = [spin](TObject*) { Log("spin exit value=%d text=%s", spin->Value(), spin->Text().c_str()); };
        return top + spin->Height() + RowGap;
    }

    int AddProbeSection(int top)
    {
        auto* probe = Add<TProbe>("probe", "&Probe:", top);
        probe->SetBounds(ControlLeft, top, 240, 100);
        return top + probe->Height() + RowGap;
    }

    // Enter and Esc press these anywhere but in an in-place editor.
    int AddButtonsSection(int top)
    {
        auto* ok = new TButton(this);
        ok->SetParent(this);
        ok->SetCaption("OK");
        ok->SetBounds(ControlLeft + 240 - 2 * 75 - 6, top, 75, 25);
        ok->SetDefault(true);
        ok->OnClick = [](TObject*) { Log("button ok"); };
        Named.emplace_back("ok", ok);
        auto* cancel = new TButton(this);
        cancel->SetParent(this);
        cancel->SetCaption("Cancel");
        cancel->SetBounds(ControlLeft + 240 - 75, top, 75, 25);
        cancel->SetCancel(true);
        cancel->OnClick = [](TObject*) { Log("button cancel"); };
        Named.emplace_back("cancel", cancel);
        return top + 25 + 12;
    }
};

void LogRect(const std::string& name, HWND wnd)
{
    RECT r;
    if (wnd && ::GetWindowRect(wnd, &r))
        Log("rect %s %ld,%ld,%ld,%ld", name.c_str(), r.left, r.top, r.right, r.bottom);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
    Application->SetTitle("Ordavia controls");
    TControlsForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    for (auto& [name, control] : form->Named) {
        HWND wnd = reinterpret_cast<HWND>(control->Handle());
        LogRect(name, wnd);
        if (name == "spin")
            LogRect("spin.arrows", ::FindWindowExA(::GetParent(wnd), nullptr, UPDOWN_CLASSA, nullptr));
        if (name == "combo")
            Log("combo itemheight=%ld", static_cast<long>(::SendMessageA(wnd, CB_GETITEMHEIGHT, 0, 0)));
    }
    Log("ready");
    Application->Run();
    DestroyApplication();
    return 0;
}
