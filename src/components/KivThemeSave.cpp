/*
 * Writes or reads the owner's controls' properties as values under HKEY_CURRENT_USER. SaveControls
 * and LoadControls go through ProcessAll, which walks a copy of the owner's components and calls
 * ProcessComponent on each. ProcessComponent opens KeySave, picks properties by the control's
 * class and the Save switches, and hands each to TValues, which writes the current value or reads
 * the stored one back. Value names are the control's Name, then the property, then for check list
 * rows the row index. SaveDefaults runs the same save with KeySave set to DefaultKeyLoad for its
 * duration.
 */
#include "components/KivThemeSave.h"

#include <cctype>
#include <functional>
#include <vector>

#include "checklist/KivCheckList.h"
#include "platform/RegistryConsts.h"
#include "ui/Registry.h"
#include "ui/StdCtrls.h"

using namespace plat;

namespace {

// Each byte goes through unsigned char, since tolower on a negative char value is undefined.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Listed(const TStringList& list, const std::string& name)
{
    const std::string wanted = Lower(name);
    for (int i = 0; i < list.Count(); ++i)
        if (Lower(list.Strings(i)) == wanted)
            return true;
    return false;
}

// Lines joined by CR LF, each ending with it, as a string list's text is.
std::string JoinLines(const TStringList& lines)
{
    std::string text;
    for (int i = 0; i < lines.Count(); ++i)
        text += lines.Strings(i) + "\r\n";
    return text;
}

// A text split at CR LF, LF or CR; a last line break makes no empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A CR LF pair counts as one break, other CR or LF alone as one each: "a\n\rb" gives "a",
        // "", "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// One value in each direction. Loading starts from the property's current value and takes the
// stored one only when it exists with the type (and, for integers, the size) it is written with.
class TValues {
public:
    TValues(TRegistry& reg, bool save)
        : Reg(reg)
        , Save(save)
    {
    }

    // When loading, set is called every time, with the current value when nothing fitting is
    // stored.
    void Bool(const std::string& name, bool current, const std::function<void(bool)>& set)
    {
        if (Save)
            Reg.WriteBool(name, current);
        else
            set(IsInteger(name) ? Reg.ReadBool(name) : current);
    }
    void Integer(const std::string& name, int current, const std::function<void(int)>& set)
    {
        if (Save)
            Reg.WriteInteger(name, current);
        else
            set(IsInteger(name) ? Reg.ReadInteger(name) : current);
    }
    void Text(const std::string& name, const std::string& current, const std::function<void(const std::string&)>& set)
    {
        if (Save)
            Reg.WriteString(name, current);
        else
            set(Reg.GetDataType(name) == rdString ? Reg.ReadString(name) : current);
    }

    TRegistry& Reg;
    const bool Save;

private:
    // An integer value stored with any size other than 4 bytes is treated as absent.
    bool IsInteger(const std::string& name) { return Reg.GetDataType(name) == rdInteger && Reg.GetDataSize(name) == 4; }
};

} // namespace

TKivThemeSave::TKivThemeSave(TComponent* AOwner)
    : TComponent(AOwner)
    , FAuthorComment("Suporta: TTeCheckBox,TTeRadioButton,TTeEdit,TTeListBox,TTeButton,TTeMemo ,TTeRadioGroup;"
                     "TkivCheckList")
{
}

bool TKivThemeSave::SaveControls()
{
    return ProcessAll(true);
}

bool TKivThemeSave::LoadControls()
{
    return ProcessAll(false);
}

bool TKivThemeSave::SaveDefaults()
{
    // The key is put back on both the normal and the throwing path.
    const std::string saved = KeySave;
    KeySave = DefaultKeyLoad;
    bool result = false;
    try {
        result = SaveControls();
    } catch (...) {
        KeySave = saved;
        throw;
    }
    KeySave = saved;
    return result;
}

bool TKivThemeSave::ProcessAll(bool Save)
{
    if (KeySave.empty() || DefaultKeyLoad.empty() || !Owner())
        return false;
    // Checked after the empty keys, which return false without throwing.
    if (!dynamic_cast<TControl*>(Owner()))
        throw Exception("Invalid class typecast");
    bool result = false;
    // A copy: a handler run by a property change could add or free components.
    const std::vector<TComponent*> components = Owner()->Components();
    // Each call overwrites result, so only the last component's outcome is returned; with no
    // components it is false.
    for (TComponent* c : components)
        result = ProcessComponent(c, Save);
    return result;
}

