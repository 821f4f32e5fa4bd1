/*
 * Tests the process memory managers against a fake desktop that records open handles, memory calls
 * and the regions of each fake process. Each fixture makes a fake process and asks
 * CreateProcessMemMgr for a manager for it. The tests check which manager kind comes back, how
 * foreign allocations are carved from chunks, how frees merge records, and how string reads and
 * writes split into memory calls. BlockList exposes the foreign manager's record list, so the
 * tests can check sizes, addresses and chunk indexes after each step.
 */
#include "taskbar/uProcessMemMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeDesktop.h"

using namespace plat;

namespace {

// Members initialize in declaration order, so the fake desktop exists before the process is made,
// and Mgr is built for that process's pid.
class ForeignProcess : public ::testing::Test {
protected:
    fake::TFakeDesktop Desktop;
    DWORD Pid = Desktop.CreateFakeProcess();
    std::unique_ptr<TProcessMemMgr> Mgr { CreateProcessMemMgr(Pid) };
    // A reference dynamic_cast, so this throws std::bad_cast if Mgr is not a foreign manager.
    TForeignProcessMemMgr& Foreign() { return dynamic_cast<TForeignProcessMemMgr&>(*Mgr); }
};

TEST_F(ForeignProcess, ChoosesTheKindByProcessAndPlatform)
{
    EXPECT_NE(dynamic_cast<TWinNTProcessMemMgr*>(Mgr.get()), nullptr);
    EXPECT_EQ(Desktop.LastOpenAccess, 0x38u);
    std::unique_ptr<TProcessMemMgr> own(CreateProcessMemMgr(fake::TFakeDesktop::ProgramPid));
    EXPECT_NE(dynamic_cast<TOwnProcessMemMgr*>(own.get()), nullptr);
    // Changing the platform id affects only managers made afterwards, so win9x gets the other kind
    // while Mgr keeps its own.
    Desktop.Version.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    std::unique_ptr<TProcessMemMgr> win9x(CreateProcessMemMgr(Pid));
    EXPECT_NE(dynamic_cast<TWin9xProcessMemMgr*>(win9x.get()), nullptr);
}

TEST_F(ForeignProcess, ChunkSizeFollowsTheRequest)
{
    struct Case {
        std::uint32_t Request, Chunk;
    } cases[] = { { 1, 16384 }, { 16383, 16384 }, { 16384, 16384 }, { 16385, 20480 }, { 40000, 40960 } };
    for (auto c : cases) {
        std::unique_ptr<TProcessMemMgr> m(CreateProcessMemMgr(Pid));
        ADDR a = m->AllocMem(c.Request);
        EXPECT_EQ(Desktop.Process(Pid).RegionSize(a), c.Chunk) << "request " << c.Request;
    }
}

TEST_F(ForeignProcess, SnapshotBuffersAreCarvedFromOneChunkWithoutAlignment)
{
    ADDR a = Mgr->AllocMem(20);
    ADDR b = Mgr->AllocMem(1024);
    ADDR c = Mgr->AllocMem(16);
    // Blocks follow each other with no padding: 20 then 1024 puts c at a+1044, and the free
    // remainder at a+1060 holds 16384-1060 = 15324 bytes.
    EXPECT_EQ(b, a + 20);
    EXPECT_EQ(c, a + 1044);
    auto blocks = Foreign().BlockList();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_FALSE(blocks[3].InUse);
    EXPECT_EQ(blocks[3].Address, a + 1060);
    EXPECT_EQ(blocks[3].Size, 15324u);
    EXPECT_EQ(Desktop.Process(Pid).RegionCount(), 1u);
}

TEST_F(ForeignProcess, LargeRequestAddsAChunkAndKeepsOlderRemainders)
{
    Mgr->AllocMem(100);
    ADDR big = Mgr->AllocMem(20000);
    auto blocks = Foreign().BlockList();
    ASSERT_EQ(blocks.size(), 4u);
    // The 16284-byte remainder of chunk 0 is too small for 20000, so it stays free and a new
    // 20480-byte chunk 1 is carved, leaving 480.
    EXPECT_EQ(blocks[1].Size, 16384u - 100);
    EXPECT_FALSE(blocks[1].InUse);
    EXPECT_EQ(blocks[2].Address, big);
    EXPECT_EQ(blocks[2].ChunkIndex, 1);
    EXPECT_EQ(blocks[3].Size, 480u); // 20000 carved from a chunk of 20480
    EXPECT_EQ(blocks[3].ChunkIndex, 1);
}

TEST_F(ForeignProcess, FreeMergesForwardOnly)
{
    ADDR a = Mgr->AllocMem(10);
    ADDR b = Mgr->AllocMem(10);
    Mgr->AllocMem(10);
    Mgr->FreeMem(a);
    // When b is freed, the block after it is still in use and the free block a before it is not
    // merged, so four records remain.
    Mgr->FreeMem(b); // predecessor a is free: stays separate
    auto blocks = Foreign().BlockList();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].Size, 10u);
    EXPECT_EQ(blocks[1].Size, 10u);

    std::unique_ptr<TProcessMemMgr> m(CreateProcessMemMgr(Pid));
    auto& f = dynamic_cast<TForeignProcessMemMgr&>(*m);
    ADDR x = m->AllocMem(10);
    m->AllocMem(10);
    // y is the second allocation. Freeing it joins it to the free remainder, and freeing x then
    // joins the whole chunk into one 16384-byte record.
    ADDR y = f.BlockList()[1].Address;
    m->FreeMem(y); // successor is the free remainder: merged
    m->FreeMem(x); // successor y is free now: merged into one chunk-wide record
    ASSERT_EQ(f.BlockList().size(), 1u);
    EXPECT_EQ(f.BlockList()[0].Size, 16384u);
}

