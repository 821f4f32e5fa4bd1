// The scroll bars the system keeps per window: a window's own horizontal and vertical bars and a
// scroll bar control's, with range, page and position clamped and shown as Windows does it.
#include <algorithm>

#include "platform/ControlConsts.h"
#include "support/FakeDesktop.h"

namespace fake {

TFakeDesktop::TScrollBarState* TFakeDesktop::ScrollBar(HWND wnd, int bar)
{
    auto it = ScrollBars.find({ wnd, bar });
    return it == ScrollBars.end() ? nullptr : &it->second;
}

int TFakeDesktop::SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, BOOL)
{
    if (!Window(wnd) || bar < SB_HORZ || bar > SB_CTL) {
        LastError = ERROR_INVALID_WINDOW_HANDLE;
        return 0;
    }
    TScrollBarState& s = ScrollBars[{ wnd, bar }];
    if (info.fMask & SIF_RANGE) {
        s.Min = info.nMin;
        s.Max = info.nMax;
    }
    if (info.fMask & SIF_PAGE)
        s.Page = static_cast<int>(info.nPage);
    // The page is at most the whole range; the position stops where the page reaches Max.
    s.Page = std::max(0, std::min(s.Page, s.Max - s.Min + 1));
    if (info.fMask & SIF_POS)
        s.Pos = info.nPos;
    const int last = std::max(s.Min, s.Max - std::max(s.Page - 1, 0));
    s.Pos = std::max(s.Min, std::min(s.Pos, last));
    // A window's own bar hides while there is nothing to scroll; a control keeps its window.
    if (bar == SB_CTL)
        s.Visible = true;
    else if (info.fMask & (SIF_RANGE | SIF_PAGE))
        s.Visible = last > s.Min || (info.fMask & SIF_DISABLENOSCROLL);
    return s.Pos;
}

BOOL TFakeDesktop::GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info)
{
    const TScrollBarState* s = Window(wnd) ? ScrollBar(wnd, bar) : nullptr;
    if (!s)
        return FALSE;
    if (info.fMask & SIF_RANGE) {
        info.nMin = s->Min;
        info.nMax = s->Max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = static_cast<UINT>(s->Page);
    if (info.fMask & SIF_POS)
        info.nPos = s->Pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = s->TrackPos;
    return TRUE;
}

} // namespace fake
