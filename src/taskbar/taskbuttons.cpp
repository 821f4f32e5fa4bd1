#include "taskbar/taskbuttons.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "base/Utf.h"
#include "platform/Consts.h"
#include "platform/HookConsts.h"
#include "platform/Os.h"
#include "taskbar/uProcessMemMgr.h"

using namespace plat;

namespace {
TStringList TheGroupList;

struct TGroupListCleanup {
    ~TGroupListCleanup() { FreeGroupList(&TheGroupList); }
} GroupListCleanup;

constexpr RECT NoRect = { -100, -100, -100, -100 };
// The taskbar's small icons.
constexpr int GroupIconSize = 16;
// A group's rectangle reaches this far past its button's right and bottom, over the space
// between buttons.
constexpr int GroupRectMargin = 5;
// A taskbar this close to a side of the screen stands at it; at the top-left corner, one that
// reaches this close to the right side lies along the top.
constexpr int EdgeSlack = 5;
constexpr int AcrossSlack = 100;
// The button count is read twice this many milliseconds apart until both readings agree, at
// most this many times.
constexpr DWORD CountSettleMs = 10;
constexpr int CountAttempts = 11;
// A read that the bar keeps changing under is tried this many times.
constexpr int ReadAttempts = 3;
// TBBUTTON's fields as a 32-bit process lays them out, and our buffers for a RECT and a text.
constexpr int TbButtonBitmap = 0, TbButtonCommand = 4, TbButtonState = 8, TbButtonStyle = 9, TbButtonData = 12;
constexpr std::uint32_t RectSize = 4 * sizeof(std::int32_t);
// A title longer than this many UTF-16 units, its end included, is cut: the toolbar is told the
// buffer's size and never writes past it in its own process.
constexpr std::uint32_t TextBufferChars = 1024;
constexpr std::uint32_t TextBufferSize = TextBufferChars * sizeof(char16_t);
// Most titles end within this many units: the first read of an answer brings back only these.
constexpr std::uint32_t ShortTextChars = 128;
constexpr std::uint32_t ShortAnswerSize = RectSize + ShortTextChars * sizeof(char16_t);
// TBBUTTONINFOW's fields as a 32-bit process lays them out.
constexpr int TbInfoSize = 0, TbInfoMask = 4, TbInfoText = 24, TbInfoTextChars = 28;
// A toolbar answers in well under this; one that does not is hung, and the snapshot ends.
constexpr UINT ToolbarReplyTimeoutMs = 1000;

// The toolbar stopped answering: the read ends with what it has.
struct ETaskbarHung { };

LRESULT ToolbarReply(HWND toolbar, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT reply = 0;
    if (!SendToolbarMessage(toolbar, msg, wParam, lParam, &reply))
        throw ETaskbarHung();
    return reply;
}

void PutInt32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// Where a text ends within its first limit units; limit when it runs on.
std::uint32_t TextEnd(const std::uint8_t* raw, std::uint32_t limit)
{
    for (std::uint32_t i = 0; i < limit; ++i) {
        char16_t unit;
        std::memcpy(&unit, raw + i * sizeof unit, sizeof unit);
        if (unit == 0)
            return i;
    }
    return limit;
}

// The text the toolbar copied, up to its end or the buffer's.
std::string TextOf(const std::uint8_t* raw)
{
    std::u16string text(TextEnd(raw, TextBufferChars), u'\0');
    std::memcpy(&text[0], raw, text.size() * sizeof(char16_t));
    return Utf16ToUtf8(text);
}
const char TrayWndClass[] = "Shell_TrayWnd";

// Several top-level tray windows can exist (Wine's desktop owns a child-less one): take the
// first that has the whole chain, so that the toolbar and the taskbar rectangle agree.
HWND ToolbarOfTray(HWND tray)
{
    HWND rebar = Os().FindWindowExW(tray, 0, "ReBarWindow32", nullptr);
    HWND taskSw = rebar ? Os().FindWindowExW(rebar, 0, "MSTaskSwWClass", nullptr) : 0;
    return taskSw ? Os().FindWindowExW(taskSw, 0, "ToolbarWindow32", nullptr) : 0;
}

HWND FindTaskbarTray(HWND* toolbar)
{
    HWND first = Os().FindWindowExW(0, 0, TrayWndClass, nullptr);
    for (HWND tray = first; tray; tray = Os().FindWindowExW(0, tray, TrayWndClass, nullptr)) {
        HWND tb = ToolbarOfTray(tray);
        if (tb) {
            if (toolbar)
                *toolbar = tb;
            return tray;
        }
    }
    if (toolbar)
        *toolbar = 0;
    return first;
}

std::int32_t Int32At(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void AddButtonToGroups(TTaskButton* button, bool newGroup, TStringList* list)
{
    auto startGroup = [&] {
        auto* g = new TGrupButtons();
        g->Index = button->Index;
        g->AddObject("0", button);
        list->AddObject(std::to_string(list->Count()), g);
    };
    if (newGroup || list->Count() == 0) {
        startGroup();
        return;
    }
    TGrupButtons* g = GroupAt(*list, list->Count() - 1);
    if (button->Visible) {
        for (int i = 0; i < g->Count(); ++i)
            if (g->Button(i)->Visible) {
                startGroup();
                return;
            }
        g->Index = button->Index;
    }
    g->AddObject(std::to_string(g->Count()), button);
}

// Reads the toolbar's buttons into Buttons, fetching only what the groups use: the button, for a
// visible one its rectangle and text, and in a full snapshot its item data. A failure ends the
// read quietly with what it has. False when the bar changed under the read (the count differs at
// the end, or a button came twice); Count then holds the count seen at the end.
bool ReadButtons(HWND toolbar, int& count, bool quick, TGrupButtons& buttons, HWND& activeWindow)
{
    try {
        std::unique_ptr<TProcessMemMgr> mem(CreateProcessMemMgrForWindow(toolbar));
        ADDR buttonBuf = mem->AllocMem(TBBUTTON32_SIZE);
        ADDR infoBuf = mem->AllocMem(TBBUTTONINFO32_SIZE);
        // The rectangle and the text lie together, so that one read brings both back.
        ADDR rectBuf = mem->AllocMem(RectSize + TextBufferSize);
        ADDR textBuf = rectBuf + RectSize;
        // The request, the same for every button, tells the toolbar the buffer's size.
        std::uint8_t info[TBBUTTONINFO32_SIZE] = {};
        PutInt32(info + TbInfoSize, TBBUTTONINFO32_SIZE);
        PutInt32(info + TbInfoMask, TBIF_TEXT);
        PutInt32(info + TbInfoText, static_cast<std::uint32_t>(textBuf));
        PutInt32(info + TbInfoTextChars, TextBufferChars);
        mem->Write(info, infoBuf, sizeof info);
        std::vector<std::uint8_t> answer(RectSize + TextBufferSize);
        std::set<std::int32_t> commands;
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            if (ToolbarReply(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), static_cast<LPARAM>(buttonBuf)) == 0)
                continue;
            std::uint8_t raw[TBBUTTON32_SIZE];
            mem->Read(buttonBuf, raw, TBBUTTON32_SIZE);
            std::int32_t command = Int32At(raw + TbButtonCommand);
            BYTE state = raw[TbButtonState];
            BYTE style = raw[TbButtonStyle];
            if (!commands.insert(command).second) {
                moved = true; // the bar moved its buttons meanwhile
                break;
            }

            auto button = std::make_unique<TTaskButton>();
            // The position just read is the button's index as long as the bar holds still, which
            // the count check at the end makes sure of.
            button->Index = i;
            button->CommandId = command;
            button->ImageIndex = Int32At(raw + TbButtonBitmap);
            button->Style = style;
            button->State = state;
            button->Visible = (state & TBSTATE_HIDDEN) == 0;
            button->Active = (state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
            button->DropDown = (style & BTNS_DROPDOWN) != 0;
            // A hidden button has no rectangle, and its text names no group.
            if (button->Visible) {
                // A button without text leaves the buffer as it is: it must not show the
                // previous one's. The rectangle comes back whole or not at all.
                const std::uint8_t noText[sizeof(char16_t)] = {};
                mem->Write(noText, textBuf, sizeof noText);
                LRESULT hasRect
                    = ToolbarReply(toolbar, TB_GETRECT, static_cast<WPARAM>(command), static_cast<LPARAM>(rectBuf));
                LRESULT found = ToolbarReply(
                    toolbar, TB_GETBUTTONINFOW, static_cast<WPARAM>(command), static_cast<LPARAM>(infoBuf));
                mem->Read(rectBuf, answer.data(), ShortAnswerSize);
                if (TextEnd(answer.data() + RectSize, ShortTextChars) == ShortTextChars)
                    mem->Read(rectBuf + ShortAnswerSize, answer.data() + ShortAnswerSize,
                        static_cast<std::uint32_t>(answer.size()) - ShortAnswerSize);
                button->Text = found < 0 ? "?" : TextOf(answer.data() + RectSize);
                if (hasRect) {
                    std::int32_t rect[4];
                    std::memcpy(rect, answer.data(), sizeof rect);
                    button->Rect = { rect[0], rect[1], rect[2], rect[3] };
                }
            }
            if (!quick) {
                std::uint32_t candidate = 0;
                mem->Read(static_cast<std::uint32_t>(Int32At(raw + TbButtonData)), &candidate, sizeof candidate);
                HWND h = candidate;
                // A visible window is a window: IsWindow would only repeat the look.
                if (Os().IsWindowVisible(h)) {
                    button->Window = h;
                    if (button->Active)
                        activeWindow = h;
                }
            }
            TTaskButton* b = button.release();
            buttons.AddObject(std::to_string(buttons.Count()), b);
        }
        int after = static_cast<int>(ToolbarReply(toolbar, TB_BUTTONCOUNT, 0, 0));
        if (moved || after != count) {
            count = after;
            return false;
        }
    } catch (...) {
        // A taskbar that vanishes or misbehaves mid-read leaves us with what was read so far.
    }
    return true;
}

void SortByIndex(TGrupButtons& buttons)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < buttons.Count(); ++i)
            if (buttons.Button(i)->Index > buttons.Button(i + 1)->Index) {
                buttons.Exchange(i, i + 1);
                swapped = true;
            }
    }
}
// The groups' rectangles, flags and texts from their buttons, with the toolbar at Bar on screen.
void PlaceGroups(TStringList* List, const RECT& bar)
{
    for (int i = 0; i < List->Count(); ++i) {
        TGrupButtons* g = GroupAt(*List, i);
        g->Rect = NoRect;
        g->HasVisible = false;
        g->HasActive = false;
        for (int j = 0; j < g->Count(); ++j) {
            TTaskButton* b = g->Button(j);
            if (b->Active)
                g->HasActive = true;
            if (b->Visible) {
                g->Rect = { b->Rect.left + bar.left, b->Rect.top + bar.top, b->Rect.right + bar.left + GroupRectMargin,
                    b->Rect.bottom + bar.top + GroupRectMargin };
                g->HasVisible = true;
                g->Text = b->Text;
                break;
            }
        }
    }
}
} // namespace

