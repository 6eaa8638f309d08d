// A hundred random user actions on the playing card at 4.0x, with a watchdog that fails the run
// only when the window has stopped answering for 15 s. The seed is logged (and can be given in
// VELMOR_E2E_SEED) so that a failing run can be repeated.
#include "e2e/StderrCapture.h"
#include "e2e/ViewerJourney.h"
#include "playback/PlaybackControl.h"
#include "support/DemoCard.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/FakeX11Input.h"
#include "widgets/GdipButton.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Watches a heartbeat that the user-interface thread gives every 100 ms. When it has been
// missing for the limit, the window no longer answers: the watchdog says so, with the seed and
// the last action, and ends the process as a failure (the stuck thread cannot report).
class Watchdog {
public:
    Watchdog(unsigned seed, std::chrono::seconds limit) : seed_(seed), limit_(limit)
    {
        Beat();
        QObject::connect(&heartbeat_, &QTimer::timeout, [this] { Beat(); });
        heartbeat_.start(100);
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void Doing(const char* action) { action_ = action; }

private:
    void Beat() { lastBeat_ = Clock::now().time_since_epoch().count(); }
    void Watch()
    {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const Clock::time_point last{Clock::duration(lastBeat_.load())};
            if (Clock::now() - last > limit_) {
                std::fprintf(stderr,
                             "FAILED: the window has not answered for %lld s (seed %u, during "
                             "\"%s\")\n",
                             static_cast<long long>(limit_.count()), seed_, action_.load());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    unsigned seed_;
    std::chrono::seconds limit_;
    QTimer heartbeat_;
    std::atomic<Clock::rep> lastBeat_{0};
    std::atomic<const char*> action_{"start"};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

unsigned ChooseSeed()
{
    if (const char* given = std::getenv("VELMOR_E2E_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

using RandomUse = ViewerJourney;

TEST_F(RandomUse, AHundredRandomActionsAtFourTimesSpeedLeaveAnAnsweringWindowAndACleanExit)
{
    const unsigned seed = ChooseSeed();
    std::printf("random actions seed: %u (repeat with VELMOR_E2E_SEED=%u)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    StderrCapture capture;
    Watchdog watchdog(seed, std::chrono::seconds(15));
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    CQorDlg& window = Start();
    OpenCardFromDialog();
    const auto fourTimes = [&] {
        // A stop or a new source returns to the normal speed: back to 4.0x each time.
        for (int i = 0; i < 10 && window.Playback().RateIndex() < 17 && Controls().faster->isVisible(); ++i)
            Click(Controls().faster);
    };
    fourTimes();

    const auto doubleClickRow = [&](QTableWidget* list) {
        if (list->rowCount() == 0 || !list->isVisible())
            return;
        const QRect cell = list->visualItemRect(list->item(pick(list->rowCount()), 1));
        if (!cell.isEmpty())
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };
    const auto clickIfShown = [&](CGdipButton* button) {
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Action> actions = {
        {"play or pause", [&] { clickIfShown(Controls().play); }},
        {"stop", [&] { clickIfShown(Controls().stop); }},
        {"seek", [&] {
             CVideoSlider* slider = Controls().slider;
             if (slider->isVisible())
                 QTest::mouseClick(slider, Qt::LeftButton, {},
                                   QPoint(pick(slider->width()), slider->height() / 2));
         }},
        {"clip double-click", [&] { doubleClickRow(Controls().fileList); }},
        {"group double-click", [&] { doubleClickRow(Controls().groupList); }},
        {"loop", [&] { clickIfShown(Controls().loop); }},
        {"sound", [&] { clickIfShown(Controls().sound); }},
        {"map", [&] { clickIfShown(Controls().map); }},
        {"curve", [&] { clickIfShown(Controls().gsensor); }},
        {"speed unit", [&] {
             if (Controls().speed->isVisible()) {
                 const QPoint at = OnScreen(Controls().speed).center();
                 input.DoubleClick(at.x(), at.y());
             }
         }},
        {"full view", [&] {
             QWidget* pane = pick(2) ? static_cast<QWidget*>(Controls().frontVideo) : Controls().rearVideo;
             const QPoint at = window.InFullView() ? QPoint(960, 540) : OnScreen(pane).center();
             input.DoubleClick(at.x(), at.y());
         }},
        {"window size", [&] {
             CGdipButton* sizes[] = {Controls().small, Controls().medium, Controls().large,
                                     Controls().maximise};
             clickIfShown(sizes[pick(4)]);
         }},
        {"kml", [&] {
             if (Controls().kml->isVisible()) {
                 answerer.ExpectBox(QMessageBox::Ok);
                 clickIfShown(Controls().kml);
             }
         }},
    };

    for (int step = 0; step < 100; ++step) {
        const Action& action = actions[static_cast<size_t>(pick(static_cast<int>(actions.size())))];
        watchdog.Doing(action.name);
        action.run();
        fourTimes();
        // A human pace: the next action a little later, the window running meanwhile.
        QTest::qWait(50 + pick(400));
        ASSERT_EQ(answerer.Pending(), 0u) << "step " << step << ", " << action.name;
        ASSERT_TRUE(answerer.Unexpected().empty()) << "step " << step << ", " << action.name;
    }

    // The window still answers: back to the normal view, a clip started from the list plays.
    watchdog.Doing("final check");
    if (window.InFullView()) {
        input.DoubleClick(960, 540);
        ASSERT_TRUE(WaitFor([&] { return !window.InFullView(); }));
    }
    // A clip the last actions started may still be opening: the window drops list activations
    // until its first time event has come, or for 100 s at most.
    ASSERT_TRUE(WaitFor([&] { return !window.Playback().OpenPending(); }, 120000));
    QTest::mouseDClick(Controls().fileList->viewport(), Qt::LeftButton, {},
                       Controls().fileList->visualItemRect(Controls().fileList->item(0, 1)).center());
    ASSERT_TRUE(WaitFor([&] {
        return FrontMedia() == CardFile(CardFile::Front1) && window.FrontPlayer().IsPlaying() &&
               window.FrontPlayer().GetTime() > 0;
    }));
    CloseWindow();
    const std::string errors = capture.Stop();
    for (const char* bad : kBadStderrLines)
        EXPECT_EQ(errors.find(bad), std::string::npos) << "standard error says \"" << bad << "\"";
}

} // namespace
