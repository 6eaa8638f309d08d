// Seeks on a recording's timeline (the recording bar, Shift+arrows): inside the playing clip a
// seek, in another clip a list start of that clip followed by a seek once its media runs.

#include "PlaybackFixture.h"

#include <algorithm>

namespace {

using Log = std::vector<std::string>;

// One recording of two back-to-back pairs of 60 s, listed F1 R1 F2 R2; F1 plays.
class RecordingSeekTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        Clip("MOVIE/MOVI0001F.MOV", 30);
        Clip("MOVIE/MOVI0001R.MOV", 30);
        Clip("MOVIE/MOVI0002F.MOV", 31);
        Clip("MOVIE/MOVI0002R.MOV", 31);
        OpenCard();
        FirstTime();
        ASSERT_EQ(library.ShownRecording().clips, (std::vector<int32_t>{0, 2}));
        ASSERT_DOUBLE_EQ(library.ShownRecording().totalSeconds, 120.0);
    }

    bool Opened(const std::string& relative) const
    {
        const Log opens = Calls("front.Open");
        return std::find(opens.begin(), opens.end(), "front.Open " + P(relative)) != opens.end();
    }

    // The list start's 200 ms, then the new media's first time event.
    void NewMediaRuns()
    {
        host.Advance(200);
        front.Fire(PlayerEvent::Time(80));
        host.Pump();
    }
};

TEST_F(RecordingSeekTest, AnOffsetInAnotherClipStartsItThenSeeksThere)
{
    log.clear();
    control.SeekRecording(75.0);
    EXPECT_TRUE(control.OpenPending());
    NewMediaRuns();
    EXPECT_TRUE(Opened("MOVIE/MOVI0002F.MOV"));
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(control.SeekTargetMs(), 15000);
    ASSERT_TRUE(telemetryViews.last);
    EXPECT_EQ(telemetryViews.last->timeMs, 15000) << "the telemetry follows at once";
    log.clear();
    host.Advance(500);  // timer 103 applies the seek to both players
    EXPECT_EQ(log, (Log{"front.SetTime 15000", "rear.SetTime 15000"}));
}

TEST_F(RecordingSeekTest, AnOffsetInThePlayingClipOrItsPairOnlySeeks)
{
    for (const int current : {0, 1}) {
        SCOPED_TRACE(current);
        library.MarkCurrentClip(current);
        log.clear();
        control.SeekRecording(20.5);
        EXPECT_FALSE(control.OpenPending());
        EXPECT_EQ(control.SeekTargetMs(), 20500);
        host.Advance(500);
        EXPECT_EQ(log, (Log{"front.SetTime 20500", "rear.SetTime 20500"}));
    }
}

TEST_F(RecordingSeekTest, ShiftArrowsCrossClipBoundariesBothWays)
{
    front.time = 50000;
    control.SeekRecordingBy(30000);  // 50 s + 30 s: 20 s into the second pair
    NewMediaRuns();
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(control.SeekTargetMs(), 20000);
    host.Advance(500);

    front.time = 10000;
    control.SeekRecordingBy(-30000);  // 70 s - 30 s: 40 s into the first pair
    NewMediaRuns();
    EXPECT_EQ(library.CurrentClip(), 0);
    EXPECT_EQ(control.SeekTargetMs(), 40000);
    host.Advance(500);

    // Past either end: the recording's first and last moment.
    front.time = 40000;
    control.SeekRecordingBy(-60000);
    EXPECT_EQ(control.SeekTargetMs(), 1);
    host.Advance(500);
    control.SeekRecordingBy(500000);
    NewMediaRuns();
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(control.SeekTargetMs(), 59999);
}

// A drag goes on while the clip it reached still starts: the start plays from the last place.
TEST_F(RecordingSeekTest, MovesDuringABarStartChangeWhereItPlaysFrom)
{
    control.SeekRecording(70.0);
    control.SeekRecording(95.0);
    control.SeekRecording(30.0);  // back in the first pair: not taken while the start runs
    NewMediaRuns();
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(control.SeekTargetMs(), 35000);
    host.Advance(500);
    // A later time event of the same media seeks nowhere.
    front.Fire(PlayerEvent::Time(35100));
    host.Pump();
    EXPECT_EQ(control.SeekTargetMs(), 0);
}

} // namespace
