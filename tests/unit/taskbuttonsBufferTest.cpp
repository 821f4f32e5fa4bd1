// A snapshot reads each button's text through a buffer it places in the taskbar's process: no
// text, however long, may make the toolbar write past that buffer.
#include <gtest/gtest.h>

#include "support/FakeTaskBand.h"
#include "taskbar/taskbuttons.h"

using namespace plat;

namespace {

// The snapshot's text buffer holds this many UTF-16 units, its end included.
constexpr std::size_t BufferChars = 1024;

TEST(TaskbarTextBuffer, NoTitleMakesTheToolbarWritePastTheBuffer)
{
    struct Case {
        std::size_t Length;
        const char* Unit; // one character of the title, UTF-8
    } cases[] = {
        { 1, "a" }, { BufferChars - 1, "a" }, // fits with its end
        { BufferChars, "a" }, { BufferChars + 1, "a" }, { 5000, "a" },
        // Past the whole block the snapshot places in the taskbar's process.
        { 40000, "a" }, { 3000, "\xd0\x96" }, // Cyrillic: one UTF-16 unit, two UTF-8 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        fake::TFakeDesktop desktop;
        fake::TFakeTaskBand band(desktop);
        std::string title;
        for (std::size_t i = 0; i < c.Length; ++i)
            title += c.Unit;
        band.SetButtons({ { false, true, "D1" }, { true, false, title }, { false, true, "D2" }, { true, false, "B" } });
        TStringList list;
        HWND active = 0;
        SnapshotTaskbar(true, &list, active);

        ASSERT_EQ(list.Count(), 2) << "the snapshot completes";
        std::string shown;
        for (std::size_t i = 0; i < std::min(c.Length, BufferChars - 1); ++i)
            shown += c.Unit;
        EXPECT_EQ(GroupAt(list, 0)->Text, shown) << "a title that fits is whole, a longer one cut at the buffer";
        EXPECT_EQ(GroupAt(list, 1)->Text, "B");
        EXPECT_EQ(GroupAt(list, 1)->Rect.left, GroupAt(list, 0)->Rect.left + band.ButtonWidth);
        EXPECT_LE(band.LargestTextWrite, BufferChars * sizeof(char16_t)) << "the toolbar wrote past the buffer";
        EXPECT_EQ(desktop.Process(band.Pid).WritesPastAllocation, 0);
        FreeGroupList(&list);
    }
}

} // namespace
