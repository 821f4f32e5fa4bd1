#include "support/FakeDesktop.h"

namespace fake {

std::string TFakeDesktop::GetModuleFileNameW(HMODULE module)
{
    if (module == 0)
        return ProgramFileName;
    auto it = Modules.find(module);
    if (it == Modules.end() || it->second.Loads == 0) {
        LastError = ERROR_MOD_NOT_FOUND;
        return "";
    }
    // Modules live beside the program in the fake's flat file system.
    size_t slash = ProgramFileName.find_last_of('\\');
    return ProgramFileName.substr(0, slash + 1) + it->second.FileName;
}

BOOL TFakeDesktop::IsIconic(HWND wnd)
{
    return Iconic.count(wnd) ? TRUE : FALSE;
}

BOOL TFakeDesktop::BringWindowToTop(HWND wnd)
{
    if (!Window(wnd)) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    BroughtToTop.push_back(wnd);
    return TRUE;
}

} // namespace fake
