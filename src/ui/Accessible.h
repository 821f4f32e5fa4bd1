#pragma once
// What an accessibility client reads of a control that draws its content itself: the control
// (child 0) and its parts as simple children numbered 1 ... ChildCount(). The widget set turns a
// model into the system's accessible object. A control that goes detaches its model first, so a
// client holding the object afterwards gets errors, never a dangling control.
#include <string>
#include <vector>

#include "ui/Graphics.h"

class TAccessibleModel {
public:
    virtual ~TAccessibleModel() = default;
    // False once the control is gone: every question then fails.
    virtual bool Alive() const = 0;
    virtual int ChildCount() = 0;
    // Each answers false for a child id that names nothing (now).
    virtual bool Name(long child, std::string& name) = 0;
    virtual bool Role(long child, long& role) = 0;
    virtual bool State(long child, long& state) = 0;
    // On the screen.
    virtual bool Location(long child, TRect& rect) = 0;
    // Empty when the child has no default action.
    virtual bool DefaultAction(long child, std::string& action) = 0;
    virtual bool DoDefaultAction(long child) = 0;
    // SELFLAG_TAKEFOCUS and SELFLAG_TAKESELECTION.
    virtual bool Select(long child, long flags) = 0;
    // The focused child, 0 for the control itself, -1 when the focus is elsewhere.
    virtual long Focus() = 0;
    virtual std::vector<long> Selection() = 0;
    // The child at a screen point, 0 for the control itself, -1 outside it.
    virtual long HitTest(int x, int y) = 0;
};
