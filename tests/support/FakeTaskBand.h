#pragma once
// The XP task band as another process shows it: Shell_TrayWnd > ReBarWindow32 > MSTaskSwWClass >
// ToolbarWindow32, answering the toolbar messages from its own address space. Per window a hidden
// drop-down group button and the window's visible button; a hidden window loses its buttons and a
// re-shown one is appended at the end.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/FakeDesktop.h"

namespace fake {

struct TFakeButton {
    int Command = 0;
    int Image = -1;
    BYTE State = TBSTATE_ENABLED;
    BYTE Style = 0;
    ADDR Data = 0; // item data: address in the task band's process of the window handle
    std::string Text;
    HWND Wnd = 0; // the window the button stands for (0 for none)
    std::string Group; // application the button belongs to

    bool Hidden() const { return (State & TBSTATE_HIDDEN) != 0; }
    bool DropDown() const { return (Style & BTNS_DROPDOWN) != 0; }
};

// A button as a test lays it out directly.
struct TButtonSpec {
    bool Visible;
    bool DropDown;
    std::string Text = "";
    HWND Wnd = 0;
    bool Active = false;
};

enum class TEdge { Bottom, Top, Left, Right };

class TFakeTaskBand {
public:
    explicit TFakeTaskBand(TFakeDesktop& desktop, TEdge edge = TEdge::Bottom);
    ~TFakeTaskBand();

    // An application window with its taskbar buttons. Windows of one named group stand together.
    HWND AddWindow(const std::string& title, const std::string& group = "");
    // One visible drop-down button for the group, its window buttons hidden after it.
    void Collapse(const std::string& group);
    // Lays the toolbar out exactly as given, replacing what was there.
    void SetButtons(const std::vector<TButtonSpec>& specs);
    // Moves the whole taskbar to another edge of the screen.
    void Dock(TEdge edge);

    std::vector<TFakeButton> Buttons;
    HWND Tray = 0, ReBar = 0, TaskSw = 0, Toolbar = 0;
    DWORD Pid = 0;
    int ButtonWidth = 160;
    int ButtonHeight = 24;

    // Faults
    bool CountNeverSettles = false;
    std::set<int> GetButtonFailsAt;
    bool TextFails = false;
    // The most bytes a text request wrote into the asker's buffer.
    std::size_t LargestTextWrite = 0;
    bool RectFails = false;
    // Command id -> index answered by TB_COMMANDTOINDEX, for a toolbar whose reading order
    // differs from its display order.
    std::map<int, int> IndexOverride;
    bool IconReply = true;
    // The toolbar's image list as TB_GETIMAGELIST answers it; 0 for none.
    std::uintptr_t ImageList = 0x4400;
    // Runs before each toolbar message is answered: lets a test change the bar mid-read.
    std::function<void(UINT msg, WPARAM wParam)> BeforeMessage;
    std::vector<std::pair<WPARAM, LPARAM>> IconQueries;
    UINT IconQueryMsg = 0, IconReplyMsg = 0;

    // The visible texts in toolbar order, for readable assertions.
    std::vector<std::string> VisibleTexts() const;
    int IndexOfCommand(int command) const;
    RECT ButtonRect(int index) const; // client coordinates; empty for a hidden button

private:
    LRESULT ToolbarProc(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnVisibility(HWND wnd, bool visible);
    TFakeButton MakeButton(bool visible, bool dropDown, const std::string& text, HWND wnd, const std::string& group);
    void AppendPair(HWND wnd, const std::string& group);
    ADDR StoreHandle(HWND wnd);

    TFakeDesktop& Desktop;
    TEdge Edge;
    int NextCommand = 100;
    ADDR DataHeap = 0;
    ADDR DataNext = 0;
    unsigned CountCalls = 0;
    size_t ListenerIndex = 0;
    std::set<std::string> Collapsed;
};

} // namespace fake
