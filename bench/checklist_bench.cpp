// The check list's painting cost on the recording canvas: a long list against a short one in the
// same window (the rows out of view must cost nothing), and one changed row against a whole paint.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "checklist/KivCheckList.h"
#include "support/RecordingCanvas.h"

namespace {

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
    const TRect row { 0, top, list->Width(), top + list->ItemHeight() + 1 };
    for (auto _ : state)
        PaintOnce(*list, &row);
}
BENCHMARK(BM_PaintOneChangedRow);

} // namespace

BENCHMARK_MAIN();
