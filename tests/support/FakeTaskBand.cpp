/*
 * A fake taskbar: the tray, rebar, task switch and toolbar window chain in a fake process of its
 * own, with a button list the toolbar's window procedure reports as a toolbar does. Each button's
 * dwData is an address in that process holding its window's handle, and replies are read from or
 * written to addresses in that process, so code reading the toolbar across processes sees 32-bit
 * layouts. Tests add windows, groups and collapsed groups, and flags on the object make single
 * messages fail. Visibility changes reach it through the desktop's listener list.
 */
#include "support/FakeTaskBand.h"

#include <algorithm>
#include <cstring>

#include "base/Utf.h"
#include "images/ImagesProvider.h"

namespace fake {

namespace {
// TBBUTTON of a 32-bit process: iBitmap, idCommand, fsState, fsStyle, bReserved[2], dwData, iString.
void PackButton(const TFakeButton& b, std::uint8_t out[TBBUTTON32_SIZE])
{
    // Zeroing first leaves the reserved bytes at offsets 10 and 11 and iString at 0; dwData is cut
    // to 32 bits as a 32-bit process stores it.
    std::memset(out, 0, TBBUTTON32_SIZE);
    std::int32_t image = b.Image, command = b.Command;
    std::uint32_t data = static_cast<std::uint32_t>(b.Data);
    std::memcpy(out + 0, &image, 4);
    std::memcpy(out + 4, &command, 4);
    out[8] = b.State;
    out[9] = b.Style;
    std::memcpy(out + 12, &data, 4);
}
} // namespace

TFakeTaskBand::TFakeTaskBand(TFakeDesktop& desktop, TEdge edge)
    : Desktop(desktop)
    , Edge(edge)
{
    Pid = Desktop.CreateFakeProcess();
    TFakeProcess& p = Desktop.Process(Pid);
    // A 64 KB block that StoreHandle hands out in 16-byte slots, each holding one button's window
    // handle.
    DataHeap = p.Alloc(64 * 1024);
    DataNext = DataHeap;

    // The chain, each window a child of the one before, all in the task band's process.
    auto chainWindow = [&](const char* className, HWND parent, TWndProc proc) {
        TWindowInit init;
        init.ClassName = className;
        init.Parent = parent;
        init.ProcessId = Pid;
        init.Topmost = parent == 0;
        init.Proc = std::move(proc);
        return Desktop.CreateFakeWindow(init);
    };
    Tray = chainWindow("Shell_TrayWnd", 0, nullptr);
    ReBar = chainWindow("ReBarWindow32", Tray, nullptr);
    TaskSw = chainWindow("MSTaskSwWClass", ReBar, nullptr);
    Toolbar = chainWindow(
        "ToolbarWindow32", TaskSw, [this](HWND, UINT msg, WPARAM w, LPARAM l) { return ToolbarProc(msg, w, l); });
    Dock(edge);

    // The icon query and reply messages; a query number of 0 would turn off the query branch in
    // ToolbarProc.
    IconQueryMsg = Desktop.RegisterWindowMessageW("Primesc de la Aplicatie cererea de interogare image_list");
    IconReplyMsg = Desktop.RegisterWindowMessageW("Trimit catre aplicatie id-ul iconului");

    // The slot index is kept so the destructor can null the slot instead of removing it, which
    // keeps other listeners' indices valid.
    ListenerIndex = Desktop.OnVisibilityChanged.size();
    Desktop.OnVisibilityChanged.push_back([this](HWND w, bool v) { OnVisibility(w, v); });
}

TFakeTaskBand::~TFakeTaskBand()
{
    Desktop.OnVisibilityChanged[ListenerIndex] = nullptr;
}

void TFakeTaskBand::Dock(TEdge edge)
{
    Edge = edge;
    int w = Desktop.ScreenWidth, h = Desktop.ScreenHeight;
    RECT tray;
    switch (edge) {
    case TEdge::Bottom:
        // On a 1024x768 bottom bar the tray is {-2,738,1026,770} and the toolbar {98,742,966,768}.
        tray = { -2, h - 30, w + 2, h + 2 };
        break;
    case TEdge::Top:
        tray = { -2, -2, w + 2, 30 };
        break;
    case TEdge::Left:
        tray = { -2, -2, 160, h + 2 };
        break;
    case TEdge::Right:
        tray = { w - 160, -2, w + 2, h + 2 };
        break;
    }
    Desktop.Window(Tray)->Rect = tray;
    Desktop.Window(ReBar)->Rect = tray;
    Desktop.Window(TaskSw)->Rect = tray;
    // The toolbar sits a little inside the tray, after the start button on horizontal bars.
    bool horizontal = edge == TEdge::Bottom || edge == TEdge::Top;
    RECT tb = horizontal ? RECT { tray.left + 100, tray.top + 4, tray.right - 60, tray.bottom - 2 }
                         : RECT { tray.left + 4, tray.top + 40, tray.right - 4, tray.bottom - 60 };
    Desktop.Window(Toolbar)->Rect = tb;
}

ADDR TFakeTaskBand::StoreHandle(HWND wnd)
{
    ADDR a = DataNext;
    DataNext += 16;
    std::uint32_t h = static_cast<std::uint32_t>(wnd);
    Desktop.Process(Pid).Write(a, &h, 4);
    return a;
}

TFakeButton TFakeTaskBand::MakeButton(
    bool visible, bool dropDown, const std::string& text, HWND wnd, const std::string& group)
{
    TFakeButton b;
    b.Command = NextCommand++;
    // A drop-down group button has no image; a window button's image is its command minus 100.
    b.Image = dropDown ? -1 : b.Command - 100;
    b.State = TBSTATE_ENABLED | (visible ? 0 : TBSTATE_HIDDEN);
    b.Style = dropDown ? BTNS_DROPDOWN : BTNS_CHECK;
    b.Data = StoreHandle(wnd);
    b.Text = text;
    b.Wnd = wnd;
    b.Group = group;
    return b;
}

void TFakeTaskBand::AppendPair(HWND wnd, const std::string& group)
{
    std::string title = Desktop.GetWindowTextW(wnd);
    // A pair is a hidden drop-down labelled with the group name, then a visible button titled with
    // the window's text.
    Buttons.push_back(MakeButton(false, true, group, wnd, group));
    Buttons.push_back(MakeButton(true, false, title, wnd, group));
}

HWND TFakeTaskBand::AddWindow(const std::string& title, const std::string& group)
{
    TWindowInit init;
    init.ClassName = "AppWindow";
    init.Title = title;
    init.ProcessId = Desktop.CreateFakeProcess();
    init.Rect = { 100, 100, 400, 220 };
    init.Visible = true;
    HWND wnd = Desktop.CreateFakeWindow(init);

    // Finds the group's last button; an empty group never matches, so an ungrouped window always
    // gets a new pair.
    auto last = std::find_if(
        Buttons.rbegin(), Buttons.rend(), [&](const TFakeButton& b) { return !group.empty() && b.Group == group; });
    if (last == Buttons.rend()) {
        AppendPair(wnd, group);
    } else {
        bool collapsed = Collapsed.count(group) != 0;
        TFakeButton b = MakeButton(!collapsed, false, title, wnd, group);
        // base() points just after that button, so the new button ends the group, hidden while the
        // group is collapsed.
        Buttons.insert(last.base(), b);
    }
    return wnd;
}

void TFakeTaskBand::Collapse(const std::string& group)
{
    // The drop-down shows and the window buttons hide; windows added to the group later start
    // hidden.
    Collapsed.insert(group);
    for (auto& b : Buttons)
        if (b.Group == group) {
            if (b.DropDown())
                b.State &= static_cast<BYTE>(~TBSTATE_HIDDEN);
            else
                b.State |= TBSTATE_HIDDEN;
        }
}

void TFakeTaskBand::SetButtons(const std::vector<TButtonSpec>& specs)
{
    Buttons.clear();
    for (const auto& s : specs) {
        // Every button made here is ungrouped; the Collapsed set is left as it was.
        TFakeButton b = MakeButton(s.Visible, s.DropDown, s.Text, s.Wnd, "");
        if (s.Active)
            b.State |= TBSTATE_CHECKED;
        Buttons.push_back(b);
    }
}

void TFakeTaskBand::OnVisibility(HWND wnd, bool visible)
{
    if (!visible) {
        auto isOwn = [&](const TFakeButton& b) { return b.Wnd == wnd && !b.DropDown(); };
        auto own = std::find_if(Buttons.begin(), Buttons.end(), isOwn);
        if (own == Buttons.end())
            return;
        std::string group = own->Group;
        Buttons.erase(own);
        // The group button goes with the group's last window.
        bool others = std::any_of(Buttons.begin(), Buttons.end(),
            [&](const TFakeButton& b) { return !b.DropDown() && b.Wnd && (b.Group == group && !group.empty()); });
        if (!others) {
            auto drop = std::find_if(Buttons.begin(), Buttons.end(), [&](const TFakeButton& b) {
                return b.DropDown() && (b.Wnd == wnd || (!group.empty() && b.Group == group));
            });
            if (drop != Buttons.end())
                Buttons.erase(drop);
        }
        return;
    }
    // Showing adds a pair only for a top-level AppWindow that has no button yet.
    TWindow* w = Desktop.Window(wnd);
    if (!w || w->Parent || w->ClassName != "AppWindow")
        return;
    bool has = std::any_of(Buttons.begin(), Buttons.end(), [&](const TFakeButton& b) { return b.Wnd == wnd; });
    if (!has)
        AppendPair(wnd, "");
}

std::vector<std::string> TFakeTaskBand::VisibleTexts() const
{
    std::vector<std::string> out;
    for (const auto& b : Buttons)
        if (!b.Hidden())
            out.push_back(b.Text);
    return out;
}

int TFakeTaskBand::IndexOfCommand(int command) const
{
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i].Command == command)
            return static_cast<int>(i);
    return -1;
}

