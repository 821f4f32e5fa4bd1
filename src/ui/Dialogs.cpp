/*
 * Builds the program's message box as a modal form. The constructor measures the text and every
 * button caption with the widget set's measuring canvas, or with fixed estimates when there is
 * none. It then places the picture, the text and a centred row of equally wide buttons, and sizes
 * the client area around them. Standard button bits turn into captions and results through two
 * parallel tables. Ctrl+C reaches the form first; it writes the box out as dashed-line plain text
 * and puts that on the clipboard as UTF-16.
 */
#include "ui/Dialogs.h"

#include "base/Utf.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/InputApi.h"
#include "platform/Os.h"
#include "ui/DrawTextFlags.h"

using namespace plat;

namespace {

const int Margin = 14;
const int IconSize = 32;
const int MinButtonWidth = 80;
const int ButtonHeight = 25;
const int ButtonGap = 8;
// Room either side of a button's caption: the button's edges and its focus rectangle.
const int ButtonTextMargin = 10;
const int MaxTextWidth = 420;
const int MinBoxWidth = 260;

// As the system's static control lays out its text.
const unsigned MessageFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// Read in step with StandardBits: entry i of one pairs with entry i of the other, so both need the
// same order and length. That order is also the left-to-right order of the buttons.
const TMessageButton StandardButtons[] = {
    { "&Yes", mrYes },
    { "&No", mrNo },
    { "OK", mrOk },
    { "Cancel", mrCancel },
    { "&Ignore", mrIgnore },
};
const TMsgDlgBtn StandardBits[] = { mbYes, mbNo, mbOK, mbCancel, mbIgnore };

std::vector<TMessageButton> ButtonsOf(int bits)
{
    std::vector<TMessageButton> out;
    for (size_t i = 0; i < std::size(StandardBits); ++i)
        if (bits & StandardBits[i])
            out.push_back(StandardButtons[i]);
    // No bit matched (bits of 0, say), so a lone OK button is used; the constructor's
    // Buttons.front() therefore always has a button.
    if (out.empty())
        out.push_back({ "OK", mrOk });
    return out;
}

// The rectangle text needs in the font, measured as painting will draw it; rough fixed metrics
// when there is no widget set to measure with.
TRect MeasureText(const TFont& font, const std::string& text, int width, unsigned flags)
{
    TRect r { 0, 0, width, 0 };
    if (TCanvas* canvas = WidgetSet().MeasureCanvas()) {
        canvas->Font = font;
        canvas->DrawText(text, r, flags | DT_CALCRECT);
        return r;
    }
    // About 6 pixels a byte, capped at width, and 13 a line, counting each CR as a break. With
    // width 0, as for a button caption, Right comes out 0, so buttons keep MinButtonWidth.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    r.Right = std::min(width, 6 * static_cast<int>(text.size()));
    r.Bottom = 13 * lines;
    return r;
}

// A caption as it reads: "&x" shows x, "&&" one ampersand.
std::string WithoutAccel(const std::string& caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // An ampersand is skipped and the next character copied, so "&Yes" gives "Yes" and "&&"
        // gives one "&"; a trailing "&" ends the loop.
        if (caption[i] == '&' && ++i >= caption.size())
            break;
        out += caption[i];
    }
    return out;
}

// Every line break (CR LF, a lone CR or LF) as CR LF, as plain text on the clipboard has it.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair is taken as one break, so "a\nb\rc\r\nd" becomes "a\r\nb\r\nc\r\nd".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
            continue;
        }
        out += text[i];
    }
    return out;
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
    // A type outside the four cases gets an empty caption.
    return "";
}

TMessageForm::TMessageForm(
    TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type, int buttons)
    : TMessageForm(AOwner, font, text, type, ButtonsOf(buttons))
{
    // Set after the delegated constructor has already built the buttons from ButtonsOf(buttons).
    ButtonSet = buttons;
}

