/*
 * Wraps the system's button, check box, static, edit and combo box windows, plus a label painted
 * by the control itself, so that each keeps its state in fields and mirrors it into the window.
 * Property setters store the value, then send it to the window, recreate the window when the
 * change is a style bit fixed at creation, or invalidate and resize a painted label. Notifications
 * come back through WndProc as reflected messages (CN_BASE + WM_COMMAND), are turned into field
 * updates, and then raise the control's events. FSettingText guards keep text the program writes
 * into a window from coming back as a second Change. TComboBoxStrings calls back into its
 * TComboBox on every change to the list, so the window's items follow the strings.
 */
#include "ui/StdCtrls.h"

#include "ui/DrawTextFlags.h"
#include "base/Utf.h"
#include "platform/Consts.h"
#include "platform/ControlConsts.h"
#include "platform/InputApi.h"
#include "platform/Os.h"
#include "ui/Forms.h"

using namespace plat;

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

TButton::~TButton()
{
    // The window goes first, so it no longer holds the image list or the icon that are freed next.
    DestroyHandle();
    delete FShownPicture;
    if (FShownIcon)
        WidgetSet().DestroyIcon(FShownIcon);
}

void TButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (PictureOnly ? BS_ICON : 0);
}

void TButton::CreateWnd()
{
    // Both calls return without a handle, so they run here, once the window exists.
    SyncPicture();
    FitCaption();
}

namespace {
// Room a push button leaves around its text, and between its picture and the text.
constexpr int ButtonTextPadding = 8;
constexpr int ButtonPictureGap = 6;
} // namespace

void TButton::FitCaption()
{
    TCanvas* canvas = WidgetSet().MeasureCanvas();
    if (!canvas || !HandleAllocated() || FFitting || PictureOnly)
        return;
    std::string shown;
    // A '&' is skipped and the character after it is kept, the way the system draws mnemonics:
    // "&Save" measures as "Save" and "A&&B" as "A&B". A trailing '&' stays.
    for (size_t i = 0; i < Caption().size(); ++i) {
        if (Caption()[i] == '&' && i + 1 < Caption().size())
            ++i;
        shown += Caption()[i];
    }
    canvas->Font = Font();
    int needed = 2 * ButtonTextPadding + canvas->TextWidth(shown);
    if (const TBitmap* picture = Picture())
        needed += picture->Width() + ButtonPictureGap;
    // The button only grows to fit and never shrinks.
    if (needed <= Width())
        return;
    // A button held by its right edge grows to the left, so its neighbours keep their place.
    int grow = needed - Width();
    // With a width of 75 and a need of 100, grow is 25: a right-held button moves its Left 25 to
    // the left, so its right edge keeps its place.
    bool rightHeld = (Anchors & akRight) && !(Anchors & akLeft);
    // Keeps FitCaption from running again while SetBounds is still working.
    FFitting = true;
    SetBounds(rightHeld ? Left() - grow : Left(), Top(), needed, Height());
    FFitting = false;
}

void TButton::WndProc(TMessage& Message)
{
    // The parent reflects the click here, and it goes to Click rather than to the default
    // handling.
    if (Message.Msg == CN_BASE + WM_COMMAND && HIWORD(Message.WParam) == BN_CLICKED) {
        Click();
        return;
    }
    TWinControl::WndProc(Message);
}

