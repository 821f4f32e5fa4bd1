// The e2e suite's eye on the icon provider: starts images.dll from its own folder as the program
// does, takes full snapshots with the product's reader, and reports each group's icon reply as
// xptaskbar sees the icon (only the process that made an icon can look at it under Wine); then
// stops the provider and looks again.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Win32Os.h"
#include "taskbar/taskbuttons.h"

#include <windows.h>
#include <tlhelp32.h>

namespace {

struct TReply {
    int Image;
    HICON Icon;
    bool Freed;
};
std::vector<TReply> Replies;

int AskedImage(TGrupButtons* g)
{
    return g && g->Count() > 1 ? static_cast<int>(g->Button(1)->ImageIndex) : -1;
}

LRESULT CALLBACK ReplyProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IconReplyMsg != 0 && msg == IconReplyMsg) {
        // Taken over and freed, as the program does; whether the free works is the taskbar's business.
        HICON icon = reinterpret_cast<HICON>(wParam);
        Replies.push_back({ AskedImage(IconQueryGroup), icon, DestroyIcon(icon) != 0 });
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND CreateReplyWindow()
{
    WNDCLASSA wc {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = "iconcheckReply";
    RegisterClassA(&wc);
    return CreateWindowExA(
        0, "iconcheckReply", "iconcheck", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

bool ModuleLoaded(DWORD pid, const char* name)
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snap == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 m;
    m.dwSize = sizeof m;
    bool found = false;
    for (BOOL more = Module32First(snap, &m); more && !found; more = Module32Next(snap, &m))
        found = lstrcmpiA(m.szModule, name) == 0;
    CloseHandle(snap);
    return found;
}

// 0 not a live icon, 1 it shows the image, 2 another image is closer.
LRESULT Check(HWND toolbar, UINT checkMsg, HICON icon, int image)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutW(toolbar, checkMsg, reinterpret_cast<WPARAM>(icon), image, SMTO_ABORTIFHUNG, 5000, &r);
    return static_cast<LRESULT>(r);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    if (rounds < 1)
        rounds = 1;
    plat::UseWin32Os();
    RegisterIconMessages();
    IconReplyWindow = reinterpret_cast<plat::HWND>(CreateReplyWindow());
    UINT checkMsg = RegisterWindowMessageW(L"xptaskbar icon check");
    HWND toolbar = reinterpret_cast<HWND>(FindTaskbarToolbar());
    if (!toolbar) {
        std::puts("no taskbar");
        return 1;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(toolbar, &pid);

    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dll(path, n);
    dll = dll.substr(0, dll.find_last_of('\\') + 1) + "images.dll";
    HMODULE images = LoadLibraryA(dll.c_str());
    auto start = images
        ? reinterpret_cast<DWORD(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(images, "StartHook")))
        : nullptr;
    auto stop = images ? reinterpret_cast<BYTE(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(images, "StopHook")))
                       : nullptr;
    if (!start || !stop) {
        std::printf("no provider at %s\n", dll.c_str());
        return 1;
    }
    std::printf("module before=%d\n", ModuleLoaded(pid, "images.dll") ? 1 : 0);
    std::printf("started %d\n", start() != 0 ? 1 : 0);

    TStringList list;
    plat::HWND active = 0;
    std::vector<TReply> earlier;
    for (int round = 0; round < rounds; ++round) {
        earlier.insert(earlier.end(), Replies.begin(), Replies.end());
        Replies.clear();
        SnapshotTaskbar(false, &list, active);
    }
    // The last round as the program would see it: one reply per group, of the asked image.
    for (int i = 0; i < list.Count(); ++i) {
        TGrupButtons* g = GroupAt(list, i);
        int image = AskedImage(g);
        int replies = 0;
        LRESULT shows = 0;
        for (const TReply& r : Replies)
            if (r.Image == image) {
                ++replies;
                shows = Check(toolbar, checkMsg, r.Icon, image);
            }
        std::printf("group %d image=%d replies=%d shows=%ld text=%s\n", i, image, replies, static_cast<long>(shows),
            g->Text.c_str());
    }
    // Icons of earlier rounds: the provider destroys each when it makes the next of its image.
    int earlierLive = 0;
    for (const TReply& r : earlier)
        earlierLive += Check(toolbar, checkMsg, r.Icon, r.Image) != 0;
    int freed = 0;
    for (const TReply& r : Replies)
        freed += r.Freed;
    std::printf("earlier replies=%d live=%d\n", static_cast<int>(earlier.size()), earlierLive);
    std::printf("freed by us=%d\n", freed);
    std::printf("module running=%d\n", ModuleLoaded(pid, "images.dll") ? 1 : 0);

    std::printf("stopped %d\n", stop() ? 1 : 0);
    int live = 0;
    for (const TReply& r : Replies)
        live += Check(toolbar, checkMsg, r.Icon, r.Image) != 0;
    std::printf("after live=%d\n", live);
    Replies.clear();
    SnapshotTaskbar(false, &list, active);
    std::printf("after replies=%d\n", static_cast<int>(Replies.size()));
    Sleep(500);
    std::printf("after module=%d\n", ModuleLoaded(pid, "images.dll") ? 1 : 0);
    std::fflush(stdout);
    FreeGroupList(&list);
    return 0;
}
