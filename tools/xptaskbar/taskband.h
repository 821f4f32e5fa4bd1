// The task band: a comctl32 toolbar laid out like the XP task switcher, with the
// bookkeeping that maps its buttons to windows and groups.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom);

// What a button's item data points at. Other processes read the first 4 bytes as the window.
struct ButtonData {
    HWND Window;
};

// Misbehaviour shown only to other processes (our own calls bypass the subclass).
struct TaskFaults {
    bool UnsettledCount = false; // TB_BUTTONCOUNT alternates between two answers
    int GetButtonZero = -1; // TB_GETBUTTON answers 0 for this position
    bool NoText = false; // TB_GETBUTTONTEXTA and TB_GETBUTTONTEXTW answer -1
    // The icon query is left to the icon provider the asker starts (images.dll), as on XP.
    bool NoIconReply = true;
};

// Texts are UTF-8 here and UTF-16 only at the W calls.
struct KnownWindow {
    std::string Title;
    std::string GroupKey; // windows with one key form one group when they first appear
    std::string AppName; // text of the group button
    int Image = -1;
    int Command = 0; // command id of the window's button, 0 while it has none
    int Group = 0; // group the button stands in, 0 while it has none
};

struct TaskGroup {
    std::string Key;
    std::string AppName;
    int DropCommand = 0;
    bool Collapsed = false;
    std::vector<HWND> Windows; // in the order they joined
};

class TaskBand {
public:
    static const int ButtonHeight = 24;

    HWND Create(HWND parent, bool vertical, const TaskFaults& faults);
    HWND Toolbar() const { return ToolbarWnd; }

    // Sends to the toolbar past the fault subclass.
    LRESULT Tb(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Registers a window without giving it a button. The icon is copied.
    void Know(HWND hwnd, const std::string& title, const std::string& key, const std::string& app, HICON icon);
    bool IsKnown(HWND hwnd) const { return Windows.count(hwnd) != 0; }
    bool HasButton(HWND hwnd) const;
    const KnownWindow* Find(HWND hwnd) const;
    std::vector<HWND> WindowsWithButtons() const;
    std::vector<HWND> KnownWindows() const;

    // Appends one group [drop-down, window buttons...] at the end of the toolbar.
    void AppendGroup(const std::vector<HWND>& windows, bool collapsed);
    // A window seen for the first time joins the group of its key, else starts one at the end.
    void JoinOrAppend(HWND hwnd);
    // Takes the window's button away (and its group's drop-down when the group empties).
    void Remove(HWND hwnd);
    void Forget(HWND hwnd);
    void SetTitle(HWND hwnd, const std::string& title);
    void SetActive(HWND active);
    HWND Active() const { return ActiveWnd; }

    // What a click on a command stands for.
    HWND WindowOfCommand(int command) const;
    std::vector<HWND> GroupOfDropCommand(int command) const;

    void Relayout();
    void DrawButton(NMTBCUSTOMDRAW* cd) const;

private:
    static LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int NewCommand() { return NextCommand++; }
    ButtonData* NewData(int command, HWND hwnd);
    void DeleteCommand(int command);
    void InsertButton(int index, int command, int image, BYTE state, BYTE style, const std::string& text, HWND hwnd);
    void SetState(int command, BYTE set, BYTE clear);
    void SetText(int command, const std::string& text);
    void RefreshGroup(int group);
    std::string DropText(const TaskGroup& g) const;

    int AddIcon(int slot, HICON icon);

    HWND ToolbarWnd = nullptr;
    HFONT Font = nullptr, BoldFont = nullptr;
    WNDPROC OriginalProc = nullptr;
    HIMAGELIST Images = nullptr;
    bool Vertical = false;
    TaskFaults Faults;
    UINT IconQueryMsg = 0, IconReplyMsg = 0;
    // "xptaskbar icon check": wParam an icon handle, lParam an image index. Icons made here can
    // be looked at only here, so the e2e suite asks us: 0 not a live icon, 1 it shows that image
    // (no other image is closer), 2 another image is closer.
    UINT IconCheckMsg = 0;
    LRESULT CheckIcon(HICON icon, int index) const;
    unsigned CountCalls = 0;

    int NextCommand = 100;
    int NextGroup = 1;
    HWND ActiveWnd = nullptr;
    std::map<HWND, KnownWindow> Windows;
    std::map<int, TaskGroup> Groups;
    std::map<int, ButtonData*> Data; // by command id
    std::vector<int> FreeImages;
};
