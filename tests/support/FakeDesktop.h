#pragma once
// An in-memory Windows XP desktop behind the seam: windows and messages, processes with their
// own address spaces, kernel objects, modules and a virtual clock. Constructing one installs it
// as plat::Os(); destroying it uninstalls it. Faults a test needs are plain public switches.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Consts.h"
#include "platform/Os.h"

namespace fake {

using namespace plat;

using TWndProc = std::function<LRESULT(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)>;

struct TWindowInit {
    std::string ClassName;
    std::string Title;
    HWND Parent = 0;
    HWND Owner = 0;
    DWORD ProcessId = 0; // 0: the program's own process
    RECT Rect; // screen coordinates
    bool Visible = true;
    bool Topmost = false;
    TWndProc Proc;
    bool Enabled = true;
};

struct TWindow {
    HWND Handle = 0;
    std::string ClassName;
    std::string Title;
    HWND Parent = 0;
    HWND Owner = 0;
    DWORD ProcessId = 0;
    RECT Rect;
    bool Visible = true;
    bool Enabled = true;
    bool Topmost = false;
    // A window that ignores ShowWindow, as a hung or stubborn program would.
    bool IgnoresShowWindow = false;
    // A window that hides but will not come back.
    bool RefusesToShow = false;
    TWndProc Proc;
    std::vector<HWND> Children;
};

struct TSentMessage {
    HWND Wnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

struct TPostedMessage {
    HWND Wnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// A process's committed memory, page-granular: reads and writes touching an uncommitted page fail.
// Each allocation also keeps the size asked for: a write that starts inside one and runs past that
// size is a buffer overrun in the process, counted and failing the running test.
class TFakeProcess {
public:
    static constexpr ADDR PageSize = 4096;
    DWORD Pid = 0;
    bool DenyOpen = false;
    // An ended process can no longer be opened; handles already open on it are signalled.
    bool Ended = false;
    // A read or write touching any of these addresses fails with ERROR_PARTIAL_COPY.
    std::set<ADDR> FailAt;
    // The program file the process runs, as GetModuleFileNameExW reports it; empty: unreadable.
    std::string ImageFileName;

    ADDR Alloc(DWORD size);
    bool Free(ADDR base);
    bool Read(ADDR address, void* dest, DWORD size) const;
    bool Write(ADDR address, const void* source, DWORD size);
    bool IsCommitted(ADDR address, DWORD size) const;
    size_t RegionCount() const { return Regions.size(); }
    DWORD RegionSize(ADDR base) const;
    int WritesPastAllocation = 0;

private:
    bool Touches(ADDR address, DWORD size) const;
    void CheckWithinAllocation(ADDR address, DWORD size);
    std::map<ADDR, std::vector<std::uint8_t>> Regions;
    std::map<ADDR, DWORD> AskedSizes;
    ADDR NextBase = 0x00A00000;
};

class TFakeDesktop : public IOs {
public:
    static constexpr DWORD ProgramPid = 100;
    static constexpr HWND DesktopWindow = 0x10010;

    TFakeDesktop();
    ~TFakeDesktop() override;
    TFakeDesktop(const TFakeDesktop&) = delete;
    TFakeDesktop& operator=(const TFakeDesktop&) = delete;

    // --- windows ---
    HWND CreateFakeWindow(const TWindowInit& init);
    void DestroyFakeWindow(HWND wnd);
    TWindow* Window(HWND wnd);
    // Delivers posted messages until the queue is empty; returns how many were delivered.
    int PumpMessages();
    std::vector<TPostedMessage> Posted;
    std::vector<TSentMessage> Sent;
    // Calls that would wait on a window of HungWindows, which a hung program never answers: a
    // plain SendMessageW to it or a ShowWindow of it. They return 0, change nothing, and count.
    int CallsThatWouldHang = 0;
    std::map<HWND, std::vector<int>> QueuedShows;
    // Called after every ShowWindow that changed a window's visibility.
    std::vector<std::function<void(HWND wnd, bool visible)>> OnVisibilityChanged;
    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    // The screen less a taskbar of 30 pixels along its bottom, as SPI_GETWORKAREA reports it.
    RECT WorkArea { 0, 0, 1024, 738 };
    HWND Foreground = 0;

