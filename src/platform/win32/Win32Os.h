/*
 * Declares one adapter class per seam interface, each method forwarding to a single system call,
 * mostly the one of the same name, and joins them all in TWin32Os, the object UseWin32Os installs.
 * The adapters declare no fields; the only state they share is CrossProcessCounts, raised by the
 * calls that may reach another process. Strings cross the seam as UTF-8 in const char* and
 * std::string and are converted to UTF-16 inside each method, while the seam's handles and structs
 * are cast or copied field by field to the system's.
 */
#pragma once
// The adapter onto the real API: one thin call per seam call. Include this header before
// <windows.h>: the seam's constant names are macros there.
#include "platform/Os.h"

namespace plat {

// Calls that may cross into another process, counted so that benchmarks can report them.
struct TCrossProcessCounts {
    unsigned long SendMessages = 0; // every SendMessageW and SendMessageTimeoutW, whoever owns the window
    unsigned long MemoryCalls = 0; // Read/WriteProcessMemory, VirtualAllocEx/FreeEx, OpenProcess
};
// Defined once in the process adapter's file and raised by the window, hook and process adapters.
extern TCrossProcessCounts CrossProcessCounts;

// Window queries and commands; RECT, POINT and SCROLLINFO are rebuilt field by field between the
// seam's structs and the system's on every call.
class TWin32WindowApi : public virtual IWindowApi {
public:
    HWND FindWindowExW(HWND parent, HWND childAfter, const char* className, const char* title) override;
    BOOL GetWindowRect(HWND wnd, RECT& rect) override;
    BOOL IsWindow(HWND wnd) override;
    BOOL IsWindowVisible(HWND wnd) override;
    DWORD GetWindowThreadProcessId(HWND wnd, DWORD* processId) override;
    // Names longer than 255 characters come back cut to the 256-unit stack buffer.
    std::string GetClassNameW(HWND wnd) override;
    // Returns an empty string both for an empty title and when the window cannot be read.
    std::string GetWindowTextW(HWND wnd) override;
    // Counted on every call, even when the window belongs to this process.
    LRESULT SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL ShowWindow(HWND wnd, int cmdShow) override;
    BOOL ShowWindowAsync(HWND wnd, int cmdShow) override;
    BOOL SetForegroundWindow(HWND wnd) override;
    HWND GetForegroundWindow() override;
    HWND GetTopWindow(HWND wnd) override;
    HWND GetDesktopWindow() override;
    HWND GetLastActivePopup(HWND wnd) override;
    UINT RegisterWindowMessageW(const char* name) override;
    int GetSystemMetrics(int index) override;
    // The system always gets a RECT of its own, so rect may be null and is written only on
    // success.
    BOOL SystemParametersInfoW(UINT action, UINT param, RECT* rect, UINT winIni) override;
    void NotifyWinEvent(DWORD event, HWND wnd, LONG idObject, LONG idChild) override;
    // Takes a screen device context for one query and releases it; returns 0 when no context is
    // available.
    int GetScreenDeviceCaps(int index) override;
    BOOL SetWindowTextW(HWND wnd, const char* text) override;
    BOOL EnableWindow(HWND wnd, BOOL enable) override;
    BOOL IsWindowEnabled(HWND wnd) override;
    BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) override;
    BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) override;
    HWND SetFocus(HWND wnd) override;
    HWND GetFocus() override;
    HWND SetCapture(HWND wnd) override;
    BOOL ReleaseCapture() override;
    HWND GetCapture() override;
    // point is overwritten with the system's value even when the call fails.
    BOOL ScreenToClient(HWND wnd, POINT& point) override;
    BOOL ClientToScreen(HWND wnd, POINT& point) override;
    int SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, BOOL redraw) override;
    // Only the members selected by info.fMask are written back; the others keep the caller's
    // values.
    BOOL GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info) override;
};

// Process, module, error, timing and locale calls; OpenProcess and the four memory calls each add
// one to MemoryCalls before calling the system.
class TWin32ProcessApi : public virtual IProcessApi {
public:
    DWORD GetCurrentProcessId() override;
    HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId) override;
    // read, when given, receives the byte count even when the call fails.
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
    // The system's text for code, with trailing line breaks, spaces and full stops trimmed.
    std::string SysErrorMessage(DWORD code) override;
    void Sleep(DWORD milliseconds) override;
    DWORD GetTickCount() override;
    // Fills only the version numbers, platform id and service pack name; other fields of info keep
    // their values.
    BOOL GetVersionExW(OSVERSIONINFO& info) override;
    // Returns the system's count, which includes the terminator, while data holds the text without
    // it, or is emptied on failure.
    int GetLocaleInfoW(DWORD locale, DWORD type, std::string& data) override;
};

