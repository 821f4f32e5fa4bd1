#pragma once
// The seam: every Win32 service the system calls, one interface per area. Each area is a
// virtual base so that an implementation can be assembled from one mixin per area.
#include <string>

#include "platform/ClipboardApi.h"
#include "platform/FileApi.h"
#include "platform/HookApi.h"
#include "platform/InputApi.h"
#include "platform/KernelObjectApi.h"
#include "platform/ProcessApi.h"
#include "platform/RegistryApi.h"
#include "platform/ShellApi.h"
#include "platform/WindowApi.h"

namespace plat {

class IOs : public virtual IWindowApi,
            public virtual IProcessApi,
            public virtual IKernelObjectApi,
            public virtual IHookApi,
            public virtual IShellApi,
            public virtual IInputApi,
            public virtual IRegistryApi,
            public virtual IClipboardApi,
            public virtual IFileApi { };

// The implementation in force: the win32 adapter in the product, the fake desktop in tests.
IOs& Os();
void SetOs(IOs* os);

// Raises EOSError with the thread's last error code and its system text.
[[noreturn]] void RaiseLastOSError();

} // namespace plat
