/*
 * Declares the six calls the rest of the program uses to allocate, free, read and write at an ADDR
 * in some process. TOwnProcessMemMgr serves the current process. TForeignProcessMemMgr keeps the
 * carving of chunks into TMemBlock records and leaves obtaining chunks to AddChunk, which
 * TWinNTProcessMemMgr and TWin9xProcessMemMgr implement. Allocating and freeing take the lock;
 * reads and writes go straight through.
 */
#pragma once
// Buffers inside another process's address space, for messages whose pointers must be valid
// there. Small buffers are carved from a few large chunks so a snapshot costs one allocation.
#include <memory>
#include "base/Lock.h"
#include <string>
#include <vector>

#include "taskbar/IPCThrd.h"
#include "base/SysUtils.h"
#include "platform/Types.h"

class EProcessMemMgr : public Exception {
public:
    using Exception::Exception;
};

class TProcessMemMgr : public TObject {
public:
    // Throws EProcessMemMgr when no memory can be had; the address is meaningful only in the
    // managed process.
    virtual plat::ADDR AllocMem(std::uint32_t size) = 0;
    // Throws EAssertionFailed for an address that is not on record.
    virtual void FreeMem(plat::ADDR p) = 0;
    virtual void Read(plat::ADDR source, void* dest, std::uint32_t size) = 0;
    virtual std::string ReadStr(plat::ADDR address) = 0;
    virtual void Write(const void* source, plat::ADDR dest, std::uint32_t size) = 0;
    virtual void WriteStr(const std::string& s, plat::ADDR dest) = 0;
};

class TOwnProcessMemMgr : public TProcessMemMgr {
public:
    ~TOwnProcessMemMgr() override;
    plat::ADDR AllocMem(std::uint32_t size) override;
    void FreeMem(plat::ADDR p) override;
    void Read(plat::ADDR source, void* dest, std::uint32_t size) override;
    std::string ReadStr(plat::ADDR address) override;
    void Write(const void* source, plat::ADDR dest, std::uint32_t size) override;
    void WriteStr(const std::string& s, plat::ADDR dest) override;

private:
    // Recursive lock that guards Blocks in AllocMem and FreeMem.
    TRecursiveLock Lock;
    std::vector<plat::ADDR> Blocks;
};

struct TMemBlock {
    plat::ADDR Address = 0;
    std::uint32_t Size = 0;
    // Position of the block's chunk in the subclass's chunk list; FreeMem merges only within one
    // chunk.
    std::int32_t ChunkIndex = 0;
    // False for pieces that AllocMem may still hand out.
    bool InUse = false;
};

class TForeignProcessMemMgr : public TProcessMemMgr {
public:
    explicit TForeignProcessMemMgr(plat::DWORD processId);
    ~TForeignProcessMemMgr() override;
    plat::ADDR AllocMem(std::uint32_t size) override;
    void FreeMem(plat::ADDR p) override;
    void Read(plat::ADDR source, void* dest, std::uint32_t size) override;
    std::string ReadStr(plat::ADDR address) override;
    void Write(const void* source, plat::ADDR dest, std::uint32_t size) override;
    void WriteStr(const std::string& s, plat::ADDR dest) override;

    // For tests and diagnostics: the carving as it stands.
    std::vector<TMemBlock> BlockList();

protected:
    // Must append a free block of at least size bytes through AppendChunkBlock, or throw;
    // AllocMem's retry depends on this.
    virtual void AddChunk(std::uint32_t size) = 0;
    static std::uint32_t ChunkSizeFor(std::uint32_t request);
    void AppendChunkBlock(plat::ADDR base, std::uint32_t size, std::int32_t index);

    plat::HANDLE Process = 0;
    TRecursiveLock Lock;
    // Chunks appear in the order they were added, each chunk's blocks are contiguous and in
    // address order, and together they cover the chunk exactly.
    std::vector<std::unique_ptr<TMemBlock>> Blocks;
};

class TWinNTProcessMemMgr : public TForeignProcessMemMgr {
public:
    explicit TWinNTProcessMemMgr(plat::DWORD processId);
    ~TWinNTProcessMemMgr() override;

protected:
    void AddChunk(std::uint32_t size) override;

private:
    // Base of each VirtualAllocEx reservation, released in the destructor.
    std::vector<plat::ADDR> Chunks;
};

class TWin9xProcessMemMgr : public TForeignProcessMemMgr {
public:
    explicit TWin9xProcessMemMgr(plat::DWORD processId);
    ~TWin9xProcessMemMgr() override;

protected:
    void AddChunk(std::uint32_t size) override;

private:
    // Owns the shared-memory objects whose views the blocks point into.
    std::vector<std::unique_ptr<TSharedMem>> Chunks;
};

// The caller owns the result.
TProcessMemMgr* CreateProcessMemMgr(plat::DWORD processId);
// Creates the manager for the process that owns the window.
TProcessMemMgr* CreateProcessMemMgrForWindow(plat::HWND wnd);