    // --- processes and memory ---
    DWORD CreateFakeProcess();
    TFakeProcess& Process(DWORD pid);
    bool HasProcess(DWORD pid) const { return Processes.count(pid) != 0; }
    struct TMemoryCall {
        enum TKind { Read, Write } Kind;
        ADDR Address;
        DWORD Size;
    };
    std::vector<TMemoryCall> MemoryCalls;
    // Cross-process calls: messages sent to other processes' windows, shows of them, opening
    // other processes and memory calls on them.
    unsigned long CrossProcessCalls = 0;
    // What goes wrong at one cross-process call. ProcessGone: the process ends first, its
    // windows with it. ReadFails: a memory call fails with ERROR_PARTIAL_COPY. Unanswered: the
    // window is hung from this call on. WindowVanished: the window is destroyed first; for a
    // call on a process, every window of that process.
    enum class TCrossFault { None, ProcessGone, ReadFails, Unanswered, WindowVanished };
    // Asked before every cross-process call with its number (CrossProcessCalls after counting
    // it) and the window it addresses, 0 for a call on the process itself.
    std::function<TCrossFault(unsigned long call, HWND wnd)> CrossFault;
    // Ends a process as its exit would: its windows go, it can no longer be opened, and calls
    // through handles still open on it fail.
    void EndFakeProcess(DWORD pid);
    DWORD LastOpenAccess = 0;
    OSVERSIONINFO Version;

    // --- modules ---
    void RegisterModule(const std::string& fileName, std::map<std::string, FARPROC> exports);
    void UnregisterModule(const std::string& fileName);
    int LoadCount(const std::string& fileName) const;

    // --- clock ---
    DWORD Now = 1000;
    // Runs inside every Sleep, after the clock moved: lets a test change the world mid-wait.
    std::function<void(DWORD ms)> OnSleep;

    // --- kernel objects ---
    size_t OpenHandleCount() const { return Handles.size(); }

    // IWindowApi
    HWND FindWindowExW(HWND parent, HWND childAfter, const char* className, const char* title) override;
    BOOL GetWindowRect(HWND wnd, RECT& rect) override;
    BOOL IsWindow(HWND wnd) override;
    BOOL IsWindowVisible(HWND wnd) override;
    DWORD GetWindowThreadProcessId(HWND wnd, DWORD* processId) override;
    std::string GetClassNameW(HWND wnd) override;
    std::string GetWindowTextW(HWND wnd) override;
    LRESULT SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL ShowWindow(HWND wnd, int cmdShow) override;
    // A hung window keeps the show queued until ResumeWindow.
    BOOL ShowWindowAsync(HWND wnd, int cmdShow) override;
    // A hung window's program answers again and carries out the shows queued meanwhile.
    void ResumeWindow(HWND wnd);
    BOOL SetForegroundWindow(HWND wnd) override;
    HWND GetForegroundWindow() override;
    HWND GetTopWindow(HWND wnd) override;
    HWND GetDesktopWindow() override;
    HWND GetLastActivePopup(HWND wnd) override;
    UINT RegisterWindowMessageW(const char* name) override;
    int GetSystemMetrics(int index) override;
    BOOL SystemParametersInfoW(UINT action, UINT param, RECT* rect, UINT winIni) override;
    void NotifyWinEvent(DWORD event, HWND wnd, LONG idObject, LONG idChild) override
    {
        WinEvents.push_back({ event, wnd, idObject, idChild });
    }
    int GetScreenDeviceCaps(int index) override;
    // Every accessibility event raised, in order.
    struct TWinEvent {
        DWORD Event;
        HWND Wnd;
        LONG Object;
        LONG Child;
    };
    std::vector<TWinEvent> WinEvents;
    // The screen's DPI (LOGPIXELSX and LOGPIXELSY).
    int LogPixels = 96;
    BOOL SetWindowTextW(HWND wnd, const char* text) override;
    BOOL EnableWindow(HWND wnd, BOOL enable) override;
    BOOL IsWindowEnabled(HWND wnd) override;
    BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) override;
    BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) override;
    HWND SetFocus(HWND wnd) override;
    HWND GetFocus() override { return Focus; }
    HWND SetCapture(HWND wnd) override;
    BOOL ReleaseCapture() override;
    HWND GetCapture() override { return Capture; }
    BOOL ScreenToClient(HWND wnd, POINT& point) override;
    BOOL ClientToScreen(HWND wnd, POINT& point) override;
    // The window with the keyboard focus and the one holding the mouse capture.
    HWND Focus = 0;
    HWND Capture = 0;
    std::vector<HWND> Invalidated;
    // The rectangle of each, an empty one for the whole client area.
    std::vector<RECT> InvalidatedRects;

