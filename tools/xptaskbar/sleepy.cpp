// sleepy: a program that stops responding for a while, for the e2e suite. One top-level window
// titled by the first argument; each time its title is set to "hang" it sleeps the given number
// of milliseconds without looking at its messages, as a hung program does, then takes its title
// back. Prints "ready HWND" once the window shows and "awake" after each sleep.
//   sleepy TITLE MS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "utf.h"

namespace {

std::wstring Title;
DWORD SleepMs = 0;
const UINT_PTR HangTimer = 1;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        // The caller waits for this reply: hang only after it is back.
        if (lParam && !lstrcmpW(reinterpret_cast<const wchar_t*>(lParam), L"hang"))
            SetTimer(hwnd, HangTimer, 10, nullptr);
        break;
    case WM_TIMER:
        if (wParam == HangTimer) {
            KillTimer(hwnd, HangTimer);
            Sleep(SleepMs);
            SetWindowTextW(hwnd, Title.c_str());
            printf("awake\n");
            fflush(stdout);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fputs("usage: sleepy TITLE MS\n", stderr);
        return 2;
    }
    Title = Widen(argv[1]);
    SleepMs = static_cast<DWORD>(strtoul(argv[2], nullptr, 10));
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"SleepyWindow";
    if (!RegisterClassW(&wc))
        return 1;
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, Title.c_str(), WS_OVERLAPPEDWINDOW, 300, 200, 240, 120, nullptr,
        nullptr, wc.hInstance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    printf("ready %lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
    fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
