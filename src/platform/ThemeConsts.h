#pragma once
// The visual styles' part and state numbers and property ids that uxtheme takes, with their
// documented values. Part 0 of a class is the class itself. Unlike Consts.h these may stand beside
// <windows.h>: it defines none of their names (uxtheme's own headers are never included).
namespace plat {

// BUTTON
constexpr int BP_PUSHBUTTON = 1;
constexpr int BP_RADIOBUTTON = 2;
constexpr int BP_CHECKBOX = 3;
// Check box states: unchecked, checked, mixed; each normal, hot, pressed, disabled.
constexpr int CBS_UNCHECKEDNORMAL = 1;
constexpr int CBS_UNCHECKEDHOT = 2;
constexpr int CBS_UNCHECKEDPRESSED = 3;
constexpr int CBS_UNCHECKEDDISABLED = 4;
constexpr int CBS_CHECKEDNORMAL = 5;
constexpr int CBS_CHECKEDHOT = 6;
constexpr int CBS_CHECKEDPRESSED = 7;
constexpr int CBS_CHECKEDDISABLED = 8;
constexpr int CBS_MIXEDNORMAL = 9;
constexpr int CBS_MIXEDHOT = 10;
constexpr int CBS_MIXEDPRESSED = 11;
constexpr int CBS_MIXEDDISABLED = 12;

// HEADER
constexpr int HP_HEADERITEM = 1;
constexpr int HIS_NORMAL = 1;
constexpr int HIS_HOT = 2;
constexpr int HIS_PRESSED = 3;

// LISTVIEW
constexpr int LVP_LISTITEM = 1;
constexpr int LISS_NORMAL = 1;
constexpr int LISS_HOT = 2;
constexpr int LISS_SELECTED = 3;
constexpr int LISS_DISABLED = 4;
constexpr int LISS_SELECTEDNOTFOCUS = 5;

// Colour properties of a part.
constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_TEXTCOLOR = 3803;
constexpr int TMT_EDGEFILLCOLOR = 3808;
constexpr int TMT_FILLCOLORHINT = 3821;
// The style's system colours: TMT_FIRSTCOLOR + the COLOR_ index.
constexpr int TMT_FIRSTCOLOR = 1601;
constexpr int TMT_WINDOW = 1606;
constexpr int TMT_WINDOWTEXT = 1609;
constexpr int TMT_HIGHLIGHT = 1614;
constexpr int TMT_HIGHLIGHTTEXT = 1615;
constexpr int TMT_BTNFACE = 1616;
constexpr int TMT_GRAYTEXT = 1618;
constexpr int TMT_BTNTEXT = 1619;
constexpr int TMT_LASTCOLOR = 1631;

} // namespace plat
