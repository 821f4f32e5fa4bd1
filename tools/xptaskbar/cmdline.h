// The command line as UTF-8 strings. The C runtime's argv is in the ANSI code page, which
// turns every letter outside it into '?'; the shell's own split of the UTF-16 line keeps them.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "utf.h"

inline std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> args;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return args;
    for (int i = 0; i < argc; ++i)
        args.push_back(Narrow(argv[i]));
    LocalFree(argv);
    return args;
}
