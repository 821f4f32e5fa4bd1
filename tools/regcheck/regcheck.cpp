// Writes a text value through the product's registry helper on the real system and reads it back,
// so the e2e suite can see names and texts in any script cross into the registry as they are.
// Usage: regcheck KEY NAME VALUE (UTF-8, under HKEY_CURRENT_USER); prints "read <value>".
#include <cstdio>
#include <string>

#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"
#include "ui/Registry.h"

#include <windows.h>

#include <shellapi.h>

int main()
{
    plat::UseWin32Os();
    // The arguments as the system has them: UTF-16, whatever the code page.
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc != 4) {
        std::fputs("usage: regcheck KEY NAME VALUE\n", stderr);
        return 2;
    }
    const std::string key = plat::Utf8(argv[1]), name = plat::Utf8(argv[2]), value = plat::Utf8(argv[3]);
    ::LocalFree(argv);
    try {
        TRegistry reg;
        if (!reg.OpenKey(key, true)) {
            std::fputs("cannot open the key\n", stderr);
            return 1;
        }
        reg.WriteString(name, value);
        std::printf("read %s\n", reg.ReadString(name).c_str());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message.c_str());
        return 1;
    }
    return 0;
}
