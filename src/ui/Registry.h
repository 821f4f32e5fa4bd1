#pragma once
// The registry as the VCL's TRegistry offers it: one open key at a time below a root key, values
// read and written by type. A failed read or write raises ERegistryException; opening, the
// existence checks and the deletes answer false instead.
#include <string>

#include "base/SysUtils.h"
#include "platform/Types.h"

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
public:
    // Access is KEY_READ | KEY_WRITE, not the VCL's KEY_ALL_ACCESS: that is all reading and
    // writing values and subkeys needs, and an open does not fail on a key the user may write
    // but not delete or re-secure.
    TRegistry();
    explicit TRegistry(plat::REGSAM AAccess);
    ~TRegistry() override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // HKEY_CURRENT_USER unless set; setting another closes the open key, as in the VCL.
    plat::HKEY RootKey() const { return FRootKey; }
    void SetRootKey(plat::HKEY value);
    // The rights OpenKey asks for.
    plat::REGSAM Access;
    // The open key (0 when none) and its path below RootKey.
    plat::HKEY CurrentKey() const { return FCurrentKey; }
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Key is relative to the open key; a leading backslash or no open key makes it relative to
    // RootKey. On success the key opened replaces the open one; on failure that one stays.
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Opens with KEY_READ, leaving Access as it is (the VCL changes it to KEY_READ).
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();
    // A key the user may not open exists too.
    bool KeyExists(const std::string& Key);
    // Only a key without subkeys: RegDeleteKey refuses others, and the VCL's walk through the
    // subkeys needs RegEnumKeyEx, which the seam does not have.
    bool DeleteKey(const std::string& Key);

    bool ValueExists(const std::string& Name);
    // rdUnknown for a value of another type, and for a missing one.
    TRegDataType GetDataType(const std::string& Name);
    // The value's size in bytes, -1 when it is missing.
    int GetDataSize(const std::string& Name);
    bool DeleteValue(const std::string& Name);

    // A REG_SZ or REG_EXPAND_SZ (unexpanded), up to its first NUL or its end when it has none.
    std::string ReadString(const std::string& Name);
    // Stored with the terminating NUL, as the VCL and the Win32 documentation do.
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteExpandString(const std::string& Name, const std::string& Value);
    // A REG_DWORD of 4 bytes.
    int ReadInteger(const std::string& Name);
    void WriteInteger(const std::string& Name, int Value);
    // A REG_DWORD, 0 false and anything else true; written as 0 or 1.
    bool ReadBool(const std::string& Name);
    void WriteBool(const std::string& Name, bool Value);
    // Copies a REG_BINARY, or as the VCL does a value of a type it has no name for, of at most
    // BufSize bytes into Buffer; answers its size.
    int ReadBinaryData(const std::string& Name, void* Buffer, int BufSize);
    void WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize);

private:
    bool Open(const std::string& Key, bool CanCreate, plat::REGSAM access);
    plat::HKEY GetBaseKey(bool Relative) const;
    void ChangeKey(plat::HKEY Value, const std::string& Path);
    bool GetDataInfo(const std::string& Name, plat::DWORD& Type, plat::DWORD& Size);
    // The value's type and bytes; raises when it cannot be read.
    plat::DWORD GetData(const std::string& Name, std::string& Data);
    void PutData(const std::string& Name, const void* Buffer, plat::DWORD BufSize, plat::DWORD Type);
    [[noreturn]] void ReadError(const std::string& Name);

    plat::HKEY FRootKey;
    plat::HKEY FCurrentKey = 0;
    std::string FCurrentPath;
};
