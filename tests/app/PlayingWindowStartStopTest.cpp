// Starts and stops through the window at random moments must never hang it: libVLC's threads
// report into the window while it stops and replaces their media.
#include "app/PlayingWindowFixture.h"
#include "widgets/PrivateMessageEvent.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The seed: $VELMOR_TEST_SEED to replay a run, else a fresh one; always logged.
unsigned TestSeed()
{
    const char* given = std::getenv("VELMOR_TEST_SEED");
    return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                           : std::random_device{}();
}

TEST_F(PlayingWindow, TwoHundredStartsAndStopsAtRandomMomentsFinish)
{
    const unsigned seed = TestSeed();
    std::printf("start/stop seed %u (VELMOR_TEST_SEED=%u replays it)\n", seed, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    // A hang reports the seed before the program aborts.
    watchdog_ = std::make_unique<UiWatchdog>(60, "seed " + std::to_string(seed));
    OpenCard();
    const int clipCount = static_cast<int>(Window().Library().Clips().size());
    const int groupCount = static_cast<int>(Window().Library().Groups().size());
    ASSERT_EQ(clipCount, 14);
    ASSERT_EQ(groupCount, 3);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(100, 700);
    std::uniform_int_distribution<int> clip(0, clipCount - 1);
    std::uniform_int_distribution<int> group(0, groupCount - 1);
    // Each action comes a random gap after the one before began (a stop itself blocks for a
    // while, as libVLC's stop waits for its threads).
    QElapsedTimer sinceAction;
    const auto waitGap = [&] {
        const qint64 rest = gap(random) - sinceAction.elapsed();
        if (rest > 0)
            QTest::qWait(static_cast<int>(rest));
        sinceAction.start();
    };
    sinceAction.start();
    for (int cycle = 0; cycle < 200; ++cycle) {
        // Half the starts as a double-click in the clip list, half in the group list.
        if (random() % 2 == 0)
            SendPrivateMessage(&Window(), UM_FILE_ACTIVATE, static_cast<uintptr_t>(clip(random)));
        else
            SendPrivateMessage(&Window(), UM_GROUP_ACTIVATE, static_cast<uintptr_t>(group(random)));
        waitGap();
        Controls().stop->click();
        waitGap();
    }

    // The window still answers: a posted event arrives, and a start plays.
    bool posted = false;
    QTimer::singleShot(0, &Window(), [&] { posted = true; });
    EXPECT_TRUE(WaitFor([&] { return posted; }));
    const int before = times_->count;
    SendPrivateMessage(&Window(), UM_FILE_ACTIVATE, 0);
    EXPECT_TRUE(WaitFor([&] {
        return MediaName(Front()) == "MOVI0001F.MOV" && PlayerState(Front()) == libvlc_Playing &&
               times_->count > before + 2;
    })) << "after the cycles the front plays " << MediaName(Front()) << " in state "
        << PlayerState(Front());
    EXPECT_EQ(MediaName(Rear()), "MOVI0001R.MOV");
}

} // namespace
