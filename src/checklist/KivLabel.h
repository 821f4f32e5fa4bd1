#pragma once
// A transparent label that shortens a caption too long for it with an ellipsis, at its end or in
// its middle as a path, instead of cutting it off; it takes the theme's colours and text font
// whenever the theme changes.
#include "ui/StdCtrls.h"

enum TShowtype { shNormal, ShPath, shEnd };

class TKivLabel : public TCustomLabel {
public:
    explicit TKivLabel(TComponent* AOwner);
    ~TKivLabel() override;

    TShowtype Showtype() const { return FShowtype; }
    void SetShowtype(TShowtype value);
    // An ampersand marks an accelerator; when false the caption is drawn as it is and the label
    // lets go of its focus control until it is set again.
    bool UsePrefix() const { return FUsePrefix; }
    void SetUsePrefix(bool value);

    void Paint(TCanvas& canvas) override;
    // The theme manager's notification (its kind).
    void ThemeNotify(int kind);

private:
    TShowtype FShowtype = shNormal;
    bool FUsePrefix = true;
    TWinControl* FSavedFocusControl = nullptr;
};
