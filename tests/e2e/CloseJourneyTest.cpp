// Closing while both videos play: the window leaves the user's sight at once (transparent and
// beyond every screen, still mapped), then both players are stopped and released while the window
// object still exists, then the window is hidden, all within the hang guard. (The players stop
// before the window is unmapped: stopped after, their GL video outputs crashed now and then inside
// the software GL driver.)
#include "e2e/ViewerJourney.h"
#include "widgets/GdipButton.h"

#include <QPointer>
#include <X11/Xlib.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using Closing = ViewerJourney;

// Ends the test program when a step hangs: a close that deadlocks inside libVLC never returns
// to the event loop, so no wait in it could time out.
class HangGuard {
public:
    HangGuard(std::chrono::seconds limit, const char* what)
        : thread_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "hang guard: %s did not finish within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// The window's map state as the X server has it, through a connection of its own.
bool MappedOnServer(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return true;
    XWindowAttributes attributes{};
    const bool mapped = XGetWindowAttributes(display, window, &attributes) != 0 &&
                        attributes.map_state != IsUnmapped;
    XCloseDisplay(display);
    return mapped;
}

// True when the window, as the X server has it, lies wholly outside the root window (which
// holds every screen).
bool BeyondEveryScreen(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes rootAttributes{};
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    const bool known = XGetWindowAttributes(display, root, &rootAttributes) != 0 &&
                       XGetWindowAttributes(display, window, &attributes) != 0 &&
                       XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) != 0;
    XCloseDisplay(display);
    return known && (x >= rootAttributes.width || y >= rootAttributes.height ||
                     x + attributes.width <= 0 || y + attributes.height <= 0);
}

TEST_F(Closing, TheWindowLeavesSightBeforeThePlayersStopAndIsHiddenOnceTheyAreReleased)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    ASSERT_TRUE(WaitFor([&] {
        return window.FrontPlayer().IsPlaying() && window.RearPlayer().IsPlaying();
    }));
    const unsigned long id = window.winId();
    ASSERT_TRUE(MappedOnServer(id));
    ASSERT_FALSE(BeyondEveryScreen(id));
    QPointer<CQorDlg> alive(&window);

    HangGuard guard(std::chrono::seconds(10), "closing the playing window");
    Click(Controls().close);
    // The close has returned: the window is out of sight as the server knows it, still mapped,
    // and both players still play.
    EXPECT_TRUE(BeyondEveryScreen(id));
    EXPECT_EQ(window.windowOpacity(), 0.0);
    EXPECT_TRUE(MappedOnServer(id));
    ASSERT_FALSE(window.PlayersReleased());
    EXPECT_TRUE(window.FrontPlayer().IsPlaying());
    EXPECT_TRUE(window.RearPlayer().IsPlaying());
    // Then both go, the window object still there, and the window is hidden.
    EXPECT_TRUE(WaitFor([&] { return window.PlayersReleased(); }, 10000));
    EXPECT_TRUE(alive);
    EXPECT_TRUE(WaitFor([&] { return !window.isVisible(); }, 10000));
    EXPECT_FALSE(MappedOnServer(id));
}

} // namespace
