/*
 * Carries out the fake desktop's window, process, memory, module, kernel-object, clock and locale
 * calls against in-memory maps, and keeps each fake process's address space. Window calls look
 * handles up in Windows. Calls that reach another process's window or memory first pass through
 * CrossCall, which counts them, asks the test's CrossFault what goes wrong, and may end the
 * process, hang a window or destroy windows before the call goes on. Kernel handles live in
 * Handles, while named mappings and mutexes are found through weak pointers, so a name lasts only
 * while some handle or view holds its object. Failures set LastError, which GetLastError answers.
 */
#include "support/FakeDesktop.h"

#include "platform/Consts.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include <gtest/gtest.h>

#include "base/Utf.h"

namespace fake {

// Commits a zeroed region of whole pages at NextBase. AskedSizes keeps the size asked for, which
// the overrun check uses. A size of 0 answers 0, the failed address.
ADDR TFakeProcess::Alloc(DWORD size)
{
    if (size == 0)
        return 0;
    // Rounds up to whole pages: size 5000 with PageSize 4096 gives (5000 + 4095) / 4096 * 4096 =
    // 8192.
    ADDR length = (size + PageSize - 1) / PageSize * PageSize;
    ADDR base = NextBase;
    Regions[base].assign(length, 0);
    AskedSizes[base] = size;
    // A guard page between regions, so that running off one region fails as on Windows.
    NextBase += length + PageSize;
    return base;
}

// Erases by base address only, so an address inside a region, not at its start, finds nothing and
// answers false.
bool TFakeProcess::Free(ADDR base)
{
    AskedSizes.erase(base);
    return Regions.erase(base) != 0;
}

// Answers the committed, page-rounded length, not the size asked for, and 0 for an address that is
// no region's base.
DWORD TFakeProcess::RegionSize(ADDR base) const
{
    auto it = Regions.find(base);
    return it == Regions.end() ? 0 : static_cast<DWORD>(it->second.size());
}

// upper_bound gives the first region starting above address, and stepping back one lands on the
// only candidate. The whole span must lie inside that one region, so a span running into the guard
// page after it is not committed.
bool TFakeProcess::IsCommitted(ADDR address, DWORD size) const
{
    auto it = Regions.upper_bound(address);
    if (it == Regions.begin())
        return false;
    --it;
    return address >= it->first && address + size <= it->first + it->second.size();
}

// True when any FailAt address lies in [address, address + size); a size of 0 touches nothing.
bool TFakeProcess::Touches(ADDR address, DWORD size) const
{
    for (ADDR a : FailAt)
        if (a >= address && a < address + size)
            return true;
    return false;
}

// Nothing is copied unless the whole span is committed and holds no fault address, so a failed
// read leaves dest untouched.
bool TFakeProcess::Read(ADDR address, void* dest, DWORD size) const
{
    if (!IsCommitted(address, size) || Touches(address, size))
        return false;
    // IsCommitted has just found a region starting at or below address, so stepping back from
    // upper_bound is valid.
    auto it = std::prev(Regions.upper_bound(address));
    std::memcpy(dest, it->second.data() + (address - it->first), size);
    return true;
}

// Checks against the size asked for, not the page-rounded region. With 5000 asked, a write of 100
// bytes at base + 4950 ends at 5050, is counted 50 bytes past and fails the test, yet the write
// itself still succeeds inside the 8192-byte region.
void TFakeProcess::CheckWithinAllocation(ADDR address, DWORD size)
{
    auto it = Regions.upper_bound(address);
    // No region starts at or below the address.
    if (it == Regions.begin())
        return;
    --it;
    // A write that starts outside every allocation simply fails, as on Windows.
    if (address >= it->first + it->second.size())
        return;
    ADDR end = it->first + AskedSizes[it->first];
    if (address + size > end) {
        ++WritesPastAllocation;
        ADD_FAILURE() << "process " << Pid << ": a write of " << size << " bytes at 0x" << std::hex << address
                      << " runs " << std::dec << (address + size - end) << " bytes past its allocation of "
                      << AskedSizes[it->first] << " bytes";
    }
}

// The overrun check runs first and on its own. It flags a write that then lands inside the rounded
// region and succeeds, and it also checks a write that a fault address later makes fail.
bool TFakeProcess::Write(ADDR address, const void* source, DWORD size)
{
    CheckWithinAllocation(address, size);
    if (!IsCommitted(address, size) || Touches(address, size))
        return false;
    auto it = std::prev(Regions.upper_bound(address));
    std::memcpy(it->second.data() + (address - it->first), source, size);
    return true;
}

TFakeDesktop::TFakeDesktop()
{
    Processes[ProgramPid].Pid = ProgramPid;
    Version.dwMajorVersion = 5;
    Version.dwMinorVersion = 1;
    Version.dwBuildNumber = 2600;
    Version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::strcpy(Version.szCSDVersion, "Service Pack 2");
    TModule kernel;
    kernel.FileName = "kernel32.dll";
    kernel.System = true;
    kernel.Loads = 1;
    // Only their presence matters: the fake's memory calls go through the seam.
    kernel.Exports = { { "VirtualAllocEx", 1 }, { "VirtualFreeEx", 2 } };
    // Module handles count up from NextModule, one for each module registered.
    Modules[NextModule++] = kernel;
    SetOs(this);
}

// Uninstalls the desktop, so later calls no longer reach this object.
TFakeDesktop::~TFakeDesktop()
{
    SetOs(nullptr);
}

// Handles step by 4 from NextWindow: the first window is 0x20000 and the next 0x20004. A child
// joins its parent's Children list. A topmost top-level window goes to the front of ZOrder, and
// any other goes just below the last topmost one, which keeps topmost windows first.
HWND TFakeDesktop::CreateFakeWindow(const TWindowInit& init)
{
    TWindow w;
    w.Handle = NextWindow;
    NextWindow += 4;
    w.ClassName = init.ClassName;
    w.Title = init.Title;
    w.Parent = init.Parent;
    w.Owner = init.Owner;
    w.ProcessId = init.ProcessId ? init.ProcessId : ProgramPid;
    w.Rect = init.Rect;
    w.Visible = init.Visible;
    w.Enabled = init.Enabled;
    w.Topmost = init.Topmost;
    w.Proc = init.Proc;
    Windows[w.Handle] = w;
    if (init.Parent) {
        Windows[init.Parent].Children.push_back(w.Handle);
    } else if (init.Topmost) {
        ZOrder.insert(ZOrder.begin(), w.Handle);
    } else {
        auto firstPlain = std::find_if(ZOrder.begin(), ZOrder.end(), [&](HWND h) { return !Windows[h].Topmost; });
        ZOrder.insert(firstPlain, w.Handle);
    }
    return w.Handle;
}

// Destroys the children first, depth first. It then unlinks the window from its parent and from
// ZOrder and clears foreground, focus and capture if they pointed at it. An unknown handle is
// ignored, so destroying a window twice does nothing the second time.
void TFakeDesktop::DestroyFakeWindow(HWND wnd)
{
    auto it = Windows.find(wnd);
    if (it == Windows.end())
        return;
    // Takes a copy, because each child's destruction erases that child from this very list.
    std::vector<HWND> children = it->second.Children;
    for (HWND c : children)
        DestroyFakeWindow(c);
    it = Windows.find(wnd);
    HWND parent = it->second.Parent;
    if (parent && Windows.count(parent)) {
        auto& siblings = Windows[parent].Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), wnd), siblings.end());
    }
    ZOrder.erase(std::remove(ZOrder.begin(), ZOrder.end(), wnd), ZOrder.end());
    Windows.erase(it);
    if (Foreground == wnd)
        Foreground = 0;
    if (Focus == wnd)
        Focus = 0;
    if (Capture == wnd)
        Capture = 0;
}

