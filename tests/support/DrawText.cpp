#include "support/DrawText.h"

#include <algorithm>
#include <vector>

#include "base/Utf.h"
#include "ui/DrawTextFlags.h"

using namespace plat;

namespace fake {

namespace {

// Three characters long, which is why PathEllipsis shifts a tail underline by head size plus 3.
const char Ellipsis[] = "...";

struct TLine {
    std::string Text;
    int Underline = -1; // index into Text of the accelerator character, -1 for none
};

// "&x" shows x underlined, "&&" shows one ampersand, a lone trailing "&" shows nothing.
TLine StripPrefix(const std::string& text, bool prefix)
{
    TLine out;
    if (!prefix) {
        out.Text = text;
        return out;
    }
    // "Sa&ve" gives "Save" with Underline 2; "a&&b" gives "a&b" with none; after several "&x", the
    // last one wins.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.Text += text[i];
            continue;
        }
        // A lone trailing "&" is dropped, not shown.
        if (i + 1 >= text.size())
            break;
        ++i;
        // The index points into the stripped text, not into the source.
        if (text[i] != '&')
            out.Underline = static_cast<int>(out.Text.size());
        out.Text += text[i];
    }
    return out;
}

class TMeasure {
public:
    TMeasure(TCanvas& canvas, bool expandTabs)
        : Canvas(canvas)
        , ExpandTabs(expandTabs)
    {
        // Tab stops fall every 8 widths of "x"; the max keeps a font with a zero-width "x" from
        // dividing by zero below.
        if (ExpandTabs)
            TabWidth = 8 * std::max(1, Canvas.TextWidth("x"));
    }

    // Width of a run of text starting at the line's left edge.
    int Width(const std::string& s)
    {
        if (!ExpandTabs || s.find('\t') == std::string::npos)
            return Canvas.TextWidth(s);
        int x = 0;
        size_t start = 0;
        for (;;) {
            size_t tab = s.find('\t', start);
            x += Canvas.TextWidth(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                return x;
            // Jumps to the next stop, even when already on one: with TabWidth 56, x = 60 goes to
            // 112, and x = 56 also goes to 112.
            x = (x / TabWidth + 1) * TabWidth;
            start = tab + 1;
        }
    }

    void Out(int x, int y, const std::string& s)
    {
        if (!ExpandTabs || s.find('\t') == std::string::npos) {
            Canvas.TextOut(x, y, s);
            return;
        }
        int pos = 0;
        size_t start = 0;
        for (;;) {
            size_t tab = s.find('\t', start);
            std::string run = s.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (!run.empty())
                Canvas.TextOut(x + pos, y, run);
            // Runs are measured as in Width even when empty, so the drawn tab positions match the
            // measured line width.
            pos += Canvas.TextWidth(run);
            if (tab == std::string::npos)
                return;
            pos = (pos / TabWidth + 1) * TabWidth;
            start = tab + 1;
        }
    }

    TCanvas& Canvas;
    bool ExpandTabs;
    int TabWidth = 8;
};

void EndEllipsis(TMeasure& m, TLine& line, int width)
{
    if (m.Width(line.Text) <= width)
        return;
    size_t keep = line.Text.size();
    // Characters go whole: a cut inside one would show a broken character.
    while (keep > 0 && m.Width(line.Text.substr(0, keep) + Ellipsis) > width)
        keep = Utf8CharBoundary(line.Text, keep - 1);
    line.Text = line.Text.substr(0, keep) + Ellipsis;
    // The accelerator is dropped when its character was cut away.
    if (line.Underline >= static_cast<int>(keep))
        line.Underline = -1;
}

// Keeps everything from the last folder separator on and gives up characters in front of it,
// as the system does for a path; text without a separator gets the ellipsis in front.
void PathEllipsis(TMeasure& m, TLine& line, int width)
{
    if (m.Width(line.Text) <= width)
        return;
    size_t slash = line.Text.find_last_of("\\/");
    // The split sits on the separator, so the tail keeps it. Without one, head is empty and the
    // text becomes "..." plus all of it. The tail is never shortened, so the result may still
    // overflow.
    size_t split = slash == std::string::npos ? 0 : slash;
    std::string head = line.Text.substr(0, split);
    std::string tail = line.Text.substr(split);
    while (!head.empty() && m.Width(head + Ellipsis + tail) > width)
        head.resize(Utf8CharBoundary(head, head.size() - 1));
    int u = line.Underline;
    if (u >= 0)
        u = u < static_cast<int>(head.size()) ? u
            : u >= static_cast<int>(split)    ? u - static_cast<int>(split) + static_cast<int>(head.size()) + 3
                                              : -1;
    line.Text = head + Ellipsis + tail;
    line.Underline = u;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF ends one line; a lone CR or LF ends one each. "a\r\nb\n" gives "a", "b" and
            // "".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        cur += c;
    }
    lines.push_back(cur);
    return lines;
}

