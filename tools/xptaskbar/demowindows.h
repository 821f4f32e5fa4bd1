// The demo windows xptaskbar shows on its taskbar: small, titled, each with its own icon.
#pragma once

#include <windows.h>

#include <string>

// Told synchronously, while the show, hide or rename is still being done to the window:
// other processes hide and re-show many windows in a row and expect the order to follow.
struct DemoEvents {
    void (*Shown)(HWND) = nullptr;
    void (*Hidden)(HWND) = nullptr;
    void (*Renamed)(HWND) = nullptr;
    void (*Destroyed)(HWND) = nullptr;
    void (*Activated)(HWND) = nullptr;
};

// A square icon in one of a few colours with the letter on it (one character, in UTF-16).
HICON MakeIcon(int size, int colour, const std::wstring& letter);

bool RegisterDemoClass(const DemoEvents& events);

// Created hidden, placed by its number in a cascade inside the free area. The title is UTF-8.
HWND CreateDemoWindow(const std::string& title, int number, const RECT& freeArea);
