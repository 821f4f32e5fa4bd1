#include "components/SaveState.h"

#include <algorithm>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "ui/Dialogs.h"

using namespace plat;

namespace {

constexpr char DefaultKeyRoot[] = "SaveState";
constexpr int MinSize = 100;

// The program file's name without its folder and extension.
std::string ProgramBaseName()
{
    std::string name = Os().GetModuleFileNameW(0);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// The stored bounds may be anything another program wrote: no sum of them may overflow.
int Clamp(long long v)
{
    constexpr long long lo = -0x40000000LL, hi = 0x3FFFFFFFLL;
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

} // namespace

TSaveState::TSaveState(TComponent* AOwner)
    : TComponent(AOwner)
{
    SetKeyName(AOwner ? std::string(DefaultKeyRoot) + "\\" + AOwner->Name : std::string(DefaultKeyRoot));
}

TSaveState::~TSaveState() = default;

void TSaveState::SetKeyName(const std::string& value)
{
    std::string s;
    for (size_t i = 0; i < value.size(); ++i) {
        s += value[i];
        if (value[i] == '/' && i + 1 < value.size() && value[i + 1] == '/')
            ++i;
    }
    if (s.size() > 1 && s[0] == '\\')
        s.erase(0, 1);
    FKeyName = s;
}

std::string TSaveState::KeyPath() const
{
    const std::string prefix = std::string(DefaultKeyRoot) + "\\";
    if (FKeyName.compare(0, prefix.size(), prefix) == 0)
        return ProgramBaseName() + "\\" + FKeyName;
    return FKeyName;
}

void TSaveState::CheckOwnerForm()
{
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form)
        throw Exception("Parent not Tform");
    if (form->Position != TPosition::poDesigned)
        throw Exception("Form.Position <>poDefault or poDesigned");
}

void TSaveState::OpenStateKey()
{
    CloseStateKey();
    FRegistry = std::make_unique<TRegistry>(KEY_READ | KEY_WRITE);
    FRegistry->SetRootKey(HKEY_CURRENT_USER);
    if (!FRegistry->OpenKey(KeyPath(), true)) {
        FRegistry.reset();
        throw Exception("Unable to open/create key:" + KeyPath());
    }
}

void TSaveState::CloseStateKey()
{
    FRegistry.reset();
}

RECT TSaveState::WorkArea() const
{
    RECT r;
    if (Os().SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) && r.right > r.left && r.bottom > r.top)
        return r;
    r = { 0, 0, Os().GetSystemMetrics(SM_CXSCREEN), Os().GetSystemMetrics(SM_CYSCREEN) };
    return r;
}

// The work area's origin counts: with the taskbar at the top or the left edge the area does not
// start at 0, and a window placed from 0 would lie under the taskbar.
void TSaveState::FitToWorkArea()
{
    if (!TeForm)
        throw Exception("Not TTeForm assigned!");
    TeForm->SetWindowState(wsNormal);
    RECT wa = WorkArea();
    long long left = TeForm->Left(), top = TeForm->Top();
    long long width = TeForm->Width(), height = TeForm->Height();
    if (left < wa.left)
        left = wa.left;
    if (top < wa.top)
        top = wa.top;
    if (width < MinSize)
        width = MinSize;
    if (height < MinSize)
        height = MinSize;
    // The whole window comes inside, its frame and caption too, so that no button of the form
    // lies under the taskbar.
    long long frameWidth = 0, frameHeight = 0;
    RECT outer;
    // The window is made for this if it is not yet (during the form's creation).
    HWND wnd = TeForm->Handle();
    if (wnd && Os().GetWindowRect(wnd, outer)) {
        frameWidth = std::max(0LL, static_cast<long long>(outer.right) - outer.left - TeForm->Width());
        frameHeight = std::max(0LL, static_cast<long long>(outer.bottom) - outer.top - TeForm->Height());
    }
    if (left + width + frameWidth > wa.right)
        left = wa.right - width - frameWidth;
    if (top + height + frameHeight > wa.bottom)
        top = wa.bottom - height - frameHeight;
    TeForm->SetBounds(Clamp(left), Clamp(top), Clamp(width), Clamp(height));
}

void TSaveState::CenterForm()
{
    if (!TeForm)
        throw Exception("Not TTeForm assigned!");
    TeForm->SetWindowState(wsNormal);
    RECT wa = WorkArea();
    int left = wa.left + (wa.right - wa.left - TeForm->Width()) / 2;
    int top = wa.top + (wa.bottom - wa.top - TeForm->Height()) / 2;
    TeForm->SetBounds(left, top, TeForm->Width(), TeForm->Height());
    FitToWorkArea();
}

void TSaveState::LoadFormState()
{
    CheckOwnerForm();
    if (!TeForm)
        return;
    try {
        OpenStateKey();
        TRegistry& reg = *FRegistry;
        if (reg.ValueExists("Left") && reg.ValueExists("Top") && reg.ValueExists("Width")
            && reg.ValueExists("Height")) {
            int state = reg.ValueExists(WindowStateValue) ? reg.ReadInteger(WindowStateValue) : 0;
            // All four are read before any is applied: a broken one leaves the form as it was.
            int left = reg.ReadInteger("Left"), top = reg.ReadInteger("Top");
            int width = reg.ReadInteger("Width"), height = reg.ReadInteger("Height");
            // Windows places windows within 16-bit coordinates; a stored value beyond them would
            // only overflow the sums of edges before the form is fitted back.
            auto coordinate = [](int v) { return std::clamp(v, -32768, 32767); };
            TeForm->SetWindowState(wsNormal);
            TeForm->SetBounds(coordinate(left), coordinate(top), coordinate(width), coordinate(height));
            FitToWorkArea();
            if (state == wsMaximized)
                TeForm->SetWindowState(wsMaximized);
        } else if (CenterOnFirstRun) {
            CenterForm();
        }
        CloseStateKey();
    } catch (const Exception& e) {
        CloseStateKey();
        TMessageBox box(nullptr);
        box.MessageDlg(e.Message, mtError, mbIgnore, 0);
    }
}

void TSaveState::SaveFormState()
{
    CheckOwnerForm();
    if (!TeForm)
        return;
    try {
        OpenStateKey();
        TRegistry& reg = *FRegistry;
        reg.WriteInteger(WindowStateValue, TeForm->WindowState());
        if (TeForm->WindowState() != wsMaximized) {
            reg.WriteInteger("Left", TeForm->Left());
            reg.WriteInteger("Top", TeForm->Top());
            reg.WriteInteger("Width", TeForm->Width());
            reg.WriteInteger("Height", TeForm->Height());
        }
        CloseStateKey();
    } catch (const Exception& e) {
        CloseStateKey();
        TMessageBox box(nullptr);
        box.MessageDlg(e.Message, mtError, mbIgnore, 0);
    }
}
