#pragma once
// Pictures, shapes and timers.
#include "ui/Controls.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);

    const TBitmap& Picture() const { return FPicture; }
    // Copies the picture; an auto-sizing image takes its size.
    void SetPicture(const TBitmap& picture);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Drawn by its alpha channel rather than as an opaque block.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool Center = false;

    void Paint(TCanvas& canvas) override;

private:
    TBitmap FPicture;
    bool FAutoSize = false;
    bool FTransparent = false;
};

enum class TShapeType { stRectangle, stRoundRect };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& value);
    const TPen& Pen() const { return FPen; }
    void SetPen(const TPen& value);

    void Paint(TCanvas& canvas) override;

private:
    TShapeType FShape = TShapeType::stRectangle;
    TBrush FBrush;
    TPen FPen;
};

// Ticks every Interval milliseconds while Enabled, on the user-interface thread.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);
    TNotifyEvent OnTimer;

    // One tick: what the system's timer message runs.
    void Timer();

private:
    bool FEnabled = true;
    unsigned FInterval = 1000;
};
