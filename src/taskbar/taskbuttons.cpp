#include "taskbar/taskbuttons.h"

#include <cstring>
#include <memory>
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
// TBBUTTON's fields as a 32-bit process lays them out, and our buffers for a RECT and a text.
constexpr int TbButtonBitmap = 0, TbButtonCommand = 4, TbButtonState = 8, TbButtonStyle = 9, TbButtonData = 12;
constexpr std::uint32_t RectSize = 4 * sizeof(std::int32_t);
// A title longer than this many UTF-16 units, its end included, is cut: the toolbar is told the
// buffer's size and never writes past it in its own process.
constexpr std::uint32_t TextBufferChars = 1024;
constexpr std::uint32_t TextBufferSize = TextBufferChars * sizeof(char16_t);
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

// The text the toolbar copied, up to its end or the buffer's.
std::string TextOf(const std::uint8_t* raw)
{
    std::u16string text;
    for (std::uint32_t i = 0; i < TextBufferChars; ++i) {
        char16_t unit;
        std::memcpy(&unit, raw + i * sizeof unit, sizeof unit);
        if (unit == 0)
            break;
        text += unit;
    }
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

// Reads the toolbar's buttons into Buttons; stops quietly at the first failure.
void ReadButtons(HWND toolbar, int count, bool quick, TGrupButtons& buttons, HWND& activeWindow)
{
    try {
        std::unique_ptr<TProcessMemMgr> mem(CreateProcessMemMgrForWindow(toolbar));
        ADDR buttonBuf = mem->AllocMem(TBBUTTON32_SIZE);
        ADDR infoBuf = mem->AllocMem(TBBUTTONINFO32_SIZE);
        // The rectangle and the text lie together, so that one write empties both for each button.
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
        for (int i = 0; i < count; ++i) {
            if (ToolbarReply(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), static_cast<LPARAM>(buttonBuf)) == 0)
                continue;
            std::uint8_t raw[TBBUTTON32_SIZE];
            mem->Read(buttonBuf, raw, TBBUTTON32_SIZE);
            std::int32_t image = Int32At(raw + TbButtonBitmap);
            std::int32_t command = Int32At(raw + TbButtonCommand);
            BYTE state = raw[TbButtonState];
            BYTE style = raw[TbButtonStyle];
            ADDR data = static_cast<std::uint32_t>(Int32At(raw + TbButtonData));

            auto button = std::make_unique<TTaskButton>();
            button->Index
                = static_cast<std::int32_t>(ToolbarReply(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0));
            // A button without text leaves the buffer as it is: it must not show the previous one's.
            const std::uint8_t empty[RectSize + sizeof(char16_t)] = {};
            mem->Write(empty, rectBuf, sizeof empty);
            ToolbarReply(toolbar, TB_GETRECT, static_cast<WPARAM>(command), static_cast<LPARAM>(rectBuf));
            LRESULT found
                = ToolbarReply(toolbar, TB_GETBUTTONINFOW, static_cast<WPARAM>(command), static_cast<LPARAM>(infoBuf));
            // The rectangle and the text come back in one read.
            mem->Read(rectBuf, answer.data(), static_cast<std::uint32_t>(answer.size()));
            button->Text = found < 0 ? "?" : TextOf(answer.data() + RectSize);
            button->Visible = (state & TBSTATE_HIDDEN) == 0;
            button->Active = (state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
            button->DropDown = (style & BTNS_DROPDOWN) != 0;
            button->ImageIndex = image;
            button->Style = style;
            button->State = state;
            std::int32_t rect[4];
            std::memcpy(rect, answer.data(), sizeof rect);
            button->Rect = { rect[0], rect[1], rect[2], rect[3] };
            button->CommandId = command;
            if (!quick) {
                std::uint32_t candidate = 0;
                mem->Read(data, &candidate, sizeof candidate);
                HWND h = candidate;
                if (Os().IsWindowVisible(h) && Os().IsWindow(h)) {
                    button->Window = h;
                    if (button->Active)
                        activeWindow = h;
                } else {
                    button->Window = 0;
                }
            }
            TTaskButton* b = button.release();
            buttons.AddObject(std::to_string(buttons.Count()), b);
        }
    } catch (...) {
        // A taskbar that vanishes or misbehaves mid-read leaves us with what was read so far.
    }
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

bool SendToolbarMessage(HWND toolbar, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* reply)
{
    std::uintptr_t answer = 0;
    if (!Os().SendMessageTimeoutW(toolbar, msg, wParam, lParam, SMTO_ABORTIFHUNG, ToolbarReplyTimeoutMs, &answer))
        return false;
    if (reply)
        *reply = static_cast<LRESULT>(answer);
    return true;
}

void SnapshotTaskbar(bool Quick, TStringList* List, HWND& ActiveWindow)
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

    TGrupButtons buttons;
    ReadButtons(toolbar, count, Quick, buttons, ActiveWindow);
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
    ComputeGroupRects(List, toolbar);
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
