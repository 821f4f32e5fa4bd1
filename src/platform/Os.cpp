/*
 * Keeps the installed operating-system layer as a raw pointer it does not own; Os() throws until
 * SetOs installs one.
 */
#include "platform/Os.h"

#include "base/SysUtils.h"

namespace plat {

namespace {
IOs* CurrentOs = nullptr;
}

IOs& Os()
{
    if (!CurrentOs)
        throw Exception("no operating-system layer installed");
    return *CurrentOs;
}

void SetOs(IOs* os)
{
    // Passing nullptr uninstalls the layer.
    CurrentOs = os;
}

void RaiseLastOSError()
{
    DWORD code = Os().GetLastError();
    std::string text = Os().SysErrorMessage(code);
    throw EOSError(code, Format("System Error.  Code: %u.\n%s", static_cast<unsigned>(code), text.c_str()));
}

} // namespace plat
