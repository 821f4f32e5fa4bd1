/*
 * Wraps the system registry calls around one open key: FCurrentKey and FCurrentPath change only
 * through ChangeKey and CloseKey, and every value call works on FCurrentKey. Key names resolve
 * against the open key or, when they have a leading backslash or no key is open, against the root
 * key. Reads fetch the raw bytes through GetData and then check the type, building DWORDs from
 * little-endian bytes. Writes pass the bytes to RegSetValueExW and raise on failure.
 */
#include "ui/Registry.h"

#include <cstring>

#include "platform/Os.h"
#include "platform/RegistryConsts.h"

using namespace plat;

namespace {

bool IsRelative(const std::string& Key)
{
    // An empty key counts as relative, so with a key open it names that key itself.
    return Key.empty() || Key[0] != '\\';
}

} // namespace

TRegistry::TRegistry()
    : TRegistry(KEY_READ | KEY_WRITE)
{
}

TRegistry::TRegistry(REGSAM AAccess)
    : Access(AAccess)
    , FRootKey(HKEY_CURRENT_USER)
{
}

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetRootKey(HKEY value)
{
    if (value == FRootKey)
        return;
    FRootKey = value;
    CloseKey();
}

HKEY TRegistry::GetBaseKey(bool Relative) const
{
    // The open key serves as the base only for a relative name, and only while one is open.
    return FCurrentKey == 0 || !Relative ? FRootKey : FCurrentKey;
}

void TRegistry::ChangeKey(HKEY Value, const std::string& Path)
{
    CloseKey();
    FCurrentKey = Value;
    FCurrentPath = Path;
}

bool TRegistry::Open(const std::string& Key, bool CanCreate, REGSAM access)
{
    bool Relative = IsRelative(Key);
    // The leading backslash is dropped, so "\Software\X" opens Software\X directly under RootKey.
    std::string S = Relative ? Key : Key.substr(1);
    HKEY TempKey = 0;
    LONG rc = CanCreate
        ? Os().RegCreateKeyExW(GetBaseKey(Relative), S.c_str(), REG_OPTION_NON_VOLATILE, access, TempKey, nullptr)
        : Os().RegOpenKeyExW(GetBaseKey(Relative), S.c_str(), 0, access, TempKey);
    if (rc != ERROR_SUCCESS)
        return false;
    // The stored path always runs from RootKey: opening "Sub" while "Software\X" is open records
    // "Software\X\Sub", and an empty Key keeps the same path.
    if (FCurrentKey != 0 && Relative)
        S = S.empty() ? FCurrentPath : FCurrentPath + "\\" + S;
    // The old handle is closed only here, after success, so a failed open leaves the open key in
    // place.
    ChangeKey(TempKey, S);
    return true;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    return Open(Key, CanCreate, Access);
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    return Open(Key, false, KEY_READ);
}

void TRegistry::CloseKey()
{
    if (FCurrentKey == 0)
        return;
    Os().RegCloseKey(FCurrentKey);
    FCurrentKey = 0;
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const std::string& Key)
{
    bool Relative = IsRelative(Key);
    HKEY TempKey = 0;
    // Only a read handle is asked for, and it is closed at once; the open key does not change.
    LONG rc = Os().RegOpenKeyExW(GetBaseKey(Relative), Relative ? Key.c_str() : Key.c_str() + 1, 0, KEY_READ, TempKey);
    if (rc == ERROR_SUCCESS)
        Os().RegCloseKey(TempKey);
    // Access denied means the key is there but cannot be read, so it still counts as existing.
    return rc == ERROR_SUCCESS || rc == ERROR_ACCESS_DENIED;
}

bool TRegistry::DeleteKey(const std::string& Key)
{
    bool Relative = IsRelative(Key);
    return Os().RegDeleteKeyW(GetBaseKey(Relative), Relative ? Key.c_str() : Key.c_str() + 1) == ERROR_SUCCESS;
}

bool TRegistry::GetDataInfo(const std::string& Name, DWORD& Type, DWORD& Size)
{
    Type = REG_NONE;
    Size = 0;
    // Passing no buffer asks only for the value's type and byte size.
    return Os().RegQueryValueExW(FCurrentKey, Name.c_str(), &Type, nullptr, &Size) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& Name)
{
    DWORD Type, Size;
    return GetDataInfo(Name, Type, Size);
}