void TButton::Changed(TChange what)
{
    TWinControl::Changed(what);
    // TRUE as lParam makes the button redraw with its new style.
    if (what == TChange::State)
        SendToWindow(BM_SETSTYLE, (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (PictureOnly ? BS_ICON : 0), TRUE);
    else if (what == TChange::Picture)
        SyncPicture();
    // Each of these changes the width that FitCaption needs.
    if (what == TChange::Text || what == TChange::Font || what == TChange::Picture)
        FitCaption();
}

namespace {
// The picture as a disabled button shows it: grey and faded.
TBitmap DisabledPicture(const TBitmap& picture)
{
    TBitmap grey(picture);
    for (int y = 0; y < grey.Height(); ++y)
        for (int x = 0; x < grey.Width(); ++x) {
            std::uint32_t p = grey.Pixel(x, y);
            // Each pixel is read as alpha in the top byte, then red, green and blue.
            std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Weights red, green and blue 30, 59 and 11 percent for brightness.
            std::uint32_t l = (r * 30 + g * 59 + b * 11) / 100;
            a /= 2;
            // Packs brightness into 64..191: white 255 becomes 127 + 64 = 191, and black becomes
            // 64.
            l = l / 2 + 64;
            grey.SetPixel(x, y, (a << 24) | (l << 16) | (l << 8) | l);
        }
    return grey;
}
} // namespace

void TButton::SyncPicture()
{
    if (!HandleAllocated())
        return;
    if (PictureOnly) {
        // A BS_ICON button shows its picture and no text; the image list below, where the system
        // takes it, adds the grey picture of the disabled state.
        plat::HICON old = FShownIcon;
        FShownIcon = 0;
        if (const TBitmap* picture = Picture())
            FShownIcon = WidgetSet().CreateIcon(*picture);
        // The new icon goes in before the old one is destroyed, so the window never points at a
        // freed icon.
        SendToWindow(BM_SETIMAGE, IMAGE_ICON, static_cast<LPARAM>(FShownIcon));
        if (old)
            WidgetSet().DestroyIcon(old);
    }
    TImageList* old = FShownPicture;
    FShownPicture = nullptr;
    BUTTON_IMAGELIST list;
    // A 2-pixel left margin.
    list.margin = { 2, 0, 0, 0 };
    // A picture alone stands in the middle of its button.
    list.uAlign = Caption().empty() || PictureOnly ? BUTTON_IMAGELIST_ALIGN_CENTER : BUTTON_IMAGELIST_ALIGN_LEFT;
    if (const TBitmap* picture = Picture()) {
        // One picture per button state: normal, hot, pressed, disabled, default, stylus hot.
        FShownPicture = new TImageList(picture->Width(), picture->Height());
        const TBitmap disabled = DisabledPicture(*picture);
        // The disabled slot alone gets the faded copy; every other state shows the picture
        // unchanged.
        for (const TBitmap* state : { picture, picture, picture, &disabled, picture, picture })
            FShownPicture->Add(*state);
        list.himl = WidgetSet().ImageListHandle(*FShownPicture);
    }
    SendToWindow(BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    // Freed only after BCM_SETIMAGELIST, so the window has already let go of the old list.
    delete old;
}

void TButton::SetDefault(bool value)
{
    if (value == FDefault)
        return;
    FDefault = value;
    // TChange::State sends BM_SETSTYLE in Changed.
    Changed(TChange::State);
}

void TButton::SetImages(TImageList* images, int index)
{
    FImages = images;
    FImageIndex = index;
    Changed(TChange::Picture);
}

void TButton::SetGlyph(const TBitmap& glyph)
{
    FGlyph = glyph;
    Changed(TChange::Picture);
}

const TBitmap* TButton::Picture() const
{
    if (FImages) {
        // A picture in the image list takes precedence over the glyph; if the index gives none,
        // the glyph is used, and an empty glyph means no picture.
        if (const TBitmap* p = FImages->Picture(FImageIndex))
            return p;
    }
    return FGlyph.Empty() ? nullptr : &FGlyph;
}

void TButton::Click()
{
    // The parent form gets ModalResult before the base Click runs.
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm())
            form->ModalResult = ModalResult;
    TWinControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    TabStop = true;
}

void TCheckBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    // The box toggles its own mark on a click, and BN_CLICKED then reports the mark to the
    // control.
    Params.Style |= BS_AUTOCHECKBOX;
    if (WordWrap)
        Params.Style |= BS_MULTILINE;
}

