#pragma once
// Active Accessibility's numbers (oleacc.h, winuser.h): the object ids of WM_GETOBJECT, the roles
// and states an accessible object answers, and the events NotifyWinEvent raises.
#include "platform/Types.h"

namespace plat {

constexpr UINT WM_GETOBJECT = 0x003D;
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG CHILDID_SELF = 0;

constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;

constexpr long ROLE_SYSTEM_COLUMNHEADER = 0x19;
constexpr long ROLE_SYSTEM_LIST = 0x21;
constexpr long ROLE_SYSTEM_LISTITEM = 0x22;

constexpr long STATE_SYSTEM_UNAVAILABLE = 0x1;
constexpr long STATE_SYSTEM_SELECTED = 0x2;
constexpr long STATE_SYSTEM_FOCUSED = 0x4;
constexpr long STATE_SYSTEM_CHECKED = 0x10;
constexpr long STATE_SYSTEM_MIXED = 0x20;
constexpr long STATE_SYSTEM_READONLY = 0x40;
constexpr long STATE_SYSTEM_INVISIBLE = 0x8000;
constexpr long STATE_SYSTEM_OFFSCREEN = 0x10000;
constexpr long STATE_SYSTEM_FOCUSABLE = 0x100000;
constexpr long STATE_SYSTEM_SELECTABLE = 0x200000;

// accSelect's flags.
constexpr long SELFLAG_TAKEFOCUS = 0x1;
constexpr long SELFLAG_TAKESELECTION = 0x2;

} // namespace plat
