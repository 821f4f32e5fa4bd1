/*
 * Loads the hook library once per process and shares it by a reference count: the first
 * LoadHookDLL loads it and binds three exports, later calls only count, and each UnloadHookDLL
 * gives one back, freeing the library and clearing the exports at zero. HookErrorText turns any
 * result code into text.
 */
#include "dragdrop/KIV_Hook_HookLoader.h"

#include <strings.h>

#include "platform/Os.h"
#include "base/SysUtils.h"

using namespace plat;

HMODULE HookLibrary = 0;
int HookLibraryRefs = 0;
TAttachReceiverProc AttachReceiverProc = nullptr;
TDetachReceiverProc DetachReceiverProc = nullptr;
TLastErrorProc LastErrorProc = nullptr;

namespace {

// Where the extension of a file name starts (its last dot after the last folder), or npos.
size_t ExtensionStart(const std::string& fileName)
{
    // The last dot, slash, backslash or colon decides: "dir.v1\hook" ends at a backslash, so it
    // has no extension.
    size_t dot = fileName.find_last_of(".\\/:");
    return dot != std::string::npos && fileName[dot] == '.' ? dot : std::string::npos;
}

} // namespace

int LoadHookDLL(const std::string& FileName)
{
    if (HookLibrary) {
        ++HookLibraryRefs;
        return HookErrorNone;
    }
    HookLibrary = Os().LoadLibraryW(FileName.c_str());
    if (!HookLibrary) {
        size_t ext = ExtensionStart(FileName);
        // A name not ending in ".dll" is tried again with its extension replaced: "hook.bin" and
        // "hook" both become "hook.dll".
        if (ext == std::string::npos || strcasecmp(FileName.c_str() + ext, ".dll") != 0) {
            std::string withDll = FileName.substr(0, ext) + ".dll";
            HookLibrary = Os().LoadLibraryW(withDll.c_str());
        }
    }
    if (!HookLibrary)
        return static_cast<int>(Os().GetLastError());

    // Counted before the exports are checked, so the unload below drops it to zero and frees the
    // library.
    ++HookLibraryRefs;
    AttachReceiverProc = reinterpret_cast<TAttachReceiverProc>(Os().GetProcAddress(HookLibrary, "AttachReceiver"));
    DetachReceiverProc = reinterpret_cast<TDetachReceiverProc>(Os().GetProcAddress(HookLibrary, "DetachReceiver"));
    LastErrorProc = reinterpret_cast<TLastErrorProc>(Os().GetProcAddress(HookLibrary, "LastError"));
    if (AttachReceiverProc && DetachReceiverProc && LastErrorProc)
        return HookErrorNone;
    UnloadHookDLL();
    return HookErrorMissingExports;
}

void UnloadHookDLL()
{
    if (!HookLibrary)
        return;
    if (--HookLibraryRefs > 0)
        return;
    Os().FreeLibrary(HookLibrary);
    HookLibrary = 0;
    HookLibraryRefs = 0;
    AttachReceiverProc = nullptr;
    DetachReceiverProc = nullptr;
    LastErrorProc = nullptr;
}

std::string HookErrorText(int Code)
{
    // Positive codes are Windows errors; zero and below are the library's own.
    if (Code >= 1)
        return Os().SysErrorMessage(static_cast<DWORD>(Code));
    if (const char* text = HookErrorMessage(Code))
        return text;
    return Format("Unknown error %d", Code);
}
