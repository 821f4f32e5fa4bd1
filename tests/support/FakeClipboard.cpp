// The clipboard area of the fake desktop: one clipboard, opened by one window at a time, taking
// its data in movable global memory as Windows documents it.
#include "support/FakeDesktop.h"

#include <cstring>

#include "base/Utf.h"

namespace fake {

BOOL TFakeDesktop::OpenClipboard(HWND newOwner)
{
    if (ClipboardHeldElsewhere || ClipboardOpen) {
        LastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    if (newOwner && !Window(newOwner)) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return FALSE;
    }
    ClipboardOpen = true;
    OpenedBy = newOwner;
    return TRUE;
}

BOOL TFakeDesktop::EmptyClipboard()
{
    if (!ClipboardOpen) {
        LastError = ERROR_CLIPBOARD_NOT_OPEN;
        return FALSE;
    }
    Clipboard.clear();
    // Opened without a window, the clipboard has no owner afterwards and takes no data.
    ClipboardOwner = OpenedBy;
    return TRUE;
}

HANDLE TFakeDesktop::SetClipboardData(UINT format, HANDLE mem)
{
    if (!ClipboardOpen || !ClipboardOwner) {
        LastError = ERROR_CLIPBOARD_NOT_OPEN;
        return 0;
    }
    if (ClipboardRefusesData) {
        LastError = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    auto it = GlobalMemory.find(mem);
    if (it == GlobalMemory.end() || !(it->second.Flags & GMEM_MOVEABLE)) {
        LastError = ERROR_INVALID_HANDLE;
        return 0;
    }
    Clipboard[format] = std::move(it->second.Bytes);
    GlobalMemory.erase(it);
    return mem;
}

BOOL TFakeDesktop::CloseClipboard()
{
    if (!ClipboardOpen) {
        LastError = ERROR_CLIPBOARD_NOT_OPEN;
        return FALSE;
    }
    ClipboardOpen = false;
    OpenedBy = 0;
    return TRUE;
}

std::string TFakeDesktop::ClipboardText() const
{
    auto it = Clipboard.find(CF_UNICODETEXT);
    if (it == Clipboard.end())
        return "";
    const std::vector<BYTE>& b = it->second;
    std::u16string text(b.size() / sizeof(char16_t), u'\0');
    std::memcpy(&text[0], b.data(), text.size() * sizeof(char16_t));
    return Utf16ToUtf8(text.substr(0, text.find(u'\0')));
}

HANDLE TFakeDesktop::GlobalAlloc(UINT flags, DWORD bytes)
{
    HANDLE h = NextGlobal++;
    GlobalMemory[h] = { std::vector<BYTE>(bytes), flags, 0 };
    return h;
}

void* TFakeDesktop::GlobalLock(HANDLE mem)
{
    auto it = GlobalMemory.find(mem);
    if (it == GlobalMemory.end()) {
        LastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    ++it->second.Locks;
    return it->second.Bytes.data();
}

BOOL TFakeDesktop::GlobalUnlock(HANDLE mem)
{
    auto it = GlobalMemory.find(mem);
    if (it == GlobalMemory.end() || it->second.Locks == 0) {
        LastError = it == GlobalMemory.end() ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
        return FALSE;
    }
    // Still locked: TRUE; the last unlock answers FALSE with no error, as Windows does.
    LastError = ERROR_SUCCESS;
    return --it->second.Locks > 0 ? TRUE : FALSE;
}

HANDLE TFakeDesktop::GlobalFree(HANDLE mem)
{
    if (!GlobalMemory.erase(mem)) {
        LastError = ERROR_INVALID_HANDLE;
        return mem;
    }
    return 0;
}

} // namespace fake