// Null for an unknown or destroyed handle. The pointer points into the Windows map and is no
// longer valid once that window is destroyed.
TWindow* TFakeDesktop::Window(HWND wnd)
{
    auto it = Windows.find(wnd);
    return it == Windows.end() ? nullptr : &it->second;
}

// Takes messages from the front, so they are delivered in the order posted, and a message a
// procedure posts during the pump is delivered in the same call. A message whose window is gone or
// has no procedure is dropped but still counted.
int TFakeDesktop::PumpMessages()
{
    int delivered = 0;
    while (!Posted.empty()) {
        TPostedMessage m = Posted.front();
        Posted.erase(Posted.begin());
        TWindow* w = Window(m.Wnd);
        if (w && w->Proc) {
            // Copied because the procedure may destroy its window, which would free the stored
            // function while it runs.
            TWndProc proc = w->Proc;
            proc(m.Wnd, m.Msg, m.WParam, m.LParam);
        }
        ++delivered;
    }
    return delivered;
}

// Calls within the program's own process are neither counted nor faulted. Otherwise the counter
// rises before CrossFault is asked, so the first cross call is number 1. After the fault is
// applied, a window call fails if its window is gone, and a process call fails if the process is
// unknown or has ended.
bool TFakeDesktop::CrossCall(DWORD pid, HWND wnd)
{
    if (pid == ProgramPid)
        return true;
    ++CrossProcessCalls;
    TCrossFault fault = CrossFault ? CrossFault(CrossProcessCalls, wnd) : TCrossFault::None;
    switch (fault) {
    case TCrossFault::ProcessGone:
        // Ending the process also destroys its windows, so a call on one of them then fails below
        // with ERROR_INVALID_WINDOW_HANDLE.
        EndFakeProcess(pid);
        break;
    case TCrossFault::ReadFails:
        // Only calls on the process itself (wnd 0) fail here; a window call goes on unaffected.
        if (!wnd) {
            LastError = ERROR_PARTIAL_COPY;
            return false;
        }
        break;
    case TCrossFault::Unanswered:
        // The window stays hung for every later call until ResumeWindow.
        if (wnd)
            HungWindows.insert(wnd);
        break;
    case TCrossFault::WindowVanished:
        if (wnd) {
            DestroyFakeWindow(wnd);
        } else {
            // Collected first, because destroying windows while looping over the map would erase
            // entries under the loop.
            std::vector<HWND> gone;
            for (auto& w : Windows)
                if (w.second.ProcessId == pid)
                    gone.push_back(w.first);
            for (HWND g : gone)
                DestroyFakeWindow(g);
        }
        break;
    case TCrossFault::None:
        break;
    }
    if (wnd && !Window(wnd)) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return false;
    }
    auto p = Processes.find(pid);
    if (!wnd && (p == Processes.end() || p->second.Ended)) {
        LastError = ERROR_ACCESS_DENIED;
        return false;
    }
    return true;
}