TEST_F(ForeignProcess, FreeOfUnknownPointerIsAnAssertionAndChangesNothing)
{
    ADDR a = Mgr->AllocMem(10);
    auto before = Foreign().BlockList();
    // An address inside a block but not at its start is rejected, and the record count stays the
    // same.
    EXPECT_THROW(Mgr->FreeMem(a + 1), EAssertionFailed);
    EXPECT_EQ(Foreign().BlockList().size(), before.size());
    std::unique_ptr<TProcessMemMgr> own(CreateProcessMemMgr(fake::TFakeDesktop::ProgramPid));
    EXPECT_THROW(own->FreeMem(12345), EAssertionFailed);
}

TEST_F(ForeignProcess, ReadStrReadsPageByPage)
{
    // Reading at address 0 returns an empty string.
    EXPECT_EQ(Mgr->ReadStr(0), "");
    ADDR buf = Mgr->AllocMem(8192);
    ADDR start = buf + 4096 - 10;
    std::string text(30, 'x');
    Mgr->WriteStr(text, start);
    Desktop.MemoryCalls.clear();
    // The text starts 10 bytes before a 4096 boundary. The first read stops at the page end, and
    // the second reads a whole page from start+10, where the terminator is found.
    EXPECT_EQ(Mgr->ReadStr(start), text);
    ASSERT_EQ(Desktop.MemoryCalls.size(), 2u);
    EXPECT_EQ(Desktop.MemoryCalls[0].Size, 10u);
    EXPECT_EQ(Desktop.MemoryCalls[1].Address, start + 10);
    EXPECT_EQ(Desktop.MemoryCalls[1].Size, 4096u);
}

TEST_F(ForeignProcess, WriteStrOfEmptyStringWritesTheTerminator)
{
    ADDR buf = Mgr->AllocMem(4);
    Mgr->WriteStr("abc", buf);
    Desktop.MemoryCalls.clear();
    // Even an empty string costs one 1-byte write: the terminator.
    Mgr->WriteStr("", buf);
    ASSERT_EQ(Desktop.MemoryCalls.size(), 1u);
    EXPECT_EQ(Desktop.MemoryCalls[0].Size, 1u);
    EXPECT_EQ(Mgr->ReadStr(buf), "");
}

TEST_F(ForeignProcess, FailuresRaiseTheSystemError)
{
    ADDR buf = Mgr->AllocMem(16);
    // FailAt makes the fake fail any read that touches buf+4, and the exception carries the system
    // code ERROR_PARTIAL_COPY.
    Desktop.Process(Pid).FailAt.insert(buf + 4);
    char out[16];
    try {
        Mgr->Read(buf, out, 16);
        FAIL() << "a failed read went unnoticed";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ErrorCode, ERROR_PARTIAL_COPY);
    }
    EXPECT_THROW(Mgr->Write(out, 0x10, 4), EOSError);
}

TEST_F(ForeignProcess, DestructionReleasesChunksAndTheProcessHandle)
{
    size_t handles = Desktop.OpenHandleCount();
    Mgr->AllocMem(10);
    Mgr->AllocMem(30000);
    // Destroying the manager frees both chunks and closes the one handle it opened.
    Mgr.reset();
    EXPECT_EQ(Desktop.Process(Pid).RegionCount(), 0u);
    EXPECT_EQ(Desktop.OpenHandleCount(), handles - 1);
}

TEST(ProcessMemMgrForWindow, NoWindowAsksForProcessZeroAndFails)
{
    fake::TFakeDesktop desktop;
    // The fake knows no such window, so the process id is zero, opening fails, and no handle is
    // left open.
    EXPECT_THROW(delete CreateProcessMemMgrForWindow(0x4242), EOSError);
    EXPECT_EQ(desktop.OpenHandleCount(), 0u);
}

TEST(Win9xProcessMemMgr, CarvesFromSharedMappings)
{
    fake::TFakeDesktop desktop;
    desktop.Version.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    DWORD pid = desktop.CreateFakeProcess();
    {
        std::unique_ptr<TProcessMemMgr> m(CreateProcessMemMgr(pid));
        ADDR a = m->AllocMem(20);
        ADDR b = m->AllocMem(1024);
        EXPECT_EQ(b, a + 20);
        // The Win9x kind also carves blocks without gaps. It holds the process handle and one
        // mapping handle, and both are closed when it is destroyed.
        EXPECT_EQ(desktop.OpenHandleCount(), 2u); // the process and one mapping
    }
    EXPECT_EQ(desktop.OpenHandleCount(), 0u);
}

TEST(SharedMem, FailureNamesTheMappingAndLeavesNothingOpen)
{
    fake::TFakeDesktop desktop;
    try {
        // The error message names the mapping and ends with the system error code in parentheses.
        TSharedMem m("Probe", 0); // a zero-sized mapping is refused
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Error creating shared memory Probe (87)");
    }
    EXPECT_EQ(desktop.OpenHandleCount(), 0u);
    // The second object opening the same name finds the existing mapping, so Created is false and
    // both see the same view address.
    TSharedMem first("Shared", 64);
    TSharedMem second("Shared", 64);
    EXPECT_TRUE(first.Created);
    EXPECT_FALSE(second.Created);
    EXPECT_EQ(first.View, second.View);
}

} // namespace
