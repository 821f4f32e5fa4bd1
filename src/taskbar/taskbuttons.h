#pragma once
// The taskbar's buttons as read from its toolbar in the taskbar's process, folded into groups:
// one group per visible button, carrying the hidden buttons that belong with it.
#include <string>
#include <vector>

#include "base/Pixels.h"
#include "base/SysUtils.h"
#include "platform/Types.h"

class TTaskButton : public TObject {
public:
    std::string Text;
    plat::RECT Rect;
    bool Visible = false;
    bool Active = false;
    bool DropDown = false;
    std::int32_t Index = 0;
    std::int32_t CommandId = 0;
    std::int32_t ImageIndex = 0;
    plat::HWND Window = 0;
    std::uint32_t Style = 0;
    std::uint32_t State = 0;
};

// One group; owns its buttons.
class TGrupButtons : public TStringList {
public:
    TGrupButtons();
    ~TGrupButtons() override;
    void Clear() override;
    TTaskButton* Button(int i) const { return static_cast<TTaskButton*>(Objects(i)); }

    std::int32_t Index = 0;
    plat::RECT Rect;
    bool HasVisible = false;
    bool HasActive = false;
    bool Irregular = false;
    std::string Text;
    // The group's icon as the icon reply drew it; blank until then.
    TPixels* Bitmap = nullptr;
    std::vector<plat::HWND>* Windows = nullptr;
};

// A group list: groups in toolbar order, owned by whoever holds the list.
inline TGrupButtons* GroupAt(const TStringList& list, int i)
{
    return static_cast<TGrupButtons*>(list.Objects(i));
}

// The process-wide Group list used by the drag tracker.
extern TStringList* GroupList;

extern bool SnapshotBusy;
extern plat::UINT IconQueryMsg;
extern plat::UINT IconReplyMsg;
// The group whose icon was asked for last; cleared when that group is freed.
extern TGrupButtons* IconQueryGroup;
// The window that receives icon replies (the main window).
extern plat::HWND IconReplyWindow;

// Registers the two icon messages; done once at start, before any window exists.
void RegisterIconMessages();

plat::HWND FindTaskbarToolbar();
// Sends a message to the taskbar's toolbar, giving up on a hung or slow taskbar instead of
// hanging with it; false then, and reply is untouched.
bool SendToolbarMessage(
    plat::HWND toolbar, plat::UINT msg, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* reply = nullptr);
plat::HWND FindBaseBar();
plat::RECT GetTaskbarRect();
// The screen side the taskbar stands at; teNone only where no edge was looked at yet.
enum TTaskbarEdge { teBottom = 0, teTop = 1, teLeft = 2, teRight = 3, teNone = 4 };
TTaskbarEdge GetTaskbarEdge();
// The edge for a taskbar rectangle already at hand.
TTaskbarEdge TaskbarEdgeOf(const plat::RECT& R);

// What a snapshot saw of the toolbar as a whole. While its button count and its rectangle stay
// the same, the groups' rectangles from that snapshot still hold.
struct TTaskbarLook {
    plat::HWND Toolbar = 0;
    int Count = -1;
    plat::RECT Bar {};
};

// Look, when given, is set whenever List was rebuilt.
void SnapshotTaskbar(bool Quick, TStringList* List, plat::HWND& ActiveWindow, TTaskbarLook* Look = nullptr);
void FreeGroupList(TStringList* List);
void ComputeGroupRects(TStringList* List, plat::HWND toolbar);
// Two cheap calls, the button count and the toolbar's rectangle: true while both are as Look
// saw them.
bool TaskbarLooksSame(const TTaskbarLook& Look);

// A group named across snapshots, whose positions hold only within the snapshot that made them:
// the command identifier of its visible button (read by every snapshot) and, from a full
// snapshot, that button's window.
struct TGroupIdentity {
    bool Known = false;
    std::int32_t CommandId = 0;
    plat::HWND Window = 0;
};
// Empty for a group without a visible button.
TGroupIdentity IdentityOf(const TGrupButtons& Group);
// The position of the group in List; -1 when it is no longer there.
int FindGroup(const TStringList& List, const TGroupIdentity& Identity);

// The user's choice of the alternate moving method; the main window answers it.
class IMoveOptions {
public:
    virtual ~IMoveOptions() = default;
    virtual bool UseAlternateMoveMethod() const = 0;
};
// Null while no window answers: the option is off.
extern IMoveOptions* MoveOptions;

// The taskbar's toolbar as last found; the direct method fills it in when still zero.
extern plat::HWND TaskbarToolbarWnd;

// Moves the group at From to stand in front of the group at gap To (the group count means the
// end). List comes from a full snapshot.
bool MoveGroup(int From, int To, TStringList* List);
// Target is the group's final position, not a gap.
bool MoveGroupDirect(int From, int Target, TStringList* List);
// Hides the windows from the lower position on and shows them again in the new order.
bool MoveGroupByReshow(int From, int To, TStringList* List);
// Shows again the windows a move by reshowing had hidden when the program ended before showing
// them; run at start by the one instance that goes on.
void ShowWindowsLeftHidden();

void HideGroup(const TGrupButtons* Group);
void ShowGroup(const TGrupButtons* Group);