    // --- scroll bars area ---
    int SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, BOOL redraw) override;
    BOOL GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info) override;
    // A bar as the system keeps it: range, page and position clamped as Windows clamps them;
    // a window's own bar shows only while there is something to scroll. A test drags the thumb
    // by setting TrackPos before it sends SB_THUMBTRACK.
    struct TScrollBarState {
        int Min = 0, Max = 0, Page = 0, Pos = 0, TrackPos = 0;
        bool Visible = false;
    };
    // Made by the first SetScrollInfo of a window's bar (SB_HORZ, SB_VERT or SB_CTL).
    TScrollBarState* ScrollBar(HWND wnd, int bar);
    std::map<std::pair<HWND, int>, TScrollBarState> ScrollBars;
    // --- end of scroll bars area ---

    // IProcessApi
    DWORD GetCurrentProcessId() override;
    HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId) override;
    BOOL ReadProcessMemory(HANDLE process, ADDR source, void* dest, DWORD size, DWORD* read) override;
    BOOL WriteProcessMemory(HANDLE process, ADDR dest, const void* source, DWORD size, DWORD* written) override;
    ADDR VirtualAllocEx(HANDLE process, ADDR address, DWORD size, DWORD allocationType, DWORD protect) override;
    BOOL VirtualFreeEx(HANDLE process, ADDR address, DWORD size, DWORD freeType) override;
    HMODULE GetModuleHandleW(const char* name) override;
    HMODULE LoadLibraryW(const char* fileName) override;
    BOOL FreeLibrary(HMODULE module) override;
    FARPROC GetProcAddress(HMODULE module, const char* name) override;
    std::string GetModuleFileNameExW(HANDLE process, HMODULE module) override;
    DWORD GetLastError() override;
    void SetLastError(DWORD code) override;
    std::string SysErrorMessage(DWORD code) override;
    void Sleep(DWORD milliseconds) override;
    DWORD GetTickCount() override;
    int GetLocaleInfoW(DWORD locale, DWORD type, std::string& data) override;
    // The user's regional settings by LOCALE_* type, fixed as English (United States) gives
    // them; a test may change one, or remove it to make it unreadable.
    std::map<DWORD, std::string> LocaleInfo { { LOCALE_SDECIMAL, "." }, { LOCALE_SDATE, "/" }, { LOCALE_STIME, ":" },
        { LOCALE_SSHORTDATE, "M/d/yyyy" }, { LOCALE_S1159, "AM" }, { LOCALE_S2359, "PM" } };
    BOOL GetVersionExW(OSVERSIONINFO& info) override;

    // IKernelObjectApi
    BOOL CloseHandle(HANDLE handle) override;
    HANDLE CreateFileMappingW(HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name) override;
    HANDLE OpenFileMappingW(DWORD access, BOOL inherit, const char* name) override;
    void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD size) override;
    BOOL UnmapViewOfFile(const void* view) override;
    HANDLE CreateMutexW(BOOL initialOwner, const char* name) override;
    HANDLE OpenMutexW(DWORD access, BOOL inherit, const char* name) override;
    BOOL ReleaseMutex(HANDLE mutex) override;
    DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) override;
    // A thread of another process holds the named mutex: waits on it time out, and one without
    // limit is counted as a thread that would never return.
    void HoldMutexElsewhere(const char* name, bool held);
    // How often this thread holds the named mutex now.
    int MutexLockCount(const char* name);
    int EndlessWaits = 0;

    // --- hooks area ---
    // IHookApi
    HHOOK SetWindowsHookExW(int idHook, FARPROC proc, HMODULE module, DWORD threadId) override;
    BOOL UnhookWindowsHookEx(HHOOK hook) override;
    LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessageTimeoutW(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result) override;
    HWND AllocateHWnd(TWndMethod method) override;
    void DeallocateHWnd(HWND wnd) override;
    LRESULT DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type) override;

    struct TFakeHook {
        HHOOK Handle;
        int IdHook;
        FARPROC Proc;
        HMODULE Module;
        DWORD ThreadId;
    };
    // Installed hooks, the most recent first: the order in which an event meets them.
    std::vector<TFakeHook> Hooks;
    // Runs an event through the chain of idHook as a hooked thread would; 0 when none is set.
    LRESULT FireHook(int idHook, int nCode, WPARAM wParam, LPARAM lParam);
    int NextHookCalls = 0;
    // Faults: SetWindowsHookExW and UnhookWindowsHookEx fail with these codes when not 0.
    DWORD FailSetHook = 0;
    DWORD FailUnhook = 0;
    // Windows that never answer a sent message: SendMessageTimeoutW times out on them.
    std::set<HWND> HungWindows;
    bool FailAllocateHWnd = false;
    struct TMessageBox {
        HWND Owner;
        std::string Text;
        std::string Caption;
        UINT Type;
    };
    std::vector<TMessageBox> MessageBoxes;

    // The hook library as a module: LoadLibraryW(HookLibraryFileName) reaches the library's
    // native code, whose copy in the program's process starts here and calls the system
    // through this desktop. EndHookLibrary runs the library's end as its unload would.
    static constexpr const char* HookLibraryFileName = "KIV_Hook_.dll";
    void RegisterHookLibrary();
    void EndHookLibrary();
    // When set, the last FreeLibrary of the hook library runs its end, after OnHookLibraryUnload
    // (what another thread does meanwhile), and the next load starts it again.
    bool HookLibraryUnloads = false;
    std::function<void()> OnHookLibraryUnload;
    // The library's named objects admit the processes of the user who created them alone.
    std::map<std::string, std::string> HookObjectUsers;
    // The system as the library's code sees it (FakeHooks.h), for tests that run further
    // copies of the library, as other processes would.
    struct THookLibrarySystem;
    THookLibrarySystem& HookSystem();