// Process.at throws for an unknown pid. The entry stays with Ended set, so handles on it still
// resolve and WaitForSingleObject reports it signalled.
void TFakeDesktop::EndFakeProcess(DWORD pid)
{
    Processes.at(pid).Ended = true;
    std::vector<HWND> gone;
    for (auto& w : Windows)
        if (w.second.ProcessId == pid)
            gone.push_back(w.first);
    for (HWND g : gone)
        DestroyFakeWindow(g);
}

// Searches ZOrder for top-level windows (parent 0 or DesktopWindow) and otherwise the parent's
// children, starting after childAfter. A childAfter missing from that list ends the search with 0
// and leaves LastError as it was. A null className or title matches any window; otherwise names
// must match exactly, case included.
HWND TFakeDesktop::FindWindowExW(HWND parent, HWND childAfter, const char* className, const char* title)
{
    const std::vector<HWND>* list = &ZOrder;
    if (parent && parent != DesktopWindow) {
        TWindow* p = Window(parent);
        if (!p) {
            LastError = ERROR_INVALID_WINDOW_HANDLE;
            return 0;
        }
        list = &p->Children;
    }
    auto it = list->begin();
    if (childAfter) {
        it = std::find(list->begin(), list->end(), childAfter);
        if (it == list->end())
            return 0;
        ++it;
    }
    for (; it != list->end(); ++it) {
        const TWindow& w = Windows[*it];
        if (className && w.ClassName != className)
            continue;
        if (title && w.Title != title)
            continue;
        return w.Handle;
    }
    LastError = ERROR_FILE_NOT_FOUND;
    return 0;
}

BOOL TFakeDesktop::GetWindowRect(HWND wnd, RECT& rect)
{
    TWindow* w = Window(wnd);
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    rect = w->Rect;
    return TRUE;
}

BOOL TFakeDesktop::IsWindow(HWND wnd)
{
    return Window(wnd) ? TRUE : FALSE;
}

BOOL TFakeDesktop::IsWindowVisible(HWND wnd)
{
    // Visible only when it and every ancestor are visible, as on Windows.
    for (TWindow* w = Window(wnd); w; w = w->Parent ? Window(w->Parent) : nullptr)
        if (!w->Visible)
            return FALSE;
    // Also reached for an unknown handle, since the loop then never runs; this check answers FALSE
    // for that case.
    return Window(wnd) ? TRUE : FALSE;
}

// Derives a thread id from the process id, one thread for each process: pid 1000 gives 4001, and
// the program's 100 gives 401. The process id is written even on failure, as 0.
DWORD TFakeDesktop::GetWindowThreadProcessId(HWND wnd, DWORD* processId)
{
    TWindow* w = Window(wnd);
    if (processId)
        *processId = w ? w->ProcessId : 0;
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return 0;
    }
    return w->ProcessId * 4 + 1;
}

