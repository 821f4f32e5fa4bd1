#pragma once
// The hook library: per hook kind a receiver table in named shared memory, guarded by a named
// mutex, so that every copy of the library (the client's and the ones Windows loads into hooked
// processes) sees the same receivers; hook procedures that forward events to them; the exports.
//
// This code runs on the input path of every thread of the desktop: it allocates nothing, throws
// nothing and trusts nothing it reads from the shared block.
#include "hooklib/KIV_Hook_HookCommon.h"
#include "platform/Types.h"

// The system calls the library makes, named and meaning as in Win32. The library is loaded into
// every process of the desktop, so the DLL carries its own thin adapter onto these rather than
// the program's platform layer; the tests run the same code on the fake desktop.
class IHookSystem {
public:
    virtual plat::DWORD GetLastError() = 0;
    virtual plat::DWORD GetCurrentProcessId() = 0;
    virtual plat::HANDLE OpenProcess(plat::DWORD access, plat::BOOL inherit, plat::DWORD processId) = 0;
    virtual plat::BOOL IsWindow(plat::HWND wnd) = 0;
    virtual plat::HANDLE CreateMutexA(plat::BOOL initialOwner, const char* name) = 0;
    virtual plat::BOOL ReleaseMutex(plat::HANDLE mutex) = 0;
    virtual plat::DWORD WaitForSingleObject(plat::HANDLE handle, plat::DWORD milliseconds) = 0;
    virtual plat::HANDLE CreateFileMappingA(
        plat::HANDLE file, plat::DWORD protect, plat::DWORD sizeHigh, plat::DWORD sizeLow, const char* name)
        = 0;
    virtual void* MapViewOfFile(
        plat::HANDLE mapping, plat::DWORD access, plat::DWORD offsetHigh, plat::DWORD offsetLow, plat::DWORD size)
        = 0;
    virtual plat::BOOL UnmapViewOfFile(const void* view) = 0;
    virtual plat::BOOL CloseHandle(plat::HANDLE handle) = 0;
    virtual plat::HHOOK SetWindowsHookExA(int idHook, plat::FARPROC proc, plat::HMODULE module, plat::DWORD threadId)
        = 0;
    virtual plat::BOOL UnhookWindowsHookEx(plat::HHOOK hook) = 0;
    virtual plat::LRESULT CallNextHookEx(plat::HHOOK hook, int code, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    virtual plat::BOOL PostMessageA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    virtual plat::LRESULT SendMessageTimeoutA(plat::HWND wnd, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam,
        plat::UINT flags, plat::UINT timeout, std::uintptr_t* result)
        = 0;

protected:
    ~IHookSystem() = default;
};

// A table never holds more than this many receivers, though it has room for one more slot.
constexpr int MaxReceivers = 127;

struct TReceiverSlot {
    plat::BYTE Synchronous; // 0: events are posted; otherwise sent and the reply awaited
    plat::BYTE Reserved[3]; // never written on their own, but moved along with the slot
    plat::DWORD Receiver; // the receiver's window handle
};

struct TReceiverTable {
    plat::LONG Count;
    TReceiverSlot Slots[MaxReceivers + 1];

    // Another process may have written anything here: a Count out of range means no receivers.
    // Read once, so that a value changing meanwhile cannot pass the check and then be used.
    int ValidCount() const
    {
        plat::LONG n = *static_cast<const volatile plat::LONG*>(&Count);
        return n >= 0 && n <= MaxReceivers ? n : 0;
    }
    int IndexOf(plat::HWND receiver) const;
    // The new slot's index, or -1 when the table is full.
    int Append(plat::HWND receiver, plat::BYTE synchronous);
    // The last slot moves into the gap, so the order of receivers is not kept.
    void Delete(int index);
    void Clear() { Count = 0; }
};

// One kind's state as every process sees it: a paging-file mapping of exactly this layout.
struct TSharedHookBlock {
    plat::DWORD Hook; // the installed system-wide hook; 0 when there is none
    TReceiverTable Receivers;
};

// Beside each kind's block, under the same mutex, in a mapping of its own: what the block's
// fixed layout has no room for.
struct TSharedHookExtra {
    plat::DWORD Installer; // the process that installed InstalledHook; 0 when none is known
    plat::DWORD InstalledHook; // a record about any other hook than the block's says nothing
};

static_assert(sizeof(TReceiverSlot) == 8, "receiver slot layout");
static_assert(sizeof(TReceiverTable) == 1028, "receiver table layout");
static_assert(sizeof(TSharedHookBlock) == 1032, "shared block layout");

// Room for a kind's object name: the prefix and the kind's name, cut to fit.
constexpr int HookObjectNameSize = 320;

// The library's handle on one kind in this process.
class TKIV_HookWrapper {
public:
    // objectName: the prefix and the kind's name; "Mutex", "Shared" and "Extra" complete the names.
    TKIV_HookWrapper(IHookSystem& system, int kind, const char* objectName, int hookId, plat::FARPROC hookProc,
        plat::HMODULE module);
    ~TKIV_HookWrapper() { Close(); }
    TKIV_HookWrapper(const TKIV_HookWrapper&) = delete;
    TKIV_HookWrapper& operator=(const TKIV_HookWrapper&) = delete;