TRegDataType TRegistry::GetDataType(const std::string& Name)
{
    DWORD Type, Size;
    if (!GetDataInfo(Name, Type, Size))
        return rdUnknown;
    switch (Type) {
    case REG_SZ:
        return rdString;
    case REG_EXPAND_SZ:
        return rdExpandString;
    case REG_DWORD:
        return rdInteger;
    case REG_BINARY:
        return rdBinary;
    default:
        return rdUnknown;
    }
}

int TRegistry::GetDataSize(const std::string& Name)
{
    DWORD Type, Size;
    return GetDataInfo(Name, Type, Size) ? static_cast<int>(Size) : -1;
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    return Os().RegDeleteValueW(FCurrentKey, Name.c_str()) == ERROR_SUCCESS;
}

DWORD TRegistry::GetData(const std::string& Name, std::string& Data)
{
    DWORD Type = REG_NONE;
    DWORD Size = 0;
    // A missing or unreadable value fails this first query and goes straight to the exception.
    LONG rc = Os().RegQueryValueExW(FCurrentKey, Name.c_str(), &Type, nullptr, &Size);
    // Another program may make the value grow between the two calls: ask again for its new size.
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        // ERROR_MORE_DATA updates Size to what the value now needs, so each pass sizes the buffer
        // from the latest answer; any other error ends the loop and raises.
        Data.assign(Size + 1, '\0');
        rc = Os().RegQueryValueExW(FCurrentKey, Name.c_str(), &Type, reinterpret_cast<BYTE*>(&Data[0]), &Size);
        if (rc == ERROR_SUCCESS) {
            // Size now holds the bytes actually written, which may be fewer than those allocated.
            Data.resize(Size);
            return Type;
        }
    }
    throw ERegistryException(Format("Failed to get data for '%s'", Name.c_str()));
}

void TRegistry::PutData(const std::string& Name, const void* Buffer, DWORD BufSize, DWORD Type)
{
    if (Os().RegSetValueExW(FCurrentKey, Name.c_str(), Type, static_cast<const BYTE*>(Buffer), BufSize)
        != ERROR_SUCCESS)
        throw ERegistryException(Format("Failed to set data for '%s'", Name.c_str()));
}

void TRegistry::ReadError(const std::string& Name)
{
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
}

std::string TRegistry::ReadString(const std::string& Name)
{
    std::string Data;
    DWORD Type = GetData(Name, Data);
    if (Type != REG_SZ && Type != REG_EXPAND_SZ)
        ReadError(Name);
    // The terminating NUL that WriteString stores is cut off here; when no NUL is present, npos
    // keeps the whole string.
    return Data.substr(0, Data.find('\0'));
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    // The size includes one byte more than the text, so the NUL from c_str() is stored too.
    PutData(Name, Value.c_str(), static_cast<DWORD>(Value.size() + 1), REG_SZ);
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value)
{
    PutData(Name, Value.c_str(), static_cast<DWORD>(Value.size() + 1), REG_EXPAND_SZ);
}

int TRegistry::ReadInteger(const std::string& Name)
{
    std::string Data;
    if (GetData(Name, Data) != REG_DWORD || Data.size() != 4)
        ReadError(Name);
    // REG_DWORD is little-endian by definition.
    DWORD Value = 0;
    // The loop builds the value from the highest byte down: bytes 78 56 34 12 give 0x12345678.
    for (int i = 3; i >= 0; --i)
        Value = Value << 8 | static_cast<BYTE>(Data[i]);
    // The DWORD's bits are reinterpreted as int, so 0xFFFFFFFE reads as -2.
    return static_cast<int>(Value);
}

void TRegistry::WriteInteger(const std::string& Name, int Value)
{
    DWORD v = static_cast<DWORD>(Value);
    // The lowest byte goes first: -2 is stored as FE FF FF FF.
    BYTE Data[4]
        = { static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24) };
    PutData(Name, Data, sizeof Data, REG_DWORD);
}

bool TRegistry::ReadBool(const std::string& Name)
{
    return ReadInteger(Name) != 0;
}

void TRegistry::WriteBool(const std::string& Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

int TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int BufSize)
{
    std::string Data;
    DWORD Type = GetData(Name, Data);
    // Any other type, REG_BINARY and types with no rd name alike, is copied as raw bytes.
    bool named = Type == REG_SZ || Type == REG_EXPAND_SZ || Type == REG_DWORD;
    // A value larger than BufSize raises rather than copying only part of it.
    if (named || static_cast<int>(Data.size()) > BufSize)
        ReadError(Name);
    std::memcpy(Buffer, Data.data(), Data.size());
    return static_cast<int>(Data.size());
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize)
{
    PutData(Name, Buffer, static_cast<DWORD>(BufSize), REG_BINARY);
}
