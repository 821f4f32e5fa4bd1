// images.dll, the icon provider, with two copies of it as the desktop runs them: the program's,
// which hooks the taskbar's thread, and the taskbar's, which the hook runs before the toolbar's
// own window procedure sees the message.
#include <gtest/gtest.h>

#include "platform/HookConsts.h"
#include "support/FakeImages.h"
#include "support/FakeTaskBand.h"
#include "taskbar/taskbuttons.h"

using namespace plat;
using fake::TFakeDesktop;

namespace {

// A module handle and hook procedure address set on the program's provider; Hooked() accepts a
// hook only when both match.
constexpr HMODULE ImagesModule = 0x30000000;
constexpr FARPROC ImagesHookProc = 0x30001000;

// Two providers over separate fake systems, one in the program's process and one in the taskbar's.
// They share one icon record, which notes the owning process of each live icon.
class IconProvider : public ::testing::Test {
protected:
    TFakeDesktop Desk;
    fake::TFakeTaskBand Band { Desk };
    fake::TFakeIcons Icons;
    fake::TFakeImagesSystem ProgramSystem { Desk, Icons, TFakeDesktop::ProgramPid };
    fake::TFakeImagesSystem TaskbarSystem { Desk, Icons, Band.Pid };
    TImagesProvider Program { ProgramSystem };
    TImagesProvider Taskbar { TaskbarSystem };
    UINT QueryMsg = Desk.RegisterWindowMessageW(IconQueryMessageName);
    UINT ReplyMsg = Desk.RegisterWindowMessageW(IconReplyMessageName);
    // The icons the asker received, in order; it frees each one as the program does.
    std::vector<HICON> Replies;
    HWND Asker = 0;
    HWND NotifyToolbar = 0;

    void SetUp() override
    {
        // With the taskbar silent, every reply the asker gets comes from the taskbar's provider.
        // With eight images, indices 0 to 7 are valid and 8 is the first past the end.
        Band.IconReply = false; // the taskbar itself answers nothing, as on XP
        Icons.ImageCounts[Band.ImageList] = 8;
        Program.Module = ImagesModule;
        Program.HookProc = ImagesHookProc;
        // The notification area's toolbar, in the same thread, with an image list of its own.
        fake::TWindowInit notify;
        notify.ClassName = "ToolbarWindow32";
        notify.Parent = Band.Tray;
        notify.ProcessId = Band.Pid;
        notify.Proc = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == TB_GETIMAGELIST ? 0x4400 : 0; };
        NotifyToolbar = Desk.CreateFakeWindow(notify);
        // Every window of the taskbar's thread: the hook sees what is sent to each of them.
        for (HWND wnd : { Band.Tray, Band.ReBar, Band.TaskSw, Band.Toolbar, NotifyToolbar }) {
            auto proc = Desk.Window(wnd)->Proc;
            Desk.Window(wnd)->Proc = [this, proc](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                if (Hooked()) {
                    TCallWndProcInfo info { lp, wp, m, w };
                    Taskbar.CallWndProc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&info));
                }
                // A window without a procedure returns 0.
                return proc ? proc(w, m, wp, lp) : 0;
            };
        }
        fake::TWindowInit init;
        init.ClassName = "TfTaskBarMain";
        init.Visible = false;
        // The asker records each reply's icon, then destroys it through the program's system,
        // which is a free from the other process. Whether that free takes depends on
        // ForeignDestroyFails.
        init.Proc = [this](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
            if (m == ReplyMsg) {
                Replies.push_back(wp);
                ProgramSystem.DestroyIcon(wp);
            }
            return 0;
        };
        Asker = Desk.CreateFakeWindow(init);
    }

    // Whether the provider's hook is set on the toolbar's thread.
    bool Hooked()
    {
        // Matches all four fields: type, the toolbar's thread, procedure and module. A hook from
        // anywhere else does not count.
        DWORD thread = Desk.GetWindowThreadProcessId(Band.Toolbar, nullptr);
        for (auto& h : Desk.Hooks)
            if (h.IdHook == WH_CALLWNDPROC && h.ThreadId == thread && h.Proc == ImagesHookProc
                && h.Module == ImagesModule)
                return true;
        return false;
    }

    // The index goes in wParam and the asker in lParam. The message is sent, so any reply arrives
    // before Query returns.
    void Query(WPARAM index, HWND to = 0) { Desk.SendMessageW(to ? to : Band.Toolbar, QueryMsg, index, Asker); }

    // The image an icon shows, as "list:index", or "freed".
    std::string ImageOf(HICON icon)
    {
        // A live icon maps to its list and index; one no longer recorded reads as "freed".
        auto it = Icons.Live.find(icon);
        return it == Icons.Live.end() ? "freed"
                                      : std::to_string(it->second.List) + ":" + std::to_string(it->second.Index);
    }
    // Built from the current Band.ImageList, so it must be called while the queried list is still
    // set.
    std::string Image(int index) { return std::to_string(Band.ImageList) + ":" + std::to_string(index); }
};

