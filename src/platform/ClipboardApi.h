#pragma once
// The clipboard and the movable global memory it takes its data in (user32 and kernel32).
#include "platform/Types.h"

namespace plat {

class IClipboardApi {
public:
    virtual ~IClipboardApi() = default;
    // Fails while another window holds the clipboard open. EmptyClipboard makes newOwner the
    // owner; with newOwner 0 SetClipboardData then fails.
    virtual BOOL OpenClipboard(HWND newOwner) = 0;
    virtual BOOL EmptyClipboard() = 0;
    // On success the system owns mem: the caller neither frees nor uses it again. Answers mem,
    // 0 on failure (the memory stays the caller's).
    virtual HANDLE SetClipboardData(UINT format, HANDLE mem) = 0;
    virtual BOOL CloseClipboard() = 0;
    virtual HANDLE GlobalAlloc(UINT flags, DWORD bytes) = 0;
    // The memory's address in this process while locked; null on failure.
    virtual void* GlobalLock(HANDLE mem) = 0;
    virtual BOOL GlobalUnlock(HANDLE mem) = 0;
    // Answers 0 on success, mem on failure.
    virtual HANDLE GlobalFree(HANDLE mem) = 0;
};

constexpr UINT CF_TEXT = 1;
// UTF-16 with its end; the system offers it as CF_TEXT too.
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

} // namespace plat
