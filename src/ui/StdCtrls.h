#pragma once
// Push buttons, check boxes, labels and static texts.
#include <string>

#include "ui/Controls.h"

class TImageList;

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    // Enter presses the default button, Esc the cancel button, anywhere on the form.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // Given to a modal form when the button is pressed.
    int ModalResult = 0;

    // The picture beside the caption: the image list's picture when one is chosen, else Glyph.
    void SetImages(TImageList* images, int index);
    void SetGlyph(const TBitmap& glyph);
    const TBitmap* Picture() const;
    // Shows the picture alone: the caption stays the window's text, which is what a screen reader
    // announces for the button. Set before the window is made.
    bool PictureOnly = false;

    void Click() override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    ~TButton() override;

protected:
    void CreateWnd() override;
    void Changed(TChange what) override;

private:
    // The picture as the system's button takes it: an image list of one.
    void SyncPicture();
    // A caption wider than the button at its font widens the button: a cut caption reads wrong.
    void FitCaption();
    bool FFitting = false;

    bool FDefault = false;
    bool FCancel = false;
    TImageList* FImages = nullptr;
    int FImageIndex = -1;
    TBitmap FGlyph;
    TImageList* FShownPicture = nullptr;
    plat::HICON FShownIcon = 0;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return FChecked; }
    // A change of state runs OnClick, whether the user or the program made it.
    void SetChecked(bool value);
    // The user's click: toggles the state.
    void Toggle() { SetChecked(!FChecked); }
    // A caption wider than the box breaks between words; read when the window is made.
    bool WordWrap = false;

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void Changed(TChange what) override;

private:
    bool FChecked = false;
};

// A text in a window of the system's STATIC class: what it shows is its window's text, so a
// screen reader reads it. The text breaks between words to fit the width.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // "&x" underlines x; when false every ampersand shows as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    void CreateParams(TCreateParams& Params) override;

private:
    // Both live in the window's styles: a change makes the window again.
    TAlignment FAlignment = taLeftJustify;
    bool FShowAccelChar = true;
};

enum TTextLayout { tlTop, tlCenter, tlBottom };

// A text without a window of its own, drawn onto its parent.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // "&x" underlines x and names the key that focuses FocusControl.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value) { FFocusControl = value; }
    // Fits the bounds to the caption whenever the caption or font changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    void Paint(TCanvas& canvas) override;

protected:
    void Changed(TChange what) override;
    // Draws the caption into r with DrawText's flags, greyed when disabled.
    void DoDrawText(TCanvas& canvas, TRect& r, unsigned flags);
    void AdjustBounds();

private:
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
    bool FAutoSize = true;
    bool FAdjusting = false;
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};

// A single-line edit: the system's EDIT. The control keeps Text; what the user types is read back
// from the window each time the edit reports a change.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);

    const std::string& Text() const { return FText; }
    // Every change of the text runs OnChange once, whether the user or the program made it.
    void SetText(const std::string& value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // The most characters the user may type; 0 leaves the system's limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    void SelectAll();
    // Enter and Esc reach the control's key events instead of pressing the form's default and
    // cancel buttons: an in-place editor commits and cancels with them. Tab still moves on.
    bool WantDialogKeys = false;
    TNotifyEvent OnChange;

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void KeyPress(char32_t& Key) override;

protected:
    void CreateWnd() override;
    // After every change of Text; runs OnChange.
    virtual void Change();

private:
    std::string FText;
    bool FReadOnly = false;
    int FMaxLength = 0;
    // The program's own WM_SETTEXT is under way: the edit's echo of it is no news.
    bool FSettingText = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox;

// A combo box's items: every change reaches the box's list.
class TComboBoxStrings : public TStringList {
public:
    explicit TComboBoxStrings(TComboBox& owner)
        : FOwner(owner)
    {
    }
    void Clear() override;
    int AddObject(const std::string& s, TObject* obj);
    int Add(const std::string& s) { return AddObject(s, nullptr); }
    void Delete(int index);
    void Exchange(int a, int b);
    void Move(int from, int to);
    // Takes the strings and objects of another list.
    void Assign(const TStringList& source);
    int IndexOf(const std::string& s) const;

private:
    TComboBox& FOwner;
};

// The system's COMBOBOX: an edit with a drop-down list (csDropDown), or a list alone whose closed
// face shows the selected item (csDropDownList, the read-only kind). Height is the closed height;
// the window is made taller by the open list's height, as the system wants it.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);

    TComboBoxStyle Style() const { return FStyle; }
    // The system's combo takes its style when made: a realised box is made anew.
    void SetStyle(TComboBoxStyle value);
    TComboBoxStrings& Items() { return FItems; }
    const TComboBoxStrings& Items() const { return FItems; }
    // The selected item, -1 for none. Choosing one by program runs no event.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // The edit's text; a drop-down list's is its selected item, and setting it selects the
    // item of that text (none when there is none).
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    // How many items the open list shows without scrolling.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    bool DroppedDown();
    void SetDroppedDown(bool value);
    // As TEdit's: Enter and Esc reach the key events instead of the form's buttons. While the
    // list is open they are the list's and close it.
    bool WantDialogKeys = false;

    // The user changed the text: typed into the edit or picked an item.
    TNotifyEvent OnChange;
    // The user picked an item (CBN_SELCHANGE).
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    // The list closed; ItemIndex is the item the user left selected.
    TNotifyEvent OnCloseUp;

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void Changed(TChange what) override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

private:
    friend class TComboBoxStrings;
    void ItemAdded(int index);
    void ItemsChanged();
    // Takes the selection the window holds now; true when it differs from the one kept.
    bool TakeSelection();
    // The open list's room below the closed face.
    void SizeDropDown();

    TComboBoxStyle FStyle = csDropDown;
    TComboBoxStrings FItems { *this };
    int FItemIndex = -1;
    std::string FText;
    int FDropDownCount = 8;
    bool FSettingText = false;
};
