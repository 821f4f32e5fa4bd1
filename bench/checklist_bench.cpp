// The check list's painting cost on the recording canvas: a long list against a short one in the
// same window (the rows out of view must cost nothing), and one changed row against a whole paint;
// then sorting by every sort type.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "checklist/KivCheckList.h"
#include "support/RecordingCanvas.h"

namespace {

// Builds a 400 by 300 list with two columns and the given number of rows, each with a 16 by 16
// icon. The adds sit between BeginUpdate and EndUpdate, and the list is scrolled halfway, so
// painting starts from rows in the middle.
std::unique_ptr<TKivCheckList> MakeList(int rows)
{
    auto list = std::make_unique<TKivCheckList>(nullptr);
    list->SetBounds(0, 0, 400, 300);
    list->SetHeaderStyle(hsNormal);
    list->Columns().Add()->SetCaption("Name");
    list->Columns().Add()->SetCaption("Path");
    list->Items().BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        TKivListItem* item = list->Items().Add();
        item->SetCaption("Row " + std::to_string(i));
        item->SubItems().Add("C:\\Program Files\\Row " + std::to_string(i));
        item->SetIcon(TBitmap(16, 16));
    }
    list->Items().EndUpdate();
    list->SetVScrollPos(list->VScrollMax() / 2);
    return list;
}

// A new recording canvas for each paint, so its log holds one paint only. Without a clip rectangle
// the whole client area is painted; with one, only that band. DoNotOptimize on the log size keeps
// the paint from being optimized away.
void PaintOnce(TKivCheckList& list, const TRect* only)
{
    fake::TRecordingCanvas canvas;
    canvas.SetViewport(list.ClientRect());
    if (only)
        canvas.SetClipRect(*only);
    list.Paint(canvas);
    benchmark::DoNotOptimize(canvas.Log.size());
}

void BM_PaintRows(benchmark::State& state)
{
    // The list is built before the timed loop, so only painting is measured; comparing 100 rows
    // with 10,000 shows what the rows out of view cost.
    auto list = MakeList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        PaintOnce(*list, nullptr);
}
BENCHMARK(BM_PaintRows)->Arg(100)->Arg(10000);

void BM_PaintOneChangedRow(benchmark::State& state)
{
    auto list = MakeList(10000);
    // The band a changed row invalidates: the row in the middle of the window.
    const int top = list->HeaderBand() + list->BorderWidth() + 5 * list->ItemHeight();
    // The band starts after the header and border plus five rows and is one row plus a pixel tall;
    // e.g. a header of 20, a border of 2 and rows of 17 give a band from 107 to 125.
    const TRect row { 0, top, list->Width(), top + list->ItemHeight() + 1 };
    for (auto _ : state)
        PaintOnce(*list, &row);
}
BENCHMARK(BM_PaintOneChangedRow);

// Sorting by each sort type, the texts in random, sorted, reversed or all-equal order. Every
// shape must grow as n log n: compare the 5,000 and 50,000 rows of one shape.
enum TOrderShape { osRandom, osSorted, osReversed, osEqual };

// Turns the number k into a text in the format of the sort type; e.g. stFloat 1234 gives "12.34",
// stTime 3725 gives "1:02:05", stFileSize 12345 gives "12,345 Kb", and stString pads to six digits
// so text order follows k.
std::string SortText(TsortType type, int k)
{
    char buf[64];
    // Day k from 1 January 1990, and second k of a day (wrapping after a day).
    auto civil = [](int days, int& y, int& m, int& d) {
        y = 1990;
        m = 1;
        d = 1;
        static const int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        while (days > 0) {
            const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
            const int inMonth = m == 2 && leap ? 29 : lengths[m - 1];
            // Jumps at most to the first day of the next month, so the loop runs once per month
            // rather than once per day.
            const int step = std::min(days, inMonth - d + 1);
            days -= step;
            d += step;
            if (d > inMonth) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
    };
    int y, m, d;
    switch (type) {
    case stString:
        std::snprintf(buf, sizeof buf, "Item %06d", k);
        break;
    case stHex:
        std::snprintf(buf, sizeof buf, "%X", k);
        break;
    case stFloat:
        std::snprintf(buf, sizeof buf, "%d.%02d", k / 100, k % 100);
        break;
    case stInteger:
        std::snprintf(buf, sizeof buf, "%d", k);
        break;
    case stDate:
        civil(k, y, m, d);
        std::snprintf(buf, sizeof buf, "%d/%d/%d", m, d, y);
        break;
    case stTime:
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", (k / 3600) % 24, (k / 60) % 60, k % 60);
        break;
    case stDateTime:
        // k counts hours: k / 24 is the day and k % 24 the hour, so k = 50 gives the day two days
        // after the start at 2:00.
        civil(k / 24, y, m, d);
        std::snprintf(buf, sizeof buf, "%d/%d/%d %d:00", m, d, y, k % 24);
        break;
    case stFileSize:
        std::snprintf(buf, sizeof buf, "%d,%03d Kb", k / 1000, k % 1000);
        break;
    }
    return buf;
}

// The arguments are the sort type, the order shape and the row count. Shapes: sorted uses 0 to
// n-1, reversed the same backwards, equal n / 2 throughout, and random 0 to n-1 shuffled with the
// fixed seed 42, so every run sorts the same order.
void BM_Sort(benchmark::State& state)
{
    const auto type = static_cast<TsortType>(state.range(0));
    const auto shape = static_cast<TOrderShape>(state.range(1));
    const int n = static_cast<int>(state.range(2));
    std::vector<int> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[static_cast<size_t>(i)] = shape == osSorted ? i
            : shape == osReversed                        ? n - 1 - i
            : shape == osEqual                           ? n / 2
                                                         : i;
    if (shape == osRandom)
        std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    // Texts are made once, outside the timing.
    std::vector<std::string> texts;
    for (int k : keys)
        texts.push_back(SortText(type, k));

    TKivCheckList list(nullptr);
    list.SetBounds(0, 0, 400, 300);
    list.Columns().Add()->SetCaption("Name");
    list.Columns().Add()->SetCaption("Value");
    list.Columns()[1]->SetSortType(type);
    // The list is filled with no sort column; the timed step is the switch to column 1.
    list.SetSortColumn(-1);
    list.Items().BeginUpdate();
    for (int i = 0; i < n; ++i) {
        TKivListItem* item = list.Items().Add();
        item->SetCaption("Row " + std::to_string(i));
        item->SubItems().Add(texts[static_cast<size_t>(i)]);
    }
    list.Items().EndUpdate();
    for (auto _ : state) {
        // Outside the timing, the previous pass's sort is undone: sorting is turned off and each
        // row receives its original text again, so every timed sort starts from the same shape.
        state.PauseTiming();
        list.SetSortColumn(-1);
        list.Items().BeginUpdate();
        for (int i = 0; i < n; ++i)
            list.Items()[i]->SubItems().Put(0, texts[static_cast<size_t>(i)]);
        list.Items().EndUpdate();
        state.ResumeTiming();
        list.SetSortColumn(1);
    }
    // Tells the library the row count so it can fit a complexity across the 5,000 and 50,000 runs.
    state.SetComplexityN(n);
}
// 8 types times 4 shapes times 2 sizes make 64 runs, reported in milliseconds.
BENCHMARK(BM_Sort)
    ->ArgsProduct({ { stString, stHex, stFloat, stInteger, stDate, stTime, stDateTime, stFileSize },
        { osRandom, osSorted, osReversed, osEqual }, { 5000, 50000 } })
    ->ArgNames({ "type", "order", "rows" })
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