private:
    std::shared_ptr<THookLibrarySystem> HookLibraryCopy;
    std::vector<HHOOK> RunningHooks;
    HHOOK NextHook = 0x7000;
    LRESULT RunHook(size_t index, int nCode, WPARAM wParam, LPARAM lParam);
    void StartHookLibrary(HMODULE module);
    void HookLibraryLoadsChanged(HMODULE module, int loads);

public:
    // --- end of hooks area ---

    // --- shell area ---
    // IShellApi
    std::string GetModuleFileNameW(HMODULE module) override;
    BOOL IsIconic(HWND wnd) override;
    BOOL BringWindowToTop(HWND wnd) override;

    // The program's own file as GetModuleFileNameW(0) reports it.
    std::string ProgramFileName = "C:\\Program Files\\Ordavia\\Ordex.exe";
    // Minimized windows, and the windows brought to the top, in order.
    std::set<HWND> Iconic;
    std::vector<HWND> BroughtToTop;
    HMODULE ShellExecuteW(HWND wnd, const char* operation, const char* file, const char* parameters,
        const char* directory, int showCmd) override;
    // Every document the shell was asked to open, with the current directory at the time. A file
    // that exists opens; another answers SE_ERR_FNF.
    struct TShellExecute {
        std::string Operation, File, Parameters, Directory;
        bool NullParameters = false;
        int ShowCmd = 0;
        std::string CurrentDirectory;
    };
    std::vector<TShellExecute> ShellExecutes;
    // --- end of shell area ---

    // --- input area ---
    std::int16_t GetAsyncKeyState(int vKey) override;
    BOOL GetCursorPos(POINT& point) override;
    HWND WindowFromPoint(POINT point) override;
    std::int16_t GetKeyState(int vKey) override;
    BOOL PeekMessageW(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove) override;

    POINT Cursor;
    // The mouse buttons as a user drives them; GetAsyncKeyState reports them like Windows.
    void PressKey(int vKey);
    void ReleaseKey(int vKey);
    struct TKeyState {
        bool Down = false;
        bool PressedSinceQuery = false;
    };
    std::map<int, TKeyState> Keys;

    // Hot keys: the system-wide combinations registered, by modifiers and key.
    BOOL RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT vk) override;
    BOOL UnregisterHotKey(HWND wnd, int id) override;
    struct THotKey {
        HWND Wnd = 0;
        int Id = 0;
    };
    std::map<std::pair<UINT, UINT>, THotKey> HotKeys;
    // Combinations another program holds: registering them fails.
    std::set<std::pair<UINT, UINT>> HotKeysHeldElsewhere;
    // The user presses a combination: a registered one posts WM_HOTKEY to its window. False when
    // none is registered.
    bool PressHotKey(UINT modifiers, UINT vk);
    // --- end of input area ---

    // --- registry area ---
    LONG RegOpenKeyExW(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result) override;
    LONG RegCreateKeyExW(
        HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result, DWORD* disposition) override;
    LONG RegQueryValueExW(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override;
    LONG RegSetValueExW(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override;
    LONG RegDeleteValueW(HKEY key, const char* name) override;
    LONG RegDeleteKeyW(HKEY key, const char* subKey) override;
    LONG RegCloseKey(HKEY key) override;

    // Key paths and value names compare without regard to case, as the registry's do.
    struct TNoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using TRegPaths = std::set<std::string, TNoCaseLess>;
    // A value as stored: its type and exactly the bytes written, terminating NUL or not.
    struct TRegValue {
        DWORD Type = 0;
        std::vector<BYTE> Data;
    };
    // Keys are named by full path from a root: "HKEY_CURRENT_USER\\Software\\Ordavia". A fresh
    // registry holds the three roots and their Software keys.
    bool RegistryKeyExists(const std::string& path) const;
    // Null when the key or the value is missing; the name "" is the key's default value.
    const TRegValue* RegistryValue(const std::string& path, const std::string& name) const;
    // Puts a value of any type and size straight in, creating the key and its path: a value
    // another program wrote, of another type or size than the program expects.
    void PlantRegistryValue(const std::string& path, const std::string& name, DWORD type, std::vector<BYTE> data);
    // The paths of the keys the program holds open; the predefined roots are not counted.
    std::vector<std::string> OpenRegistryKeys() const;

    // Faults. Keys that cannot be opened at all (ERROR_ACCESS_DENIED), as a key whose ACL
    // denies the user; their subkeys are not affected.
    TRegPaths RegistryDenyOpen;
    // Subtrees the user may read but not write, as HKEY_LOCAL_MACHINE for a limited account:
    // opening with write rights, creating or deleting a key, and setting or deleting a value fail
    // with ERROR_ACCESS_DENIED (a handle opened before the switch was set is refused too).
    TRegPaths RegistryDenyWrite;

private:
    struct TRegKey {
        std::string Path;
        std::map<std::string, TRegValue, TNoCaseLess> Values;
        bool Deleted = false;
    };
    struct TRegHandle {
        std::shared_ptr<TRegKey> Key;
        REGSAM Access = 0;
    };
    using TRegKeys = std::map<std::string, std::shared_ptr<TRegKey>, TNoCaseLess>;
    static TRegKeys FreshRegistry();
    LONG ResolveKey(HKEY key, TRegHandle& handle);
    // The full path of subKey below an open key or a root.
    LONG ResolveSubKey(HKEY key, const char* subKey, std::string& path);
    TRegKey* FindKey(const std::string& path) const;
    HKEY OpenRegistryHandle(const std::shared_ptr<TRegKey>& key, REGSAM access);
    bool RegistryWriteDenied(const std::string& path) const;

    TRegKeys RegistryKeys = FreshRegistry();
    std::map<HKEY, TRegHandle> RegistryHandles;
    HKEY NextRegistryHandle = 0x3000;

public:
    // --- end of registry area ---

    // --- clipboard area ---
    BOOL OpenClipboard(HWND newOwner) override;
    BOOL EmptyClipboard() override;
    HANDLE SetClipboardData(UINT format, HANDLE mem) override;
    BOOL CloseClipboard() override;
    HANDLE GlobalAlloc(UINT flags, DWORD bytes) override;
    void* GlobalLock(HANDLE mem) override;
    BOOL GlobalUnlock(HANDLE mem) override;
    HANDLE GlobalFree(HANDLE mem) override;

    // The data on the clipboard by format, exactly the bytes of the memory handed over.
    std::map<UINT, std::vector<BYTE>> Clipboard;
    // The CF_UNICODETEXT data up to its end, as UTF-8; "" when there is none.
    std::string ClipboardText() const;
    HWND ClipboardOwner = 0;
    bool ClipboardOpen = false;
    // Another program holds the clipboard open: OpenClipboard fails with ERROR_ACCESS_DENIED.
    bool ClipboardHeldElsewhere = false;
    // SetClipboardData fails, as when the system runs short of memory for the data.
    bool ClipboardRefusesData = false;
    // Global memory allocated and neither freed nor handed to the clipboard.
    size_t GlobalBlocks() const { return GlobalMemory.size(); }

private:
    struct TGlobalBlock {
        std::vector<BYTE> Bytes;
        UINT Flags = 0;
        int Locks = 0;
    };
    std::map<HANDLE, TGlobalBlock> GlobalMemory;
    HANDLE NextGlobal = 0x5000;
    HWND OpenedBy = 0;

public:
    // --- end of clipboard area ---

    // --- files area ---
    std::string GetCurrentDirectoryW() override;
    BOOL SetCurrentDirectoryW(const char* path) override;
    DWORD GetFileAttributesW(const char* fileName) override;
    HANDLE CreateFileW(const char* fileName, DWORD access, DWORD shareMode, DWORD creationDisposition,
        DWORD flagsAndAttributes) override;
    DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) override;
    BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read) override;

    // Files by full path ("C:\\Program Files\\Ordavia\\help\\a.htm"), without regard to case; a
    // relative name is taken from CurrentDirectory. A folder exists when it holds a file or is
    // listed in Folders.
    std::map<std::string, std::vector<BYTE>, TNoCaseLess> Files;
    std::set<std::string, TNoCaseLess> Folders;
    std::string CurrentDirectory = "C:\\";
    // Files that exist but cannot be opened (ERROR_ACCESS_DENIED), as one another program locked.
    std::set<std::string, TNoCaseLess> LockedFiles;
    // The full path a name stands for here.
    std::string FullPath(const std::string& name) const;
    bool FolderExists(const std::string& path) const;

