/*
 * Detects the running Windows version at construction: DetectOS turns the OS version record into a
 * TOSVersion code and looks up its name in a table kept in enum order. InfoDirsInitialization
 * makes the single global detector and InfoDirsFinalization deletes it.
 */
#include "app/InfoDirs.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Consts.h"
#include "platform/Os.h"

using namespace plat;

TinfoDir* InfoDir = nullptr;

namespace {
// By TOSVersion.
const char* const OSNames[] = { "Error", "Win311", "Win95", "Win98", "WinMe", "winNT351", "WinNT40", "Win2000", "WinXP",
    "WinXPSP1", "WinXPSP2" };
// Keeps the name table the same length as the enum, so OSNames[OSVersion] never reads past its
// end.
static_assert(sizeof OSNames / sizeof OSNames[0] == osWinXPSP2 + 1, "a name for every version");
} // namespace

TinfoDir::TinfoDir()
{
    DetectOS();
}

void TinfoDir::DetectOS()
{
    OSVERSIONINFO info;
    // Stays osError when the version call fails or when no branch below matches, such as an
    // unlisted platform or NT major version 6 or above.
    OSVersion = osError;
    if (Os().GetVersionExW(info)) {
        switch (info.dwPlatformId) {
        case VER_PLATFORM_WIN32s:
            OSVersion = osWin311;
            break;
        case VER_PLATFORM_WIN32_WINDOWS:
            // The 9x family is told apart by minor version 0, 10 or 90; any other minor leaves
            // osError.
            if (info.dwMinorVersion == 0)
                OSVersion = osWin95;
            else if (info.dwMinorVersion == 10)
                OSVersion = osWin98;
            else if (info.dwMinorVersion == 90)
                OSVersion = osWinMe;
            break;
        case VER_PLATFORM_WIN32_NT:
            if (info.dwMajorVersion == 3) {
                OSVersion = osWinNT351;
            } else if (info.dwMajorVersion == 4) {
                OSVersion = osWinNT40;
            } else if (info.dwMajorVersion == 5) {
                // NT 5.0 is osWin2000; every other NT 5 minor is XP, graded by its service-pack
                // text.
                if (info.dwMinorVersion == 0) {
                    OSVersion = osWin2000;
                } else {
                    // strnlen caps the length at the buffer's size, so a record without a
                    // terminating null is still read safely. Upper-casing makes the search match
                    // any letter case.
                    std::string pack(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
                    std::transform(pack.begin(), pack.end(), pack.begin(),
                        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                    if (pack.find("SERVICE PACK 1") != std::string::npos)
                        OSVersion = osWinXPSP1;
                    else if (pack.find("SERVICE PACK 2") != std::string::npos)
                        OSVersion = osWinXPSP2;
                    else
                        OSVersion = osWinXP;
                }
            }
            break;
        default:
            break;
        }
    }
    OSName = OSNames[OSVersion];
}

void InfoDirsInitialization()
{
    // A second call keeps the existing detector.
    if (!InfoDir)
        InfoDir = new TinfoDir();
}

void InfoDirsFinalization()
{
    delete InfoDir;
    InfoDir = nullptr;
}
