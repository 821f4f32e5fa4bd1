#pragma once
// The program's entry: the units' start, the version gate, the windows in their order, the
// message loop, and the units' end.

// What the units do before the entry routine's body: the system detector, the application
// object, the hidden-group list and the taskbar engine's icon messages.
void InitializeUnits();
// Frees the windows, then the hidden groups (re-showing their windows) and the detector.
void FinalizeUnits();
// The gate and the windows: false when the program ends without a message loop.
bool StartOrdex();
// The whole program; its exit code.
int RunOrdex();
