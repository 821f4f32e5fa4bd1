#pragma once
// The program's own message box: the system's picture for its kind, the text, and the buttons
// asked for, in a small modal form that stays above the program's other windows.
#include <string>
#include <vector>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TMessageBox;

// The form a message box shows; tests read what it says from it.
class TMessageForm : public TForm {
public:
    TMessageForm(TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type, int buttons);

    std::string Text;
    TMsgDlgType DlgType;
    int ButtonSet;
    TImage* imgIcon;
    TLabel* lMessage;
    std::vector<TButton*> Buttons;
};

class TMessageBox : public TComponent {
public:
    explicit TMessageBox(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    // The font of the text and the buttons.
    TFont MessageFont { "Tahoma", -11, 0, clWindowText };
    // Answers the modal result of the button pressed (mrCancel when the box was closed).
    int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, int Buttons, int HelpCtx);
};

// The caption of a box of that kind.
const char* MessageCaption(TMsgDlgType type);