// An unknown window answers an empty string and leaves LastError as it was.
std::string TFakeDesktop::GetClassNameW(HWND wnd)
{
    TWindow* w = Window(wnd);
    return w ? w->ClassName : std::string();
}

std::string TFakeDesktop::GetWindowTextW(HWND wnd)
{
    TWindow* w = Window(wnd);
    return w ? w->Title : std::string();
}

// Every send is recorded in Sent before any check, so failed sends appear there too. CrossCall
// runs first because it may hang or destroy the window. A hung window then takes the call, counts
// it and answers 0.
LRESULT TFakeDesktop::SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Sent.push_back({ wnd, msg, wParam, lParam });
    TWindow* w = Window(wnd);
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return 0;
    }
    if (!CrossCall(w->ProcessId, wnd))
        return 0;
    if (HungWindows.count(wnd)) {
        ++CallsThatWouldHang;
        return 0;
    }
    return Deliver(wnd, msg, wParam, lParam);
}

// Answers 0 for a missing window or one without a procedure.
LRESULT TFakeDesktop::Deliver(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindow* w = Window(wnd);
    if (!w || !w->Proc)
        return 0;
    TWndProc proc = w->Proc; // the procedure may destroy its window
    return proc(wnd, msg, wParam, lParam);
}

// Only queues the message; nothing is delivered until PumpMessages, and no cross-process fault
// applies.
BOOL TFakeDesktop::PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Window(wnd)) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    Posted.push_back({ wnd, msg, wParam, lParam });
    return TRUE;
}

// A hung window answers FALSE and counts the call, with nothing queued; ShowWindowAsync queues
// instead.
BOOL TFakeDesktop::ShowWindow(HWND wnd, int cmdShow)
{
    TWindow* w = Window(wnd);
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    if (!CrossCall(w->ProcessId, wnd))
        return FALSE;
    if (HungWindows.count(wnd)) {
        ++CallsThatWouldHang;
        return FALSE;
    }
    return ApplyShow(wnd, cmdShow);
}

// Answers whether the window was visible before, as ShowWindow does. Any command but SW_HIDE shows
// the window. A window that ignores shows, or refuses to come back, keeps its state and answers
// its old visibility. Only SW_SHOW, SW_SHOWNORMAL and SW_RESTORE also make it the foreground
// window.
BOOL TFakeDesktop::ApplyShow(HWND wnd, int cmdShow)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    bool wasVisible = w->Visible;
    bool visible = cmdShow != SW_HIDE;
    if (w->IgnoresShowWindow || (visible && w->RefusesToShow))
        return wasVisible;
    w->Visible = visible;
    if (cmdShow == SW_SHOW || cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE)
        Foreground = wnd;
    if (visible != wasVisible) {
        // The listeners are copied, so a listener that adds or removes listeners does not disturb
        // this loop.
        auto listeners = OnVisibilityChanged;
        for (auto& f : listeners)
            f(wnd, visible);
    }
    return wasVisible ? TRUE : FALSE;
}

// Succeeds once the call is accepted, whatever the show then does; a hung window keeps the command
// for ResumeWindow.
BOOL TFakeDesktop::ShowWindowAsync(HWND wnd, int cmdShow)
{
    TWindow* w = Window(wnd);
    if (!w) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    if (!CrossCall(w->ProcessId, wnd))
        return FALSE;
    if (HungWindows.count(wnd)) {
        QueuedShows[wnd].push_back(cmdShow);
        return TRUE;
    }
    ApplyShow(wnd, cmdShow);
    return TRUE;
}

// Applies the queued shows in the order they were made, once the window is no longer hung.
void TFakeDesktop::ResumeWindow(HWND wnd)
{
    HungWindows.erase(wnd);
    // Moved out and then erased, so no entry is left behind, even for a window that had nothing
    // queued.
    std::vector<int> queued = std::move(QueuedShows[wnd]);
    QueuedShows.erase(wnd);
    for (int cmdShow : queued)
        ApplyShow(wnd, cmdShow);
}

// Only Foreground moves; focus and z-order stay as they were.
BOOL TFakeDesktop::SetForegroundWindow(HWND wnd)
{
    if (!Window(wnd))
        return FALSE;
    Foreground = wnd;
    return TRUE;
}

HWND TFakeDesktop::GetForegroundWindow()
{
    return Foreground;
}

// For 0 or the desktop, answers the front of ZOrder, which is the topmost window. For a window,
// answers its first child, or 0 when it has none or is unknown.
HWND TFakeDesktop::GetTopWindow(HWND wnd)
{
    if (!wnd || wnd == DesktopWindow)
        return ZOrder.empty() ? 0 : ZOrder.front();
    TWindow* w = Window(wnd);
    return w && !w->Children.empty() ? w->Children.front() : 0;
}

