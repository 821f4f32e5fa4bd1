/*
 * Exercises the fake desktop's Win32 registry calls directly, then TRegistry working on top of
 * them. Each test starts from an empty fake registry, plants values as another program would, and
 * reads them back through the Win32 calls or TRegistry, comparing type and raw bytes through
 * RegistryValue. The fault switches RegistryDenyOpen and RegistryDenyWrite make calls fail with
 * access denied, and TRegistry turns failed reads and writes into ERegistryException messages
 * naming the value. OpenRegistryKeys lists the handles still open, which lets tests check that
 * closing, replacing or switching the key leaves none behind.
 */
#include "ui/Registry.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/FakeDesktop.h"
#include "platform/RegistryConsts.h"

using namespace plat;

namespace {

// The full form, root included, that planting and RegistryValue take, unlike the root-relative
// paths passed to the Win32 calls.
const char* const OrdaviaKey = "HKEY_CURRENT_USER\\Software\\Ordavia";

// Copies the characters without a terminator, so Bytes("abc") is 3 bytes.
std::vector<BYTE> Bytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

// A string as Win32 stores it, terminating NUL included.
std::vector<BYTE> Sz(const std::string& s)
{
    // Sz("Ordex") gives 6 bytes: 5 characters and the NUL.
    std::vector<BYTE> bytes = Bytes(s);
    bytes.push_back(0);
    return bytes;
}

// Each test gets a new TFakeDesktop, so nothing planted or opened carries over between tests.
class FreshRegistry : public ::testing::Test {
protected:
    fake::TFakeDesktop Desktop;
};

TEST_F(FreshRegistry, QueryAnswersTypeAndSizeAndCopiesOnlyIntoABufferBigEnough)
{
    Desktop.PlantRegistryValue(OrdaviaKey, "Title", REG_SZ, Sz("Ordex"));
    HKEY key = 0;
    // Opened with a different case from the planted path, yet listed under the planted name.
    ASSERT_EQ(Desktop.RegOpenKeyExW(HKEY_CURRENT_USER, "SOFTWARE\\ordavia", 0, KEY_READ, key), ERROR_SUCCESS)
        << "key names compare without regard to case";
    EXPECT_EQ(Desktop.OpenRegistryKeys(), std::vector<std::string> { OrdaviaKey });

    DWORD type = 0, size = 0;
    EXPECT_EQ(Desktop.RegQueryValueExW(key, "title", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u) << "data null asks the size, terminating NUL included";
    // Prefilled with 'x' to show whether anything was copied in.
    BYTE small[3] = { 'x', 'x', 'x' };
    size = sizeof small;
    EXPECT_EQ(Desktop.RegQueryValueExW(key, "Title", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u) << "a buffer too small learns the size it needs";
    EXPECT_EQ(small[0], 'x') << "and receives nothing";
    BYTE big[16] = {};
    size = sizeof big;
    EXPECT_EQ(Desktop.RegQueryValueExW(key, "Title", &type, big, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_STREQ(reinterpret_cast<char*>(big), "Ordex");
    // A missing value is not found even in a size-only query.
    EXPECT_EQ(Desktop.RegQueryValueExW(key, "Missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(Desktop.RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(Desktop.OpenRegistryKeys().empty());
    EXPECT_EQ(Desktop.RegCloseKey(key), ERROR_INVALID_HANDLE) << "a handle closes once";
    // Root handles are predefined, so closing one succeeds and changes nothing.
    EXPECT_EQ(Desktop.RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing a root is harmless";
}

TEST_F(FreshRegistry, CreateMakesTheWholePathAndDeleteTakesOnlyKeysWithoutSubkeys)
{
    HKEY key = 0;
    DWORD disposition = 0;
    // Creates both Ordavia and Options in one call; the check below looks at the intermediate key.
    ASSERT_EQ(Desktop.RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\Ordavia\\Options", REG_OPTION_NON_VOLATILE,
                  KEY_READ | KEY_WRITE, key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_TRUE(Desktop.RegistryKeyExists(OrdaviaKey));
    HKEY again = 0;
    ASSERT_EQ(Desktop.RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\Ordavia\\Options", REG_OPTION_NON_VOLATILE,
                  KEY_READ, again, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    Desktop.RegCloseKey(again);

    // The parent is refused while Options still exists; once Options is deleted, the handle opened
    // at the start is left pointing at a deleted key.
    EXPECT_EQ(Desktop.RegDeleteKeyW(HKEY_CURRENT_USER, "Software\\Ordavia"), ERROR_ACCESS_DENIED)
        << "RegDeleteKey on NT refuses a key with subkeys";
    EXPECT_EQ(Desktop.RegDeleteKeyW(HKEY_CURRENT_USER, "Software\\Ordavia\\Options"), ERROR_SUCCESS);
    EXPECT_FALSE(Desktop.RegistryKeyExists("HKEY_CURRENT_USER\\Software\\Ordavia\\Options"));
    const BYTE one[4] = { 1, 0, 0, 0 };
    EXPECT_EQ(Desktop.RegSetValueExW(key, "Flag", REG_DWORD, one, 4), ERROR_KEY_DELETED)
        << "a handle outlives its deleted key but reaches nothing";
    Desktop.RegCloseKey(key);
}

TEST_F(FreshRegistry, EachFaultSwitchRefusesWithAccessDenied)
{
    const char* locked = "HKEY_CURRENT_USER\\Software\\Locked";
    const char* machine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Ordavia";
    Desktop.PlantRegistryValue(locked, "Secret", REG_SZ, Bytes("x"));
    Desktop.PlantRegistryValue(machine, "Path", REG_SZ, Bytes("C:\\"));
    Desktop.PlantRegistryValue(OrdaviaKey, "Flag", REG_DWORD, { 1, 0, 0, 0 });
    Desktop.RegistryDenyOpen.insert(locked);
    // A write denial covers the whole subtree, so SOFTWARE\Ordavia beneath it is affected too.
    Desktop.RegistryDenyWrite.insert("HKEY_LOCAL_MACHINE\\SOFTWARE");
    auto open = [&](HKEY root, const char* path, REGSAM access) {
        HKEY key = 0;
        return Desktop.RegOpenKeyExW(root, path, 0, access, key);
    };
    auto create = [&](HKEY root, const char* path) {
        HKEY key = 0;
        return Desktop.RegCreateKeyExW(root, path, REG_OPTION_NON_VOLATILE, KEY_READ, key, nullptr);
    };
    // Opens the program's key with the given access so each case can act on a handle of that kind.
    auto ordavia = [&](REGSAM access) {
        HKEY key = 0;
        Desktop.RegOpenKeyExW(HKEY_CURRENT_USER, "Software\\Ordavia", 0, access, key);
        return key;
    };
    const BYTE one[4] = { 1, 0, 0, 0 };
    DWORD size = 0;
    struct Case {
        const char* What;
        std::function<LONG()> Call;
        LONG Expected;
    };
    // Each case holds its own call, so cases run in table order against the same planted values.
    const Case cases[] = {
        { "a key that cannot be opened, even to read",
            [&] { return open(HKEY_CURRENT_USER, "software\\locked", KEY_READ); }, ERROR_ACCESS_DENIED },
        { "nor created over", [&] { return create(HKEY_CURRENT_USER, "Software\\Locked"); }, ERROR_ACCESS_DENIED },
        { "a read-only subtree opens to read", [&] { return open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ordavia", KEY_READ); },
            ERROR_SUCCESS },
        { "but not to write", [&] { return open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ordavia", KEY_WRITE); },
            ERROR_ACCESS_DENIED },
        { "takes no new key", [&] { return create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ordavia\\New"); },
            ERROR_ACCESS_DENIED },
        { "and loses none", [&] { return Desktop.RegDeleteKeyW(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ordavia"); },
            ERROR_ACCESS_DENIED },
        { "a handle opened KEY_READ sets no value",
            [&] { return Desktop.RegSetValueExW(ordavia(KEY_READ), "Flag", REG_DWORD, one, 4); }, ERROR_ACCESS_DENIED },
        { "and deletes none", [&] { return Desktop.RegDeleteValueW(ordavia(KEY_READ), "Flag"); }, ERROR_ACCESS_DENIED },
        { "a handle opened KEY_WRITE reads nothing",
            [&] { return Desktop.RegQueryValueExW(ordavia(KEY_WRITE), "Flag", nullptr, nullptr, &size); },
            ERROR_ACCESS_DENIED },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Call(), c.Expected) << c.What;
    // The refused delete must leave the value in place.
    EXPECT_NE(Desktop.RegistryValue(OrdaviaKey, "Flag"), nullptr) << "the value refused deletion stays";
}

// TRegistry on a fresh registry, Ordavia's key open for writing.
class RegistryOnOrdaviaKey : public FreshRegistry {
protected:
    // Opens with create allowed, so every test starts with the program's key created and current.
    void SetUp() override { ASSERT_TRUE(Reg.OpenKey("Software\\Ordavia", true)); }
    // A value another program wrote.
    void Plant(const char* name, DWORD type, std::vector<BYTE> data)
    {
        Desktop.PlantRegistryValue(OrdaviaKey, name, type, std::move(data));
    }
    // Returns the ERegistryException message, or "no error" if none is thrown; other exception
    // types pass through.
    std::string ErrorOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const ERegistryException& e) {
            return e.Message;
        }
        return "no error";
    }
    TRegistry Reg;
};

TEST_F(RegistryOnOrdaviaKey, EveryTypeReadsBackWhatWasWritten)
{
    EXPECT_EQ(Reg.CurrentPath(), "Software\\Ordavia");
    Reg.WriteString("Title", "Ordex");
    Reg.WriteExpandString("Help", "%ProgramFiles%\\Ordavia\\help");
    Reg.WriteInteger("Left", -120);
    Reg.WriteBool("Collapse", true);
    // Includes 0 and 255 so the data cannot pass for a string.
    const BYTE placement[5] = { 1, 2, 0, 255, 7 };
    Reg.WriteBinaryData("Placement", placement, sizeof placement);

    EXPECT_EQ(Reg.ReadString("Title"), "Ordex");
    EXPECT_EQ(Reg.ReadString("Help"), "%ProgramFiles%\\Ordavia\\help") << "read as stored, not expanded";
    EXPECT_EQ(Reg.ReadInteger("Left"), -120);
    EXPECT_TRUE(Reg.ReadBool("Collapse"));
    BYTE back[8] = {};
    // Returns the 5 bytes stored, not the 8 the buffer could hold.
    EXPECT_EQ(Reg.ReadBinaryData("Placement", back, sizeof back), 5);
    EXPECT_EQ(std::vector<BYTE>(back, back + 5), std::vector<BYTE>(placement, placement + 5));

    // -120 is stored as a little-endian two's complement DWORD: 2^32 - 120 = 0xFFFFFF88, bytes 88
    // FF FF FF; a bool is a DWORD 1 and reports rdInteger.
    const struct {
        const char* Name;
        TRegDataType DataType;
        DWORD Type;
        std::vector<BYTE> Stored;
    } stored[] = {
        { "Title", rdString, REG_SZ, Sz("Ordex") },
        { "Help", rdExpandString, REG_EXPAND_SZ, Sz("%ProgramFiles%\\Ordavia\\help") },
        { "Left", rdInteger, REG_DWORD, { 0x88, 0xFF, 0xFF, 0xFF } },
        { "Collapse", rdInteger, REG_DWORD, { 1, 0, 0, 0 } },
        { "Placement", rdBinary, REG_BINARY, { 1, 2, 0, 255, 7 } },
    };
    for (const auto& s : stored) {
        EXPECT_EQ(Reg.GetDataType(s.Name), s.DataType) << s.Name;
        const auto* value = Desktop.RegistryValue(OrdaviaKey, s.Name);
        ASSERT_NE(value, nullptr) << s.Name;
        EXPECT_EQ(value->Type, s.Type) << s.Name;
        EXPECT_EQ(value->Data, s.Stored) << s.Name << ": stored as the VCL stores it, strings with their NUL";
    }
    EXPECT_EQ(Reg.GetDataType("Missing"), rdUnknown);
}

TEST_F(RegistryOnOrdaviaKey, StringsOtherProgramsWroteReadTheSame)
{
    const struct {
        const char* Name;
        DWORD Type;
        std::string Stored;
        const char* Read;
    } cases[] = {
        { "Terminated", REG_SZ, std::string("abcd", 5), "abcd" },
        { "NoNul", REG_SZ, "abc", "abc" }, // odd size, no terminating NUL
        { "Empty", REG_SZ, "", "" },
        { "JustNul", REG_SZ, std::string(1, '\0'), "" },
        { "TailAfterNul", REG_SZ, std::string("ab\0junk", 7), "ab" },
        { "Expand", REG_EXPAND_SZ, std::string("%TEMP%", 7), "%TEMP%" },
    };
    // Each string is planted exactly as listed, with no NUL added, then read back through
    // TRegistry.
    for (const auto& c : cases) {
        Plant(c.Name, c.Type, Bytes(c.Stored));
        EXPECT_EQ(Reg.ReadString(c.Name), c.Read) << c.Name;
    }
}

TEST_F(RegistryOnOrdaviaKey, APathInAnyScriptRoundTripsUnderItsOwnName)
{
    // What the start-up entry holds for a program in a folder no ANSI code page can name.
    Desktop.ProgramFileName = "C:\\Программы\\程序\\Ordex.exe";
    // The program path holds Cyrillic and Chinese folder names; it is written under a Greek value
    // name and must read back unchanged.
    const std::string path = Desktop.GetModuleFileNameW(0);
    // A second TRegistry on the default root, opened on the Run key with create allowed.
    TRegistry run;
    ASSERT_TRUE(run.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Run", true));
    run.WriteString("Ordavia – Ελληνικά", path);
    EXPECT_TRUE(run.ValueExists("Ordavia – Ελληνικά"));
    EXPECT_EQ(run.ReadString("Ordavia – Ελληνικά"), path);
    EXPECT_EQ(run.GetDataType("Ordavia – Ελληνικά"), rdString);
}

TEST_F(RegistryOnOrdaviaKey, AMissingValueOrOneOfAnotherTypeOrSizeRaises)
{
    Plant("Text", REG_SZ, Sz("1"));
    Plant("Flag", REG_DWORD, { 1, 0, 0, 0 });
    Plant("Short", REG_DWORD, { 1, 0 });
    Plant("Wide", REG_QWORD, { 1, 0, 0, 0, 0, 0, 0, 0 });
    Plant("Blob", REG_BINARY, { 1, 2, 3, 4, 5 });
    // Four bytes, one fewer than Blob holds, so reading Blob into it overflows the buffer and must
    // raise.
    BYTE buffer[4];
    const struct {
        const char* What;
        std::function<void()> Read;
        const char* Message;
    } cases[] = {
        { "a missing string", [&] { Reg.ReadString("Missing"); }, "Failed to get data for 'Missing'" },
        { "a missing integer", [&] { Reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'" },
        { "a DWORD read as a string", [&] { Reg.ReadString("Flag"); }, "Invalid data type for 'Flag'" },
        { "a string read as an integer", [&] { Reg.ReadInteger("Text"); }, "Invalid data type for 'Text'" },
        { "a string read as a bool", [&] { Reg.ReadBool("Text"); }, "Invalid data type for 'Text'" },
        { "a DWORD of two bytes", [&] { Reg.ReadInteger("Short"); }, "Invalid data type for 'Short'" },
        { "a QWORD read as an integer", [&] { Reg.ReadInteger("Wide"); }, "Invalid data type for 'Wide'" },
        { "binary data larger than the buffer", [&] { Reg.ReadBinaryData("Blob", buffer, sizeof buffer); },
            "Invalid data type for 'Blob'" },
        { "a string read as binary data", [&] { Reg.ReadBinaryData("Text", buffer, sizeof buffer); },
            "Invalid data type for 'Text'" },
    };
    // Each case must raise and name the value it read.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Read), c.Message) << c.What;
}

TEST_F(RegistryOnOrdaviaKey, AWriteRefusedRaisesAndAReadOnlyKeyStillReads)
{
    Reg.WriteString("Title", "Ordex");
    // A leading backslash takes the path from the root instead of the open key.
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\Software\\Ordavia"));
    EXPECT_EQ(Reg.ReadString("Title"), "Ordex");
    EXPECT_EQ(ErrorOf([&] { Reg.WriteString("Title", "Other"); }), "Failed to set data for 'Title'");
    // A refused delete returns false instead of raising, unlike the refused write.
    EXPECT_FALSE(Reg.DeleteValue("Title"));
    // Access stays as the fixture's writable open left it.
    EXPECT_EQ(Reg.Access, KEY_READ | KEY_WRITE) << "a read-only open leaves Access alone";

    Desktop.PlantRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Ordavia", "InstallDir", REG_SZ, Bytes("C:\\Ordavia"));
    Desktop.RegistryDenyWrite.insert("HKEY_LOCAL_MACHINE\\SOFTWARE");
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // Opening without create still asks for write access, which the denial refuses; only
    // OpenKeyReadOnly gets in.
    EXPECT_FALSE(machine.OpenKey("SOFTWARE\\Ordavia", false)) << "a limited user's HKLM opens to read only";
    EXPECT_FALSE(machine.OpenKey("SOFTWARE\\Ordavia\\New", true));
    ASSERT_TRUE(machine.OpenKeyReadOnly("SOFTWARE\\Ordavia"));
    EXPECT_EQ(machine.ReadString("InstallDir"), "C:\\Ordavia");
}

TEST_F(RegistryOnOrdaviaKey, KeysOpenRelativeOrFromTheRootAndCloseOnce)
{
    ASSERT_TRUE(Reg.OpenKey("Options", true));
    EXPECT_EQ(Reg.CurrentPath(), "Software\\Ordavia\\Options") << "relative to the open key";
    Reg.WriteBool("Collapse", false);
    EXPECT_TRUE(Reg.ValueExists("Collapse"));
    // A bool is a 4-byte DWORD; once the value is deleted the size is -1.
    EXPECT_EQ(Reg.GetDataSize("Collapse"), 4);
    EXPECT_FALSE(Reg.ReadBool("Collapse"));
    EXPECT_TRUE(Reg.DeleteValue("Collapse"));
    EXPECT_FALSE(Reg.ValueExists("Collapse"));
    EXPECT_EQ(Reg.GetDataSize("Collapse"), -1);

    EXPECT_FALSE(Reg.OpenKey("\\Software\\Nowhere", false));
    // The failed open keeps both the handle and the current path.
    EXPECT_EQ(Reg.CurrentPath(), "Software\\Ordavia\\Options") << "a failed open keeps the open key";
    ASSERT_TRUE(Reg.OpenKey("\\Software\\Ordavia", false));
    EXPECT_EQ(Reg.CurrentPath(), "Software\\Ordavia");
    // Only one handle is open, so the replaced Options key was closed.
    EXPECT_EQ(Desktop.OpenRegistryKeys().size(), 1u) << "the key replaced is closed";

    Desktop.PlantRegistryValue("HKEY_CURRENT_USER\\Software\\Locked", "Secret", REG_SZ, Bytes("x"));
    Desktop.RegistryDenyOpen.insert("HKEY_CURRENT_USER\\Software\\Locked");
    // KeyExists is true for a key that the denial stops OpenKey from opening.
    EXPECT_TRUE(Reg.KeyExists("\\Software\\Locked")) << "a key closed to the user still exists";
    EXPECT_FALSE(Reg.OpenKey("\\Software\\Locked", false));
    EXPECT_TRUE(Reg.KeyExists("Options"));
    EXPECT_FALSE(Reg.KeyExists("Nowhere"));

    // With no key open, a path without a leading backslash is taken from the root.
    Reg.CloseKey();
    EXPECT_TRUE(Reg.DeleteKey("Software\\Ordavia\\Options"));
    EXPECT_FALSE(Desktop.RegistryKeyExists("HKEY_CURRENT_USER\\Software\\Ordavia\\Options"));
    // A second delete of the same key returns false.
    EXPECT_FALSE(Reg.DeleteKey("Software\\Ordavia\\Options"));

    ASSERT_TRUE(Reg.OpenKey("Software\\Ordavia", false));
    // Changing the root closes the open key and leaves CurrentKey at 0.
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(Reg.CurrentKey(), 0u) << "another root closes the open key";
    EXPECT_TRUE(Desktop.OpenRegistryKeys().empty()) << "no registry handle leaks";
}

} // namespace
