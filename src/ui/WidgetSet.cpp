/*
 * Supplies the windowless widget set: each hook does nothing or answers a neutral value (0,
 * nullptr, false, mrNone, an empty picture). The exceptions are InvalidateRect, which becomes a
 * whole-picture change, and fixed system colours. Current starts at a file-static base instance,
 * and SetWidgetSet(nullptr) points it back there, so WidgetSet() never answers a null reference.
 */
#include "ui/WidgetSet.h"

#include "ui/Controls.h"

namespace {
TWidgetSet Windowless;
TWidgetSet* Current = &Windowless;
} // namespace

TWidgetSet& WidgetSet()
{
    return *Current;
}
void SetWidgetSet(TWidgetSet* widgets)
{
    Current = widgets ? widgets : &Windowless;
}

plat::HWND TWidgetSet::CreateHandle(TWinControl&)
{
    return 0;
}
void TWidgetSet::DestroyHandle(TWinControl&) { }
void TWidgetSet::ControlChanged(TControl&, TChange) { }

void TWidgetSet::InvalidateRect(TControl& control, const TRect&)
{
    // Passing this on as a Picture change lets a widget set that overrides only ControlChanged
    // still repaint invalidated areas.
    ControlChanged(control, TChange::Picture);
}
void TWidgetSet::DefaultHandler(TWinControl&, TMessage&) { }
plat::LRESULT TWidgetSet::AccessibleObject(TWinControl&, const std::shared_ptr<TAccessibleModel>&, plat::WPARAM)
{
    return 0;
}
void TWidgetSet::BringToFront(TForm&) { }
int TWidgetSet::ShowModal(TForm&)
{
    // No loop runs here, so a modal form answers mrNone at once whatever ModalResult it would have
    // set.
    return mrNone;
}
void TWidgetSet::TimerChanged(TTimer&) { }
void TWidgetSet::TrayIconChanged(TTrayIcon&) { }
void TWidgetSet::TrayIconDestroying(TTrayIcon&) { }
void TWidgetSet::Popup(TPopupMenu&, int, int) { }
TPoint TWidgetSet::CursorPos()
{
    return {};
}
void TWidgetSet::SetCursor(int) { }
void TWidgetSet::ShowHintWindow(const THintInfo&) { }
void TWidgetSet::HideHintWindow() { }
plat::HANDLE TWidgetSet::FontHandle(const TFont&)
{
    return 0;
}
plat::HANDLE TWidgetSet::ImageListHandle(const TImageList&)
{
    return 0;
}
void TWidgetSet::ImageListDestroying(const TImageList&) { }
plat::HWND TWidgetSet::ApplicationHandle()
{
    return 0;
}
void TWidgetSet::ApplicationTitleChanged(const std::string&) { }
void TWidgetSet::RunLoop() { }
void TWidgetSet::Terminate() { }
void TWidgetSet::ProcessMessages() { }
TCanvas* TWidgetSet::MeasureCanvas()
{
    return nullptr;
}
bool TWidgetSet::DrawIcon(plat::HICON, TBitmap&, int, int)
{
    return false;
}
void TWidgetSet::DestroyIcon(plat::HICON) { }
plat::HICON TWidgetSet::CreateIcon(const TBitmap&)
{
    return 0;
}
TBitmap TWidgetSet::MessageIcon(TMsgDlgType)
{
    return TBitmap();
}

plat::LRESULT TWidgetSet::ControlColor(TWinControl&, plat::WPARAM)
{
    return 0;
}

// Windows XP's default scheme.
TColor TWidgetSet::SysColor(int index)
{
    // The flag is set on the index before matching, so a plain index and one that already carries
    // the flag reach the same case.
    switch (SysColorFlag | static_cast<TColor>(index)) {
    case clMenu:
    case clWindow:
    case clHighlightText:
    case clBtnHighlight:
        return RGBColor(255, 255, 255);
    case clMenuText:
    case clWindowText:
    case clBtnText:
        return RGBColor(0, 0, 0);
    case clHighlight:
        return RGBColor(49, 106, 197);
    case clBtnFace:
        return RGBColor(236, 233, 216);
    case clBtnShadow:
    case clGrayText:
        return RGBColor(172, 168, 153);
    default:
        // Any index not listed, whether a valid system colour or not, answers this mid gray.
        return RGBColor(128, 128, 128);
    }
}