HWND TFakeDesktop::GetDesktopWindow()
{
    return DesktopWindow;
}

// Every window counts as its own last active popup here.
HWND TFakeDesktop::GetLastActivePopup(HWND wnd)
{
    return wnd;
}

// The same name always answers the same id. New names take ids upward from 0xC000 in the order
// registered, so the first is 0xC000 and the second 0xC001. Names compare case-sensitively here.
UINT TFakeDesktop::RegisterWindowMessageW(const char* name)
{
    auto it = RegisteredMessages.find(name);
    if (it != RegisteredMessages.end())
        return it->second;
    UINT id = 0xC000 + static_cast<UINT>(RegisteredMessages.size());
    RegisteredMessages[name] = id;
    return id;
}

// Only the two DPI indices answer; every other index answers 0.
int TFakeDesktop::GetScreenDeviceCaps(int index)
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? LogPixels : 0;
}

// The screen size comes from the public fields, and any metric not listed answers 0.
int TFakeDesktop::GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return ScreenWidth;
    if (index == SM_CYSCREEN)
        return ScreenHeight;
    // Windows XP's default scheme.
    if (index == SM_CXVSCROLL || index == SM_CYHSCROLL)
        return 17;
    if (index == SM_CXEDGE || index == SM_CYEDGE)
        return 2;
    return 0;
}

// Serves only SPI_GETWORKAREA with a rectangle to fill; the other arguments are ignored.
BOOL TFakeDesktop::SystemParametersInfoW(UINT action, UINT /*param*/, RECT* rect, UINT /*winIni*/)
{
    if (action != SPI_GETWORKAREA || !rect)
        return FALSE;
    *rect = WorkArea;
    return TRUE;
}

// Process ids step by 4 from NextPid, so the first fake process is 1000 and the next 1004, apart
// from ProgramPid.
DWORD TFakeDesktop::CreateFakeProcess()
{
    DWORD pid = NextPid;
    NextPid += 4;
    Processes[pid].Pid = pid;
    return pid;
}

// at throws for an unknown pid rather than adding an entry.
TFakeProcess& TFakeDesktop::Process(DWORD pid)
{
    return Processes.at(pid);
}

// Handles step by 4 from NextHandle and are shared by processes, mappings, mutexes and files, so
// each call checks the entry's Kind.
HANDLE TFakeDesktop::NewHandle(THandleEntry entry)
{
    HANDLE h = NextHandle;
    NextHandle += 4;
    Handles[h] = std::move(entry);
    return h;
}

