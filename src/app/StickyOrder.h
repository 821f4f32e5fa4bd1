#pragma once
// An order that sticks: the place of every taskbar group, remembered by the window behind it, so
// that a window opened again (its button appended at the end) goes back to where its kind stood.
// The places live in the registry and follow every move the user makes.
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

class TStringList;

// A window as its place remembers it.
struct TWindowIdentity {
    // The program file of its process, full path; empty when the process could not be read.
    std::string Program;
    std::string ClassName;
    std::string Title;
};

// The text after the last " - ", as in "a.txt - Notepad"; empty for a title of another kind.
std::string ProgramPartOfTitle(const std::string& Title);
// How well a window fits a place: 3 same program, class and title; 2 same program and class and
// the same program part of the title; 1 same program and class; 0 not at all. Programs compare
// without case.
int FitOf(const TWindowIdentity& Window, const TWindowIdentity& Place);

struct TPlace {
    TWindowIdentity Identity;
    // The window standing in the place now; 0 while its window is gone.
    plat::HWND Window = 0;
    // When the place's window was last seen leaving the taskbar; the larger, the later.
    unsigned Left = 0;
};

// The remembered order itself, plain data: places in the user's order.
class TStickyPlaces {
public:
    std::vector<TPlace> Places;
    // Stamps the leavings; never goes back.
    unsigned Clock = 0;
    // At most this many places; the ones left longest ago go first.
    static constexpr size_t MaxPlaces = 200;

    int PlaceOf(plat::HWND Window) const;
    // The bound windows now on the taskbar, in its order: frees the places of windows gone and
    // puts the bound places in that order. A free place keeps following the place it followed.
    // Answers the positions in OnTaskbar of windows that have no place yet.
    std::vector<size_t> Observe(const std::vector<plat::HWND>& OnTaskbar);
    // Gives each new window the free place it fits best, exact fits first; among equal fits the
    // place left most recently. Answers, per window, its place or -1 when none fits.
    std::vector<int> Bind(const std::vector<plat::HWND>& Windows, const std::vector<TWindowIdentity>& Identities);
    // A new place for a window that fits none, right behind the place of After (front when 0).
    int AddPlace(plat::HWND Window, const TWindowIdentity& Identity, plat::HWND After);
    // The window of the nearest bound place before place P whose window is in Candidates.
    plat::HWND BoundBefore(int P, const std::vector<plat::HWND>& Candidates) const;

    // One line per place: when it was left, program, class and title, tab-separated; tabs, line
    // ends and backslashes escaped.
    std::string Serialize() const;
    // Takes what Serialize wrote; lines that do not read are skipped. Every place is free.
    void Deserialize(const std::string& Text);

private:
    void Trim();
};

// Keeps the taskbar in the remembered order while on, one look at a time.
class TStickyOrder {
public:
    TStickyPlaces Places;
    // A drag on the taskbar is under way: nothing is moved or recorded meanwhile.
    std::function<bool()> DragInProgress;

    // One look at the taskbar: records the order the user left it in, then moves every window
    // that appeared to the place it fits. The first look after a start only takes the windows
    // there as they stand.
    void Tick();
    // The user moved a group: its new place is recorded at once.
    void UserMoved();
    // Starts again from what the registry holds, as after a start of the program.
    void Load();
    void Save() const;

    // A window's identity as the system tells it.
    static TWindowIdentity IdentityOf(plat::HWND Window);

private:
    // The window standing for each group of a full snapshot (0 for none).
    static std::vector<plat::HWND> WindowsOf(const TStringList& Groups);
    // Records the taskbar's order; false when the taskbar could not be read.
    bool Record(TStringList& Groups, std::vector<size_t>& Unplaced, std::vector<plat::HWND>& OnTaskbar);
    void MoveToPlace(plat::HWND Window, const std::vector<plat::HWND>& Settled);
    bool FStarted = false;
};

// Where the places and the setting live, under the program's key.
constexpr char StickyOrderKey[] = "Software\\Velmora\\Ordavia\\StickyOrder";
constexpr char StickyPlacesValue[] = "Places";