    int InstallHook();
    int UninstallHook();
    int AttachReceiver(plat::HWND receiver, plat::BYTE synchronous);
    int DetachReceiver(plat::HWND receiver);
    // One call of the kind's hook procedure: forward when the event is one to forward, chain.
    plat::LRESULT HookCall(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
    // Detaches what this process attached and lets go of the kernel objects; runs once.
    void Close();

    plat::HANDLE Mutex = 0;
    plat::DWORD CreateError = 0;
    plat::HANDLE Mapping = 0;
    TReceiverTable OwnReceivers;
    TSharedHookBlock* Shared = nullptr;
    plat::HANDLE ExtraMapping = 0;
    // Empty when it could not be opened: the kind then works as without it.
    TSharedHookExtra* Extra = nullptr;
    int HookId;
    plat::FARPROC HookProc;

private:
    // 0 once the mutex is ours, otherwise the Windows error code of the failed wait.
    plat::DWORD Lock(plat::DWORD timeout);
    void Unlock();
    // A copy of the shared table, taken under the mutex; false when it could not be had in time.
    bool TakeReceivers(TReceiverTable& receivers);
    // Whether the process that installed the recorded hook is known to have ended.
    bool InstallerEnded();
    void DropReceiversThatAreNoWindows();
    void Forward(const TReceiverTable& receivers, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam,
        plat::LRESULT& result);

    IHookSystem& System;
    int Kind;
    plat::HMODULE Module;
};

// The four kinds of one copy of the library.
class TKIV_HookWrappers {
public:
    // libraryFileName: the name the library was loaded under, with or without folder; its base
    // name goes into the kernel object names, so copies under other names share nothing.
    TKIV_HookWrappers(IHookSystem& system, plat::HMODULE module, const char* libraryFileName);
    ~TKIV_HookWrappers();
    TKIV_HookWrappers(const TKIV_HookWrappers&) = delete;
    TKIV_HookWrappers& operator=(const TKIV_HookWrappers&) = delete;

    // nullptr for a kind outside 0 to 3.
    TKIV_HookWrapper* GetWrapper(int kind);

private:
    struct TNames {
        char Of[HookKindCount][HookObjectNameSize];
        TNames(const char* libraryFileName);
    } Names;
    TKIV_HookWrapper Wrappers[HookKindCount];
};

// "KIV_SYS_HOOK_" + the file name without folder and last extension + "_", cut to fit.
void HookObjectPrefix(const char* libraryFileName, char* prefix, int size);

// This process's copy of the library: exists from LibraryStart to LibraryEnd.
extern TKIV_HookWrappers* HookWrappers;
void LibraryStart(IHookSystem& system, plat::HMODULE module, const char* libraryFileName);
void LibraryEnd();

extern "C" {
int KIV_HOOK_STDCALL AttachReceiver(plat::BYTE HookKind, plat::HWND Receiver, plat::BYTE Synchronous);
int KIV_HOOK_STDCALL DetachReceiver(plat::BYTE HookKind, plat::HWND Receiver);
int KIV_HOOK_STDCALL LastError();

plat::LRESULT KIV_HOOK_STDCALL ShellProc(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT KIV_HOOK_STDCALL KeyboardProc(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT KIV_HOOK_STDCALL MouseProc(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT KIV_HOOK_STDCALL CBTProc(int nCode, plat::WPARAM wParam, plat::LPARAM lParam);
}
