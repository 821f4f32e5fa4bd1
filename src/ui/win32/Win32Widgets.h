#pragma once
// Installs the win32 widget set: forms and controls become windows of the system's classes (with
// its visual style where there is one), painting goes through GDI, timers are window timers, and
// the tray icon lives in the shell's notification area.
void UseWin32Widgets();
