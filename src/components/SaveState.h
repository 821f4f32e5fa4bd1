#pragma once
// A form's place, size and window state kept in the current user's registry: centred on the
// first run, and always brought back inside the work area at a usable size.
#include <memory>
#include <string>

#include "ui/Forms.h"
#include "ui/Registry.h"

class TSaveState : public TComponent {
public:
    explicit TSaveState(TComponent* AOwner);
    ~TSaveState() override;

    // Below HKEY_CURRENT_USER. "//" is stored as "/", and a leading backslash is dropped.
    const std::string& KeyName() const { return FKeyName; }
    void SetKeyName(const std::string& value);
    // The form whose bounds and window state are kept.
    TForm* TeForm = nullptr;
    // Centre the form when nothing is stored yet.
    bool CenterOnFirstRun = true;

    // Centres the form in the work area.
    void CenterForm();
    // Bounds and window state as stored, or the form centred when none are; a failure is shown in
    // an error box with an Ignore button.
    void LoadFormState();
    void SaveFormState();

    // Moves the form into the work area and enlarges it to 100 x 100 at least.
    void FitToWorkArea();
    // The owner must be a form that places itself (poDesigned); raises otherwise.
    void CheckOwnerForm();
    // The key's path: a KeyName under "SaveState\" goes below a key named after the program file.
    std::string KeyPath() const;

private:
    // Opens (creating) the key for reading and writing; raises when it cannot.
    void OpenStateKey();
    void CloseStateKey();
    plat::RECT WorkArea() const;

    std::string FKeyName;
    std::unique_ptr<TRegistry> FRegistry;
};

// The values TSaveState keeps in its key.
constexpr char WindowStateValue[] = "WindowState";
