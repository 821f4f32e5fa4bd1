#pragma once
// The fuzzer's bytes taken in order as the values a target needs; past the end, zeros.
#include <cstddef>
#include <cstdint>
#include <cstring>

// A broken invariant: stops the run with a crash libFuzzer reports and keeps.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            __builtin_trap();                                                                                          \
    } while (0)

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size)
        : Data(data)
        , Size(size)
    {
    }
    bool Empty() const { return Pos >= Size; }
    std::uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::uint32_t Dword() { return static_cast<std::uint32_t>(Word()) | static_cast<std::uint32_t>(Word()) << 16; }
    // Fills dest with the next bytes, zeros past the end.
    void Bytes(void* dest, std::size_t count)
    {
        auto* out = static_cast<std::uint8_t*>(dest);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Byte();
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
};