TStringList* GroupList = &TheGroupList;
bool SnapshotBusy = false;
UINT IconQueryMsg = 0;
UINT IconReplyMsg = 0;
TGrupButtons* IconQueryGroup = nullptr;
HWND IconReplyWindow = 0;

TGrupButtons::TGrupButtons()
    : Rect(NoRect)
{
    Bitmap = new TPixels(GroupIconSize, GroupIconSize);
    Windows = new std::vector<HWND>();
}

TGrupButtons::~TGrupButtons()
{
    // A late icon reply must not draw into a freed group.
    if (IconQueryGroup == this)
        IconQueryGroup = nullptr;
    delete Bitmap;
    Clear();
    delete Windows;
}

void TGrupButtons::Clear()
{
    for (int i = 0; i < Count(); ++i)
        delete Button(i);
    TStringList::Clear();
}

void RegisterIconMessages()
{
    IconQueryMsg = Os().RegisterWindowMessageW("Primesc de la Aplicatie cererea de interogare image_list");
    IconReplyMsg = Os().RegisterWindowMessageW("Trimit catre aplicatie id-ul iconului");
}

HWND FindTaskbarToolbar()
{
    HWND toolbar = 0;
    FindTaskbarTray(&toolbar);
    return toolbar;
}

HWND FindBaseBar()
{
    return Os().FindWindowExW(0, 0, "BaseBar", nullptr);
}

