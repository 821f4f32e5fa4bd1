#pragma once
// A whole-number edit with up and down arrows: the system's edit with an up-down control beside it
// as its buddy.
#include "ui/StdCtrls.h"

class TSpinUpDown;

class TSpinEdit : public TEdit {
public:
    explicit TSpinEdit(TComponent* AOwner);

    // The last number the text held, within the limits. A text that is no number leaves it as it
    // was; the text shows it again when the focus leaves.
    int Value() const { return FValue; }
    void SetValue(int value);
    // The limits; equal limits (both 0 by default) mean none, as in the VCL.
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value);
    // The step of one arrow click or arrow key.
    int Increment = 1;

    // The value within the limits (and within the range of an int).
    int CheckValue(long long value) const;

    void KeyPress(char32_t& Key) override;
    void DoExit() override;

protected:
    // Runs OnChange only when the text brings another Value.
    void Change() override;
    void Changed(TChange what) override;

private:
    friend class TSpinUpDown;
    // The user asks for delta steps of Increment with the arrows.
    void Step(int delta);
    void TakeValue(int value);
    void LimitsChanged();
    // The up-down's place beside the edit; its range and position.
    void PlaceUpDown();
    void SyncUpDown();

    TSpinUpDown* FUpDown;
    int FValue = 0;
    int FMinValue = 0;
    int FMaxValue = 0;
};
