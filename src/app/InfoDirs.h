#pragma once
// Which Windows the program runs on, as a code and a name.
#include <string>

#include "base/SysUtils.h"

// The systems the detector tells apart, oldest first; osError when no row matched.
enum TOSVersion {
    osError = 0,
    osWin311 = 1,
    osWin95 = 2,
    osWin98 = 3,
    osWinMe = 4,
    osWinNT351 = 5,
    osWinNT40 = 6,
    osWin2000 = 7,
    osWinXP = 8,
    osWinXPSP1 = 9,
    osWinXPSP2 = 10,
};

class TinfoDir : public TObject {
public:
    // Detects the system at once.
    TinfoDir();

    TOSVersion OSVersion = osError;
    // The code's name, "Error" to "WinXPSP2" (NT 3.51 is "winNT351").
    std::string OSName;

    void DetectOS();
};

// The one detector, made when the program's units start.
extern TinfoDir* InfoDir;
void InfoDirsInitialization();
void InfoDirsFinalization();
