// Closing while both videos play: the window leaves the screen at once, and only then are the
// players stopped and released, while the window object still exists.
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

TEST_F(Closing, TheWindowIsHiddenBeforeThePlayersStopAndTheyAreReleasedSoonAfter)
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
    // The close has returned: the window is off the screen, the server knows it, and both
    // players have not been stopped yet.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(MappedOnServer(id));
    ASSERT_FALSE(window.PlayersReleased());
    EXPECT_TRUE(window.FrontPlayer().IsPlaying());
    EXPECT_TRUE(window.RearPlayer().IsPlaying());
    // Then both go, the window object still there.
    EXPECT_TRUE(WaitFor([&] { return window.PlayersReleased(); }, 10000));
    EXPECT_TRUE(alive);
}

} // namespace
