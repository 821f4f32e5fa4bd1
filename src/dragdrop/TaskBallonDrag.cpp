// The drag tracker: hooked mouse events on the taskbar become a group move, with the balloon
// pointing at the gap where the dragged group will land.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "dragdrop/TaskBallon.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

TPoint PressPoint;

namespace {
// The balloon shows once the cursor is this far from the press.
constexpr int DragThreshold = 10;
// The give when a group on a top or right taskbar is compared with the taskbar's inner edge.
constexpr int InnerEdgeSlack = 10;
// The toolbar the drag started on. Should it go (the taskbar ended, or the shell made a new one)
// the drag ends without moving anything: its groups were read on a taskbar that is no more.
HWND DragToolbar = 0;

bool InRect(const RECT& r, const TPoint& p)
{
    return r.left <= p.X && p.X < r.right && r.top <= p.Y && p.Y < r.bottom;
}

// The group's picture on white, stretched over the image's area.
TBitmap IconOnWhite(const TPixels& icon, int width, int height)
{
    TBitmap out;
    out.SetWidth(width);
    out.SetHeight(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = icon.Pixels[static_cast<size_t>(
                (y * icon.Height() / height) * icon.Width() + x * icon.Width() / width)];
            out.Pixels[static_cast<size_t>(y * width + x)] = (p >> 24) ? p : 0xFFFFFFFFu;
        }
    return out;
}
} // namespace

bool TFTaskBarBallon::FindDropPlace(TPoint& P, std::string& Caption, int& Index, bool ForPress, TStringList* List)
{
    // One look at the taskbar serves both its edge and its rectangle.
    RECT T = GetTaskbarRect();
    TTaskbarEdge E = TaskbarEdgeOf(T);
    LayoutForEdge(E);
    if (List->Count() == 0)
        return false;
    int H = Os().GetSystemMetrics(SM_CYSCREEN);
    int W = Os().GetSystemMetrics(SM_CXSCREEN);
    int last = List->Count() - 1;
    bool horizontal = E == teBottom || E == teTop;

    int found = -1;
    RECT F;
    for (int i = 0; i <= last && found < 0; ++i) {
        TGrupButtons* g = GroupAt(*List, i);
        if (!g->HasVisible)
            continue;
        RECT R = g->Rect;
        if (!ForPress) {
            // Zones shifted by half a group: a zone stands for the gap in front of its group.
            if (horizontal) {
                if (E == teBottom)
                    R.top = H / 2;
                else if (R.bottom + InnerEdgeSlack > T.bottom)
                    R.bottom = H / 2;
                int h = (R.right - R.left) / 2;
                if (i > 0)
                    R.left -= h;
                if (i == SourceIndex)
                    R.right += 2 * h;
                if (i != last)
                    R.right -= h;
            } else {
                if (E == teLeft)
                    R.right = W / 2;
                else if (R.left - InnerEdgeSlack > T.left)
                    R.left = W / 2;
                int h = (R.bottom - R.top) / 2;
                if (i > 0)
                    R.top -= h;
                if (i == SourceIndex)
                    R.bottom += 2 * h;
                if (i != last)
                    R.bottom -= h;
            }
        }
        if (InRect(R, P)) {
            F = g->Rect;
            Caption = g->Text;
            Index = i;
            found = i;
        }
    }
    if (found < 0)
        return false;

    if (horizontal) {
        int h = (F.right - F.left) / 2;
        if (Index == SourceIndex) {
            P.X = F.left + h;
        } else if (P.X > F.left + h) {
            P.X = F.right;
            if (Index == last && !ForPress)
                Index = List->Count();
        } else {
            P.X = F.left;
        }
        P.X -= HotSpot.X;
        P.Y = E == teBottom ? F.top - (Height() + 2) : F.bottom;
    } else {
        int h = (F.bottom - F.top) / 2;
        if (Index == SourceIndex) {
            P.Y = F.top + h;
        } else if (P.Y > F.top + h) {
            P.Y = F.bottom;
            if (Index == last && !ForPress)
                Index = List->Count();
        } else {
            P.Y = F.top;
        }
        P.Y -= HotSpot.Y;
        P.X = E == teLeft ? F.right : F.left - Width();
    }
    return true;
}

void TFTaskBarBallon::EndDrag()
{
    SetDragging(false);
    Hide();
    TimerStayOnTop->SetEnabled(false);
}

void TFTaskBarBallon::CancelDrag()
{
    EndDrag();
    SourceIndex = -1;
    TargetIndex = -1;
    SourceGroup = {};
    TargetGroup = {};
    TargetAtEnd = false;
}

void TFTaskBarBallon::SnapshotDrag(bool Quick)
{
    HWND active = 0;
    SnapshotTaskbar(Quick, GroupList, active, &LastLook);
    // -1 once the dragged group is gone: it gets no zone of its own, and the release moves nothing.
    SourceIndex = FindGroup(*GroupList, SourceGroup);
}

