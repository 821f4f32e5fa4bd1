/*
 * Creates a pagefile-backed shared memory mapping with a write view, throwing when either step
 * fails; the base class closes the handle, and the derived destructor unmaps the view before that
 * happens.
 */
#include "taskbar/IPCThrd.h"

#include "platform/Consts.h"
#include "platform/Os.h"

using namespace plat;

THandledObject::~THandledObject()
{
    if (Handle != 0)
        Os().CloseHandle(Handle);
}

TSharedMem::TSharedMem(const std::string& name, std::int32_t size)
    : Name(name)
    , Size(size)
{
    Handle = Os().CreateFileMappingW(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, static_cast<DWORD>(Size), Name.c_str());
    // Created is true only when the call left no error, so opening an existing mapping of the same
    // name leaves it false.
    Created = Os().GetLastError() == 0;
    if (Handle != 0)
        View = Os().MapViewOfFile(Handle, FILE_MAP_WRITE, 0, 0, static_cast<DWORD>(Size));
    if (Handle == 0 || View == nullptr) {
        std::string message
            = Format("Error creating shared memory %s (%u)", Name.c_str(), static_cast<unsigned>(Os().GetLastError()));
        // The destructor does not run for a half-built object: release here what exists.
        if (View)
            Os().UnmapViewOfFile(View);
        if (Handle)
            Os().CloseHandle(Handle);
        // The base destructor still runs for a throwing derived constructor, so zeroing Handle
        // keeps it from closing the handle a second time.
        Handle = 0;
        throw Exception(message);
    }
}

TSharedMem::~TSharedMem()
{
    if (View)
        Os().UnmapViewOfFile(View);
}
