// What the system makes for the ui: fonts, image lists, cursors, icons and system colours, and
// the canvas layouts are measured on.
#include "ui/win32/Win32Internal.h"

namespace win32ui {

TCanvas* TWin32WidgetSet::MeasureCanvas()
{
    // A memory DC compatible with the screen is made on first use and kept, with no bitmap
    // selected, so the canvas serves text measuring rather than visible drawing.
    if (!Measure) {
        MeasureDc = ::CreateCompatibleDC(nullptr);
        Measure = new TGdiCanvas(MeasureDc);
    }
    return Measure;
}

TColor TWin32WidgetSet::SysColor(int index)
{
    // GetSysColor's COLORREF is taken as a TColor unchanged.
    return static_cast<TColor>(::GetSysColor(index));
}

bool TWin32WidgetSet::DrawIcon(plat::HICON icon, TBitmap& onto, int x, int y)
{
    // The icon is drawn at its own size; false means its size could not be read or lies outside 1
    // to 256.
    TBitmap picture = PictureFromIcon(reinterpret_cast<HICON>(icon));
    if (picture.Empty())
        return false;
    onto.Draw(x, y, picture);
    return true;
}

void TWin32WidgetSet::DestroyIcon(plat::HICON icon)
{
    ::DestroyIcon(reinterpret_cast<HICON>(icon));
}

plat::HICON TWin32WidgetSet::CreateIcon(const TBitmap& picture)
{
    return reinterpret_cast<plat::HICON>(IconFromPicture(picture));
}

TBitmap TWin32WidgetSet::MessageIcon(TMsgDlgType type)
{
    // mtWarning and every type not named here get the exclamation icon.
    const char* id = type == mtError ? IDI_HAND
        : type == mtInformation      ? IDI_ASTERISK
        : type == mtConfirmation     ? IDI_QUESTION
                                     : IDI_EXCLAMATION;
    // System message icons are taken at a fixed 32x32.
    return PictureFromIcon(::LoadIconA(nullptr, id), 32);
}

void TWin32WidgetSet::SetCursor(int cursor)
{
    // Cursor values not listed show the arrow, and crHSplit shares the horizontal resize cursor.
    const char* id = IDC_ARROW;
    switch (cursor) {
    case crCross:
        id = IDC_CROSS;
        break;
    case crIBeam:
        id = IDC_IBEAM;
        break;
    case crSizeNESW:
        id = IDC_SIZENESW;
        break;
    case crSizeNS:
        id = IDC_SIZENS;
        break;
    case crSizeNWSE:
        id = IDC_SIZENWSE;
        break;
    case crSizeWE:
    case crHSplit:
        id = IDC_SIZEWE;
        break;
    case crHourGlass:
        id = IDC_WAIT;
        break;
    case crNo:
        id = IDC_NO;
        break;
    case crHandPoint:
        id = IDC_HAND;
        break;
    case crSizeAll:
        id = IDC_SIZEALL;
        break;
    default:
        break;
    }
    ::SetCursor(::LoadCursorA(nullptr, id));
}

plat::HANDLE TWin32WidgetSet::FontHandle(const TFont& font)
{
    return reinterpret_cast<plat::HANDLE>(win32ui::FontHandle(font));
}

plat::HANDLE TWin32WidgetSet::ImageListHandle(const TImageList& images)
{
    // A list is built once per TImageList address, and later calls return it as it was built until
    // ImageListDestroying drops it.
    auto it = ImageLists.find(&images);
    if (it != ImageLists.end())
        return reinterpret_cast<plat::HANDLE>(it->second);
    // The list starts with room for every picture and grows by one.
    HIMAGELIST list = ::ImageList_Create(images.Width, images.Height, ILC_COLOR32, images.Count(), 1);
    for (int i = 0; i < images.Count(); ++i) {
        HBITMAP dib = DibFromPicture(*images.Picture(i), false);
        ::ImageList_Add(list, dib, nullptr);
        ::DeleteObject(dib);
    }
    ImageLists[&images] = list;
    return reinterpret_cast<plat::HANDLE>(list);
}

void TWin32WidgetSet::ImageListDestroying(const TImageList& images)
{
    auto it = ImageLists.find(&images);
    // Lists that were never built are ignored.
    if (it == ImageLists.end())
        return;
    ::ImageList_Destroy(it->second);
    ImageLists.erase(it);
}

} // namespace win32ui
