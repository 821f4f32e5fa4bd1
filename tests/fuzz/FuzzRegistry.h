#pragma once
// Registry values as another program could have left them: any type, any bytes.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/RegistryConsts.h"
#include "support/FakeDesktop.h"

// The value's type, mostly one of the common ones, and its bytes, mostly four.
inline void PlantFuzzValue(TFuzzInput& in, fake::TFakeDesktop& desktop, const std::string& key, const std::string& name)
{
    using namespace plat;
    static const DWORD types[]
        = { REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_DWORD_BIG_ENDIAN, REG_MULTI_SZ, REG_QWORD };
    std::uint8_t t = in.Byte();
    DWORD type = t < 0xF0 ? types[t % 8] : in.Dword();
    std::uint8_t l = in.Byte();
    std::vector<BYTE> data(l & 0x80 ? l & 0x7F : 4);
    in.Bytes(data.data(), data.size());
    desktop.PlantRegistryValue(key, name, type, std::move(data));
}

// The value as a REG_DWORD of four bytes would read, or false.
inline bool PlantedDword(fake::TFakeDesktop& desktop, const std::string& key, const std::string& name, int& value)
{
    const auto* v = desktop.RegistryValue(key, name);
    if (!v || v->Type != plat::REG_DWORD || v->Data.size() != 4)
        return false;
    value = static_cast<int>(static_cast<unsigned>(v->Data[0]) | static_cast<unsigned>(v->Data[1]) << 8
        | static_cast<unsigned>(v->Data[2]) << 16 | static_cast<unsigned>(v->Data[3]) << 24);
    return true;
}