TMessageForm::TMessageForm(TComponent* AOwner, const TFont& font, const std::string& text, TMsgDlgType type,
    const std::vector<TMessageButton>& buttons)
    : TForm(AOwner)
    , Text(text)
    , DlgType(type)
{
    SetCaption(MessageCaption(type));
    BorderStyle = TBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetFont(font);

    imgIcon = new TImage(this);
    imgIcon->SetParent(this);
    imgIcon->SetTransparent(true);
    imgIcon->SetBounds(Margin, Margin, IconSize, IconSize);
    imgIcon->Center = true;
    imgIcon->SetPicture(WidgetSet().MessageIcon(type));

    TRect textRect = MeasureText(font, text, MaxTextWidth, MessageFlags);
    int textLeft = Margin + IconSize + Margin;
    // A one-line text stands level with the middle of the picture.
    int textTop = Margin + std::max(0, (IconSize - textRect.Height()) / 2);
    lMessage = new TStaticText(this);
    lMessage->SetParent(this);
    lMessage->SetShowAccelChar(false);
    lMessage->SetFont(font);
    // Two pixels wider than measured; the form width adds the same 2.
    lMessage->SetBounds(textLeft, textTop, textRect.Width() + 2, textRect.Height());
    lMessage->SetCaption(text);

    // Every button as wide as the widest caption needs, as the system's boxes have them.
    int buttonWidth = MinButtonWidth;
    for (const TMessageButton& wanted : buttons) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetCaption(wanted.Caption);
        b->SetFont(font);
        b->ModalResult = wanted.ModalResult;
        Buttons.push_back(b);
        int captionWidth = MeasureText(font, wanted.Caption, 0, DT_SINGLELINE).Width();
        buttonWidth = std::max(buttonWidth, captionWidth + 2 * ButtonTextMargin);
    }
    // The first button is the default, and every mrCancel or mrNo button is a cancel button; a
    // lone button is made the cancel button too.
    Buttons.front()->SetDefault(true);
    for (TButton* b : Buttons)
        if (b->ModalResult == mrCancel || b->ModalResult == mrNo)
            b->SetCancel(true);
    if (Buttons.size() == 1)
        Buttons.front()->SetCancel(true);

    int count = static_cast<int>(Buttons.size());
    // Three buttons at 80 give 3 * 80 + 2 * 8 = 256, so the form is at least 256 + 28 = 284 wide.
    int rowWidth = count * buttonWidth + (count - 1) * ButtonGap;
    int width = std::max({ textLeft + textRect.Width() + Margin + 2, rowWidth + 2 * Margin, MinBoxWidth });
    int contentBottom = std::max(Margin + IconSize, textTop + textRect.Height());
    int buttonTop = contentBottom + Margin + 4;
    // Centres the row; halving in integers leaves an odd spare pixel on the right.
    int x = (width - rowWidth) / 2;
    for (TButton* b : Buttons) {
        b->SetBounds(x, buttonTop, buttonWidth, ButtonHeight);
        x += buttonWidth + ButtonGap;
    }
    SetClientSize(width, buttonTop + ButtonHeight + Margin - 2);
    FinishCreate();
}

std::string TMessageForm::CopyText() const
{
    // Each rule line already ends with CR LF, so the parts join without extra breaks.
    const std::string rule = "---------------------------\r\n";
    std::string buttons;
    for (const TButton* b : Buttons)
        buttons += WithoutAccel(b->Caption()) + "   ";
    return rule + Caption() + "\r\n" + rule + WithCrLf(Text) + "\r\n" + rule + buttons + "\r\n" + rule;
}

bool TMessageForm::CopyToClipboard()
{
    IOs& os = Os();
    // The box's window owns what it puts there: the system takes no data from an unowned clipboard.
    if (!os.OpenClipboard(Handle()))
        return false;
    bool copied = false;
    if (os.EmptyClipboard()) {
        std::u16string text = Utf8ToUtf16(CopyText());
        // The size counts the terminating null, which c_str supplies and memcpy copies into the
        // block.
        DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
        if (HANDLE mem = os.GlobalAlloc(GMEM_MOVEABLE, size)) {
            if (void* p = os.GlobalLock(mem)) {
                std::memcpy(p, text.c_str(), size);
                os.GlobalUnlock(mem);
                // Once SetClipboardData succeeds the system owns mem; it is freed here only when
                // locking or setting failed.
                copied = os.SetClipboardData(CF_UNICODETEXT, mem) != 0;
            }
            if (!copied)
                os.GlobalFree(mem);
        }
    }
    os.CloseClipboard();
    return copied;
}

void TMessageForm::KeyDown(int& Key, TShiftState Shift)
{
    // Only Ctrl alone with C copies; Ctrl+Shift+C and Ctrl+Alt+C pass on. Clearing Key keeps the
    // key from the window's own handling.
    if (Key == 'C' && (Shift & (ssCtrl | ssAlt | ssShift)) == ssCtrl) {
        CopyToClipboard();
        Key = 0;
        return;
    }
    TForm::KeyDown(Key, Shift);
}

int TMessageBox::MessageDlg(const std::string& Msg, TMsgDlgType DlgType, int Buttons, int /*HelpCtx*/)
{
    TMessageForm form(nullptr, MessageFont, Msg, DlgType, Buttons);
    int result = form.ShowModal();
    // mrNone means the box was closed without a button, which reads as mrCancel.
    return result == mrNone ? mrCancel : result;
}