RECT GetTaskbarRect()
{
    RECT r;
    HWND tray = FindTaskbarTray(nullptr);
    if (tray == 0 || !Os().GetWindowRect(tray, r))
        return RECT {};
    return r;
}

TTaskbarEdge GetTaskbarEdge()
{
    return TaskbarEdgeOf(GetTaskbarRect());
}

TTaskbarEdge TaskbarEdgeOf(const RECT& r)
{
    int w = Os().GetSystemMetrics(SM_CXSCREEN);
    if (r.left <= EdgeSlack && r.top <= EdgeSlack)
        return r.right > w - AcrossSlack ? teTop : teLeft;
    if (r.left <= EdgeSlack)
        return teBottom;
    if (r.top <= EdgeSlack)
        return teRight;
    return teBottom;
}

void FreeGroupList(TStringList* List)
{
    for (int i = 0; i < List->Count(); ++i)
        delete GroupAt(*List, i);
    List->Clear();
}

void ComputeGroupRects(TStringList* List, HWND toolbar)
{
    RECT bar;
    if (toolbar == 0 || !Os().GetWindowRect(toolbar, bar))
        bar = RECT {};
    PlaceGroups(List, bar);
}

bool TaskbarLooksSame(const TTaskbarLook& Look)
{
    LRESULT count = 0;
    RECT bar;
    return Look.Toolbar != 0 && SendToolbarMessage(Look.Toolbar, TB_BUTTONCOUNT, 0, 0, &count) && count == Look.Count
        && Os().GetWindowRect(Look.Toolbar, bar) && bar == Look.Bar;
}

