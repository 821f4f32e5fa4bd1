#pragma once
// Kernel objects owned by one object each: here a pagefile-backed mapping with a write view.
#include <string>

#include "base/SysUtils.h"
#include "platform/Types.h"

class THandledObject : public TObject {
public:
    ~THandledObject() override;
    plat::HANDLE Handle = 0;
};

class TSharedMem : public THandledObject {
public:
    // An empty name makes an unnamed mapping. Throws Exception when the mapping or view fails.
    TSharedMem(const std::string& name, std::int32_t size);
    ~TSharedMem() override;

    std::string Name;
    std::int32_t Size = 0;
    bool Created = false;
    void* View = nullptr;
};
