/*
 * Keeps places as a vector in taskbar order and matches windows to them on each look. Record
 * snapshots the groups and lets Observe free the places of windows gone and reorder the rest. Bind
 * and AddPlace then give each window that appeared a place, and MoveToPlace shifts the bound ones
 * home one group at a time. Serialize doubles as the change test, so Save runs only when the text
 * differs. After Load the next Tick only records.
 */
#include "app/StickyOrder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "platform/Consts.h"
#include "platform/Os.h"
#include "ui/Registry.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {
// Folds ASCII letters only; any other byte compares exactly.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWithoutCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Only backslash, tab, line feed and carriage return are escaped, each as a backslash pair, so no
// field can hold the tab or line end that Serialize separates with.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// A lone backslash at the end is kept as it stands, and a backslash before any letter other than
// t, n or r yields just that letter.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Always gives at least one part: an empty string yields one empty part, and a trailing separator
// yields an empty last part.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Takes at most ten digits with no sign or spaces; summing in 64 bits lets the range test reject,
// for example, 4294967296, one past the largest 32-bit value.
bool ParseUnsigned(const std::string& s, unsigned& value)
{
    std::uint64_t v = 0;
    if (s.empty() || s.size() > 10)
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > 0xFFFFFFFFu)
        return false;
    value = static_cast<unsigned>(v);
    return true;
}

