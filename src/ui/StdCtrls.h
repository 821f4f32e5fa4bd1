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
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return FChecked; }
    // A change of state runs OnClick, whether the user or the program made it.
    void SetChecked(bool value);
    // The user's click: toggles the state.
    void Toggle() { SetChecked(!FChecked); }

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
    // Both live in the window's styles, which the system reads only when it makes the window.
    void RecreateWnd();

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