TEST_F(IconProvider, StartHookHooksTheToolbarsThreadAndStopHookUnhooks)
{
    std::uint32_t started = Program.StartHook();
    EXPECT_NE(0u, started);
    EXPECT_TRUE(Hooked()) << "a thread hook on the toolbar's thread with the library's module";
    EXPECT_EQ(1u, Desk.Hooks.size());
    // A second start returns the same nonzero value and adds no hook.
    EXPECT_EQ(started, Program.StartHook()) << "a second start keeps the one hook";
    EXPECT_EQ(1u, Desk.Hooks.size());

    EXPECT_TRUE(Program.StopHook());
    EXPECT_TRUE(Desk.Hooks.empty());
    // StopHook with no hook set still reports true.
    EXPECT_TRUE(Program.StopHook()) << "nothing left to stop";
}

TEST_F(IconProvider, StartHookReportsZeroWhenItCannotRun)
{
    // With FailSetHook set, StartHook must report 0 and set nothing.
    Desk.FailSetHook = 5;
    EXPECT_EQ(0u, Program.StartHook()) << "the hook refused";
    Desk.FailSetHook = 0;

    Desk.DestroyFakeWindow(Band.Toolbar);
    EXPECT_EQ(0u, Program.StartHook()) << "no XP taskbar";
    EXPECT_TRUE(Desk.Hooks.empty());
    EXPECT_TRUE(Program.StopHook());
}

TEST_F(IconProvider, AnswersEachQueryWithAnIconOfTheAskedImageWhileTheQueryIsSent)
{
    ASSERT_NE(0u, Program.StartHook());
    // The indices include the last valid image, 7, and a repeat of 3, so an image already answered
    // is answered again.
    Icons.ForeignDestroyFails = true; // the icons the asker is given stay alive for it to look at
    for (int index : { 0, 3, 7, 3 }) {
        Replies.clear();
        Query(index);
        ASSERT_EQ(1u, Replies.size()) << "one reply to the query for image " << index;
        EXPECT_EQ(Image(index), ImageOf(Replies[0]));
        EXPECT_EQ(Band.Pid, Icons.Live.at(Replies[0]).Owner) << "made in the taskbar's process";
    }
}

TEST_F(IconProvider, AFullSnapshotGetsEachGroupsIconOfItsSecondButtonsImage)
{
    // Sixty-four images, so any button's image index fits. Replies arrive in group order and are
    // checked against each group's second button.
    Icons.ImageCounts[Band.ImageList] = 64;
    for (const char* t : { "A", "B", "C" })
        Band.AddWindow(t);
    RegisterIconMessages();
    // Routes the snapshot's icon replies to the asker. It is reset at the end because it is
    // program-wide state.
    IconReplyWindow = Asker;
    ASSERT_NE(0u, Program.StartHook());
    TStringList list;
    HWND active = 0;
    SnapshotTaskbar(false, &list, active);
    ASSERT_EQ(list.Count(), 3);
    ASSERT_EQ(Replies.size(), 3u) << "one reply per group, while the program's query was sent";
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(ImageOf(Replies[i]), Image(GroupAt(list, i)->Button(1)->ImageIndex)) << "group " << i;
    FreeGroupList(&list);
    IconReplyWindow = 0;
}

TEST_F(IconProvider, LeavesWhatItCannotAnswerUnanswered)
{
    ASSERT_NE(0u, Program.StartHook());
    struct {
        const char* Why;
        WPARAM Index;
        bool ToToolbar;
        std::uintptr_t ImageList;
    } cases[] = {
        { "an index past the image list", 8, true, 0x4400 },
        { "an index far past it", 100000, true, 0x4400 },
        { "a negative index", static_cast<WPARAM>(-1), true, 0x4400 },
        { "a toolbar without an image list", 0, true, 0 },
        { "an image list that holds nothing", 0, true, 0x5500 },
        { "a query sent to another toolbar of the taskbar's thread", 0, false, 0x4400 },
    };
    for (auto& c : cases) {
        Replies.clear();
        Band.ImageList = c.ImageList;
        Query(c.Index, c.ToToolbar ? 0 : NotifyToolbar);
        EXPECT_TRUE(Replies.empty()) << c.Why;
        EXPECT_EQ(0, Icons.LiveIn(Band.Pid)) << c.Why << ": no icon made";
    }
}