bool Contains(const std::vector<HWND>& list, HWND w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

int IndexOf(const std::vector<HWND>& list, HWND w)
{
    auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
} // namespace

// Uses the last separator: "a - b - Notepad" gives "Notepad", and a title ending in " - " gives an
// empty part, which FitOf treats as having no program part.
std::string ProgramPartOfTitle(const std::string& Title)
{
    const size_t dash = Title.rfind(" - ");
    return dash == std::string::npos ? std::string() : Title.substr(dash + 3);
}

// Class names compare with case; level 2 needs a non-empty program part, so two titles without one
// fall to level 1.
int FitOf(const TWindowIdentity& Window, const TWindowIdentity& Place)
{
    if (!SameWithoutCase(Window.Program, Place.Program) || Window.ClassName != Place.ClassName)
        return 0;
    if (Window.Title == Place.Title)
        return 3;
    const std::string part = ProgramPartOfTitle(Window.Title);
    if (!part.empty() && part == ProgramPartOfTitle(Place.Title))
        return 2;
    return 1;
}

// A null window finds no place, so free places, whose Window is 0, never match.
int TStickyPlaces::PlaceOf(HWND Window) const
{
    for (size_t i = 0; Window && i < Places.size(); ++i)
        if (Places[i].Window == Window)
            return static_cast<int>(i);
    return -1;
}

// Each window gone gets its own stamp, so places freed in one call are stamped in their order in
// Places.
std::vector<size_t> TStickyPlaces::Observe(const std::vector<HWND>& OnTaskbar)
{
    const std::set<HWND> present(OnTaskbar.begin(), OnTaskbar.end());
    for (TPlace& p : Places)
        if (p.Window && !present.count(p.Window)) {
            p.Window = 0;
            p.Left = ++Clock;
        }
    // Each free place travels with the bound place before it; those before any stay in front.
    std::vector<TPlace> head;
    std::map<HWND, std::vector<TPlace>> runs;
    HWND last = 0;
    for (const TPlace& p : Places) {
        if (p.Window)
            last = p.Window;
        (last ? runs[last] : head).push_back(p);
    }
    // Example: places [A, x, B, y] with x and y free and taskbar [B, A, C] give runs A:[A, x] and
    // B:[B, y], the order [B, y, A, x] and unplaced {2}. Every bound window is present by now, so
    // no run is lost.
    std::vector<TPlace> ordered = head;
    std::vector<size_t> unplaced;
    std::set<HWND> done;
    for (size_t k = 0; k < OnTaskbar.size(); ++k) {
        HWND w = OnTaskbar[k];
        // A window listed twice counts once, at its first position.
        if (!done.insert(w).second)
            continue;
        auto run = runs.find(w);
        if (run == runs.end())
            unplaced.push_back(k);
        else
            ordered.insert(ordered.end(), run->second.begin(), run->second.end());
    }
    Places = ordered;
    return unplaced;
}

// One pass per level from 3 down, so a window with an exact fit is bound before any window takes a
// looser one; within a pass earlier windows choose first.
std::vector<int> TStickyPlaces::Bind(const std::vector<HWND>& Windows, const std::vector<TWindowIdentity>& Identities)
{
    std::vector<int> bound(Windows.size(), -1);
    for (int level = 3; level >= 1; --level)
        for (size_t i = 0; i < Windows.size(); ++i) {
            if (bound[i] >= 0)
                continue;
            int best = -1, bestFit = 0;
            for (size_t j = 0; j < Places.size(); ++j) {
                if (Places[j].Window)
                    continue;
                const int fit = FitOf(Identities[i], Places[j].Identity);
                if (fit < level)
                    continue;
                // Among equal fits the larger Left wins, the place left most recently.
                if (best < 0 || fit > bestFit || (fit == bestFit && Places[j].Left > Places[best].Left)) {
                    best = static_cast<int>(j);
                    bestFit = fit;
                }
            }
            if (best < 0)
                continue;
            Places[best].Window = Windows[i];
            // The place takes the new window's identity, so its next saving carries the current
            // program, class and title.
            Places[best].Identity = Identities[i];
            bound[i] = best;
        }
    return bound;
}

int TStickyPlaces::AddPlace(HWND Window, const TWindowIdentity& Identity, HWND After)
{
    TPlace place;
    place.Identity = Identity;
    place.Window = Window;
    // An After without a place makes PlaceOf give -1 and so the front, as for 0.
    const int at = After ? PlaceOf(After) + 1 : 0;
    Places.insert(Places.begin() + at, place);
    Trim();
    // Trim may drop a free place in front of the new one and shift it, so the index is looked up
    // again.
    return PlaceOf(Window);
}

HWND TStickyPlaces::BoundBefore(int P, const std::vector<HWND>& Candidates) const
{
    // P is clamped to the size; a P of -1 or 0 finds nothing and answers 0.
    for (int j = std::min(P, static_cast<int>(Places.size())) - 1; j >= 0; --j)
        if (Places[j].Window && Contains(Candidates, Places[j].Window))
            return Places[j].Window;
    return 0;
}

void TStickyPlaces::Trim()
{
    // Only free places are dropped, lowest Left first; when no free place remains the list may
    // stay longer than MaxPlaces.
    while (Places.size() > MaxPlaces) {
        auto oldest = Places.end();
        for (auto it = Places.begin(); it != Places.end(); ++it)
            if (!it->Window && (oldest == Places.end() || it->Left < oldest->Left))
                oldest = it;
        if (oldest == Places.end())
            return;
        Places.erase(oldest);
    }
}

// Tick and UserMoved compare this text to detect change, so a changed Clock while windows are
// bound also counts, through their Clock + 1 stamp.
std::string TStickyPlaces::Serialize() const
{
    std::string text;
    for (const TPlace& p : Places) {
        // A window still there counts as the latest to leave: the session may end with it.
        text += std::to_string(p.Window ? Clock + 1 : p.Left) + "\t" + Escape(p.Identity.Program) + "\t"
            + Escape(p.Identity.ClassName) + "\t" + Escape(p.Identity.Title) + "\n";
    }
    return text;
}

void TStickyPlaces::Deserialize(const std::string& Text)
{
    Places.clear();
    Clock = 0;
    for (const std::string& line : Split(Text, '\n')) {
        const std::vector<std::string> fields = Split(line, '\t');
        TPlace place;
        // A line with other than four fields or a bad stamp is skipped, including the empty one
        // after the last line end.
        if (fields.size() != 4 || !ParseUnsigned(fields[0], place.Left))
            continue;
        place.Identity = { Unescape(fields[1]), Unescape(fields[2]), Unescape(fields[3]) };
        // Clock resumes from the largest stamp read, so places saved while their windows were
        // open, stamped Clock + 1, rank as the most recently left.
        Clock = std::max(Clock, place.Left);
        Places.push_back(place);
    }
    Trim();
}

TWindowIdentity TStickyOrder::IdentityOf(HWND Window)
{
    TWindowIdentity id;
    DWORD pid = 0;
    Os().GetWindowThreadProcessId(Window, &pid);
    // When the process id is 0 or the process cannot be opened, Program stays empty and then fits
    // only places whose program is empty too.
    if (HANDLE process = pid ? Os().OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid) : 0) {
        id.Program = Os().GetModuleFileNameExW(process, 0);
        Os().CloseHandle(process);
    }
    id.ClassName = Os().GetClassNameW(Window);
    id.Title = Os().GetWindowTextW(Window);
    return id;
}