private:
    // An open file (its handle is a kernel handle): its bytes as opened, and how far it was read.
    struct TOpenFile {
        std::vector<BYTE> Bytes;
        size_t Pos = 0;
    };
    TOpenFile* OpenFile(HANDLE file);
    std::map<HANDLE, TOpenFile> OpenFiles;

public:
    // --- end of files area ---

private:
    struct TMapping {
        std::string Name;
        std::vector<std::uint8_t> Bytes;
    };
    struct TMutex {
        std::string Name;
        int LockCount = 0;
        bool HeldElsewhere = false;
    };
    struct TModule {
        std::string FileName;
        std::map<std::string, FARPROC> Exports;
        int Loads = 0;
        bool System = false;
    };
    struct THandleEntry {
        enum TKind { IsProcess, IsMapping, IsMutex, IsFile } Kind;
        DWORD Pid = 0;
        std::shared_ptr<TMapping> Mapping;
        std::shared_ptr<TMutex> Mutex;
    };

    HANDLE NewHandle(THandleEntry entry);
    TFakeProcess* ProcessOfHandle(HANDLE process);
    // Counts a call on another process and applies its fault; false when the call must fail
    // (LastError set). wnd: the window it addresses, 0 for a call on the process.
    bool CrossCall(DWORD pid, HWND wnd);
    LRESULT Deliver(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A show carried out by the window's own thread.
    BOOL ApplyShow(HWND wnd, int cmdShow);

    std::map<HWND, TWindow> Windows;
    std::vector<HWND> ZOrder; // top-level windows, topmost ones first
    HWND NextWindow = 0x20000;
    std::map<DWORD, TFakeProcess> Processes;
    DWORD NextPid = 1000;
    std::map<HANDLE, THandleEntry> Handles;
    HANDLE NextHandle = 0x100;
    std::map<std::string, std::weak_ptr<TMapping>> NamedMappings;
    std::map<std::string, std::weak_ptr<TMutex>> NamedMutexes;
    std::map<const void*, std::shared_ptr<TMapping>> Views;
    std::map<HMODULE, TModule> Modules;
    HMODULE NextModule = 0x10000000;
    std::map<std::string, UINT> RegisteredMessages;
    DWORD LastError = 0;
};

} // namespace fake
