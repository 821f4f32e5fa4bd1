/*
 * Tracks icons handed out from image lists in one table shared by every process's view, each icon
 * recording the process that asked for it. Tests count what a process still holds, and destroys
 * from another process fail unless that switch is off.
 */
#include "support/FakeImages.h"

namespace fake {

int TFakeIcons::LiveIn(DWORD pid) const
{
    int n = 0;
    for (const auto& icon : Live)
        n += icon.second.Owner == pid;
    return n;
}

int TFakeImagesSystem::ImageList_GetImageCount(HIMAGELIST images)
{
    auto it = Icons.ImageCounts.find(images);
    return it == Icons.ImageCounts.end() ? 0 : it->second;
}

HICON TFakeImagesSystem::ImageList_GetIcon(HIMAGELIST images, int index, UINT /*flags*/)
{
    // Any index on an unknown list fails, since its count is 0.
    if (index < 0 || index >= ImageList_GetImageCount(images))
        return 0;
    HICON icon = Icons.NextIcon;
    Icons.NextIcon += 4;
    Icons.Live[icon] = { ProcessId, images, index };
    return icon;
}

BOOL TFakeImagesSystem::DestroyIcon(HICON icon)
{
    auto it = Icons.Live.find(icon);
    if (it == Icons.Live.end() || (Icons.ForeignDestroyFails && it->second.Owner != ProcessId))
        return FALSE;
    Icons.Live.erase(it);
    return TRUE;
}

} // namespace fake