std::vector<HWND> TStickyOrder::WindowsOf(const TStringList& Groups)
{
    std::vector<HWND> windows;
    // Exactly one entry per group, in group order, so an index here is a group index MoveGroup can
    // use; a group without visible windows stands as 0.
    for (int i = 0; i < Groups.Count(); ++i) {
        const TGrupButtons* g = GroupAt(Groups, i);
        HWND w = 0;
        if (g->HasVisible)
            for (HWND candidate : *g->Windows)
                if (candidate) {
                    w = candidate;
                    break;
                }
        windows.push_back(w);
    }
    return windows;
}

bool TStickyOrder::Record(TStringList& Groups, std::vector<size_t>& Unplaced, std::vector<HWND>& OnTaskbar)
{
    HWND active = 0;
    SnapshotTaskbar(false, &Groups, active);
    // An empty or unreadable taskbar tells nothing: every window would seem gone.
    if (Groups.Count() == 0)
        return false;
    OnTaskbar.clear();
    // Zero and repeated windows are dropped, so indices into OnTaskbar can differ from group
    // indices.
    for (HWND w : WindowsOf(Groups))
        if (w && !Contains(OnTaskbar, w))
            OnTaskbar.push_back(w);
    Unplaced = Places.Observe(OnTaskbar);
    // A title that changes is followed, so the place is known by the last one its window had.
    for (TPlace& p : Places.Places)
        if (p.Window)
            p.Identity.Title = Os().GetWindowTextW(p.Window);
    return true;
}

void TStickyOrder::Tick()
{
    if (DragInProgress && DragInProgress())
        return;
    const std::string before = Places.Serialize();
    TStringList groups;
    std::vector<size_t> unplaced;
    std::vector<HWND> onTaskbar;
    const bool read = Record(groups, unplaced, onTaskbar);
    // Only window handles are kept from the group list, so it is freed at once.
    FreeGroupList(&groups);
    if (!read) {
        // A taskbar that is really empty, as at the start of a session: every window from now
        // on is one that appeared.
        LRESULT count = -1;
        const HWND toolbar = FindTaskbarToolbar();
        if (toolbar && SendToolbarMessage(toolbar, TB_BUTTONCOUNT, 0, 0, &count) && count == 0)
            FStarted = true;
        return;
    }

    std::vector<HWND> appeared;
    std::vector<TWindowIdentity> identities;
    // The unplaced positions index onTaskbar, the list without repeats.
    for (size_t k : unplaced) {
        appeared.push_back(onTaskbar[k]);
        identities.push_back(IdentityOf(onTaskbar[k]));
    }
    // The windows there at the first look stay as they stand; only later ones are moved.
    const bool move = FStarted;
    FStarted = true;
    // Binding happens on the first look too, so windows there then take their remembered places
    // without being moved.
    const std::vector<int> bound = Places.Bind(appeared, identities);

    std::vector<HWND> settled;
    for (HWND w : onTaskbar)
        if (!Contains(appeared, w))
            settled.push_back(w);
    // A window that fits no place keeps the place XP gave it: behind the window before it.
    for (size_t i = 0; i < appeared.size(); ++i) {
        if (bound[i] >= 0)
            continue;
        HWND after = 0;
        // Scans back from the window's taskbar position for the nearest settled window; none
        // leaves After 0, the front.
        for (int k = IndexOf(onTaskbar, appeared[i]) - 1; k >= 0 && !after; --k)
            if (Contains(settled, onTaskbar[k]))
                after = onTaskbar[k];
        Places.AddPlace(appeared[i], identities[i], after);
        // An added window counts as settled, so a later new window can go behind it.
        settled.push_back(appeared[i]);
    }

    std::vector<HWND> returning;
    for (size_t i = 0; i < appeared.size(); ++i)
        if (bound[i] >= 0)
            returning.push_back(appeared[i]);
    if (move) {
        // In the order of their places, so each finds the windows before it already home.
        std::sort(returning.begin(), returning.end(),
            [this](HWND a, HWND b) { return Places.PlaceOf(a) < Places.PlaceOf(b); });
        // Each move takes a fresh snapshot inside MoveToPlace, as the previous move shifted the
        // groups.
        for (HWND w : returning) {
            MoveToPlace(w, settled);
            settled.push_back(w);
        }
    }
    // The places just taken stand where their windows now are.
    if (!returning.empty()) {
        Record(groups, unplaced, onTaskbar);
        FreeGroupList(&groups);
    }
    // Saves only when the serialized places differ, which also covers titles that Record
    // refreshed.
    if (Places.Serialize() != before)
        Save();
}

