#pragma once
// Shared by the win32 widget set's files. The ui headers come first: <windows.h> defines macros
// named like some of their members (TextOut), which are taken back below.
#include <map>
#include <set>
#include <string>

#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/Theme.h"
#include "ui/TrayIcon.h"
#include "ui/WidgetSet.h"

#include "platform/win32/Win32Text.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#undef TextOut
#undef DrawText

namespace win32ui {

inline ::HWND W(plat::HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
inline plat::HWND H(::HWND h)
{
    return reinterpret_cast<plat::HWND>(h);
}

// The control a window of ours stands for.
inline TWinControl* ControlOf(::HWND wnd)
{
    return FindControl(H(wnd));
}

// GDI objects made from the ui's descriptions, kept for the program's life.
HFONT FontHandle(const TFont& font);
COLORREF ColorRef(TColor color);
// A 32-bit top-down DIB section holding the picture, with its alpha premultiplied.
HBITMAP DibFromPicture(const TBitmap& picture, bool premultiplied);
// The pixels an icon shows at its own size (or at size x size when size > 0), with alpha.
TBitmap PictureFromIcon(HICON icon, int size = 0);
HICON IconFromPicture(const TBitmap& picture);

// A canvas on a device context; coordinates are the context's own until SetViewport moves them.
class TGdiCanvas : public TCanvas {
public:
    explicit TGdiCanvas(HDC dc, POINT base = { 0, 0 });
    ~TGdiCanvas() override;

    void SetViewport(const TRect& bounds) override;
    void FillRect(const TRect& r) override;
    void Rectangle(const TRect& r) override;
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TSize TextExtent(const std::string& text) override;
    int DrawText(const std::string& text, TRect& r, unsigned flags) override;
    void Draw(int x, int y, const TBitmap& picture) override;
    void DrawElement(const TThemedElementDetails& details, const TRect& r) override;
    void DrawFocusRect(const TRect& r) override;
    void SetClipRect(const TRect& r) override;
    TRect ClipRect() const override { return Clip; }

    // The part of the context that needs painting (BeginPaint's rectangle), in its coordinates;
    // every clip stays inside it.
    RECT Update = { -(1 << 20), -(1 << 20), 1 << 20, 1 << 20 };

private:
    void SelectTools(bool withBrush);
    // Clips the context to r (viewport coordinates) within the viewport and Update.
    void ApplyClip(const TRect& r);
    TRect Viewport;
    TRect Clip;
    // The font, the text colour and the background mode for text.
    void SelectTextTools();
    HDC Dc;
    POINT Base;
    int SavedState;
    HPEN PenHandle = nullptr;
    HBRUSH BrushHandle = nullptr;
};

// The optional parts of uxtheme, looked up at run time: absent before XP and without a style.
// Theme handles (HTHEME) are plain handles here.
struct TUxTheme {
    typedef HRESULT(WINAPI* TDrawThemeParentBackground)(HWND, HDC, const RECT*);
    typedef HRESULT(WINAPI* TEnableThemeDialogTexture)(HWND, DWORD);
    typedef BOOL(WINAPI* TIsAppThemed)();
    typedef BOOL(WINAPI* TIsThemeActive)();
    typedef HANDLE(WINAPI* TOpenThemeData)(HWND, LPCWSTR);
    typedef HRESULT(WINAPI* TCloseThemeData)(HANDLE);
    typedef HRESULT(WINAPI* TDrawThemeBackground)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT(WINAPI* TGetThemeColor)(HANDLE, int, int, int, COLORREF*);
    typedef COLORREF(WINAPI* TGetThemeSysColor)(HANDLE, int);
    typedef BOOL(WINAPI* TIsThemePartDefined)(HANDLE, int, int);
    TDrawThemeParentBackground DrawThemeParentBackground = nullptr;
    TEnableThemeDialogTexture EnableThemeDialogTexture = nullptr;
    TIsAppThemed IsAppThemed = nullptr;
    TIsThemeActive IsThemeActive = nullptr;
    TOpenThemeData OpenThemeData = nullptr;
    TCloseThemeData CloseThemeData = nullptr;
    TDrawThemeBackground DrawThemeBackground = nullptr;
    TGetThemeColor GetThemeColor = nullptr;
    TGetThemeSysColor GetThemeSysColor = nullptr;
    TIsThemePartDefined IsThemePartDefined = nullptr;
    bool Themed() const { return IsAppThemed && IsAppThemed(); }
};
const TUxTheme& UxTheme();

// The style's services over uxtheme, installed with the widget set.
TThemeServices& Win32ThemeServices();
// Draws a part of the style filling r on dc, or its classic look where no style draws it.
void DrawThemedElement(HDC dc, const TThemedElementDetails& details, const RECT& r);

class TWin32WidgetSet : public TWidgetSet {
public:
    TWin32WidgetSet();

    plat::HWND CreateHandle(TWinControl& control) override;
    void SetCursor(int cursor) override;
    plat::HANDLE FontHandle(const TFont& font) override;
    plat::HANDLE ImageListHandle(const TImageList& images) override;
    void ImageListDestroying(const TImageList& images) override;
    void DestroyHandle(TWinControl& control) override;
    void ControlChanged(TControl& control, TChange what) override;
    void InvalidateRect(TControl& control, const TRect& r) override;
    void DefaultHandler(TWinControl& control, TMessage& message) override;
    plat::LRESULT AccessibleObject(
        TWinControl& control, const std::shared_ptr<TAccessibleModel>& model, plat::WPARAM wParam) override;
    void BringToFront(TForm& form) override;
    int ShowModal(TForm& form) override;
    void TimerChanged(TTimer& timer) override;
    void TrayIconChanged(TTrayIcon& icon) override;
    void TrayIconDestroying(TTrayIcon& icon) override;
    void Popup(TPopupMenu& menu, int x, int y) override;
    TPoint CursorPos() override;
    void ShowHintWindow(const THintInfo& Info) override;
    void HideHintWindow() override;
    plat::HWND ApplicationHandle() override;
    void ApplicationTitleChanged(const std::string& title) override;
    void RunLoop() override;
    void Terminate() override;
    void ProcessMessages() override;
    TCanvas* MeasureCanvas() override;
    TColor SysColor(int index) override;
    bool DrawIcon(plat::HICON icon, TBitmap& onto, int x, int y) override;
    void DestroyIcon(plat::HICON icon) override;
    plat::HICON CreateIcon(const TBitmap& picture) override;
    TBitmap MessageIcon(TMsgDlgType type) override;
    plat::LRESULT ControlColor(TWinControl& control, plat::WPARAM dc) override;

    // The application window's procedure: timers, the tray icon and its menu.
    LRESULT AppWndProc(::HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    // Enter and Esc go to the form's default and cancel buttons, Tab moves the focus.
    bool PreTranslate(MSG& msg);
    void PlaceForm(TForm& form);
    // The show command that gives the window the form's state.
    int ShowCommand(TForm& form);
    static TWindowState WindowStateOf(::HWND wnd);
    // The form takes the place and state its window was given by the user or the system.
    void FollowForm(TForm& form, ::HWND wnd);
    void Paint(TWinControl& control, ::HWND wnd);
    void AddTrayIcon();
    void RemoveTrayIcon();
    // The shell's messages for the tray icon and the owner-drawn menu's; true when handled.
    bool TrayMessage(::HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void MeasureMenuItem(MEASUREITEMSTRUCT& mis);
    void DrawMenuItem(const DRAWITEMSTRUCT& dis);

    ::HWND AppWnd = nullptr;
    std::string AppTitle;
    std::set<TTimer*> LiveTimers;
    std::map<const TImageList*, HIMAGELIST> ImageLists;

    TTrayIcon* Tray = nullptr;
    bool TrayAdded = false;
    HICON TrayHicon = nullptr;
    UINT TaskbarCreatedMsg = 0;
    TPopupMenu* OpenMenu = nullptr;

    // The one tracking tooltip all hints show in.
    ::HWND HintWnd = nullptr;
    bool HintActive = false;

    HDC MeasureDc = nullptr;
    TGdiCanvas* Measure = nullptr;
};

} // namespace win32ui
