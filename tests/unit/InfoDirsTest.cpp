#include "app/InfoDirs.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/FakeWidgets.h"
#include "app/Ordex.h"
#include "app/TaskMain.h"

using namespace plat;

namespace {

struct VersionCase {
    DWORD Platform, Major, Minor;
    const char* ServicePack;
    int Code;
    const char* Name;
};

TEST(InfoDirs, DetectsTheSystemByTheVersionTable)
{
    const VersionCase cases[] = {
        { VER_PLATFORM_WIN32s, 3, 10, "", 1, "Win311" },
        { VER_PLATFORM_WIN32_WINDOWS, 4, 0, "", 2, "Win95" },
        { VER_PLATFORM_WIN32_WINDOWS, 4, 10, " A ", 3, "Win98" },
        { VER_PLATFORM_WIN32_WINDOWS, 4, 90, "", 4, "WinMe" },
        { VER_PLATFORM_WIN32_WINDOWS, 4, 3, "", 0, "Error" },
        { VER_PLATFORM_WIN32_NT, 3, 51, "", 5, "winNT351" },
        { VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 6", 6, "WinNT40" },
        { VER_PLATFORM_WIN32_NT, 5, 0, "Service Pack 4", 7, "Win2000" },
        { VER_PLATFORM_WIN32_NT, 5, 1, "", 8, "WinXP" },
        { VER_PLATFORM_WIN32_NT, 5, 1, "Service Pack 1a", 9, "WinXPSP1" },
        { VER_PLATFORM_WIN32_NT, 5, 1, "service pack 2", 10, "WinXPSP2" },
        { VER_PLATFORM_WIN32_NT, 5, 1, "Service Pack 3", 8, "WinXP" },
        { VER_PLATFORM_WIN32_NT, 5, 2, "Service Pack 2", 10, "WinXPSP2" },
        { VER_PLATFORM_WIN32_NT, 6, 1, "Service Pack 1", 0, "Error" },
        { VER_PLATFORM_WIN32_NT, 10, 0, "", 0, "Error" },
        { 3, 5, 1, "", 0, "Error" },
    };
    fake::TFakeDesktop desktop;
    for (const auto& c : cases) {
        desktop.Version.dwPlatformId = c.Platform;
        desktop.Version.dwMajorVersion = c.Major;
        desktop.Version.dwMinorVersion = c.Minor;
        std::strcpy(desktop.Version.szCSDVersion, c.ServicePack);
        TinfoDir info;
        EXPECT_EQ(info.OSVersion, c.Code) << c.Platform << " " << c.Major << "." << c.Minor << " " << c.ServicePack;
        EXPECT_EQ(info.OSName, c.Name);
    }
}

class VersionGate : public ::testing::Test {
protected:
    void Start(DWORD platform, DWORD major, DWORD minor)
    {
        Desktop.Version.dwPlatformId = platform;
        Desktop.Version.dwMajorVersion = major;
        Desktop.Version.dwMinorVersion = minor;
        InitializeUnits();
        Started = StartOrdex();
    }
    void TearDown() override { FinalizeUnits(); }
    fake::TFakeDesktop Desktop;
    fake::TFakeWidgetSet Widgets { Desktop };
    bool Started = false;
};

TEST_F(VersionGate, RefusesSystemsBeforeXPWithItsMessageAndNoWindow)
{
    Start(VER_PLATFORM_WIN32_NT, 5, 0);
    EXPECT_FALSE(Started);
    ASSERT_EQ(Desktop.MessageBoxes.size(), 1u);
    EXPECT_EQ(Desktop.MessageBoxes[0].Text, "Sorry, this program can only be run on Windows XP or higher.");
    EXPECT_EQ(Desktop.MessageBoxes[0].Type, 0x30u) << "a warning with one OK button";
    EXPECT_EQ(fTaskBarMain, nullptr);
    EXPECT_EQ(Widgets.Tray.Adds, 0) << "no tray icon either";
}

TEST_F(VersionGate, RefusesWindows9x)
{
    Start(VER_PLATFORM_WIN32_WINDOWS, 4, 10);
    EXPECT_FALSE(Started);
    EXPECT_EQ(Desktop.MessageBoxes.size(), 1u);
}

TEST_F(VersionGate, LetsLaterSystemsThroughAsCodeZero)
{
    Start(VER_PLATFORM_WIN32_NT, 6, 1);
    EXPECT_TRUE(Started);
    EXPECT_TRUE(Desktop.MessageBoxes.empty());
    EXPECT_NE(fTaskBarMain, nullptr);
}

} // namespace
