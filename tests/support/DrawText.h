#pragma once
// The tests' stand-in for the system's DrawText: alignment, line breaks and word wrap, tab stops,
// the accelerator prefix, and the end and path ellipses, measured with the canvas's TextExtent.
// The recording canvas answers TCanvas::DrawText with it, so layouts come out predictably with
// fixed metrics; the program's canvas uses the system's own DrawText.
#include <string>

#include "ui/Graphics.h"

namespace fake {

// flags are DrawText's DT_ bits (ui/DrawTextFlags.h). Answers the height of the text; with
// DT_CALCRECT it only measures, and r becomes the rectangle the text needs.
int DrawTextOn(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags);

} // namespace fake
