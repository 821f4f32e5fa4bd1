#pragma once
// The check list as an accessibility client reads it: the visible header columns first, then one
// child per row (role list item, the row's caption as its name, checked / selected / focused /
// offscreen states, a default action that toggles its check box). Child ids are positions, as
// the system's own list view numbers its items: an id past the end (a row removed while a client
// held it) answers an error.
#include "ui/Accessible.h"

class TKivCheckList;

class TKivCheckListAccess : public TAccessibleModel {
public:
    explicit TKivCheckListAccess(TKivCheckList& list)
        : FList(&list)
    {
    }
    // The list is going: every later question fails.
    void Detach() { FList = nullptr; }

    bool Alive() const override { return FList != nullptr; }
    int ChildCount() override;
    bool Name(long child, std::string& name) override;
    bool Role(long child, long& role) override;
    bool State(long child, long& state) override;
    bool Location(long child, TRect& rect) override;
    bool DefaultAction(long child, std::string& action) override;
    bool DoDefaultAction(long child) override;
    bool Select(long child, long flags) override;
    long Focus() override;
    std::vector<long> Selection() override;
    long HitTest(int x, int y) override;

    // The ids of a row and of a visible column as a client sees them now.
    long RowChild(int row);
    long ColumnChild(int column);

private:
    int HeaderChildren();
    // The row (or column index) an id names; -1 when it names no row (column).
    int RowOf(long child);
    int ColumnOf(long child);
    // In the list's client coordinates.
    TRect RowRect(int row);
    TRect ColumnRect(int column);
    TRect ToScreen(const TRect& r);
    TKivCheckList* FList;
};
