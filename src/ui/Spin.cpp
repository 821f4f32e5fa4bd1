// The spin edit: the value kept within its limits over the whole int range, and the up-down's
// steps taken by the control itself.
#include "ui/Spin.h"

#include <climits>
#include <cstdlib>

#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/Os.h"

using namespace plat;

namespace {

// The number a text spells: an optional sign and digits, nothing else. A number too long for a
// long long comes back as the largest of its sign, which the limits then take in.
bool ParseValue(const std::string& text, long long& value)
{
    size_t digits = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    if (digits == text.size())
        return false;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

// The arrows: a window of the system's up-down class beside the edit, in the edit's parent (the
// up-down places itself at the buddy's right and narrows it). It is the spin edit's child among
// the controls, so it is made after the edit and destroyed with it.
class TSpinUpDown : public TWinControl {
public:
    explicit TSpinUpDown(TSpinEdit& spin)
        : TWinControl(&spin)
        , Spin(spin)
    {
        SetParent(&spin);
    }

    void CreateParams(TCreateParams& Params) override
    {
        Params.WinClassName = "msctls_updown32";
        Params.Style = WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
        if (Spin.Visible())
            Params.Style |= WS_VISIBLE;
        if (!Spin.Enabled())
            Params.Style |= WS_DISABLED;
        Params.WndParent = Spin.Parent() ? Spin.Parent()->Handle() : 0;
    }

    void WndProc(TMessage& Message) override
    {
        // The arrows ask their parent before they move; the spin edit takes the step itself
        // (with its limits and without overflow) and refuses the up-down's own.
        if (Message.Msg == CN_BASE + WM_NOTIFY) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(Message.LParam);
            if (change->hdr.code == UDN_DELTAPOS) {
                Spin.Step(change->iDelta);
                Message.Result = TRUE;
                return;
            }
        }
        TWinControl::WndProc(Message);
    }

protected:
    void CreateWnd() override
    {
        Spin.PlaceUpDown();
        Spin.SyncUpDown();
    }

private:
    TSpinEdit& Spin;
};

TSpinEdit::TSpinEdit(TComponent* AOwner)
    : TEdit(AOwner)
    , FUpDown(new TSpinUpDown(*this))
{
    SetBounds(0, 0, 121, 22);
    SetText("0");
}

int TSpinEdit::CheckValue(long long value) const
{
    if (FMinValue != FMaxValue) {
        if (value < FMinValue)
            value = FMinValue;
        else if (value > FMaxValue)
            value = FMaxValue;
    }
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

void TSpinEdit::SetValue(int value)
{
    value = CheckValue(value);
    std::string text = std::to_string(value);
    if (text != Text()) {
        // Change takes the value from the new text.
        SetText(text);
        SyncUpDown();
        return;
    }
    TakeValue(value);
}

void TSpinEdit::TakeValue(int value)
{
    if (value == FValue)
        return;
    FValue = value;
    TEdit::Change();
}

void TSpinEdit::Change()
{
    long long typed = 0;
    if (ParseValue(Text(), typed))
        TakeValue(CheckValue(typed));
}

void TSpinEdit::SetMinValue(int value)
{
    FMinValue = value;
    LimitsChanged();
}

void TSpinEdit::SetMaxValue(int value)
{
    FMaxValue = value;
    LimitsChanged();
}

void TSpinEdit::LimitsChanged()
{
    // The number the text holds may be within the new limits where it was not within the old.
    long long typed = 0;
    SetValue(ParseValue(Text(), typed) ? CheckValue(typed) : CheckValue(FValue));
    SyncUpDown();
}

void TSpinEdit::Step(int delta)
{
    SetValue(CheckValue(static_cast<long long>(FValue) + static_cast<long long>(delta) * Increment));
    // The new text sent the caret to its start; selected whole, the next digits typed replace it.
    SelectAll();
}

void TSpinEdit::KeyPress(char32_t& Key)
{
    // Digits and a sign; control characters (Backspace, the clipboard's keys) pass as well.
    bool allowed = (Key >= '0' && Key <= '9') || Key == '-' || Key == '+' || Key < ' ';
    if (!allowed) {
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}

void TSpinEdit::DoExit()
{
    // A text that is no number, or a number beyond the limits, gives way to the value it left.
    SetText(std::to_string(FValue));
    TEdit::DoExit();
}

void TSpinEdit::Changed(TChange what)
{
    TEdit::Changed(what);
    switch (what) {
    case TChange::Visible:
        FUpDown->SetVisible(Visible());
        break;
    case TChange::Enabled:
        FUpDown->SetEnabled(Enabled());
        break;
    case TChange::Bounds:
        PlaceUpDown();
        break;
    default:
        break;
    }
}

void TSpinEdit::PlaceUpDown()
{
    // Naming the buddy again narrows the edit, which has its full width back, and moves the
    // arrows to its right.
    if (FUpDown->HandleAllocated() && HandleAllocated())
        Os().SendMessageW(FUpDown->WindowHandle(), UDM_SETBUDDY, static_cast<WPARAM>(WindowHandle()), 0);
}

void TSpinEdit::SyncUpDown()
{
    if (!FUpDown->HandleAllocated())
        return;
    HWND arrows = FUpDown->WindowHandle();
    bool limited = FMinValue != FMaxValue;
    Os().SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(limited ? FMinValue : INT_MIN),
        static_cast<LPARAM>(limited ? FMaxValue : INT_MAX));
    Os().SendMessageW(arrows, UDM_SETPOS32, 0, static_cast<LPARAM>(FValue));
}
