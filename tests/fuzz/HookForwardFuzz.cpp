// One kind of the hook library over a shared block and a record whose 1032 and 8 bytes are
// anything, rewritten between calls as another process could: attaches, detaches and hook
// events never step outside the block, never lose the count's range, and send only to windows
// the table held.
#include <set>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "hooklib/KIV_Hook_Hook.h"
#include "platform/HookApi.h"
#include "platform/HookConsts.h"

using namespace plat;

namespace {

// The system as the fuzzer decides it: every mapping already exists with the fuzzer's bytes,
// windows live or not and messages go through or not by the receiver's low bits.
class TFuzzHookSystem : public IHookSystem {
public:
    explicit TFuzzHookSystem(TFuzzInput& in)
        : In(in)
    {
    }
    ~TFuzzHookSystem() = default;

    DWORD GetLastError() override { return LastError; }
    DWORD GetCurrentProcessId() override { return 100; }
    HANDLE OpenProcess(DWORD, BOOL, DWORD) override
    {
        LastError = ERROR_INVALID_PARAMETER;
        // Whether the process opens is decided by the next input byte, in the middle of whatever
        // call the wrapper is making; the last error is set even when a handle is returned.
        return In.Byte() % 2 ? 0x44 : 0;
    }
    // Handles divisible by 3 count as dead windows: 9 is dead, 10 is alive.
    BOOL IsWindow(HWND wnd) override { return wnd % 3 != 0; }
    HANDLE CreateMutexA(BOOL, const char*) override
    {
        // Reports a mutex that already exists, as if another process had created it.
        LastError = ERROR_ALREADY_EXISTS;
        return 0x10;
    }
    BOOL ReleaseMutex(HANDLE) override { return TRUE; }
    // LockBusy, set per step by the loop, makes every wait on the lock time out.
    DWORD WaitForSingleObject(HANDLE, DWORD) override { return LockBusy ? WAIT_TIMEOUT : WAIT_OBJECT_0; }
    HANDLE CreateFileMappingA(HANDLE, DWORD, DWORD, DWORD sizeLow, const char*) override
    {
        LastError = ERROR_ALREADY_EXISTS;
        // Only a request of exactly the block's size gets 0x20, and MapViewOfFile maps that to
        // Block; any other size gets Extra. Both report already existing, so their contents are
        // the fuzzer's bytes.
        return sizeLow == sizeof(TSharedHookBlock) ? 0x20 : 0x30;
    }
    void* MapViewOfFile(HANDLE mapping, DWORD, DWORD, DWORD, DWORD) override
    {
        return mapping == 0x20 ? static_cast<void*>(Block) : static_cast<void*>(Extra);
    }
    BOOL UnmapViewOfFile(const void*) override { return TRUE; }
    BOOL CloseHandle(HANDLE) override { return TRUE; }
    HHOOK SetWindowsHookExA(int, FARPROC, HMODULE, DWORD) override { return 0x7000; }
    BOOL UnhookWindowsHookEx(HHOOK) override { return TRUE; }
    LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) override { return 0; }
    BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        Sent(wnd, msg, wParam, lParam);
        // Receivers divisible by 5 reject the post: 10 fails, and 15 is both dead and failing.
        if (wnd % 5 == 0) {
            LastError = ERROR_INVALID_WINDOW_HANDLE;
            return FALSE;
        }
        return TRUE;
    }
    LRESULT SendMessageTimeoutA(
        HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT, std::uintptr_t* result) override
    {
        Sent(wnd, msg, wParam, lParam);
        *result = wnd % 7;
        return wnd % 5 != 0;
    }

    // Both delivery routes end here, so any message to a window missing from the table snapshot,
    // or with unexpected parameters, traps.
    void Sent(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        FUZZ_CHECK(Receivers.count(wnd) != 0);
        FUZZ_CHECK(msg == ExpectedMsg && wParam == ExpectedW && lParam == ExpectedL);
    }

    TFuzzInput& In;
    DWORD LastError = 0;
    bool LockBusy = false;
    // Owned by LLVMFuzzerTestOneInput: allocated before the wrapper exists and deleted only after
    // it is gone.
    TSharedHookBlock* Block = nullptr;
    TSharedHookExtra* Extra = nullptr;
    // What a forwarded event may carry and to whom.
    std::set<HWND> Receivers;
    UINT ExpectedMsg = 0;
    WPARAM ExpectedW = 0;
    LPARAM ExpectedL = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    TFuzzHookSystem system(in);
    // Exactly their sizes, so that the address sanitizer sees any step past them.
    system.Block = new TSharedHookBlock;
    system.Extra = new TSharedHookExtra;
    // The block is filled first, then the record, so the leading input bytes lay out shared memory
    // before any step is read.
    in.Bytes(system.Block, sizeof *system.Block);
    in.Bytes(system.Extra, sizeof *system.Extra);
    int kind = in.Byte() % HookKindCount;
    {
        // Built inside its own scope, so the destructor runs while the block and the record still
        // exist.
        TKIV_HookWrapper wrapper(system, kind, "KIV_SYS_HOOK_KIV_Hook__MOUSE", WH_MOUSE, 0, 0);
        // The constructor must have mapped the mapping of the block's exact size.
        FUZZ_CHECK(wrapper.Shared == system.Block);
        while (!in.Empty()) {
            // One step in eight runs with the lock timing out.
            system.LockBusy = in.Byte() % 8 == 0;
            switch (in.Byte() % 4) {
            case 0:
                wrapper.AttachReceiver(in.Dword(), in.Byte());
                break;
            case 1: {
                const TReceiverTable& t = system.Block->Receivers;
                int n = t.ValidCount();
                // Half the time a receiver currently in a valid slot is detached, otherwise any
                // value; the n > 0 test keeps the modulo off zero.
                wrapper.DetachReceiver(in.Byte() % 2 && n > 0 ? t.Slots[in.Byte() % n].Receiver : in.Dword());
                break;
            }
            case 2: {
                // Sign-extended, so nCode ranges from -128 to 127.
                int nCode = static_cast<int>(static_cast<std::int8_t>(in.Byte()));
                WPARAM wParam = in.Dword();
                LPARAM lParam = in.Dword();
                MOUSEHOOKSTRUCT mouse;
                mouse.pt.x = static_cast<std::int32_t>(in.Dword());
                mouse.pt.y = static_cast<std::int32_t>(in.Dword());
                mouse.hwnd = in.Dword();
                CBTACTIVATESTRUCT activate;
                activate.hWndActive = in.Dword();
                // By default the event goes out as WM_USER plus nCode, with wParam and lParam
                // unchanged.
                system.ExpectedMsg = WM_USER + static_cast<UINT>(nCode);
                system.ExpectedW = wParam;
                system.ExpectedL = lParam;
                // Pointers are real where the event carries one, and only the window travels on.
                if (kind == HookKindMouse) {
                    lParam = in.Byte() % 4 ? reinterpret_cast<LPARAM>(&mouse) : 0;
                    // For mouse events, wParam chooses the message and the point is packed as the
                    // low 16 bits of x and of y: x = -1, y = 2 gives 0x0002FFFF.
                    system.ExpectedMsg = WM_USER + static_cast<UINT>(wParam);
                    system.ExpectedW
                        = (static_cast<DWORD>(mouse.pt.x) & 0xFFFF) | ((static_cast<DWORD>(mouse.pt.y) & 0xFFFF) << 16);
                    system.ExpectedL = mouse.hwnd;
                } else if (kind == HookKindKeyboard) {
                    system.ExpectedMsg = WM_USER;
                } else if (kind == HookKindCBT && (nCode == HCBT_ACTIVATE || nCode == HCBT_CLICKSKIPPED)) {
                    // Three times in four the event carries a real structure.
                    bool given = in.Byte() % 4 != 0;
                    if (nCode == HCBT_ACTIVATE) {
                        lParam = given ? reinterpret_cast<LPARAM>(&activate) : 0;
                        system.ExpectedL = given ? activate.hWndActive : 0;
                    } else {
                        lParam = given ? reinterpret_cast<LPARAM>(&mouse) : 0;
                        system.ExpectedL = given ? mouse.hwnd : 0;
                    }
                }
                // Taken right before the call, so a send to a window the table no longer holds
                // traps in Sent.
                system.Receivers.clear();
                const TReceiverTable& t = system.Block->Receivers;
                for (int i = 0; i < t.ValidCount(); ++i)
                    system.Receivers.insert(t.Slots[i].Receiver);
                wrapper.HookCall(nCode, wParam, lParam);
                break;
            }
            case 3: {
                // Another process writes part of the block or the record.
                unsigned offset = in.Word() % (sizeof(TSharedHookBlock) + sizeof(TSharedHookExtra));
                std::uint8_t value = in.Byte();
                if (offset < sizeof(TSharedHookBlock))
                    reinterpret_cast<std::uint8_t*>(system.Block)[offset] = value;
                else
                    reinterpret_cast<std::uint8_t*>(system.Extra)[offset - sizeof(TSharedHookBlock)] = value;
                break;
            }
            }
            // After every step, the wrapper's own list must have exactly as many valid slots as
            // its count says.
            FUZZ_CHECK(wrapper.OwnReceivers.ValidCount() == wrapper.OwnReceivers.Count);
        }
        // Lets waits made during the wrapper's destruction succeed.
        system.LockBusy = false;
    }
    delete system.Block;
    delete system.Extra;
    return 0;
}
