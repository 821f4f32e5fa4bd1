#include "ui/Dialogs.h"

#include <algorithm>

#include "ui/DrawTextFlags.h"

using namespace plat;

namespace {

const int Margin = 14;
const int IconSize = 32;
const int ButtonWidth = 80;
const int ButtonHeight = 25;
const int ButtonGap = 8;
const int MaxTextWidth = 420;

struct TButtonSpec {
    TMsgDlgBtn Bit;
    const char* Caption;
    TModalResult Result;
};

const TButtonSpec ButtonSpecs[] = {
    { mbYes, "&Yes", mrYes },
    { mbNo, "&No", mrNo },
    { mbOK, "OK", mrOk },
    { mbCancel, "Cancel", mrCancel },
    { mbIgnore, "&Ignore", mrIgnore },
};

// Measures with the widget set's fonts when it has them, else with fixed metrics.
TRect MeasureText(const TFont& font, const std::string& text)
{
    TRect r { 0, 0, MaxTextWidth, 0 };
    if (TCanvas* canvas = WidgetSet().MeasureCanvas()) {
        canvas->Font = font;
        canvas->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        return r;
    }
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    r.Right = std::min(MaxTextWidth, 6 * static_cast<int>(text.size()));
    r.Bottom = 13 * lines;
    return r;
}

} // namespace

const char* MessageCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    }
    return "";
}

TMessageForm::TMessageForm(
    TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type, int buttons)
    : TForm(AOwner)
    , Text(text)
    , DlgType(type)
    , ButtonSet(buttons)
{
    SetCaption(MessageCaption(type));
    BorderStyle = TBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poScreenCenter;
    SetFont(font);

    imgIcon = new TImage(this);
    imgIcon->SetParent(this);
    imgIcon->SetTransparent(true);
    imgIcon->SetBounds(Margin, Margin, IconSize, IconSize);
    imgIcon->Center = true;
    imgIcon->SetPicture(WidgetSet().MessageIcon(type));

    TRect textRect = MeasureText(font, text);
    int textLeft = Margin + IconSize + Margin;
    // A one-line text stands level with the middle of the picture.
    int textTop = Margin + std::max(0, (IconSize - textRect.Height()) / 2);
    lMessage = new TLabel(this);
    lMessage->SetParent(this);
    lMessage->SetAutoSize(false);
    lMessage->SetWordWrap(true);
    lMessage->SetShowAccelChar(false);
    lMessage->SetTransparent(true);
    lMessage->SetFont(font);
    lMessage->SetBounds(textLeft, textTop, textRect.Width() + 2, textRect.Height());
    lMessage->SetCaption(text);

    for (const TButtonSpec& kind : ButtonSpecs) {
        if (!(buttons & kind.Bit))
            continue;
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetCaption(kind.Caption);
        b->SetFont(font);
        b->ModalResult = kind.Result;
        Buttons.push_back(b);
    }
    if (Buttons.empty()) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetCaption("OK");
        b->SetFont(font);
        b->ModalResult = mrOk;
        Buttons.push_back(b);
    }
    Buttons.front()->SetDefault(true);
    for (TButton* b : Buttons)
        if (b->ModalResult == mrCancel || b->ModalResult == mrNo)
            b->SetCancel(true);
    if (Buttons.size() == 1)
        Buttons.front()->SetCancel(true);

    int count = static_cast<int>(Buttons.size());
    int rowWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    int width = std::max(textLeft + textRect.Width() + Margin + 2, rowWidth + 2 * Margin);
    width = std::max(width, 260);
    int contentBottom = std::max(Margin + IconSize, textTop + textRect.Height());
    int buttonTop = contentBottom + Margin + 4;
    int x = (width - rowWidth) / 2;
    for (TButton* b : Buttons) {
        b->SetBounds(x, buttonTop, ButtonWidth, ButtonHeight);
        x += ButtonWidth + ButtonGap;
    }
    SetClientSize(width, buttonTop + ButtonHeight + Margin - 2);
    FinishCreate();
}

int TMessageBox::MessageDlg(const std::string& Msg, TMsgDlgType DlgType, int Buttons, int /*HelpCtx*/)
{
    TMessageForm form(nullptr, MessageFont, Msg, DlgType, Buttons);
    int result = form.ShowModal();
    return result == mrNone ? mrCancel : result;
}