RECT TFakeTaskBand::ButtonRect(int index) const
{
    // Rects are relative to the toolbar, and hidden buttons take no slot: on a horizontal bar,
    // with two visible buttons before it, a button spans x 2*ButtonWidth to 3*ButtonWidth;
    // vertical bars stack full-width rows.
    if (Buttons[index].Hidden())
        return {};
    int slot = 0;
    for (int i = 0; i < index; ++i)
        if (!Buttons[i].Hidden())
            ++slot;
    if (Edge == TEdge::Bottom || Edge == TEdge::Top)
        return { slot * ButtonWidth, 0, (slot + 1) * ButtonWidth, ButtonHeight };
    RECT tb = Desktop.Window(Toolbar)->Rect;
    int width = tb.right - tb.left;
    return { 0, slot * ButtonHeight, width, (slot + 1) * ButtonHeight };
}

LRESULT TFakeTaskBand::ToolbarProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (BeforeMessage)
        BeforeMessage(msg, wParam);
    TFakeProcess& mem = Desktop.Process(Pid);
    int count = static_cast<int>(Buttons.size());
    switch (msg) {
    case TB_BUTTONCOUNT:
        ++CountCalls;
        // With CountNeverSettles the answer alternates between count+1 and count, so code waiting
        // for two equal counts never gets them.
        return CountNeverSettles ? count + static_cast<int>(CountCalls % 2) : count;
    case TB_GETBUTTON: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= count || GetButtonFailsAt.count(i))
            return FALSE;
        std::uint8_t raw[TBBUTTON32_SIZE];
        PackButton(Buttons[i], raw);
        // Success depends on writing into the band's process at lParam; a bad address returns
        // FALSE.
        return mem.Write(static_cast<ADDR>(lParam), raw, TBBUTTON32_SIZE) ? TRUE : FALSE;
    }
    case TB_COMMANDTOINDEX: {
        auto o = IndexOverride.find(static_cast<int>(wParam));
        // IndexOverride lets a test map a command to any chosen index.
        return o != IndexOverride.end() ? o->second : IndexOfCommand(static_cast<int>(wParam));
    }
    case TB_GETRECT: {
        int i = IndexOfCommand(static_cast<int>(wParam));
        if (i < 0 || RectFails || Buttons[i].Hidden())
            return FALSE;
        RECT r = ButtonRect(i);
        std::int32_t raw[4] = { r.left, r.top, r.right, r.bottom };
        return mem.Write(static_cast<ADDR>(lParam), raw, sizeof raw) ? TRUE : FALSE;
    }
    case TB_GETBUTTONTEXTA: {
        int i = IndexOfCommand(static_cast<int>(wParam));
        if (i < 0 || TextFails)
            return -1;
        const std::string& t = Buttons[i].Text;
        // A null lParam asks only for the length, which excludes the terminator; otherwise the
        // text and its terminator are written as bytes.
        if (lParam && !mem.Write(static_cast<ADDR>(lParam), t.c_str(), static_cast<DWORD>(t.size() + 1)))
            return -1;
        return static_cast<LRESULT>(t.size());
    }
    case TB_GETBUTTONINFOW: {
        std::uint8_t info[TBBUTTONINFO32_SIZE];
        // The caller's struct is read first as 32-bit fields: size at 0, which must equal
        // TBBUTTONINFO32_SIZE, mask at 4, text address at 24, room at 28.
        if (!mem.Read(static_cast<ADDR>(lParam), info, sizeof info))
            return -1;
        auto field = [&](int offset) {
            std::uint32_t v;
            std::memcpy(&v, info + offset, sizeof v);
            return v;
        };
        int i = IndexOfCommand(static_cast<int>(wParam));
        if (i < 0 || TextFails || field(0) != TBBUTTONINFO32_SIZE)
            return -1;
        // A button without a string leaves the buffer alone, as a toolbar may.
        if ((field(4) & TBIF_TEXT) && !Buttons[i].Text.empty()) {
            // Like the real toolbar: at most cchText units, the end included.
            std::u16string text = Utf8ToUtf16(Buttons[i].Text);
            // room counts UTF-16 units, the terminator included: room 5 with "Notepad" writes
            // "Note" and the terminator, 10 bytes.
            std::uint32_t room = field(28);
            if (room == 0)
                return i;
            text.resize(std::min<std::size_t>(text.size(), room - 1));
            text += u'\0';
            const std::size_t bytes = text.size() * sizeof(char16_t);
            // Tests compare this against the room the caller gave.
            LargestTextWrite = std::max(LargestTextWrite, bytes);
            if (!mem.Write(field(24), text.data(), static_cast<DWORD>(bytes)))
                return -1;
        }
        return i;
    }
    case TB_GETIMAGELIST:
        return static_cast<LRESULT>(ImageList);
    case TB_MOVEBUTTON: {
        int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
        // The button is erased before inserting, so to indexes the list without it.
        if (from < 0 || from >= count || to < 0 || to >= count)
            return FALSE;
        TFakeButton b = Buttons[from];
        Buttons.erase(Buttons.begin() + from);
        Buttons.insert(Buttons.begin() + to, b);
        return TRUE;
    }
    default:
        // Each query's wParam and lParam are recorded; with IconReply, the window in lParam gets
        // the reply at once, carrying wParam plus 0x7000.
        if (msg == IconQueryMsg && IconQueryMsg != 0) {
            IconQueries.push_back({ wParam, lParam });
            if (IconReply)
                Desktop.SendMessageW(static_cast<HWND>(lParam), IconReplyMsg, 0x7000 + wParam, 0);
            return 0;
        }
        return 0;
    }
}

} // namespace fake
