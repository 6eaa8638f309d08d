// Frame steps and the mirrored rear picture, on fake players.

#include "PlaybackFixture.h"

namespace {

using Log = std::vector<std::string>;

class PlaybackStepTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        TwoPairs();
        OpenCard();
        front.Fire(PlayerEvent::Time(5000));
        host.Pump();
        log.clear();
    }

    std::int64_t ShownTime() const { return telemetryViews.last ? telemetryViews.last->timeMs : -1; }
};

// "." pauses both players and asks each for its next frame; "," seeks both one frame back. Each
// step shows the telemetry of its frame (15 frames a second), the slider included, and the
// players' own times are not shown until they play again.
TEST_F(PlaybackStepTest, StepsPauseBothAndShowTheTelemetryOfEachFrame)
{
    control.StepFrame(FrameStep::Forward);
    EXPECT_EQ(log, (Log{"front.Pause", "rear.Pause", "front.NextFrame", "rear.NextFrame"}));
    EXPECT_EQ(ShownTime(), 5067);
    for (int i = 1; i < 15; ++i)
        control.StepFrame(FrameStep::Forward);
    EXPECT_EQ(ShownTime(), 6000) << "15 steps are one second";
    EXPECT_EQ(host.slider, 100);
    EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime 6000");
    EXPECT_EQ(Calls("front.Pause").size(), 1u) << "a paused player is not paused again";

    log.clear();
    front.Fire(PlayerEvent::Time(6700));
    host.Pump();
    EXPECT_EQ(ShownTime(), 6000) << "libVLC's time runs ahead while it steps";
    control.StepFrame(FrameStep::Back);
    EXPECT_EQ(log, (Log{"front.SetTime 5933", "rear.SetTime 5933"}));
    EXPECT_EQ(ShownTime(), 5933);
    EXPECT_TRUE(front.paused && rear.paused);
    log.clear();
    control.StepFrame(FrameStep::Forward);
    EXPECT_EQ(log, (Log{"front.SetTime 6000", "rear.SetTime 6000"}))
        << "after a paused seek libVLC steps no frame: the step seeks";

    control.TogglePlay();
    front.Fire(PlayerEvent::Time(6100));
    host.Pump();
    EXPECT_EQ(ShownTime(), 6100) << "playing again, the players' times count";
    control.StepFrame(FrameStep::Forward);
    EXPECT_EQ(Calls("front.NextFrame").size(), 1u) << "and frames step again";
}

TEST_F(PlaybackStepTest, AStepStartsFromAPendingSeekAndStopsAtTheClipsEdges)
{
    front.time = 5000;
    control.SeekBy(-4990);  // to 10 ms, waiting for the seek timer
    log.clear();
    control.StepFrame(FrameStep::Back);
    EXPECT_EQ(log, (Log{"front.SetTime 10", "rear.SetTime 10", "front.Pause", "rear.Pause",
                        "front.SetTime 0", "rear.SetTime 0"}))
        << "the seek goes first; no frame before the first";
    EXPECT_FALSE(control.SeekPending());

    front.time = 59990;
    control.SeekBy(60000);
    control.StepFrame(FrameStep::Forward);
    EXPECT_EQ(ShownTime(), 59999) << "never past the clip's end";
}

TEST_F(PlaybackStepTest, NothingStepsWithoutAPicture)
{
    control.StopPlayback();
    log.clear();
    control.StepFrame(FrameStep::Forward);
    control.StepFrame(FrameStep::Back);
    EXPECT_TRUE(log.empty());
}

// The mirror re-creates the rear player, which plays the rear file again from the time shown;
// while the front is paused the rear holds its first picture there.
TEST_F(PlaybackStepTest, MirroringRestartsTheRearAtTheShownTime)
{
    control.StepFrame(FrameStep::Forward);
    log.clear();
    const std::uint32_t generation = control.RearGeneration();
    control.SetRearMirrored(true);
    EXPECT_TRUE(rear.mirrored);
    EXPECT_EQ(log, (Log{"rear.SetMirrored on", "rear.SetVolume 0", "rear.SetRate 1.0", "rear.SetWindow 12", "rear.Open " + P("MOVIE/MOVI0001R.MOV"),
                        "rear.SetVolume 0", "rear.SetRate 1.0", "rear.Play", "rear.SetTime 5067"}));
    EXPECT_GT(control.RearGeneration(), generation) << "the old player's messages are dropped";
    rear.Fire(PlayerEvent::Time(5067));
    host.Pump();
    EXPECT_TRUE(rear.paused) << "held at its first picture beside the paused front";

    log.clear();
    control.SetRearMirrored(true);
    EXPECT_TRUE(log.empty()) << "no change, no new player";
    control.TogglePlay();
    control.SetRearMirrored(false);
    EXPECT_FALSE(rear.mirrored);
    EXPECT_FALSE(rear.paused) << "beside a playing front the rear plays";
}

TEST_F(PlaybackStepTest, ANewSourceResetsTheZoom)
{
    const int before = host.zoomResets;
    OpenCard();
    EXPECT_EQ(host.zoomResets, before + 1);
    control.OnFileActivate(2);
    host.Advance(300);
    EXPECT_EQ(host.zoomResets, before + 1) << "another clip keeps it";
}

} // namespace