TGroupIdentity IdentityOf(const TGrupButtons& Group)
{
    TGroupIdentity id;
    for (int j = 0; j < Group.Count(); ++j) {
        const TTaskButton* b = Group.Button(j);
        if (b->Visible) {
            id.Known = true;
            id.CommandId = b->CommandId;
            id.Window = b->Window;
            break;
        }
    }
    return id;
}

int FindGroup(const TStringList& List, const TGroupIdentity& Identity)
{
    if (!Identity.Known)
        return -1;
    for (int i = 0; i < List.Count(); ++i) {
        const TGrupButtons* g = GroupAt(List, i);
        for (int j = 0; j < g->Count(); ++j) {
            const TTaskButton* b = g->Button(j);
            // A command identifier the bar gave anew to another window's button is not the group.
            if (b->CommandId == Identity.CommandId)
                return Identity.Window == 0 || b->Window == 0 || b->Window == Identity.Window ? i : -1;
        }
    }
    return -1;
}

bool SendToolbarMessage(HWND toolbar, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* reply)
{
    std::uintptr_t answer = 0;
    if (!Os().SendMessageTimeoutW(toolbar, msg, wParam, lParam, SMTO_ABORTIFHUNG, ToolbarReplyTimeoutMs, &answer))
        return false;
    if (reply)
        *reply = static_cast<LRESULT>(answer);
    return true;
}

void SnapshotTaskbar(bool Quick, TStringList* List, HWND& ActiveWindow, TTaskbarLook* Look)
{
    ActiveWindow = 0;
    HWND toolbar = FindTaskbarToolbar();
    if (toolbar == 0 || SnapshotBusy)
        return;
    SnapshotBusy = true;
    struct TBusyReset {
        ~TBusyReset() { SnapshotBusy = false; }
    } busyReset;

    int count = -1;
    for (int attempt = 0; attempt < CountAttempts && count < 0; ++attempt) {
        LRESULT first = 0, second = 0;
        if (!SendToolbarMessage(toolbar, TB_BUTTONCOUNT, 0, 0, &first))
            return;
        Os().Sleep(CountSettleMs);
        if (!SendToolbarMessage(toolbar, TB_BUTTONCOUNT, 0, 0, &second))
            return;
        if (first == second)
            count = static_cast<int>(first);
    }
    if (count < 0)
        return;

    // A bar that changes under the read is read again from the count it ended with; one that
    // keeps changing leaves the list as it was, like a count that never settles.
    TGrupButtons buttons;
    for (int attempt = 1; !ReadButtons(toolbar, count, Quick, buttons, ActiveWindow); ++attempt) {
        buttons.Clear();
        ActiveWindow = 0;
        if (attempt == ReadAttempts)
            return;
    }
    SortByIndex(buttons);

    FreeGroupList(List);
    bool attach = false;
    for (int i = 0; i < buttons.Count(); ++i) {
        TTaskButton* b = buttons.Button(i);
        if (b->Visible) {
            attach = b->DropDown;
            AddButtonToGroups(b, b->DropDown, List);
        } else if (attach && !b->DropDown) {
            AddButtonToGroups(b, false, List);
        } else {
            attach = true;
            AddButtonToGroups(b, true, List);
        }
    }
    // The buttons now belong to the groups.
    buttons.TStringList::Clear();

    // The snapshot found the toolbar already; every mouse move of a drag comes through here.
    RECT bar;
    if (!Os().GetWindowRect(toolbar, bar))
        bar = RECT {};
    PlaceGroups(List, bar);
    if (Look)
        *Look = { toolbar, count, bar };
    if (Quick)
        return;

    bool iconsAnswered = true;
    for (int i = 0; i < List->Count(); ++i) {
        TGrupButtons* g = GroupAt(*List, i);
        if (!g->HasVisible)
            continue;
        g->Irregular = g->Count() != 2;
        for (int j = 0; j < g->Count(); ++j) {
            TTaskButton* b = g->Button(j);
            if (!g->Irregular && b->Visible)
                g->Irregular = j != 1;
            g->Windows->push_back(b->Window);
            // After one goes unanswered the rest of the icons wait for a later snapshot.
            if (j == 1 && b->ImageIndex >= 0 && iconsAnswered) {
                IconQueryGroup = g;
                iconsAnswered = SendToolbarMessage(
                    toolbar, IconQueryMsg, static_cast<WPARAM>(b->ImageIndex), static_cast<LPARAM>(IconReplyWindow));
            }
        }
    }
}
