#pragma once
// Which Windows the program runs on, as a code and a name.
#include <string>

#include "base/SysUtils.h"
#include "platform/Types.h"

class TinfoDir : public TObject {
public:
    // Detects the system at once.
    TinfoDir();

    // 0 "Error" (no row matched), 1 "Win311", 2 "Win95", 3 "Win98", 4 "WinMe", 5 "winNT351",
    // 6 "WinNT40", 7 "Win2000", 8 "WinXP", 9 "WinXPSP1", 10 "WinXPSP2".
    plat::BYTE OSVersion = 0;
    std::string OSName;

    void DetectOS();
};

// The one detector, made when the program's units start.
extern TinfoDir* InfoDir;
void InfoDirsInitialization();
void InfoDirsFinalization();
