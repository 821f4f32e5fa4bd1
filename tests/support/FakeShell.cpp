/*
 * Module paths, window state queries and ShellExecute for the fake desktop, each answering from
 * tables the test fills and recording calls the test can inspect afterwards.
 */
#include "support/FakeDesktop.h"

namespace fake {

std::string TFakeDesktop::GetModuleFileNameW(HMODULE module)
{
    // Module 0 is the program itself; a module whose load count is 0 counts as not found.
    if (module == 0)
        return ProgramFileName;
    auto it = Modules.find(module);
    if (it == Modules.end() || it->second.Loads == 0) {
        LastError = ERROR_MOD_NOT_FOUND;
        return "";
    }
    // Modules live beside the program in the fake's flat file system.
    size_t slash = ProgramFileName.find_last_of('\\');
    // When the program name has no backslash, npos plus 1 is 0, so the module's bare file name is
    // returned.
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

HMODULE TFakeDesktop::ShellExecuteW(
    HWND /*wnd*/, const char* operation, const char* file, const char* parameters, const char* directory, int showCmd)
{
    TShellExecute call;
    call.Operation = operation ? operation : "";
    call.File = file ? file : "";
    call.Parameters = parameters ? parameters : "";
    // Both a null pointer and an empty string store "", so this flag keeps them apart.
    call.NullParameters = parameters == nullptr;
    call.Directory = directory ? directory : "";
    call.ShowCmd = showCmd;
    call.CurrentDirectory = CurrentDirectory;
    ShellExecutes.push_back(call);
    constexpr HMODULE SE_ERR_FNF = 2;
    // The result depends only on whether the file exists at its full path: a value above 32 on
    // success, SE_ERR_FNF otherwise.
    return Files.count(FullPath(call.File)) ? 42 : SE_ERR_FNF;
}

} // namespace fake
