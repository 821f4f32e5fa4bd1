#pragma once
// The state of a form's controls kept in the current user's registry: check marks, visibility,
// enabled state, captions and texts, and every row of the check lists named to it. Each value
// falls back on its own: one that is missing, of another type or of another size leaves its
// property as it is.
#include <string>

#include "base/SysUtils.h"
#include "ui/Controls.h"

class TKivThemeSave : public TComponent {
public:
    explicit TKivThemeSave(TComponent* AOwner);

    // Names of controls left out, compared without regard to case.
    TStringList ExceptComponetList;
    // Below HKEY_CURRENT_USER: the saved state, and the state the controls had when built.
    std::string KeySave;
    std::string DefaultKeyLoad;
    bool SaveCheck = true;
    bool SaveItems = true;
    bool SaveText = true;
    bool SaveCaption = true;
    bool SaveEnabled = true;
    bool SaveVisible = true;
    bool SaveIndex = true;
    bool SaveImageIndex = true;
    // Names of the check lists whose rows are kept, compared without regard to case; others are
    // left out.
    TStringList KivCheckLists;
    // A fixed note; writing it does nothing.
    const std::string& AuthorComment() const { return FAuthorComment; }
    void SetAuthorComment(const std::string&) { }

    // Every control the owner owns, in the owner's order, under KeySave. The result is the last
    // control's; false without keys or owner.
    bool SaveControls();
    bool LoadControls();
    // SaveControls under DefaultKeyLoad; KeySave is itself again afterwards, whatever failed.
    bool SaveDefaults();
    // One component: false when it could not be processed, true when it was or was left out.
    bool ProcessComponent(TComponent* Component, bool Save);

private:
    bool ProcessAll(bool Save);
    std::string FAuthorComment;
};

// More rows than this in a stored check list are taken as a broken count, not as rows.
constexpr int MaxStoredItems = 65536;