void TCheckBox::CreateWnd()
{
    SendToWindow(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::WndProc(TMessage& Message)
{
    // The box has toggled its own mark; the control takes the state it shows.
    if (Message.Msg == CN_BASE + WM_COMMAND && HIWORD(Message.WParam) == BN_CLICKED) {
        // Any state other than BST_CHECKED reads as unchecked.
        SetChecked(SendToWindow(BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED));
        return;
    }
    // Transparent: on a themed tab sheet the box stands on the sheet's body, not on a grey patch.
    if (Message.Msg == CN_BASE + WM_CTLCOLORSTATIC || Message.Msg == CN_BASE + WM_CTLCOLORBTN) {
        Message.Result = WidgetSet().ControlColor(*this, Message.WParam);
        return;
    }
    TWinControl::WndProc(Message);
}

void TCheckBox::Changed(TChange what)
{
    TWinControl::Changed(what);
    if (what == TChange::State)
        SendToWindow(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetChecked(bool value)
{
    // Unchanged values return early, so Click runs once for each real change, whether it comes
    // from the user or from the program.
    if (value == FChecked)
        return;
    FChecked = value;
    Changed(TChange::State);
    Click();
}

TStaticText::TStaticText(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TStaticText::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "STATIC";
    // A static holds no children for the dialog manager to tab into.
    Params.ExStyle &= ~WS_EX_CONTROLPARENT;
    // Alignment and prefix handling are style bits read when the window is made, so the setters
    // below recreate the window.
    Params.Style |= FAlignment == taCenter ? SS_CENTER : FAlignment == taRightJustify ? SS_RIGHT : SS_LEFT;
    if (!FShowAccelChar)
        Params.Style |= SS_NOPREFIX;
}

void TStaticText::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    RecreateWnd();
}

void TStaticText::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    RecreateWnd();
}

TCustomLabel::TCustomLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment)
        return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    // Wrapping and prefix handling change the text's measured size, so the bounds follow before
    // the repaint.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar)
        return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TCustomLabel::Changed(TChange what)
{
    TGraphicControl::Changed(what);
    if (what == TChange::Text || what == TChange::Font)
        AdjustBounds();
}

void TCustomLabel::AdjustBounds()
{
    // FAdjusting stops a second pass from starting while SetBounds below is still running.
    if (!FAutoSize || FAdjusting)
        return;
    TCanvas* canvas = WidgetSet().MeasureCanvas();
    if (!canvas)
        return;
    FAdjusting = true;
    canvas->Font = Font();
    // The current width is the wrap width for DT_WORDBREAK. DT_CALCRECT then sets the rectangle's
    // right and bottom to the text's extent.
    TRect r { 0, 0, Width(), 0 };
    // An empty caption is measured as a space, so the label keeps one line's height.
    std::string text = Caption().empty() ? " " : Caption();
    canvas->DrawText(
        text, r, DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | (FShowAccelChar ? 0u : DT_NOPREFIX));
    // A right-justified label keeps its right edge: at Left 10 and Width 65 with a new width of
    // 40, Left becomes 35 and the right edge stays at 75.
    int left = FAlignment == taRightJustify ? Left() + Width() - r.Width() : Left();
    SetBounds(left, Top(), r.Width(), r.Height());
    FAdjusting = false;
}

void TCustomLabel::DoDrawText(TCanvas& canvas, TRect& r, unsigned flags)
{
    if (!FShowAccelChar)
        flags |= DT_NOPREFIX;
    canvas.Font = Font();
    // Measuring takes a single pass, so r gets the unshifted extent.
    if (Enabled() || (flags & DT_CALCRECT)) {
        canvas.DrawText(Caption(), r, flags);
        return;
    }
    // A disabled caption is drawn twice, in highlight one pixel down and right and then in shadow
    // on top, which gives an engraved look.
    TRect shifted { r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1 };
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(Caption(), shifted, flags);
    canvas.Font.Color = clBtnShadow;
    canvas.DrawText(Caption(), r, flags);
}

void TCustomLabel::Paint(TCanvas& canvas)
{
    if (!FTransparent) {
        canvas.Brush.Color = Color();
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(ClientRect());
    }
    // The text is drawn without a background, so it never covers the fill, or what lies beneath a
    // transparent label.
    canvas.Brush.Style = TBrushStyle::bsClear;
    TRect r = ClientRect();
    unsigned flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u)
        | (FAlignment == taCenter              ? DT_CENTER
                : FAlignment == taRightJustify ? DT_RIGHT
                                               : DT_LEFT);
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(canvas, calc, flags | DT_CALCRECT);
        // For a 40-pixel label with text 15 pixels high, bottom layout moves the text down 25 and
        // centre layout moves it down 12.
        int dy = FLayout == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        r.Top += dy;
        r.Bottom += dy;
    }
    DoDrawText(canvas, r, flags);
}

