/*
 * Hands out, frees, reads and writes buffers at addresses that are valid in a chosen process. For
 * the current process, plain heap blocks and memcpy do the work. For another process,
 * TForeignProcessMemMgr keeps an address-ordered list of TMemBlock pieces carved from chunks that
 * a subclass obtains: allocation takes the first block that fits, and freeing merges forward.
 * Bytes move through ReadProcessMemory and WriteProcessMemory on a handle opened at construction.
 * CreateProcessMemMgr picks the kind from the process id and the platform id.
 */
#include "taskbar/uProcessMemMgr.h"

#include <cstdlib>
#include <cstring>

#include "platform/Consts.h"
#include "platform/Os.h"

using namespace plat;

namespace {
// The rounding unit for chunk sizes and the step size of the string reader.
constexpr std::uint32_t PageSize = 4096;
// The smallest chunk: a snapshot's buffers all fit in one.
constexpr std::uint32_t MinChunkSize = 0x4000;
} // namespace

TOwnProcessMemMgr::~TOwnProcessMemMgr()
{
    for (ADDR p : Blocks)
        std::free(reinterpret_cast<void*>(p));
}

ADDR TOwnProcessMemMgr::AllocMem(std::uint32_t size)
{
    TLockGuard guard(Lock);
    // A zero-size request still gets one byte, so the result is a distinct non-null address that
    // FreeMem can find.
    void* p = std::calloc(size ? size : 1, 1);
    if (!p)
        throw EProcessMemMgr("ProcessMemMgr.AllocMem: not enough memory");
    // Recorded so that FreeMem can check the pointer and the destructor can release whatever is
    // left.
    Blocks.push_back(reinterpret_cast<ADDR>(p));
    return reinterpret_cast<ADDR>(p);
}

void TOwnProcessMemMgr::FreeMem(ADDR p)
{
    TLockGuard guard(Lock);
    // Freeing what we never handed out would corrupt the heap: refuse like the foreign kind.
    for (auto it = Blocks.begin(); it != Blocks.end(); ++it)
        if (*it == p) {
            Blocks.erase(it);
            std::free(reinterpret_cast<void*>(p));
            return;
        }
    throw EAssertionFailed("ProcessMemMgr.FreeMem: unknown pointer", "uProcessMemMgr");
}

void TOwnProcessMemMgr::Read(ADDR source, void* dest, std::uint32_t size)
{
    // Same address space: source is an ordinary pointer, so a plain copy is enough.
    std::memcpy(dest, reinterpret_cast<const void*>(source), size);
}

std::string TOwnProcessMemMgr::ReadStr(ADDR address)
{
    if (address == 0)
        return std::string();
    // Reads in place up to the first zero byte.
    return std::string(reinterpret_cast<const char*>(address));
}

void TOwnProcessMemMgr::Write(const void* source, ADDR dest, std::uint32_t size)
{
    std::memcpy(reinterpret_cast<void*>(dest), source, size);
}

void TOwnProcessMemMgr::WriteStr(const std::string& s, ADDR dest)
{
    // Copies the terminating zero too, so dest needs s.size() + 1 bytes.
    std::memcpy(reinterpret_cast<void*>(dest), s.c_str(), s.size() + 1);
}

TForeignProcessMemMgr::TForeignProcessMemMgr(DWORD processId)
{
    // The operation right is for allocating in the target, and the read and write rights are for
    // Read and Write; a failed open throws the system error.
    Process = Os().OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (Process == 0)
        RaiseLastOSError();
}

TForeignProcessMemMgr::~TForeignProcessMemMgr()
{
    // Only the block records go here. The chunks are released by the subclass destructor, which
    // runs before this one while Process is still open.
    Blocks.clear();
    Os().CloseHandle(Process);
}

std::uint32_t TForeignProcessMemMgr::ChunkSizeFor(std::uint32_t request)
{
    // Small requests share one minimum-size chunk and larger ones take whole pages: 100 gives
    // 0x4000, and 20000 gives (20000 + 4095) / 4096 * 4096 = 20480.
    if (request < MinChunkSize)
        return MinChunkSize;
    return (request + PageSize - 1) / PageSize * PageSize;
}

void TForeignProcessMemMgr::AppendChunkBlock(ADDR base, std::uint32_t size, std::int32_t index)
{
    // A new chunk enters as one free block at the end of the list, tagged with its chunk index.
    auto block = std::make_unique<TMemBlock>();
    block->Address = base;
    block->Size = size;
    block->ChunkIndex = index;
    block->InUse = false;
    Blocks.push_back(std::move(block));
}

ADDR TForeignProcessMemMgr::AllocMem(std::uint32_t size)
{
    TLockGuard guard(Lock);
    // First fit over the existing blocks. When none is free and large enough, one chunk is added
    // and the scan runs once more, where the fresh block at the end fits; a second miss throws.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < Blocks.size(); ++i) {
            TMemBlock& b = *Blocks[i];
            if (b.InUse || b.Size < size)
                continue;
            // The front part is handed out and the rest becomes a free block right after it, which
            // keeps each chunk's blocks in address order. A free 0x4000 block and a request of 100
            // leave a used 100-byte block and a free 16284-byte one.
            std::uint32_t remainder = b.Size - size;
            b.Size = size;
            b.InUse = true;
            if (remainder != 0) {
                auto rest = std::make_unique<TMemBlock>();
                rest->Address = b.Address + size;
                rest->Size = remainder;
                rest->ChunkIndex = b.ChunkIndex;
                rest->InUse = false;
                ADDR result = b.Address;
                Blocks.insert(Blocks.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
                return result;
            }
            return b.Address;
        }
        AddChunk(size);
    }
    throw EProcessMemMgr("ProcessMemMgr.AllocMem: not enough memory");
}