void TStickyOrder::MoveToPlace(HWND Window, const std::vector<HWND>& Settled)
{
    TStringList groups;
    HWND active = 0;
    SnapshotTaskbar(false, &groups, active);
    const std::vector<HWND> windows = WindowsOf(groups);
    const int from = IndexOf(windows, Window);
    const int place = Places.PlaceOf(Window);
    std::vector<HWND> there;
    for (HWND w : Settled)
        if (Contains(windows, w))
            there.push_back(w);
    // gap is a position between the groups of this snapshot; -1 means there is no window to go by
    // and nothing moves.
    int gap = -1;
    // A window without a place gets nothing from BoundBefore, but the later scan could still find
    // a gap, which the place test below stops.
    if (HWND before = Places.BoundBefore(place, there)) {
        // Right behind the nearest settled window placed earlier: with groups [A, W, B] and A
        // placed before W, gap is 1, equal to from, so W stays.
        gap = IndexOf(windows, before) + 1;
    } else {
        // First among the windows there: in front of the first of them that has a place after it.
        for (size_t j = static_cast<size_t>(place) + 1; j < Places.Places.size() && gap < 0; ++j)
            if (Places.Places[j].Window && Contains(there, Places.Places[j].Window))
                gap = IndexOf(windows, Places.Places[j].Window);
    }
    // Already there (the gap in front of it or just behind it): nothing to move.
    if (from >= 0 && place >= 0 && gap >= 0 && gap != from && gap != from + 1)
        MoveGroup(from, gap, &groups);
    FreeGroupList(&groups);
}

void TStickyOrder::UserMoved()
{
    if (DragInProgress && DragInProgress())
        return;
    const std::string before = Places.Serialize();
    TStringList groups;
    std::vector<size_t> unplaced;
    std::vector<HWND> onTaskbar;
    // An unreadable taskbar returns before Observe, leaves the text as it was and so saves
    // nothing.
    Record(groups, unplaced, onTaskbar);
    FreeGroupList(&groups);
    if (Places.Serialize() != before)
        Save();
}

void TStickyOrder::Load()
{
    // The next Tick then only records the windows there. A missing key, a value of another type or
    // a read error leaves the text empty, and with it no places.
    FStarted = false;
    std::string text;
    TRegistry reg;
    try {
        if (reg.OpenKeyReadOnly(StickyOrderKey) && reg.GetDataType(StickyPlacesValue) == rdString)
            text = reg.ReadString(StickyPlacesValue);
    } catch (const Exception&) {
        // Unreadable: no places remembered.
    }
    Places.Deserialize(text);
}

void TStickyOrder::Save() const
{
    TRegistry reg;
    try {
        // The key is created when it is missing.
        if (reg.OpenKey(StickyOrderKey, true))
            reg.WriteString(StickyPlacesValue, Places.Serialize());
    } catch (const Exception&) {
        // Kept in memory; the next change tries again.
    }
}