bool TKivThemeSave::ProcessComponent(TComponent* Component, bool Save)
{
    if (KeySave.empty() || DefaultKeyLoad.empty() || !Component)
        return false;
    TRegistry reg(Save ? KEY_WRITE : KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Only saving creates the key; when loading and it is absent every component returns false,
    // non-controls included.
    if (!reg.OpenKey(KeySave, Save))
        return false;
    auto* control = dynamic_cast<TControl*>(Component);
    if (!control)
        return true;
    try {
        if (Listed(ExceptComponetList, control->Name))
            return true;
        TValues v(reg, Save);
        const std::string& n = control->Name;
        auto visible = [&] {
            if (SaveVisible)
                v.Bool(n + "Visible", control->Visible(), [&](bool b) { control->SetVisible(b); });
        };
        auto enabled = [&] {
            if (SaveEnabled)
                v.Bool(n + "Enabled", control->Enabled(), [&](bool b) { control->SetEnabled(b); });
        };
        auto caption = [&] {
            if (SaveCaption)
                v.Text(n + "Caption", control->Caption(), [&](const std::string& s) { control->SetCaption(s); });
        };
        // The first matching class wins; a control matching none returns true having read or
        // written nothing.
        if (auto* box = dynamic_cast<TCheckBox*>(control)) {
            if (SaveCheck)
                v.Bool(n + "Check", box->Checked(), [&](bool b) { box->SetChecked(b); });
            visible();
            enabled();
            caption();
        } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
            visible();
            enabled();
            if (SaveText)
                v.Text(n + "Text", edit->Text(), [&](const std::string& s) { edit->SetText(s); });
        } else if (dynamic_cast<TButton*>(control)) {
            visible();
            enabled();
            caption();
        } else if (auto* list = dynamic_cast<TKivCheckList*>(control)) {
            // A check list not named there is skipped whole, its visibility and enabled state too.
            if (!Listed(KivCheckLists, n))
                return true;
            visible();
            enabled();
            if (SaveCheck)
                v.Bool(n + "CheckBoxes", list->CheckBoxes(), [&](bool b) { list->SetCheckBoxes(b); });
            if (SaveItems) {
                TKivListItems& items = list->Items();
                int count = items.Count();
                // Only loading changes count, clamped to 0..MaxStoredItems: a stored -3 gives 0
                // rows, 100000 gives 65536.
                v.Integer(n + "ItemsCount", count, [&](int c) {
                    count = c < 0 ? 0 : c > MaxStoredItems ? MaxStoredItems : c;
                });
                items.BeginUpdate();
                try {
                    // Loading rebuilds the list with count empty rows; each row then takes its
                    // stored values, and a row lacking one keeps the new row's own value.
                    if (!Save) {
                        items.Clear();
                        for (int i = 0; i < count; ++i)
                            items.Add();
                    }
                    for (int i = 0; i < items.Count(); ++i) {
                        TKivListItem* item = items[i];
                        const std::string k = std::to_string(i);
                        v.Text(n + "Item" + k, item->Caption(), [&](const std::string& s) { item->SetCaption(s); });
                        if (SaveImageIndex)
                            v.Integer(n + "Imageindex" + k, item->ImageIndex(), [&](int x) { item->SetImageIndex(x); });
                        if (SaveCheck) {
                            v.Bool(n + "Checked" + k, item->CheckedFlag(), [&](bool b) { item->SetChecked(b); });
                            v.Bool(n + "VisibleCheck" + k, item->VisibleCheck(),
                                [&](bool b) { item->SetVisibleCheck(b); });
                        }
                        // Sub-items travel as one string: "x" and "y" are stored as "x\r\ny\r\n"
                        // and split back into "x" and "y".
                        v.Text(n + "SubItem" + k, JoinLines(item->SubItems()), [&](const std::string& s) {
                            TSubItems lines(nullptr);
                            for (const std::string& line : SplitLines(s))
                                lines.Insert(lines.Count(), line);
                            item->SetSubItems(&lines);
                        });
                        v.Text(
                            n + "Hidenpart" + k, item->Hidenpart, [&](const std::string& s) { item->Hidenpart = s; });
                    }
                } catch (...) {
                    // EndUpdate is paired with BeginUpdate on the throwing path too before the
                    // exception goes on.
                    items.EndUpdate();
                    throw;
                }
                items.EndUpdate();
            }
            // The list's own column widths and sort order go with its rows.
            if (Save) {
                // Runs whatever SaveItems says; loading then sorts the rows.
                list->SaveRegistrySettings();
            } else {
                list->LoadRegistrySettings();
                list->Sort();
            }
        }
    } catch (const std::exception&) {
        // Only std::exception is turned into false; anything else propagates to the caller.
        return false;
    }
    return true;
}