namespace {

// A list item as the system's list takes it; the pointer lives as long as the text.
LPARAM ItemText(const std::u16string& text)
{
    // A caller passes a temporary here; the temporary lives until the end of the full expression,
    // and that expression sends the message.
    return reinterpret_cast<LPARAM>(text.c_str());
}

// WM_GETDLGCODE names the key the dialog manager is about to handle; an in-place editor keeps
// Enter and Esc for itself.
void KeepDialogKeys(TMessage& Message, bool keep)
{
    // Added after the base handling, on top of whatever codes it already set.
    if (keep && (Message.WParam == static_cast<WPARAM>(VK_RETURN) || Message.WParam == static_cast<WPARAM>(VK_ESCAPE)))
        Message.Result |= DLGC_WANTALLKEYS;
}

} // namespace

TEdit::TEdit(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 121, 21);
    TabStop = true;
}

void TEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "EDIT";
    // The window starts out with the stored text, so the text set before the handle exists still
    // shows.
    Params.Caption = FText;
    Params.Style |= ES_AUTOHSCROLL | (FReadOnly ? ES_READONLY : 0);
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd()
{
    // Zero or less keeps the system's default limit.
    if (FMaxLength > 0)
        SendToWindow(EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TEdit::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CN_BASE + WM_COMMAND:
        if (HIWORD(Message.WParam) == EN_CHANGE) {
            // The text was written by SetText, and SetText raises Change itself.
            if (FSettingText)
                return;
            std::string now = Os().GetWindowTextW(WindowHandle());
            // Change runs only when the window's text differs from the stored text.
            if (now != FText) {
                FText = now;
                Change();
            }
            return;
        }
        break;
    case WM_GETDLGCODE:
        TWinControl::WndProc(Message);
        // The dialog manager asks before it takes a key; answering DLGC_WANTALLKEYS leaves Enter
        // and Esc with the edit.
        KeepDialogKeys(Message, WantDialogKeys);
        return;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

void TEdit::KeyPress(char32_t& Key)
{
    TWinControl::KeyPress(Key);
    // A single-line edit has nothing to do with Enter and Esc but beep.
    if (WantDialogKeys && (Key == '\r' || Key == '\x1b'))
        Key = 0;
}

void TEdit::SetText(const std::string& value)
{
    if (value == FText)
        return;
    FText = value;
    if (HandleAllocated()) {
        FSettingText = true;
        Os().SetWindowTextW(WindowHandle(), FText.c_str());
        FSettingText = false;
    }
    // Runs once per real change, including before the window exists; a subclass's Change override
    // runs from here.
    Change();
}

void TEdit::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    SendToWindow(EM_SETREADONLY, value ? TRUE : FALSE, 0);
}

void TEdit::SetMaxLength(int value)
{
    if (value == FMaxLength)
        return;
    FMaxLength = value;
    // EM_LIMITTEXT with 0 restores the system's default limit.
    SendToWindow(EM_LIMITTEXT, static_cast<WPARAM>(value > 0 ? value : 0), 0);
}

void TEdit::SelectAll()
{
    // A start of 0 and an end of -1 select the whole text.
    SendToWindow(EM_SETSEL, 0, -1);
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBoxStrings::Clear()
{
    TStringList::Clear();
    FOwner.ItemsChanged();
}

int TComboBoxStrings::AddObject(const std::string& s, TObject* obj)
{
    int index = TStringList::AddObject(s, obj);
    // Adds only the new item to the window instead of rebuilding the whole list.
    FOwner.ItemAdded(index);
    return index;
}

void TComboBoxStrings::Delete(int index)
{
    TStringList::Delete(index);
    FOwner.ItemsChanged();
}

void TComboBoxStrings::Exchange(int a, int b)
{
    TStringList::Exchange(a, b);
    FOwner.ItemsChanged();
}

void TComboBoxStrings::Move(int from, int to)
{
    TStringList::Move(from, to);
    FOwner.ItemsChanged();
}

void TComboBoxStrings::Assign(const TStringList& source)
{
    // Fills the items directly, without calling AddObject, so the window is rebuilt once rather
    // than once per item.
    Items.clear();
    for (int i = 0; i < source.Count(); ++i)
        Items.push_back({ source.Strings(i), source.Objects(i) });
    FOwner.ItemsChanged();
}

int TComboBoxStrings::IndexOf(const std::string& s) const
{
    // Returns the first exact, case-sensitive match, or -1.
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) == s)
            return i;
    return -1;
}

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 145, 21);
    TabStop = true;
}

void TComboBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "COMBOBOX";
    // A drop-down list has no edit field; a drop-down gets an edit that scrolls sideways.
    Params.Style |= WS_VSCROLL | (FStyle == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
    Params.Caption = FStyle == csDropDown ? FText : std::string();
    // Room for the open list until CreateWnd knows the items' height.
    Params.Height = Height() + FDropDownCount * Height();
}

void TComboBox::CreateWnd()
{
    for (int i = 0; i < FItems.Count(); ++i)
        SendToWindow(CB_ADDSTRING, 0, ItemText(Utf8ToUtf16(FItems.Strings(i))));
    // A selection of -1 leaves nothing selected.
    SendToWindow(CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    // Typed text with no matching item goes back into the new edit field.
    if (FStyle == csDropDown && FItemIndex < 0 && !FText.empty()) {
        FSettingText = true;
        Os().SetWindowTextW(WindowHandle(), FText.c_str());
        FSettingText = false;
    }
    SizeDropDown();
}

void TComboBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CN_BASE + WM_COMMAND:
        switch (HIWORD(Message.WParam)) {
        case CBN_SELCHANGE: {
            // The selection is taken first, so OnSelect sees the new ItemIndex and Text; OnChange
            // follows only when the text really changed.
            bool textChanged = TakeSelection();
            Select();
            if (textChanged)
                Change();
            return;
        }
        case CBN_EDITCHANGE: {
            if (FSettingText)
                return;
            std::string now = Os().GetWindowTextW(WindowHandle());
            if (now != FText) {
                FText = now;
                Change();
            }
            return;
        }
        case CBN_DROPDOWN:
            DropDown();
            return;
        case CBN_CLOSEUP:
            // The item clicked may be reported after the close-up: the list's selection is taken
            // now. Without a new selection, a drop-down's edit keeps what was typed into it.
            if (SendToWindow(CB_GETCURSEL, 0, 0) != FItemIndex && TakeSelection())
                Change();
            CloseUp();
            return;
        case CBN_SETFOCUS:
            if (TForm* form = ParentForm())
                form->ActiveControl = this;
            DoEnter();
            return;
        case CBN_KILLFOCUS:
            DoExit();
            return;
        default:
            // Other notifications are swallowed.
            return;
        }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The box's own focus messages would report its edit taking the focus as an exit; the
        // box says when the focus comes to it or its edit, and when it leaves both.
        DefaultHandler(Message);
        return;
    case WM_GETDLGCODE:
        TWinControl::WndProc(Message);
        KeepDialogKeys(Message, WantDialogKeys);
        return;
    case WM_KEYDOWN:
        // While the list is open, Enter and Esc are the list's: they close it (OnCloseUp), and
        // an in-place editor must not also take them for its own commit or cancel.
        if ((Message.WParam == static_cast<WPARAM>(VK_RETURN) || Message.WParam == static_cast<WPARAM>(VK_ESCAPE))
            && DroppedDown()) {
            // Hands the key straight to the box, bypassing the key handling in
            // TWinControl::WndProc.
            DefaultHandler(Message);
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

void TComboBox::Changed(TChange what)
{
    TWinControl::Changed(what);
    if (what == TChange::Bounds || what == TChange::Font)
        SizeDropDown();
}

void TComboBox::SizeDropDown()
{
    if (!HandleAllocated())
        return;
    LRESULT item = SendToWindow(CB_GETITEMHEIGHT, 0, 0);
    // With no usable item height, the control's height is used for each row.
    if (item <= 0 || item == CB_ERR)
        item = Height();
    // The list's border adds two pixels.
    int height = Height() + FDropDownCount * static_cast<int>(item) + 2;
    Os().MoveWindow(WindowHandle(), Left(), Top(), Width(), height, TRUE);
    // The closed face's height follows the selection field's, not the window's: the field takes
    // the control's height less the face's frame (an in-place box fits its cell).
    LRESULT field = SendToWindow(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    RECT face;
    if (field <= 0 || !Os().GetWindowRect(WindowHandle(), face))
        return;
    // The window rectangle covers only the closed face. A 21-pixel face with a 15-pixel field has
    // a 6-pixel frame, so a control 24 high gets an 18-pixel field.
    int frame = face.bottom - face.top - static_cast<int>(field);
    if (frame > 0 && frame < Height() && face.bottom - face.top != Height())
        SendToWindow(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Height() - frame);
}

bool TComboBox::TakeSelection()
{
    int now = static_cast<int>(SendToWindow(CB_GETCURSEL, 0, 0));
    // An answer outside the items, such as CB_ERR, counts as no selection.
    if (now < 0 || now >= FItems.Count())
        now = -1;
    // With no selection, a drop-down list shows no text, while a drop-down keeps its typed text.
    // The return value tells whether the text changed.
    std::string text = now >= 0 ? FItems.Strings(now) : FStyle == csDropDownList ? std::string() : FText;
    FItemIndex = now;
    if (text == FText)
        return false;
    FText = text;
    return true;
}

void TComboBox::ItemAdded(int index)
{
    if (HandleAllocated())
        SendToWindow(CB_ADDSTRING, 0, ItemText(Utf8ToUtf16(FItems.Strings(index))));
}

void TComboBox::ItemsChanged()
{
    // The selection keeps its place in the list; a list alone shows whatever item now stands there.
    if (FItemIndex >= FItems.Count())
        SetItemIndex(-1);
    else if (FStyle == csDropDownList && FItemIndex >= 0)
        FText = FItems.Strings(FItemIndex);
    if (!HandleAllocated())
        return;
    // The window's items are rebuilt from the strings in list order.
    SendToWindow(CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < FItems.Count(); ++i)
        SendToWindow(CB_ADDSTRING, 0, ItemText(Utf8ToUtf16(FItems.Strings(i))));
    // Emptying the list took the selection away.
    SendToWindow(CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    if (FStyle == csDropDownList)
        FText = FItemIndex >= 0 ? FItems.Strings(FItemIndex) : std::string();
    // The style is fixed at creation, so the window is made again.
    RecreateWnd();
}

void TComboBox::SetItemIndex(int value)
{
    // Any index out of range becomes -1; setting the index raises no event.
    if (value < 0 || value >= FItems.Count())
        value = -1;
    FItemIndex = value;
    // Selecting nothing empties a drop-down's edit as well.
    FText = value >= 0 ? FItems.Strings(value) : std::string();
    SendToWindow(CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void TComboBox::SetText(const std::string& value)
{
    if (value == FText)
        return;
    int match = FItems.IndexOf(value);
    // A matching item is selected. A drop-down list with no match ends up with no selection and
    // empty text.
    if (FStyle == csDropDownList || match >= 0) {
        SetItemIndex(match);
        return;
    }
    // The selection is cleared first, because clearing it empties FText and the edit; the typed
    // text is written after that. No Change is raised.
    SetItemIndex(-1);
    FText = value;
    if (HandleAllocated()) {
        FSettingText = true;
        Os().SetWindowTextW(WindowHandle(), FText.c_str());
        FSettingText = false;
    }
}

void TComboBox::SetDropDownCount(int value)
{
    // At least one row is kept.
    FDropDownCount = value < 1 ? 1 : value;
    SizeDropDown();
}

bool TComboBox::DroppedDown()
{
    return SendToWindow(CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool value)
{
    SendToWindow(CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0);
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::Select()
{
    if (OnSelect)
        OnSelect(this);
}

void TComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}
