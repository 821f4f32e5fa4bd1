// The main window's settings tab: starting with Windows and the alternate moving method; the
// first run with its demo offer; the window and control state restored at start.
#include <cctype>

#include "app/TaskMain.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "ui/Registry.h"

using namespace plat;

namespace {

// Builds the settings tab's two check boxes and the two state savers, then at start saves a
// centred form and the controls when the Default key is missing, and loads both back. The start-up
// box keeps no state of its own: each click writes or deletes the Run value, and the box is set to
// whatever a re-read of that value reports, so a refused write shows as an unchanged box. The
// alternate-move box is read through UseAlternateMoveMethod.
const TFont OptionFont = { "Tahoma", -13, 0, clWindowText };

// Both sides of the path comparison are upper-cased; toupper gets an unsigned char so that bytes
// above 127 stay defined.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The Run value is a command line: a path with spaces must be quoted, or Windows would first try
// to run the file named by its part before the first space (C:\Program.exe).
std::string RunCommand(const std::string& path)
{
    return "\"" + path + "\"";
}

// Strips one pair of surrounding quotes, so the quoted form RunCommand writes and a bare path both
// compare; a lone quote character is left as it is.
std::string Unquoted(const std::string& s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// Falls back to ProgramName while there is no Application or its title is empty; a different title
// looks up a different value.
std::string RunValueName()
{
    return Application && !Application->Title().empty() ? Application->Title() : std::string(ProgramName);
}

} // namespace

void TfTaskBarMain::CreateSettingsTab()
{
    cbStartUp = new TCheckBox(this);
    cbStartUp->Name = "cbStartUp";
    cbStartUp->SetParent(TabSettings);
    cbStartUp->SetBounds(8, 56, 530, 20);
    cbStartUp->SetCaption("Start this program each time Windows starts up");
    cbStartUp->SetFont(OptionFont);
    // Checked by default, so a first run, which saves the controls as they stand, ends with the
    // Run value written by cbStartUpClick in RestoreSavedState.
    cbStartUp->SetChecked(true);
    cbStartUp->OnClick = [this](TObject* s) { cbStartUpClick(s); };

    cmodmove = new TCheckBox(this);
    cmodmove->Name = "cmodmove";
    cmodmove->SetParent(TabSettings);
    cmodmove->SetBounds(8, 100, 530, 41);
    cmodmove->Anchors = akLeft | akTop | akRight;
    cmodmove->SetCaption("Use an alternate method for moving taskbar buttons (causes additional flicker but fixes "
                         "some minor problems on very rare systems)");
    cmodmove->WordWrap = true;
    cmodmove->SetFont(OptionFont);

    SaveState1 = new TSaveState(this);
    SaveState1->Name = "SaveState1";
    SaveState1->SetKeyName("Software\\Velmora\\Ordavia\\Main\\");
    SaveState1->TeForm = this;
    SaveState1->CenterOnFirstRun = true;

    KivThemeSave1 = new TKivThemeSave(this);
    KivThemeSave1->Name = "KivThemeSave1";
    KivThemeSave1->KeySave = ProgramKey;
    KivThemeSave1->DefaultKeyLoad = "Software\\Velmora\\Ordavia\\Default";
}

bool TfTaskBarMain::UseAlternateMoveMethod() const
{
    return cmodmove->Checked();
}

void TfTaskBarMain::RestoreSavedState()
{
    if (IsFirstRun()) {
        SaveState1->CenterForm();
        SaveState1->SaveFormState();
        KivThemeSave1->SaveControls();
        if (Msg->MessageDlg(DemoQuestion, mtConfirmation, mbYes | mbNo, 0) == mrYes)
            DemoRequested = true;
    }
    KivThemeSave1->SaveDefaults();
    SaveState1->LoadFormState();
    KivThemeSave1->LoadControls();
    // Writes the loaded check state into the Run value and reads it back, so the box matches the
    // registry from the start.
    cbStartUpClick(nullptr);
}

bool TfTaskBarMain::IsFirstRun()
{
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_CURRENT_USER);
        bool opened = reg.OpenKey(KivThemeSave1->DefaultKeyLoad, false);
        reg.CloseKey();
        return !opened;
    } catch (const std::exception&) {
        // A registry failure counts as not a first run, so the demo question is not asked.
        return false;
    }
}

bool TfTaskBarMain::SyncStartupEntry(bool& Value, bool Write)
{
    bool result = false;
    {
        TRegistry reg(Write ? KEY_READ | KEY_WRITE : KEY_READ);
        reg.SetRootKey(HKEY_CURRENT_USER);
        if (reg.OpenKey(RunKey, true)) {
            const std::string name = RunValueName();
            const std::string path = Os().GetModuleFileNameW(0);
            if (Write) {
                // A write the registry refuses leaves the value as it was; reading it back tells.
                try {
                    if (Value)
                        reg.WriteString(name, RunCommand(path));
                    else
                        reg.DeleteValue(name);
                } catch (const ERegistryException&) {
                }
                result = true;
            } else {
                TRegDataType type = reg.GetDataType(name);
                Value = false;
                if (type == rdString || type == rdExpandString) {
                    try {
                        // True only when the stored command, unquoted and upper-cased, equals this
                        // program's path: "C:\Apps\Ordavia.exe" against c:\apps\ordavia.exe gives
                        // true.
                        Value = Upper(Unquoted(reg.ReadString(name))) == Upper(path);
                    } catch (const ERegistryException&) {
                    }
                }
                result = reg.ValueExists(name);
            }
        }
    }
    // The recursive call reads back with Write false and returns directly, so Value and the result
    // come from the read, not the write.
    if (Write)
        return SyncStartupEntry(Value, false);
    return result;
}

void TfTaskBarMain::cbStartUpClick(TObject* /*Sender*/)
{
    TNotifyEvent handler = cbStartUp->OnClick;
    // The handler is detached while SetChecked runs, so setting the box cannot re-enter this
    // method.
    cbStartUp->OnClick = nullptr;
    bool value = cbStartUp->Checked();
    SyncStartupEntry(value, true);
    cbStartUp->SetChecked(value);
    cbStartUp->OnClick = handler;
}
