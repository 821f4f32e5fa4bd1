/*
 * Finds images.dll in the program's own folder, binds its StartHook and StopHook exports and keeps
 * them, with the module and the hook's state, in the one global ImagesHook. StartImagesHook loads
 * the library and then starts the hook. StopImagesHook frees the module and resets ImagesHook to
 * its defaults only when StopHook reports success.
 */
#include "app/loader_hook.h"

#include <string>

#include "platform/Os.h"

using namespace plat;

// The library's exports take no arguments and use the standard Windows calling convention.
#if defined(__i386__)
#define IMAGES_STDCALL __attribute__((stdcall))
#else
#define IMAGES_STDCALL
#endif
using TStartHook = std::uint32_t(IMAGES_STDCALL*)();
// A one-byte Boolean: only the low byte of the reply counts.
using TStopHook = std::uint8_t(IMAGES_STDCALL*)();

TImagesHook ImagesHook;

bool LoadImagesHook()
{
    std::string path = Os().GetModuleFileNameW(0);
    // Keeps everything up to and including the last backslash, so "dir\Ordex.exe" becomes
    // "dir\images.dll"; a path with no backslash gives a bare "images.dll".
    path = path.substr(0, path.find_last_of('\\') + 1) + "images.dll";
    HMODULE module = Os().LoadLibraryW(path.c_str());
    if (!module)
        return false;
    FARPROC start = Os().GetProcAddress(module, "StartHook");
    FARPROC stop = Os().GetProcAddress(module, "StopHook");
    if (!start || !stop) {
        // A module missing either export is released at once, so ImagesHook never holds a
        // half-made binding.
        Os().FreeLibrary(module);
        return false;
    }
    ImagesHook.Module = module;
    ImagesHook.StartHook = start;
    ImagesHook.StopHook = stop;
    return true;
}

bool StartImagesHook()
{
    ImagesHook.Loaded = LoadImagesHook();
    if (!ImagesHook.Loaded)
        return false;
    ImagesHook.StartResult = reinterpret_cast<TStartHook>(ImagesHook.StartHook)();
    ImagesHook.Active = ImagesHook.StartResult != 0;
    return ImagesHook.Active;
}

bool StopImagesHook()
{
    if (!ImagesHook.Loaded)
        return true;
    bool stopped = reinterpret_cast<TStopHook>(ImagesHook.StopHook)() != 0;
    ImagesHook.Active = !stopped;
    if (stopped) {
        ImagesHook.StartResult = 0;
        Os().FreeLibrary(ImagesHook.Module);
        ImagesHook = TImagesHook();
    }
    return stopped;
}
