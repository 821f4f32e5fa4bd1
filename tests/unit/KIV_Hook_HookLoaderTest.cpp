// Loading the hook library once per process, and the texts of its result codes.
#include <gtest/gtest.h>

#include "support/FakeDesktop.h"
#include "dragdrop/KIV_Hook_HookLoader.h"

using namespace plat;

namespace {

class HookLoader : public ::testing::Test {
protected:
    fake::TFakeDesktop Desk;
    HookLoader() { Desk.RegisterHookLibrary(); }
    ~HookLoader() override
    {
        while (HookLibrary)
            UnloadHookDLL();
    }
};

TEST_F(HookLoader, NameThatFailsIsTriedOnceMoreWithTheDllExtension)
{
    for (const char* name : { "KIV_Hook_.dll", "C:\\Ordavia\\KIV_Hook_", "KIV_Hook_.hook", "C:\\my.dir\\KIV_Hook_" }) {
        EXPECT_EQ(0, LoadHookDLL(name)) << name;
        EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll")) << name;
        UnloadHookDLL();
        EXPECT_EQ(0, Desk.LoadCount("KIV_Hook_.dll")) << name;
    }
    EXPECT_EQ(static_cast<int>(ERROR_MOD_NOT_FOUND), LoadHookDLL("C:\\Ordavia\\Missing.dll"));
    EXPECT_EQ(0u, HookLibrary);
    EXPECT_EQ(0, HookLibraryRefs);
}

TEST_F(HookLoader, LoadsOnceAndFreesAtTheLastUnload)
{
    ASSERT_EQ(0, LoadHookDLL("KIV_Hook_.dll"));
    EXPECT_EQ(0, LoadHookDLL("Whatever.dll")) << "a loaded library is reused whatever the name";
    EXPECT_EQ(2, HookLibraryRefs);
    EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll"));
    EXPECT_EQ(
        reinterpret_cast<TAttachReceiverProc>(Desk.GetProcAddress(HookLibrary, "AttachReceiver")), AttachReceiverProc);
    EXPECT_NE(nullptr, DetachReceiverProc);
    EXPECT_NE(nullptr, LastErrorProc);

    UnloadHookDLL();
    EXPECT_EQ(1, Desk.LoadCount("KIV_Hook_.dll"));
    UnloadHookDLL();
    EXPECT_EQ(0, Desk.LoadCount("KIV_Hook_.dll"));
    EXPECT_EQ(0u, HookLibrary);
    EXPECT_EQ(0, HookLibraryRefs);
    EXPECT_EQ(nullptr, AttachReceiverProc);
    EXPECT_EQ(nullptr, DetachReceiverProc);
    EXPECT_EQ(nullptr, LastErrorProc);
    UnloadHookDLL(); // one too many does nothing
    EXPECT_EQ(0, HookLibraryRefs);
}

TEST_F(HookLoader, LibraryMissingAnExportIsGivenBack)
{
    Desk.RegisterModule("Partial.dll", { { "AttachReceiver", 1 }, { "LastError", 3 } });
    EXPECT_EQ(HookErrorMissingExports, LoadHookDLL("Partial.dll"));
    EXPECT_EQ(0, Desk.LoadCount("Partial.dll"));
    EXPECT_EQ(0u, HookLibrary);
    EXPECT_EQ(nullptr, AttachReceiverProc);
}

TEST_F(HookLoader, ErrorTexts)
{
    struct {
        int Code;
        std::string Text;
    } cases[] = {
        { 0, "No error." },
        { -1, "DLL doesn't export all required functions." },
        { -2, "Receiver already registered." },
        { -3, "Receiver not registered." },
        { -4, "Too many receivers." },
        { -5, "System hook already installed." },
        { -6, "Invalid hook kind." },
        { -7, "Unknown error -7" },
        { -1000, "Unknown error -1000" },
        { 2, Desk.SysErrorMessage(2) },
        { 1400, Desk.SysErrorMessage(1400) },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.Text, HookErrorText(c.Code)) << c.Code;
}

} // namespace
