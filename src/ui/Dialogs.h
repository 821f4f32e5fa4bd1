#pragma once
// The program's own message box: the system's picture for its kind, the text in a static
// control a screen reader reads, and the buttons asked for, each wide enough for its caption, in
// a small modal form that stays above the program's other windows. Ctrl+C copies the box as
// text, as the system's own boxes do.
#include <string>
#include <vector>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TMessageBox;

// A button of a message box: its caption ("&" marks its key) and the result it answers.
struct TMessageButton {
    std::string Caption;
    int ModalResult = mrNone;
};

// The form a message box shows; tests read what it says from it.
class TMessageForm : public TForm {
public:
    // The standard buttons asked for (TMsgDlgBtn bits), OK alone when none is.
    TMessageForm(TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type, int buttons);
    // Buttons of its own, in this order: the first is the default button, the one answering
    // mrCancel or mrNo (or the only one) the cancel button.
    TMessageForm(TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type,
        const std::vector<TMessageButton>& buttons);

    std::string Text;
    TMsgDlgType DlgType;
    // The standard buttons asked for; 0 for buttons of its own.
    int ButtonSet = 0;
    TImage* imgIcon;
    TStaticText* lMessage;
    std::vector<TButton*> Buttons;

    // The box as plain text in the system's layout: caption, message and buttons between dashed
    // lines, each line ending CR LF.
    std::string CopyText() const;
    // Puts CopyText on the clipboard; false when the clipboard would not take it.
    bool CopyToClipboard();
    // The form sees every key first, so Ctrl+C copies whichever control has the focus.
    void KeyDown(int& Key, TShiftState Shift) override;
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