void TForeignProcessMemMgr::FreeMem(ADDR p)
{
    TLockGuard guard(Lock);
    size_t i = 0;
    // Linear search by start address; an address that starts no block throws.
    while (i < Blocks.size() && Blocks[i]->Address != p)
        ++i;
    if (i == Blocks.size())
        throw EAssertionFailed("ProcessMemMgr.FreeMem: unknown pointer", "uProcessMemMgr");
    TMemBlock& found = *Blocks[i];
    found.InUse = false;
    // Only forward: a free block before this one stays separate.
    while (i + 1 < Blocks.size() && !Blocks[i + 1]->InUse && Blocks[i + 1]->ChunkIndex == found.ChunkIndex) {
        // Absorbs the following free blocks of the same chunk: freeing a used 100-byte block
        // followed by a free 16284-byte one gives back one free 16384-byte block. The chunk check
        // keeps blocks of separately allocated chunks apart even if their addresses touch.
        found.Size += Blocks[i + 1]->Size;
        Blocks.erase(Blocks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

void TForeignProcessMemMgr::Read(ADDR source, void* dest, std::uint32_t size)
{
    // A read the target cannot satisfy throws the system error instead of leaving partial data.
    if (!Os().ReadProcessMemory(Process, source, dest, size, nullptr))
        RaiseLastOSError();
}

std::string TForeignProcessMemMgr::ReadStr(ADDR address)
{
    if (address == 0)
        return std::string();
    // Read page by page: the bytes up to a page's end are readable whenever the first one is.
    std::vector<char> buffer(PageSize - (address & (PageSize - 1)));
    // The first read runs only to the end of the address's page. At 0x1FF0 that is 16 bytes, so
    // every later read starts page-aligned at 0x2000 and covers one full page.
    Read(address, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    size_t searched = 0;
    for (;;) {
        // Only the newly read bytes are scanned. The loop ends at the first zero byte, or in the
        // throw from Read when the string runs into unreadable memory.
        for (size_t i = searched; i < buffer.size(); ++i)
            if (buffer[i] == '\0')
                return std::string(buffer.data(), i);
        searched = buffer.size();
        buffer.resize(buffer.size() + PageSize);
        Read(address + searched, buffer.data() + searched, PageSize);
    }
}

void TForeignProcessMemMgr::Write(const void* source, ADDR dest, std::uint32_t size)
{
    if (!Os().WriteProcessMemory(Process, dest, source, size, nullptr))
        RaiseLastOSError();
}

void TForeignProcessMemMgr::WriteStr(const std::string& s, ADDR dest)
{
    // The terminating zero is written too.
    Write(s.c_str(), dest, static_cast<std::uint32_t>(s.size() + 1));
}

std::vector<TMemBlock> TForeignProcessMemMgr::BlockList()
{
    TLockGuard guard(Lock);
    std::vector<TMemBlock> out;
    // Copies of the records, so the result does not change with later allocations.
    for (auto& b : Blocks)
        out.push_back(*b);
    return out;
}

TWinNTProcessMemMgr::TWinNTProcessMemMgr(DWORD processId)
    : TForeignProcessMemMgr(processId)
{
}

TWinNTProcessMemMgr::~TWinNTProcessMemMgr()
{
    for (ADDR base : Chunks)
        Os().VirtualFreeEx(Process, base, 0, MEM_RELEASE);
}

void TWinNTProcessMemMgr::AddChunk(std::uint32_t size)
{
    std::uint32_t chunk = ChunkSizeFor(size);
    // The index is the chunk's position in Chunks, so FreeMem does not merge blocks of different
    // chunks.
    std::int32_t index = static_cast<std::int32_t>(Chunks.size());
    // Committed read-write memory inside the target, at an address the system chooses.
    ADDR base = Os().VirtualAllocEx(Process, 0, chunk, MEM_COMMIT, PAGE_READWRITE);
    if (base == 0)
        RaiseLastOSError();
    Chunks.push_back(base);
    AppendChunkBlock(base, chunk, index);
}

TWin9xProcessMemMgr::TWin9xProcessMemMgr(DWORD processId)
    : TForeignProcessMemMgr(processId)
{
}

TWin9xProcessMemMgr::~TWin9xProcessMemMgr()
{
    Chunks.clear();
}

void TWin9xProcessMemMgr::AddChunk(std::uint32_t size)
{
    std::uint32_t chunk = ChunkSizeFor(size);
    std::int32_t index = static_cast<std::int32_t>(Chunks.size());
    auto mem = std::make_unique<TSharedMem>("", static_cast<std::int32_t>(chunk));
    // The view's address, taken before the object moves into Chunks, which keeps it alive as long
    // as the manager.
    ADDR base = reinterpret_cast<ADDR>(mem->View);
    Chunks.push_back(std::move(mem));
    AppendChunkBlock(base, chunk, index);
}

TProcessMemMgr* CreateProcessMemMgr(DWORD processId)
{
    // The current process needs no handle and no cross-process calls.
    if (processId == Os().GetCurrentProcessId())
        return new TOwnProcessMemMgr();
    OSVERSIONINFO v;
    Os().GetVersionExW(v);
    // NT-family systems get VirtualAllocEx chunks; the others get TSharedMem chunks.
    if (v.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return new TWinNTProcessMemMgr(processId);
    return new TWin9xProcessMemMgr(processId);
}

TProcessMemMgr* CreateProcessMemMgrForWindow(HWND wnd)
{
    // Starts at 0 so the id passed on is defined even if the call fills nothing in.
    DWORD pid = 0;
    Os().GetWindowThreadProcessId(wnd, &pid);
    return CreateProcessMemMgr(pid);
}
