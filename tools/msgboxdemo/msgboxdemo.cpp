// msgboxdemo [--probe HWND | --clipboard | --clear]
//   Without arguments: shows the program's own message box (the ui layer's TMessageForm) with a
//   long text and the buttons "Exit program" and "Cancel", and prints
//     button text=<caption as it reads> need=<its width in the button's font> client=<client width>
//     box hwnd=<box> text=<the message, CR and LF as \r and \n>
//   once it shows, then result=<modal result> when it is closed.
//   --probe HWND: reads a box from another process as a screen reader or a test tool does:
//     focus hwnd=<window with the keyboard focus in the box's thread>
//     child <class> hwnd=<h> rect=<l>,<t>,<r>,<b> text=<WM_GETTEXT's answer, escaped as above>
//   --clipboard: prints the clipboard's text as UTF-8, byte for byte. --clear empties it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/win32/Win32Widgets.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

const char Message[] = "Ordavia is still moving taskbar buttons. If you exit now, the buttons stay where they "
                       "are until the taskbar is made again.\r\nExit the program anyway?";

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

std::string TextOf(HWND wnd)
{
    char buf[4096] = "";
    LRESULT n = ::SendMessageA(wnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// A button's caption as it reads ("&" not shown), its width in the button's own font, and the
// width of the button's client area, as one line.
void PrintButton(HWND button)
{
    std::string text = TextOf(button), caption;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i >= text.size())
            break;
        caption += text[i];
    }
    HDC dc = ::GetDC(button);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(button, WM_GETFONT, 0, 0)));
    SIZE need = { 0, 0 };
    ::GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &need);
    ::SelectObject(dc, old);
    ::ReleaseDC(button, dc);
    RECT client;
    ::GetClientRect(button, &client);
    std::printf("button text=%s need=%ld client=%ld\n", caption.c_str(), need.cx, client.right);
}

BOOL CALLBACK PrintChild(HWND wnd, LPARAM)
{
    char cls[64] = "";
    ::GetClassNameA(wnd, cls, sizeof cls);
    RECT r;
    ::GetWindowRect(wnd, &r);
    std::printf("child %s hwnd=%lu rect=%ld,%ld,%ld,%ld text=%s\n", cls,
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)), r.left, r.top, r.right, r.bottom,
        Escaped(TextOf(wnd)).c_str());
    return TRUE;
}

int Probe(HWND box)
{
    if (!::IsWindow(box)) {
        std::printf("no window %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(box)));
        return 1;
    }
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &info);
    std::printf("focus hwnd=%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(info.hwndFocus)));
    ::EnumChildWindows(box, PrintChild, 0);
    return 0;
}

int PrintClipboard()
{
    if (!::OpenClipboard(nullptr))
        return 1;
    int rc = 1;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
            std::string utf8 = plat::Utf8(text);
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
            ::GlobalUnlock(data);
            rc = 0;
        }
    }
    ::CloseClipboard();
    return rc;
}

int ClearClipboard()
{
    if (!::OpenClipboard(nullptr))
        return 1;
    BOOL emptied = ::EmptyClipboard();
    ::CloseClipboard();
    return emptied ? 0 : 1;
}

int ShowBox()
{
    plat::UseWin32Os();
    UseWin32Widgets();
    CreateApplication();
    Application->SetTitle("Ordavia");
    TFont font { "Tahoma", -11, 0, clWindowText };
    TMessageForm box(nullptr, font, Message, mtConfirmation, { { "E&xit program", mrOk }, { "Cancel", mrCancel } });
    box.OnShow = [&box](TObject*) {
        for (TButton* b : box.Buttons)
            PrintButton(reinterpret_cast<HWND>(b->Handle()));
        std::printf("box hwnd=%lu text=%s\n", static_cast<unsigned long>(box.Handle()), Escaped(box.Text).c_str());
        std::fflush(stdout);
    };
    int result = box.ShowModal();
    std::printf("result=%d\n", result);
    DestroyApplication();
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    _setmode(_fileno(stdout), _O_BINARY); // the bytes as they are, for the scripts that read us
    if (__argc > 2 && std::strcmp(__argv[1], "--probe") == 0)
        return Probe(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(__argv[2], nullptr, 10))));
    if (__argc > 1 && std::strcmp(__argv[1], "--clipboard") == 0)
        return PrintClipboard();
    if (__argc > 1 && std::strcmp(__argv[1], "--clear") == 0)
        return ClearClipboard();
    return ShowBox();
}
