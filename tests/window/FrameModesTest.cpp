/*
 * Drives CFrameModes through switches between the normal, maximised, full-view and minimised
 * states and checks what it answers: the rectangle to place the window at, the video to show and
 * what becomes of each player. The object remembers the chosen video, the rectangle to go back to
 * and a pending minimise, so the answer to a call depends on the calls before it. No window is
 * needed, since the rectangles are passed in by the test.
 */
#include "window/FrameModes.h"

#include <gtest/gtest.h>
#include <ostream>

// Kept outside the unnamed namespace so that gtest's templates find it by argument-dependent
// lookup; a failed comparison then prints the four edges instead of raw bytes.
static std::ostream& operator<<(std::ostream& os, const PixelRect& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

using enum AfterSwitch;
constexpr auto kFront = VideoSurface::Front;
constexpr auto kRear = VideoSurface::Rear;
constexpr PixelRect kMonitor{0, 0, 1920, 1080};
// Differs from kMonitor in all four edges, so a mix-up of the two shows in any comparison.
constexpr PixelRect kWindow{240, 135, 1776, 999};
// The second flag is the pause: a player counts as playing only with {true, false}, and {false,
// false} is one that is not loaded rather than one that is stopped.
constexpr PlayerRun kPlaying{true, false};
constexpr PlayerRun kPaused{true, true};
constexpr PlayerRun kNotLoaded{false, false};

TEST(FrameModes, FullViewSwitchChoosesTheVideoAndWhichPlayersPauseAroundIt)
{
    // One switch with the state before it. In both arrays index 0 belongs to the front video and
    // index 1 to the rear one.
    struct Case {
        const char* name;
        bool startInFullView;                // entered on the front video first
        std::optional<VideoSurface> chosen;  // chosen by a double-click before, nothing listed
        std::optional<VideoSurface> under;
        bool hasClips;
        std::array<PlayerRun, 2> players;
        // Expected:
        bool happens;
        bool entering;
        VideoSurface video;
        std::array<AfterSwitch, 2> after;
    };
    // On entering, a playing player goes on in either case, and only the chosen video's is shown.
    // On leaving, the video under the pointer has no say: the row that starts in full view on the
    // front video and double-clicks the rear one still reports the front.
    const Case cases[] = {
        {"a key with nothing chosen takes the front video", false, {}, {}, true,
         {kPlaying, kPlaying}, true, true, kFront, {PlayAndShow, PlayOutOfSight}},
        {"a double-click on the rear video chooses it", false, {}, kRear, true,
         {kPlaying, kPlaying}, true, true, kRear, {PlayOutOfSight, PlayAndShow}},
        {"a key, or a double-click beside both videos, keeps the chosen video", false, kRear, {}, true,
         {kPlaying, kPlaying}, true, true, kRear, {PlayOutOfSight, PlayAndShow}},
        {"paused players stay paused and untouched", false, {}, kFront, true,
         {kPaused, kPaused}, true, true, kFront, {Untouched, Untouched}},
        {"a player without libVLC is left alone", false, {}, kFront, true,
         {kNotLoaded, kPlaying}, true, true, kFront, {Untouched, PlayOutOfSight}},
        {"leaving shows every player that ran", true, {}, kFront, true,
         {kPlaying, kPlaying}, true, false, kFront, {PlayAndShow, PlayAndShow}},
        {"leaving by a double-click on the other video", true, {}, kRear, true,
         {kPaused, kPlaying}, true, false, kRear, {Untouched, PlayAndShow}},
        {"nothing listed: no switch", false, {}, kRear, false,
         {kPlaying, kPlaying}, false, false, kFront, {Untouched, Untouched}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameModes modes;
        if (c.startInFullView) {
            // Without this entry the switch under test would enter the full view instead of
            // leaving it, so a failure here ends the test.
            ASSERT_TRUE(modes.ToggleFullView(kFront, true, {}, kWindow, kMonitor).entering);
        }
        // With no clips listed the call stores the choice but does not switch, so the modes are
        // still outside the full view for the step under test.
        if (c.chosen)
            modes.ToggleFullView(c.chosen, false, {}, kWindow, kMonitor);
        const FullViewSwitch step = modes.ToggleFullView(c.under, c.hasClips, c.players, kWindow,
                                                         kMonitor);
        EXPECT_EQ(step.happens, c.happens);
        EXPECT_EQ(step.players, c.after);
        // Without a switch the row's entering and video values are placeholders and are not
        // compared.
        if (!c.happens) {
            EXPECT_FALSE(modes.InFullView());
            continue;
        }
        EXPECT_EQ(step.entering, c.entering);
        EXPECT_EQ(step.video, c.video);
        EXPECT_EQ(modes.FullViewVideo(), c.video);
        EXPECT_EQ(modes.InFullView(), c.entering);
    }
}

TEST(FrameModes, ADoubleClickWithNothingListedStillChoosesTheVideo)
{
    CFrameModes modes;
    EXPECT_EQ(modes.FullViewVideo(), std::nullopt);
    // The choice is stored before the missing clips stop the switch, so a later key press would
    // open the rear video.
    modes.ToggleFullView(kRear, false, {}, kWindow, kMonitor);
    EXPECT_EQ(modes.FullViewVideo(), kRear);
    EXPECT_FALSE(modes.InFullView());
    EXPECT_TRUE(modes.Movable());
}

TEST(FrameModes, PlacementsOfMaximiseAndFullViewShareTheRememberedRectangle)
{
    // For Size the placed rectangle is left empty and not compared, because SizeChosen returns
    // none.
    struct Step {
        enum { Maximise, FullView, Size } command;
        PixelRect window;  // the window's rectangle when the command comes
        PixelRect placed;
        bool maximized;
        bool fullView;
    };
    // The rows form one sequence and cannot be reordered: each leaves the mode and the remembered
    // rectangle for the next. The first row stores kWindow while going to kMonitor, and the second
    // hands kWindow back although the window now reports kMonitor.
    const Step steps[] = {
        {Step::Maximise, kWindow, kMonitor, true, false},
        {Step::Maximise, kMonitor, kWindow, false, false},
        {Step::FullView, kWindow, kMonitor, false, true},
        {Step::FullView, kMonitor, kWindow, false, false},
        // From the maximised window the full view is one pixel lower and ends the maximised
        // mode: leaving it gives the monitor rectangle back, and the toggle then keeps that.
        {Step::Maximise, kWindow, kMonitor, true, false},
        {Step::FullView, kMonitor, {0, 0, 1920, 1079}, false, true},
        {Step::FullView, {0, 0, 1920, 1079}, kMonitor, false, false},
        {Step::Maximise, kMonitor, kMonitor, true, false},
        {Step::Maximise, kMonitor, kMonitor, false, false},
        // A size command ends the maximised mode; the next toggle remembers the new rectangle.
        {Step::Maximise, kWindow, kMonitor, true, false},
        {Step::Size, {213, 120, 1893, 1065}, {}, false, false},
        {Step::Maximise, {213, 120, 1893, 1065}, kMonitor, true, false},
        {Step::Maximise, kMonitor, {213, 120, 1893, 1065}, false, false},
    };
    // One object for all steps; a new one in each round would lose the remembered rectangle.
    CFrameModes modes;
    int index = 0;
    for (const Step& step : steps) {
        // The trace shows the row's index, counted from 0.
        SCOPED_TRACE(index++);
        switch (step.command) {
        case Step::Maximise:
            EXPECT_EQ(modes.ToggleMaximize(step.window, kMonitor), step.placed);
            break;
        case Step::FullView:
            EXPECT_EQ(modes.ToggleFullView({}, true, {}, step.window, kMonitor).placement,
                      step.placed);
            break;
        case Step::Size:
            modes.SizeChosen();
            break;
        }
        EXPECT_EQ(modes.Maximized(), step.maximized);
        EXPECT_EQ(modes.InFullView(), step.fullView);
        // The window may be moved only when it is neither maximised nor in full view.
        EXPECT_EQ(modes.Movable(), !step.maximized && !step.fullView);
    }
}

TEST(FrameModes, TheRestoreAfterAMinimiseIsReportedOnce)
{
    CFrameModes modes;
    EXPECT_FALSE(modes.RestoredFromMinimized(false)) << "never minimised";
    modes.Minimized();
    // Asking while the window is still minimised must not use up the pending report, or the next
    // line would get false.
    EXPECT_FALSE(modes.RestoredFromMinimized(true)) << "still minimised";
    EXPECT_TRUE(modes.RestoredFromMinimized(false));
    EXPECT_FALSE(modes.RestoredFromMinimized(false));
}

} // namespace