// Breaks at blanks so that each line fits; a word wider than the line stands alone.
std::vector<std::string> WrapLine(TMeasure& m, const std::string& line, int width)
{
    std::vector<std::string> out;
    std::string cur;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos)
            end = line.size();
        std::string word = line.substr(i, end - i);
        std::string candidate = cur.empty() ? word : cur + " " + word;
        // The check is skipped while cur is empty, so a word wider than the line is kept whole on
        // its own line.
        if (!cur.empty() && m.Width(candidate) > width) {
            out.push_back(cur);
            cur = word;
        } else {
            cur = candidate;
        }
        // Splitting on single blanks: runs of blanks yield empty words, and a trailing blank is
        // lost.
        i = end + 1;
    }
    out.push_back(cur);
    return out;
}

std::vector<TLine> Layout(TMeasure& m, const std::string& text, int width, unsigned flags)
{
    std::vector<TLine> lines;
    TLine whole = StripPrefix(text, !(flags & DT_NOPREFIX));
    if (flags & DT_SINGLELINE) {
        // With DT_SINGLELINE, CR and LF stay in the text as ordinary characters.
        lines.push_back(whole);
    } else {
        // The accelerator's position is kept only while the text stays on one line.
        bool oneLine = whole.Text.find_first_of("\r\n") == std::string::npos;
        for (const std::string& l : SplitLines(whole.Text)) {
            std::vector<std::string> parts
                = (flags & DT_WORDBREAK) ? WrapLine(m, l, width) : std::vector<std::string> { l };
            for (const std::string& p : parts)
                lines.push_back({ p, oneLine && parts.size() == 1 ? whole.Underline : -1 });
        }
    }
    // The path ellipsis runs first, so the end ellipsis then trims whatever still does not fit.
    for (TLine& line : lines) {
        if (flags & DT_PATH_ELLIPSIS)
            PathEllipsis(m, line, width);
        if (flags & DT_END_ELLIPSIS)
            EndEllipsis(m, line, width);
    }
    return lines;
}

} // namespace

int DrawTextOn(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags)
{
    TMeasure m(canvas, (flags & DT_EXPANDTABS) != 0);
    std::vector<TLine> lines = Layout(m, text, r.Width(), flags);
    // "Wg" covers both the ascender and the descender.
    int lineHeight = canvas.TextHeight("Wg");
    int total = lineHeight * static_cast<int>(lines.size());

    // Only resizes r to the widest line and the total height, drawing nothing; wrapping has
    // already used the width r had on entry.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TLine& l : lines)
            widest = std::max(widest, m.Width(l.Text));
        r.Right = r.Left + widest;
        r.Bottom = r.Top + total;
        return total;
    }

    int y = r.Top;
    // Vertical alignment applies only to single-line text; multiple lines always start at the top.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = r.Top + (r.Height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = r.Bottom - lineHeight;
    }
    for (const TLine& l : lines) {
        int w = m.Width(l.Text);
        int x = r.Left;
        if (flags & DT_CENTER)
            x = r.Left + (r.Width() - w) / 2;
        else if (flags & DT_RIGHT)
            x = r.Right - w;
        m.Out(x, y, l.Text);
        if (l.Underline >= 0 && l.Underline < static_cast<int>(l.Text.size())) {
            // The underline spans the accelerator's whole character: next moves past every byte
            // whose boundary maps back to at.
            int x0 = x + m.Width(l.Text.substr(0, static_cast<size_t>(l.Underline)));
            const auto at = static_cast<size_t>(l.Underline);
            size_t next = at + 1;
            while (next < l.Text.size() && Utf8CharBoundary(l.Text, next) == at)
                ++next;
            int x1 = x0 + canvas.TextWidth(l.Text.substr(at, next - at));
            canvas.Pen.Color = canvas.Font.Color;
            canvas.Pen.Width = 1;
            canvas.Pen.Style = TPenStyle::psSolid;
            // Drawn on the line's last pixel row, in the font colour.
            canvas.Line(x0, y + lineHeight - 1, x1, y + lineHeight - 1);
        }
        y += lineHeight;
    }
    // The total height is returned whether or not anything was drawn.
    return total;
}

} // namespace fake
