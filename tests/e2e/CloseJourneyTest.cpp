// Closing while both videos play: both players are stopped and released while the window object
// still exists, and the window leaves the screen, all within the hang guard. (The players stop
// before the window is hidden: stopped after, their GL video outputs crashed now and then inside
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

TEST_F(Closing, ThePlayersAreReleasedAndTheWindowLeavesTheScreenWithoutAHang)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    ASSERT_TRUE(WaitFor([&] {
        return window.FrontPlayer().IsPlaying() && window.RearPlayer().IsPlaying();
    }));
    const unsigned long id = window.winId();
    ASSERT_TRUE(MappedOnServer(id));
    QPointer<CQorDlg> alive(&window);

    HangGuard guard(std::chrono::seconds(10), "closing the playing window");
    Click(Controls().close);
    // The close has returned: both players are released, the window object is still there, and
    // the window is off the screen as the server knows it.
    EXPECT_TRUE(window.PlayersReleased());
    EXPECT_TRUE(alive);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(MappedOnServer(id));
}

} // namespace