// Answers the process even after it has ended; the callers then fail through CrossCall.
TFakeProcess* TFakeDesktop::ProcessOfHandle(HANDLE process)
{
    auto it = Handles.find(process);
    if (it == Handles.end() || it->second.Kind != THandleEntry::IsProcess) {
        LastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return &Processes.at(it->second.Pid);
}

DWORD TFakeDesktop::GetCurrentProcessId()
{
    return ProgramPid;
}

// Records the access asked for, so tests can check it. The cross call runs before the lookup, so a
// fault can end the process first.
HANDLE TFakeDesktop::OpenProcess(DWORD access, BOOL /*inherit*/, DWORD processId)
{
    LastOpenAccess = access;
    if (!CrossCall(processId, 0)) {
        // CrossCall's own error is replaced, so every failure except DenyOpen reports
        // ERROR_INVALID_PARAMETER.
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    auto it = Processes.find(processId);
    if (processId == 0 || it == Processes.end()) {
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    if (it->second.Ended) {
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    if (it->second.DenyOpen) {
        LastError = 5; // ERROR_ACCESS_DENIED
        return 0;
    }
    THandleEntry e { THandleEntry::IsProcess, processId, nullptr, nullptr };
    return NewHandle(e);
}

// The call is logged in MemoryCalls only after the handle and cross-call checks pass, and it is
// logged whether or not the read succeeds. There is no partial copy: the count read is either size
// or 0.
BOOL TFakeDesktop::ReadProcessMemory(HANDLE process, ADDR source, void* dest, DWORD size, DWORD* read)
{
    TFakeProcess* p = ProcessOfHandle(process);
    if (!p)
        return FALSE;
    if (!CrossCall(p->Pid, 0))
        return FALSE;
    MemoryCalls.push_back({ TMemoryCall::Read, source, size });
    bool ok = p->Read(source, dest, size);
    if (read)
        *read = ok ? size : 0;
    if (!ok)
        LastError = ERROR_PARTIAL_COPY;
    return ok ? TRUE : FALSE;
}

// Same order as ReadProcessMemory; the target's overrun check runs inside TFakeProcess::Write.
BOOL TFakeDesktop::WriteProcessMemory(HANDLE process, ADDR dest, const void* source, DWORD size, DWORD* written)
{
    TFakeProcess* p = ProcessOfHandle(process);
    if (!p)
        return FALSE;
    if (!CrossCall(p->Pid, 0))
        return FALSE;
    MemoryCalls.push_back({ TMemoryCall::Write, dest, size });
    bool ok = p->Write(dest, source, size);
    if (written)
        *written = ok ? size : 0;
    if (!ok)
        LastError = ERROR_PARTIAL_COPY;
    return ok ? TRUE : FALSE;
}

// The address asked for is ignored, and the region goes at the process's next base. Only committed
// read-write memory of nonzero size is served.
ADDR TFakeDesktop::VirtualAllocEx(HANDLE process, ADDR /*address*/, DWORD size, DWORD allocationType, DWORD protect)
{
    TFakeProcess* p = ProcessOfHandle(process);
    if (!p)
        return 0;
    if (!CrossCall(p->Pid, 0))
        return 0;
    if (!(allocationType & MEM_COMMIT) || protect != PAGE_READWRITE || size == 0) {
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    return p->Alloc(size);
}

// Frees only with MEM_RELEASE, size 0 and a region's exact base, and then the whole region goes at
// once.
BOOL TFakeDesktop::VirtualFreeEx(HANDLE process, ADDR address, DWORD size, DWORD freeType)
{
    TFakeProcess* p = ProcessOfHandle(process);
    if (!p)
        return FALSE;
    if (!CrossCall(p->Pid, 0))
        return FALSE;
    if (freeType != MEM_RELEASE || size != 0 || !p->Free(address)) {
        LastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    return TRUE;
}

namespace {
// Answers the part after the last backslash or slash, or the whole path when there is neither.
std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// The module is registered with no loads, so GetModuleHandleW does not find it until LoadLibraryW
// loads it. Registering one name twice makes two modules, and name lookups meet the one with the
// lower handle first.
void TFakeDesktop::RegisterModule(const std::string& fileName, std::map<std::string, FARPROC> exports)
{
    TModule m;
    m.FileName = fileName;
    m.Exports = std::move(exports);
    Modules[NextModule++] = m;
}

// Removes the first module of that name, compared without case, whatever its load count.
void TFakeDesktop::UnregisterModule(const std::string& fileName)
{
    for (auto it = Modules.begin(); it != Modules.end(); ++it)
        if (strcasecmp(it->second.FileName.c_str(), fileName.c_str()) == 0) {
            Modules.erase(it);
            return;
        }
}

// Answers 0 when no module has that name.
int TFakeDesktop::LoadCount(const std::string& fileName) const
{
    for (auto& [h, m] : Modules)
        if (strcasecmp(m.FileName.c_str(), fileName.c_str()) == 0)
            return m.Loads;
    return 0;
}

// Finds only a loaded module, by base name and without case; finding it adds no load.
HMODULE TFakeDesktop::GetModuleHandleW(const char* name)
{
    for (auto& [h, m] : Modules)
        if (m.Loads > 0 && strcasecmp(m.FileName.c_str(), BaseName(name).c_str()) == 0)
            return h;
    LastError = ERROR_MOD_NOT_FOUND;
    return 0;
}

HMODULE TFakeDesktop::LoadLibraryW(const char* fileName)
{
    // Any folder is accepted: the fake file system is flat.
    for (auto& [h, m] : Modules)
        if (strcasecmp(m.FileName.c_str(), BaseName(fileName).c_str()) == 0) {
            // Each load counts, and FreeLibrary must balance it.
            ++m.Loads;
            // Compared case-sensitively, unlike the lookup above, so only the exact file name
            // reaches the hook library's load tracking.
            if (m.FileName == HookLibraryFileName)
                HookLibraryLoadsChanged(h, m.Loads);
            return h;
        }
    LastError = ERROR_MOD_NOT_FOUND;
    return 0;
}

// Freeing a module with no loads left fails; the module stays registered at zero loads.
BOOL TFakeDesktop::FreeLibrary(HMODULE module)
{
    auto it = Modules.find(module);
    if (it == Modules.end() || it->second.Loads == 0) {
        LastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    --it->second.Loads;
    if (it->second.FileName == HookLibraryFileName)
        HookLibraryLoadsChanged(module, it->second.Loads);
    return TRUE;
}

// The module argument is ignored, so any module of the process answers the image file. An empty
// name sets ERROR_ACCESS_DENIED and is still returned.
std::string TFakeDesktop::GetModuleFileNameExW(HANDLE process, HMODULE /*module*/)
{
    TFakeProcess* p = ProcessOfHandle(process);
    if (!p)
        return "";
    if (p->ImageFileName.empty())
        LastError = ERROR_ACCESS_DENIED;
    return p->ImageFileName;
}

// Works on any registered module, loaded or not.
FARPROC TFakeDesktop::GetProcAddress(HMODULE module, const char* name)
{
    auto it = Modules.find(module);
    if (it == Modules.end()) {
        LastError = ERROR_MOD_NOT_FOUND;
        return 0;
    }
    auto e = it->second.Exports.find(name);
    if (e == it->second.Exports.end()) {
        LastError = ERROR_PROC_NOT_FOUND;
        return 0;
    }
    return e->second;
}

DWORD TFakeDesktop::GetLastError()
{
    return LastError;
}
void TFakeDesktop::SetLastError(DWORD code)
{
    LastError = code;
}

// Known codes answer a fixed message; any other code answers "Error " and the decimal code, e.g.
// "Error 5".
std::string TFakeDesktop::SysErrorMessage(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect";
    case ERROR_MOD_NOT_FOUND:
        return "The specified module could not be found";
    case ERROR_PARTIAL_COPY:
        return "Only part of a ReadProcessMemory or WriteProcessMemory request was completed";
    case ERROR_INVALID_WINDOW_HANDLE:
        return "Invalid window handle";
    default:
        return "Error " + std::to_string(code);
    }
}

// Moves the virtual clock first, so OnSleep sees the new time; nothing really waits.
void TFakeDesktop::Sleep(DWORD milliseconds)
{
    Now += milliseconds;
    if (OnSleep)
        OnSleep(milliseconds);
}

// The virtual clock starts at 1000 and moves only through Sleep or a test setting Now.
DWORD TFakeDesktop::GetTickCount()
{
    return Now;
}

// Answers only for the user's default locale. The count adds one for a terminating NUL: "M/d/yyyy"
// answers 9.
int TFakeDesktop::GetLocaleInfoW(DWORD locale, DWORD type, std::string& data)
{
    auto it = LocaleInfo.find(type);
    if (locale != LOCALE_USER_DEFAULT || it == LocaleInfo.end()) {
        LastError = ERROR_INVALID_PARAMETER;
        data.clear();
        return 0;
    }
    data = it->second;
    return static_cast<int>(Utf8Length(data)) + 1;
}

BOOL TFakeDesktop::GetVersionExW(OSVERSIONINFO& info)
{
    info = Version;
    return TRUE;
}

// Dropping the entry releases its share of any mapping or mutex. Once no handle or view holds a
// named object, its name can no longer be opened.
BOOL TFakeDesktop::CloseHandle(HANDLE handle)
{
    if (Handles.erase(handle) == 0) {
        LastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    return TRUE;
}

// Serves only page-file-backed read-write mappings of nonzero size with a zero high size word. A
// name whose object still lives gets a new handle to that object, with its first size kept and
// ERROR_ALREADY_EXISTS set. Otherwise a zeroed object is made and LastError cleared, so a caller
// checking it after success sees 0.
HANDLE TFakeDesktop::CreateFileMappingW(HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name)
{
    if (file != INVALID_HANDLE_VALUE || protect != PAGE_READWRITE || sizeHigh != 0 || sizeLow == 0) {
        LastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    std::string key = name ? name : "";
    if (!key.empty()) {
        auto it = NamedMappings.find(key);
        if (it != NamedMappings.end())
            if (auto existing = it->second.lock()) {
                LastError = ERROR_ALREADY_EXISTS;
                return NewHandle({ THandleEntry::IsMapping, 0, existing, nullptr });
            }
    }
    auto m = std::make_shared<TMapping>();
    m->Name = key;
    m->Bytes.assign(sizeLow, 0);
    if (!key.empty())
        NamedMappings[key] = m;
    LastError = 0;
    return NewHandle({ THandleEntry::IsMapping, 0, m, nullptr });
}

// Opens only a name whose object is still alive. A null name looks up "", under which no mapping
// is ever registered.
HANDLE TFakeDesktop::OpenFileMappingW(DWORD /*access*/, BOOL /*inherit*/, const char* name)
{
    auto it = NamedMappings.find(name ? name : "");
    std::shared_ptr<TMapping> m = it == NamedMappings.end() ? nullptr : it->second.lock();
    if (!m) {
        LastError = ERROR_FILE_NOT_FOUND;
        return 0;
    }
    return NewHandle({ THandleEntry::IsMapping, 0, m, nullptr });
}

// Every view of one mapping is the same pointer to its bytes, so views through different handles
// see each other's writes. A size of 0 passes the check, and any nonzero offset is refused.
void* TFakeDesktop::MapViewOfFile(HANDLE mapping, DWORD /*access*/, DWORD offsetHigh, DWORD offsetLow, DWORD size)
{
    auto it = Handles.find(mapping);
    if (it == Handles.end() || it->second.Kind != THandleEntry::IsMapping || offsetHigh || offsetLow
        || size > it->second.Mapping->Bytes.size()) {
        LastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    void* view = it->second.Mapping->Bytes.data();
    // Views keeps the mapping alive after its handles close. Mapping one object twice stores a
    // single entry, so one unmap removes it.
    Views[view] = it->second.Mapping;
    return view;
}

// Keyed by the view's address, so a second unmap of the same address fails.
BOOL TFakeDesktop::UnmapViewOfFile(const void* view)
{
    if (Views.erase(view) == 0) {
        LastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    return TRUE;
}

// When a live mutex of that name exists, it is opened with ERROR_ALREADY_EXISTS and not taken,
// even with initialOwner set. Otherwise a new mutex is made and taken once if asked.
HANDLE TFakeDesktop::CreateMutexW(BOOL initialOwner, const char* name)
{
    std::string key = name ? name : "";
    std::shared_ptr<TMutex> m;
    if (!key.empty()) {
        auto it = NamedMutexes.find(key);
        if (it != NamedMutexes.end())
            m = it->second.lock();
    }
    if (m) {
        LastError = ERROR_ALREADY_EXISTS;
    } else {
        m = std::make_shared<TMutex>();
        m->Name = key;
        if (!key.empty())
            NamedMutexes[key] = m;
        LastError = 0;
        if (initialOwner)
            ++m->LockCount;
    }
    return NewHandle({ THandleEntry::IsMutex, 0, nullptr, m });
}

HANDLE TFakeDesktop::OpenMutexW(DWORD /*access*/, BOOL /*inherit*/, const char* name)
{
    auto it = NamedMutexes.find(name ? name : "");
    std::shared_ptr<TMutex> m = it == NamedMutexes.end() ? nullptr : it->second.lock();
    if (!m) {
        LastError = ERROR_FILE_NOT_FOUND;
        return 0;
    }
    return NewHandle({ THandleEntry::IsMutex, 0, nullptr, m });
}

// Fails when the handle is not a mutex or this thread holds it no times; with a single thread,
// ownership is just the count.
BOOL TFakeDesktop::ReleaseMutex(HANDLE mutex)
{
    auto it = Handles.find(mutex);
    if (it == Handles.end() || it->second.Kind != THandleEntry::IsMutex || it->second.Mutex->LockCount == 0) {
        LastError = 288; // ERROR_NOT_OWNER
        return FALSE;
    }
    --it->second.Mutex->LockCount;
    return TRUE;
}

// Never blocks. A process handle is signalled once the process has ended and otherwise times out.
// A live handle of any other kind, such as a mapping, answers WAIT_OBJECT_0.
DWORD TFakeDesktop::WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto it = Handles.find(handle);
    if (it == Handles.end()) {
        LastError = ERROR_INVALID_HANDLE;
        return WAIT_FAILED;
    }
    if (it->second.Kind == THandleEntry::IsProcess)
        return Processes.at(it->second.Pid).Ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    // One thread of ours: a mutex is ours to take, recursively, unless another process holds it.
    if (it->second.Kind == THandleEntry::IsMutex) {
        if (it->second.Mutex->HeldElsewhere) {
            if (milliseconds == INFINITE)
                ++EndlessWaits;
            return WAIT_TIMEOUT;
        }
        // Each successful wait adds one hold, which a ReleaseMutex must balance.
        ++it->second.Mutex->LockCount;
    }
    return WAIT_OBJECT_0;
}

// NamedMutexes.at throws for a name never created, and a name whose mutex is gone is ignored.
void TFakeDesktop::HoldMutexElsewhere(const char* name, bool held)
{
    if (auto m = NamedMutexes.at(name).lock())
        m->HeldElsewhere = held;
}

// Answers 0 once the mutex object is gone; at throws for a name never created.
int TFakeDesktop::MutexLockCount(const char* name)
{
    auto m = NamedMutexes.at(name).lock();
    return m ? m->LockCount : 0;
}

} // namespace fake