class TWin32KernelObjectApi : public virtual IKernelObjectApi {
public:
    BOOL CloseHandle(HANDLE handle) override;
    HANDLE CreateFileMappingW(HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name) override;
    HANDLE OpenFileMappingW(DWORD access, BOOL inherit, const char* name) override;
    void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD size) override;
    BOOL UnmapViewOfFile(const void* view) override;
    HANDLE CreateMutexW(BOOL initialOwner, const char* name) override;
    HANDLE OpenMutexW(DWORD access, BOOL inherit, const char* name) override;
    BOOL ReleaseMutex(HANDLE mutex) override;
    DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) override;
};

class TWin32HookApi : public virtual IHookApi {
public:
    HHOOK SetWindowsHookExW(int idHook, FARPROC proc, HMODULE module, DWORD threadId) override;
    BOOL UnhookWindowsHookEx(HHOOK hook) override;
    LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
    // result, when given, receives the reply even after a failure or timeout; counted like
    // SendMessageW.
    LRESULT SendMessageTimeoutW(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, std::uintptr_t* result) override;
    // Creates a message-only window that owns method until it is destroyed; returns null when the
    // window class cannot be registered or creation fails.
    HWND AllocateHWnd(TWndMethod method) override;
    // Destroying the window also deletes the method handed to AllocateHWnd.
    void DeallocateHWnd(HWND wnd) override;
    LRESULT DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type) override;
};

class TWin32ShellApi : public virtual IShellApi {
public:
    // Doubles its buffer from MAX_PATH + 1 units while the name may be cut; an empty string means
    // failure or a name too long.
    std::string GetModuleFileNameW(HMODULE module) override;
    BOOL IsIconic(HWND wnd) override;
    BOOL BringWindowToTop(HWND wnd) override;
    HMODULE ShellExecuteW(HWND wnd, const char* operation, const char* file, const char* parameters,
        const char* directory, int showCmd) override;
};

class TWin32InputApi : public virtual IInputApi {
public:
    std::int16_t GetAsyncKeyState(int vKey) override;
    BOOL GetCursorPos(POINT& point) override;
    HWND WindowFromPoint(POINT point) override;
    std::int16_t GetKeyState(int vKey) override;
    BOOL PeekMessageW(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove) override;
    BOOL RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT vk) override;
    BOOL UnregisterHotKey(HWND wnd, int id) override;
};

// Text values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are converted both ways, so every size a
// caller passes or receives for them counts UTF-8 bytes.
class TWin32RegistryApi : public virtual IRegistryApi {
public:
    // result is set to 0 on any failure.
    LONG RegOpenKeyExW(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result) override;
    LONG RegCreateKeyExW(
        HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result, DWORD* disposition) override;
    // size is in and out: its input is the room in data, its output the bytes needed; too little
    // room gives ERROR_MORE_DATA with the needed size.
    LONG RegQueryValueExW(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override;
    LONG RegSetValueExW(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override;
    LONG RegDeleteValueW(HKEY key, const char* name) override;
    LONG RegDeleteKeyW(HKEY key, const char* subKey) override;
    LONG RegCloseKey(HKEY key) override;
};

class TWin32ClipboardApi : public virtual IClipboardApi {
public:
    BOOL OpenClipboard(HWND newOwner) override;
    BOOL EmptyClipboard() override;
    HANDLE SetClipboardData(UINT format, HANDLE mem) override;
    BOOL CloseClipboard() override;
    HANDLE GlobalAlloc(UINT flags, DWORD bytes) override;
    void* GlobalLock(HANDLE mem) override;
    BOOL GlobalUnlock(HANDLE mem) override;
    HANDLE GlobalFree(HANDLE mem) override;
};

class TWin32FileApi : public virtual IFileApi {
public:
    std::string GetCurrentDirectoryW() override;
    BOOL SetCurrentDirectoryW(const char* path) override;
    DWORD GetFileAttributesW(const char* fileName) override;
    HANDLE CreateFileW(const char* fileName, DWORD access, DWORD shareMode, DWORD creationDisposition,
        DWORD flagsAndAttributes) override;
    DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) override;
    BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read) override;
};

// All adapters joined into one object, the type UseWin32Os installs.
class TWin32Os : public IOs,
                 public TWin32WindowApi,
                 public TWin32ProcessApi,
                 public TWin32KernelObjectApi,
                 public TWin32HookApi,
                 public TWin32ShellApi,
                 public TWin32InputApi,
                 public TWin32RegistryApi,
                 public TWin32ClipboardApi,
                 public TWin32FileApi { };

// Installs a process-wide TWin32Os as the seam.
void UseWin32Os();

} // namespace plat
