#pragma once
// Formatted text on a canvas, with the rules of the system's DrawText: alignment, line breaks and
// word wrap, tab stops, the accelerator prefix, and the end and path ellipses. It measures with
// the canvas, so the same layout comes out on the screen and on a test canvas.
#include <string>

#include "ui/Graphics.h"

// flags are DrawText's DT_ bits (DrawTextFlags.h). Answers the height of the text; with
// DT_CALCRECT it only measures, and r becomes the rectangle the text needs.
int DrawTextOn(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags);

// The text as DrawTextOn would show it on one line of the given width (ellipsis and prefix
// applied): what a user reads.
std::string ShownText(TCanvas& canvas, const std::string& text, int width, unsigned flags);
