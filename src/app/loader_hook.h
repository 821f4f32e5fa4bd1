#pragma once
// The outside images library (images.dll beside the program): it answers the icon queries from
// inside the taskbar's process. The program runs without it.
#include <cstdint>

#include "platform/Types.h"

struct TImagesHook {
    plat::HMODULE Module = 0;
    plat::FARPROC StartHook = 0;
    plat::FARPROC StopHook = 0;
    bool Loaded = false;
    bool Active = false;
    std::uint32_t StartResult = 0;
};
extern TImagesHook ImagesHook;

// Loads images.dll from the program's folder and binds StartHook and StopHook.
bool LoadImagesHook();
// True when StartHook reported that it runs.
bool StartImagesHook();
// True when the library is not loaded, or StopHook reported that it stopped.
bool StopImagesHook();