void TFTaskBarBallon::KIV_MouseHook1MouseClick(
    TObject* /*Sender*/, HWND sourceWindow, int x, int y, TMouseButton button, TKIV_MouseButtonMovement movement)
{
    TaskbarToolbarWnd = FindTaskbarToolbar();
    HWND active = 0;
    std::string caption;
    int index = -1;
    if (movement == bmDown && button == mbRight && Dragging) {
        // A right press during a drag is the user's cancel, wherever it lands; arming the group
        // under it would drop that one at the right release.
        CancelDrag();
        return;
    }
    if (movement == bmDown) {
        // No XP taskbar (a newer Windows, another shell): nothing to drag, whatever groups an
        // earlier snapshot left behind.
        if (!TaskbarToolbarWnd || (sourceWindow != TaskbarToolbarWnd && sourceWindow != FindBaseBar()))
            return;
        SnapshotTaskbar(false, GroupList, active, &LastLook);
        if (GroupList->Count() < 2)
            return;
        TPoint P { x, y };
        PressPoint = P;
        if (FindDropPlace(P, caption, index, true, GroupList)) {
            SetBounds(P.X, P.Y, Width(), Height());
            KivLabelCaption->SetCaption(caption);
            // The bubble has no title bar: its window text is what it says, for WM_GETTEXT readers.
            SetCaption(caption + ": " + Lhelp->Caption());
            SourceIndex = index;
            SourceGroup = IdentityOf(*GroupAt(*GroupList, index));
            TargetIndex = -1;
            TargetGroup = {};
            TargetAtEnd = false;
            RightButtonDrag = button == mbRight;
            const TPixels& icon = *GroupAt(*GroupList, index)->Bitmap;
            imgIcon->SetVisible(!icon.Blank());
            if (!icon.Blank()) {
                imgIcon->SetPicture(IconOnWhite(icon, imgIcon->Width(), imgIcon->Height()));
                imgIcon->BringToFront();
            }
            DragToolbar = TaskbarToolbarWnd;
            SetDragging(true);
            TimerStayOnTop->SetEnabled(true);
            BringToFront();
            HideApplicationButton();
        } else {
            EndDrag();
        }
    } else if (movement == bmUp) {
        if (Dragging && !Os().IsWindow(DragToolbar))
            CancelDrag();
        if (Dragging) {
            SnapshotDrag(false);
            TPoint P { x, y };
            if (FindDropPlace(P, caption, index, false, GroupList)) {
                EndDrag();
                // The gap is the one the last move showed, not where the release landed, found
                // again by its group; only when that group is gone does the release's place decide.
                if (SourceIndex != -1 && TargetIndex != -1) {
                    int to = TargetAtEnd ? GroupList->Count() : FindGroup(*GroupList, TargetGroup);
                    MoveGroup(SourceIndex, to >= 0 ? to : index, GroupList);
                }
            }
        }
        CancelDrag();
    }
}

bool TFTaskBarBallon::NewerMoveQueued()
{
    HWND receiver = KIV_MouseHook1->ReceiverWindow();
    MSG next;
    // Only when the very next hook message is a move: a queued click must see this move first.
    return CoalesceMoves && receiver != 0
        && Os().PeekMessageW(next, receiver, WM_USER, WM_USER + MouseHookMessageSpan - 1, PM_NOREMOVE)
        && DecodeMouseMessage(next.message - WM_USER).Move;
}

void TFTaskBarBallon::KIV_MouseHook1MouseMove(TObject* /*Sender*/, HWND /*sourceWindow*/, int /*x*/, int /*y*/)
{
    // Each move costs a quick snapshot; a newer one waiting reads the same cursor afresh.
    if (NewerMoveQueued())
        return;
    // The right button cancels a left drag whether it is still held or was pressed and let go
    // since the last look; a drag the right button armed ends at its release instead.
    std::int16_t right = Os().GetAsyncKeyState(VK_RBUTTON);
    if (right > 0 || (right < 0 && Dragging && !RightButtonDrag)) {
        CancelDrag();
        return;
    }
    if (!Dragging) {
        EndDrag();
        return;
    }
    if (!Os().IsWindow(DragToolbar)) {
        CancelDrag();
        return;
    }
    // The bar rarely changes while a button is dragged: two cheap calls tell whether it did.
    if (!ReuseRects || !TaskbarLooksSame(LastLook))
        SnapshotDrag(true);
    POINT C;
    Os().GetCursorPos(C);
    TPoint P { C.x, C.y };
    std::string caption;
    int index = -1;
    if (FindDropPlace(P, caption, index, false, GroupList)) {
        SetBounds(P.X, P.Y, Width(), Height());
        BringToFront();
        TargetIndex = index;
        TargetAtEnd = index == GroupList->Count();
        TargetGroup = TargetAtEnd ? TGroupIdentity {} : IdentityOf(*GroupAt(*GroupList, index));
        if (!Showing()
            && (std::abs(C.x - PressPoint.X) > DragThreshold || std::abs(C.y - PressPoint.Y) > DragThreshold))
            TimerShowTimer(this);
    } else {
        TimerShow->SetEnabled(false);
        if (BallonHost)
            BallonHost->CursorOutsideDropZones(C.x, C.y);
        Hide();
    }
}