TEST_F(IconProvider, AnswersNothingBeforeStartHookOrAfterStopHook)
{
    Query(1);
    EXPECT_TRUE(Replies.empty()) << "not started";
    ASSERT_NE(0u, Program.StartHook());
    ASSERT_TRUE(Program.StopHook());
    Query(1);
    EXPECT_TRUE(Replies.empty()) << "stopped";
}

TEST_F(IconProvider, KeepsAtMostOneLiveIconPerImageOverAThousandQueries)
{
    struct {
        const char* Case;
        bool AskerCanFree;
        int Images;
        int Bound;
    } cases[] = {
        { "the asker's free fails, 40 images", false, 40, 40 },
        { "the asker's free succeeds, 40 images", true, 40, 40 },
        { "the asker's free fails, more images than slots", false, 1000, IconSlots },
    };
    ASSERT_NE(0u, Program.StartHook());
    for (auto& c : cases) {
        Icons.ForeignDestroyFails = !c.AskerCanFree;
        Icons.ImageCounts[Band.ImageList] = c.Images;
        int most = 0;
        for (int k = 0; k < 1000; ++k) {
            // Since 7 shares no factor with 40 or 1000, 7k mod n visits every index: with 1000
            // images and 1000 queries, each image is asked exactly once.
            Query(static_cast<WPARAM>((k * 7) % c.Images));
            most = std::max(most, Icons.LiveIn(Band.Pid));
        }
        EXPECT_EQ(1000u, Replies.size()) << c.Case << ": every query answered";
        EXPECT_LE(most, c.Bound) << c.Case << ": icons alive in the taskbar's process";
        if (!c.AskerCanFree) {
            EXPECT_GT(most, 0) << c.Case << ": the provider holds what the asker could not free";
        }
        Replies.clear();
        // Frees what the taskbar's provider holds, so each case starts with no live icons.
        Taskbar.ReleaseIcons();
    }
}

TEST_F(IconProvider, ANewImageListReleasesTheIconsOfTheOldOne)
{
    ASSERT_NE(0u, Program.StartHook());
    for (int i = 0; i < 4; ++i)
        Query(i);
    // The asker's frees do not take, so all four stay live until the list changes.
    ASSERT_EQ(4, Icons.LiveIn(Band.Pid));
    Band.ImageList = 0x6600;
    Icons.ImageCounts[Band.ImageList] = 2;
    Query(1);
    ASSERT_EQ(5u, Replies.size());
    EXPECT_EQ(Image(1), ImageOf(Replies[4]));
    EXPECT_EQ(1, Icons.LiveIn(Band.Pid)) << "only the new list's icon is left";
}

TEST_F(IconProvider, StopHookReleasesEveryIconItMadeAndRemovesTheHook)
{
    ASSERT_NE(0u, Program.StartHook());
    for (int i = 0; i < 8; ++i)
        Query(i);
    ASSERT_EQ(8, Icons.LiveIn(Band.Pid)) << "the asker could not free them";
    EXPECT_TRUE(Program.StopHook());
    EXPECT_EQ(0, Icons.LiveIn(Band.Pid));
    EXPECT_EQ(0, Taskbar.LiveIcons());
    EXPECT_FALSE(Hooked());
}

TEST_F(IconProvider, StopHookReportsAHookItCouldNotRemove)
{
    ASSERT_NE(0u, Program.StartHook());
    Query(2);
    // With FailUnhook set, the stop reports failure but still releases the icons. Once the flag is
    // cleared, a later stop succeeds.
    Desk.FailUnhook = 5;
    EXPECT_FALSE(Program.StopHook()) << "the taskbar runs on with the hook set";
    EXPECT_EQ(0, Icons.LiveIn(Band.Pid)) << "its icons are released all the same";
    Desk.FailUnhook = 0;
    EXPECT_TRUE(Program.StopHook()) << "a later stop removes it";
    EXPECT_TRUE(Desk.Hooks.empty());

    ASSERT_NE(0u, Program.StartHook());
    Desk.FailUnhook = 5;
    // Destroying the toolbar ends its thread's hook, so the stop reports true despite FailUnhook.
    Desk.DestroyFakeWindow(Band.Toolbar);
    EXPECT_TRUE(Program.StopHook()) << "an ended taskbar took its thread's hook with it";
}

TEST_F(IconProvider, AHungAskerDoesNotHoldTheTaskbar)
{
    ASSERT_NE(0u, Program.StartHook());
    // The asker is hung. A send that would wait on it is counted in CallsThatWouldHang, which must
    // stay 0.
    Desk.HungWindows.insert(Asker);
    Query(1);
    EXPECT_EQ(0, Desk.CallsThatWouldHang) << "the reply is sent with a time-out";
    EXPECT_LE(Icons.LiveIn(Band.Pid), 1);
}

} // namespace
