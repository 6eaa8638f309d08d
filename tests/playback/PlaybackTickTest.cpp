// The player callbacks, time events, seeks and the end of a clip.

#include "PlaybackFixture.h"

namespace {

using Log = std::vector<std::string>;

// Needs no opened source: these tests fire events straight at the fake players and look at what
// lands in host.posted. Without a host.Pump() a posted message is not handled, so each check sees
// the callback's own effect and not that of the message handler.
class PlayerCallbackTest : public PlaybackFixture {
protected:
    // A seek to ms asked for through the slider (a length of 1000 s makes a slider step 1 s).
    void AskSeek(std::int64_t ms)
    {
        front.length = 1000000;
        control.OnSeek(static_cast<int>(ms / 1000), false);
        // With a length of 1000000 a slider step is 1000 ms, so AskSeek(5000) passes position 5
        // and gets 5 x 1000 = 5000. Use whole seconds: 5500 would also give position 5 and fail
        // here. A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_EQ(control.SeekTargetMs(), ms);
    }
};

// Each event is followed through three forms: the typed message in host.posted, the number, wParam
// and generation ToWindowMessage makes of it, and the typed message PlayerMessageOf builds back. A
// value lost on the way would show in the last comparison.
TEST_F(PlayerCallbackTest, FrontEventsBecomePostedMessagesWithTheirGeneration)
{
    const struct {
        const char* name;
        PlayerEvent event;
        unsigned message;  // of the posted message on the window's queue; 0: nothing posted
        std::uintptr_t wParam;
    } cases[] = {
        {"opening", PlayerEvent::State(VideoPlayerState::Opening), UM_PLAYER_STATE, 1},
        {"playing", PlayerEvent::State(VideoPlayerState::Playing), UM_PLAYER_STATE, 3},
        {"paused", PlayerEvent::State(VideoPlayerState::Paused), UM_PLAYER_STATE, 4},
        {"stopped", PlayerEvent::State(VideoPlayerState::Stopped), UM_PLAYER_STATE, 5},
        {"end", PlayerEvent::EndReached(), UM_PLAYER_END, 1},
        {"error", PlayerEvent::Error(), UM_PLAYER_ERROR, 1},
        {"time", PlayerEvent::Time(0x1234), UM_PLAYER_TIME, 0x1234},
        {"buffering", PlayerEvent::State(VideoPlayerState::Buffering), 0, 0},
        {"idle", PlayerEvent::State(VideoPlayerState::Idle), 0, 0},
    };
    log.clear();
    for (const auto& c : cases) {
        // The queue is emptied per case because nothing pumps it; otherwise the size check would
        // also count the messages of earlier cases.
        host.posted.clear();
        front.Fire(c.event);
        if (c.message == 0) {
            EXPECT_TRUE(host.posted.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(host.posted.size(), 1u) << c.name;
        EXPECT_EQ(host.posted[0].side, PlayerSide::Front) << c.name;
        EXPECT_EQ(host.posted[0].event.kind, c.event.kind) << c.name;
        const std::optional<PlayerWindowMessage> wire = ToWindowMessage(host.posted[0]);
        ASSERT_TRUE(wire) << c.name;
        EXPECT_EQ(wire->number, c.message) << c.name;
        EXPECT_EQ(wire->wParam, c.wParam) << c.name;
        EXPECT_EQ(wire->generation, control.FrontGeneration()) << c.name;
        // The window hands back the same typed message.
        const std::optional<PlayerMessage> back = PlayerMessageOf(wire->number, wire->wParam, wire->generation);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->side, PlayerSide::Front) << c.name;
        EXPECT_EQ(back->event.kind, c.event.kind) << c.name;
        EXPECT_EQ(back->event.state, host.posted[0].event.state) << c.name;
        EXPECT_EQ(back->event.timeMs, host.posted[0].event.timeMs) << c.name;
        EXPECT_EQ(back->generation, control.FrontGeneration()) << c.name;
    }
    // The log was cleared before the loop, so one player call made by any of the nine events would
    // show here. Player work belongs to the handling of the posted message.
    EXPECT_TRUE(log.empty()) << "a callback calls no player operation";
}

TEST_F(PlayerCallbackTest, TheTimeTravelsAsItsLow32Bits)
{
    // 0x100000005 is 2^32 + 5, so its low 32 bits are 5. The cut is already made in the posted
    // message, not first in the conversion to wParam, so the typed and the window form agree.
    front.Fire(PlayerEvent::Time(0x100000005LL));
    ASSERT_EQ(host.posted.size(), 1u);
    EXPECT_EQ(host.posted[0].event.timeMs, 5);
    EXPECT_EQ(ToWindowMessage(host.posted[0])->wParam, 5u);
}

TEST_F(PlayerCallbackTest, OtherWindowMessagesAreNoPlayerMessages)
{
    // The braces turn the message constants into unsigned, so that all four list elements have one
    // type, which the loop over a braced list needs.
    for (unsigned number : {unsigned{UM_SEEK}, unsigned{UM_GROUP_ACTIVATE}, unsigned{UM_LANGUAGE_CHANGED}, 0u})
        EXPECT_FALSE(PlayerMessageOf(number, 1, 1)) << number;
    // The number is a valid one here, so the state value in wParam has to be checked as well
    // before a message is built from it.
    EXPECT_FALSE(PlayerMessageOf(UM_PLAYER_STATE, 8, 1)) << "no such state";
    // Errors have a window message for the front player alone. For the rear the conversion gives
    // an empty optional, which callers must test before they use it.
    EXPECT_FALSE(ToWindowMessage({PlayerSide::Rear, PlayerEvent::Error(), 1}));
}

// The target is cleared inside the callback itself: SeekTargetMs() is already 0 right after Fire,
// with no Pump between. A target of 0 stands for no pending seek, which is why the check compares
// with 0.
TEST_F(PlayerCallbackTest, NoTimeIsPostedWhileASeekIsPendingAndOpeningPausedEndClearIt)
{
    for (const PlayerEvent& clearing :
         {PlayerEvent::State(VideoPlayerState::Opening), PlayerEvent::State(VideoPlayerState::Paused),
          PlayerEvent::EndReached()}) {
        AskSeek(5000);
        front.Fire(PlayerEvent::Time(100));
        EXPECT_TRUE(host.posted.empty());
        front.Fire(clearing);
        EXPECT_EQ(control.SeekTargetMs(), 0) << static_cast<int>(clearing.state);
        // The clearing event posts a message of its own. Left in the queue, it would fail the next
        // round's check that the time posted nothing.
        host.posted.clear();
    }
    // Stopped is the counterexample: it reaches the callback like the three events above but
    // leaves the 5000 ms target in place.
    AskSeek(5000);
    front.Fire(PlayerEvent::State(VideoPlayerState::Stopped));
    EXPECT_EQ(control.SeekTargetMs(), 5000);
}

// The four events in the loop must leave the queue empty. The three that are forwarded use message
// numbers of their own, so the window can tell the players apart by number alone, and they carry
// the rear generation, which is counted apart from the front's.
TEST_F(PlayerCallbackTest, TheRearForwardsPlayingItsTimeAndItsEndOnly)
{
    for (const PlayerEvent& event :
         {PlayerEvent::State(VideoPlayerState::Opening), PlayerEvent::State(VideoPlayerState::Paused),
          PlayerEvent::Error(), PlayerEvent::State(VideoPlayerState::Stopped)})
        rear.Fire(event);
    EXPECT_TRUE(host.posted.empty());
    rear.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    rear.Fire(PlayerEvent::Time(750));
    rear.Fire(PlayerEvent::EndReached());
    ASSERT_EQ(host.posted.size(), 3u);
    for (const PlayerMessage& posted : host.posted)
        EXPECT_EQ(posted.side, PlayerSide::Rear);
    EXPECT_EQ(ToWindowMessage(host.posted[0])->number, UM_REAR_PLAYER_STATE);
    EXPECT_EQ(ToWindowMessage(host.posted[0])->wParam, 3u);
    EXPECT_EQ(ToWindowMessage(host.posted[1])->number, UM_REAR_PLAYER_TIME);
    EXPECT_EQ(ToWindowMessage(host.posted[1])->wParam, 750u);
    EXPECT_EQ(ToWindowMessage(host.posted[2])->number, UM_REAR_PLAYER_END);
    EXPECT_EQ(host.posted[2].generation, control.RearGeneration());
}

class TimeEventTest : public PlaybackFixture {
protected:
    // The length is set after OpenCard() and makes the slider arithmetic easy: 60000 ms over 1000
    // steps is 60 ms a step. SeekTest inherits this, and its expected positions rest on it.
    void SetUp() override
    {
        TwoPairs();
        OpenCard();
        front.length = 60000;
    }
};

TEST_F(TimeEventTest, MovesTheSliderAndTheTelemetry)
{
    front.Fire(PlayerEvent::Time(15000));
    host.Pump();
    // 15000 x 1000 / 60000 = 250.
    EXPECT_EQ(host.slider, 250);
    EXPECT_EQ(host.gpsInColour, true);
    EXPECT_EQ(LastView("speed.SetSpeed"), "speed.SetSpeed 1 42");
    EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime 15000");
    // A media whose length libVLC does not know yet puts the slider at 0.
    front.length = 0;
    // The same time is sent again so that the length is the one thing that differs; the 0 cannot
    // come from the time, and a length of 0 must not be divided by.
    front.Fire(PlayerEvent::Time(15000));
    host.Pump();
    EXPECT_EQ(host.slider, 0);
}

TEST_F(TimeEventTest, OneTimeEventTellsEveryViewOnceInOneCall)
{
    // Opening the card may already have written to the host, so the counters are compared as
    // differences and the view logs start empty. A second write of the same value would leave the
    // final state right but fail these counts.
    const int sliderWrites = host.sliderWrites;
    const int gpsWrites = host.gpsWrites;
    views.log.clear();
    telemetryViews.calls = 0;
    front.Fire(PlayerEvent::Time(15000));
    host.Pump();
    EXPECT_EQ(telemetryViews.calls, 1);
    EXPECT_EQ(host.sliderWrites - sliderWrites, 1);
    EXPECT_EQ(host.gpsWrites - gpsWrites, 1);
    EXPECT_EQ(views.Calls("speed."), Log{"speed.SetSpeed 1 42"});
    EXPECT_EQ(views.Calls("compass."), Log{"compass.SetHeading 0"});
    EXPECT_EQ(views.Calls("curve.SetPlayTime"), Log{"curve.SetPlayTime 15000"});
    EXPECT_EQ(views.Calls("map."), Log{"map.ShowPosition 25.0250 121.3000"});
    EXPECT_EQ(host.slider, 250);
    EXPECT_EQ(host.gpsInColour, true);
    ASSERT_TRUE(telemetryViews.last);
    EXPECT_EQ(telemetryViews.last->timeMs, 15000);
    EXPECT_EQ(telemetryViews.last->sliderPosition, 250);
}

// The two switches are read per update and not just at opening: they are turned off after the card
// was opened and still take effect on the next time event. The speed view and the GPS indicator do
// not depend on them.
TEST_F(TimeEventTest, SwitchedOffCurveAndMapAreLeftAlone)
{
    host.curveEnabled = false;
    host.mapEnabled = false;
    views.log.clear();
    front.Fire(PlayerEvent::Time(15000));
    host.Pump();
    EXPECT_TRUE(views.Calls("curve.").empty());
    EXPECT_TRUE(views.Calls("map.").empty());
    EXPECT_EQ(views.Calls("speed."), Log{"speed.SetSpeed 1 42"});
    EXPECT_EQ(host.gpsInColour, true);
}

TEST_F(TimeEventTest, NoSliderUpdateWhileASeekIsPendingOrTheUserDrags)
{
    front.Fire(PlayerEvent::Time(3000));  // posted before the seek was asked for
    control.OnSeek(750, true);
    // Counted after OnSeek, so the seek's own effects are left out. The 3000 ms message is still
    // queued at this point, and Pump delivers it while the 45000 ms target is pending. Neither the
    // thumb nor the curve may go back to it.
    const int writes = host.sliderWrites;
    host.Pump();
    EXPECT_EQ(host.sliderWrites, writes);
    EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime 45000");

    host.Advance(500);  // timer 103 applies the seek
    host.dragging = true;
    // 45500 lies close to the 45000 just sought, so it is accepted as a time of the new position.
    // What holds the thumb is the drag alone, and the curve still follows.
    front.Fire(PlayerEvent::Time(45500));
    host.Pump();
    EXPECT_EQ(host.sliderWrites, writes);
    EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime 45500");
    host.dragging = false;
    front.Fire(PlayerEvent::Time(46000));
    host.Pump();
    // 46000 x 1000 / 60000 is 766.67, and the integer division drops the fraction.
    EXPECT_EQ(host.slider, 766);
}

TEST_F(TimeEventTest, MessagesOfAStoppedOrReplacedMediaAreDropped)
{
    front.Fire(PlayerEvent::Time(15000));
    front.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    control.StopPlayback();
    // Set after the stop so that whatever the stop wrote is overwritten. No slider position is -1,
    // so it survives only if neither queued message, both posted before the stop, reaches the
    // slider.
    host.slider = -1;
    host.Pump();
    EXPECT_EQ(host.slider, -1);
    EXPECT_FALSE(host.playAltShown);
    EXPECT_EQ(host.gpsInColour, false);
}

// The indicator takes its colour from the time event and Playing leaves it alone, while Opening
// greys it until telemetry is shown again. The alternative play button picture goes with Playing
// and is taken back by Paused.
TEST_F(TimeEventTest, PlayerStateSetsThePlayButtonAndGreysTheGpsIndicator)
{
    front.Fire(PlayerEvent::Time(15000));
    front.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    host.Pump();
    EXPECT_TRUE(host.playAltShown);
    EXPECT_FALSE(host.playGreyed);
    EXPECT_EQ(host.gpsInColour, true);
    front.Fire(PlayerEvent::State(VideoPlayerState::Opening));
    host.Pump();
    EXPECT_EQ(host.gpsInColour, false);
    front.Fire(PlayerEvent::State(VideoPlayerState::Paused));
    host.Pump();
    EXPECT_FALSE(host.playAltShown);
}

class SeekTest : public TimeEventTest {};

// The target is length / 1000 x position in 64-bit integers. Dividing first loses up to 999 ms of
// the length, and makes every length below 1000 give 0, which reads as no seek. The last case
// exceeds 32 bits, so a narrower type in between would break it.
TEST_F(SeekTest, TargetDividesTheLengthFirst)
{
    const struct {
        std::int64_t length;
        int position;
        std::int64_t target;
    } cases[] = {
        {60000, 750, 45000},
        {60999, 500, 30000},  // 500 x 60, not 500 x 60999 / 1000
        {999, 1000, 0},       // shorter than 1000 ms: no seek
        {1000, 1, 1},
        {60000, 0, 0},
        {-1, 500, 0},         // the player is not loaded
        {4000000000LL, 1000, 4000000000LL},
    };
    for (const auto& c : cases) {
        front.length = c.length;
        control.OnSeek(c.position, false);
        EXPECT_EQ(control.SeekTargetMs(), c.target) << c.length << " " << c.position;
    }
}

// The second argument of OnSeek decides whether the telemetry moves at once; the target is set
// either way. Of the three seeks, to 12000, 30000 and 45000, the players get just the last, since
// each replaces the target until the timer runs.
TEST_F(SeekTest, UmSeekShowsTheTelemetryAtOnceAndTimer103AppliesTheLastTarget)
{
    views.log.clear();
    control.OnSeek(200, false);
    EXPECT_TRUE(views.Calls("curve.SetPlayTime").empty()) << "the slider's own notification";
    control.OnSeek(500, true);
    EXPECT_EQ(views.Calls("curve.SetPlayTime"), Log{"curve.SetPlayTime 30000"});
    control.OnSeek(750, true);
    log.clear();
    host.Advance(500);
    EXPECT_EQ(log, (Log{"front.SetTime 45000", "rear.SetTime 45000"}));
    EXPECT_EQ(control.SeekTargetMs(), 0);
    EXPECT_FALSE(views.Calls("map.recording_driven").empty());
    log.clear();
    host.Advance(500);
    EXPECT_TRUE(log.empty()) << "no seek pending";
}

// A time of the old position that arrives after the seek was applied (libVLC's events carry
// no seek identity) must not move the thumb back.
TEST_F(SeekTest, TimesOfTheOldPositionAfterASeekAreRefusedUntilOneInsideArrivesOr2sPass)
{
    // The last two rows pin down the window. Position 500 is a target of 30000, where 29000 and
    // 32000 are accepted and 28999 and 32001 refused: from 1000 ms before the target to 2000 ms
    // after it, both ends included.
    const struct {
        const char* name;
        int position;          // slider position clicked (60 ms a step)
        std::int64_t stale;    // a time of the old position delivered after the seek
        std::int64_t inside;   // the first time of the new position
    } cases[] = {
        {"forward", 750, 15250, 45300},
        {"backward", 100, 45250, 6100},
        {"just before the window", 500, 28999, 29000},
        {"just after the window", 500, 32001, 32000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control.OnSeek(c.position, true);
        host.Advance(500);  // timer 103 applies the seek
        const int writes = host.sliderWrites;
        front.Fire(PlayerEvent::Time(c.stale));
        host.Pump();
        EXPECT_EQ(host.sliderWrites, writes);
        front.Fire(PlayerEvent::Time(c.inside));
        host.Pump();
        EXPECT_EQ(host.slider, static_cast<int>(c.inside * 1000 / 60000));
        EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime " + std::to_string(c.inside));
        // Settled: times outside the window move the thumb again.
        front.Fire(PlayerEvent::Time(c.inside + 5000));
        host.Pump();
        EXPECT_EQ(host.slider, static_cast<int>((c.inside + 5000) * 1000 / 60000));
    }
}

TEST_F(SeekTest, TheRefusalEndsAfter2sAndWithANewClip)
{
    control.OnSeek(500, true);
    host.Advance(500);
    // The first 500 ms let the timer apply the seek, and the 2 s count from there: 1500 ms later
    // 50000 is still refused, another 500 ms later it is accepted.
    host.Advance(1500);
    front.Fire(PlayerEvent::Time(50000));
    host.Pump();
    EXPECT_NE(host.slider, 833) << "still inside the 2 s";
    host.Advance(500);
    front.Fire(PlayerEvent::Time(50000));
    host.Pump();
    EXPECT_EQ(host.slider, 833) << "a seek libVLC did not make exactly is followed after 2 s";

    control.OnSeek(500, true);
    host.Advance(500);
    // This second seek is applied but not settled when playback stops. 200 ms is far outside the
    // window around 30000, so it would be refused if the new start did not drop the window.
    control.StopPlayback();
    control.TogglePlay();
    front.Fire(PlayerEvent::Time(200));
    host.Pump();
    EXPECT_EQ(host.slider, 3) << "a new start is no seek";
}

class EndOfClipTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        TwoPairs();
        OpenCard();
        // The first time event releases the open guard. Without it, an OpenSource() in a test of
        // this class would be ignored.
        FirstTime();
    }
    void End()
    {
        // Clearing first means that Calls() afterwards shows what this one end caused, also when a
        // test ends several clips in a row.
        log.clear();
        front.Fire(PlayerEvent::EndReached());
        host.Pump();
    }
};

TEST_F(EndOfClipTest, TheRearEntryOfAPairIsSkipped)
{
    End();
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0002F.MOV")});
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI0002R.MOV")});
    // The list runs 1F, 1R, 2F, 2R, so the next clip after entry 0 is entry 2. Going on to entry 1
    // would play the same pair a second time.
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(control.LastFrontPath(), P("MOVIE/MOVI0002F.MOV"));
    EXPECT_FALSE(control.OpenPending()) << "no guard for the next clip";
}

TEST_F(EndOfClipTest, TheEndOfTheLastClipWrapsToTheFirstWithoutRefreshingTheLabel)
{
    End();
    control.Faster();
    // Must come before the counters are read: a label refresh still running from the start would
    // add writes that the wrap did not cause.
    host.Advance(5000);  // the label refresh of the start has run out
    const int frontWrites = front.marqueeWrites;
    const int rearWrites = rear.marqueeWrites;
    End();
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0001F.MOV")});
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI0001R.MOV")});
    EXPECT_EQ(log[0], "front.Stop");
    EXPECT_EQ(log[1], "rear.Stop");
    EXPECT_EQ(library.CurrentClip(), 0);
    // Gives a refresh wrongly started by the wrap the time to show up in the counters.
    host.Advance(5000);
    EXPECT_EQ(front.marqueeWrites, frontWrites);
    EXPECT_EQ(rear.marqueeWrites, rearWrites);
    // The label stays, and both players keep the chosen speed.
    EXPECT_TRUE(front.marqueeShown);
    EXPECT_TRUE(rear.marqueeShown);
    EXPECT_EQ(front.rate, 1.2f);
    EXPECT_EQ(rear.rate, 1.2f);
}

TEST_F(EndOfClipTest, LoopOffHoldsTheFirstPictureOfBothPlayers)
{
    control.ToggleAutoPlayNext();
    control.Faster();
    rear.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    host.Pump();
    End();
    // No Open appears: the same media is stopped and played again, the front player completely
    // before the rear.
    EXPECT_EQ(log, (Log{"front.Stop", "front.SetRate 1.0", "front.Play", "rear.Stop",
                        "rear.SetRate 1.0", "rear.Play"}));
    EXPECT_EQ(host.slider, 0);
    EXPECT_EQ(LastView("curve.SetPlayTime"), "curve.SetPlayTime 0");
    // Each pauses only once its time has moved past 0, that is once it shows a picture:
    // reporting playing (which comes before the first picture) is not enough. Until then they
    // run at 1.0x, and the chosen speed comes back with the pause.
    EXPECT_EQ(front.rate, 1.0f);
    EXPECT_EQ(rear.rate, 1.0f);
    // Time passing, the Playing reports and a time of 0 are all tried before the first real time,
    // and none of them may pause a player.
    host.Advance(1000);
    front.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    rear.Fire(PlayerEvent::State(VideoPlayerState::Playing));
    front.Fire(PlayerEvent::Time(0));
    rear.Fire(PlayerEvent::Time(0));
    host.Pump();
    EXPECT_TRUE(Calls("front.Pause").empty());
    EXPECT_TRUE(Calls("rear.Pause").empty());
    // The rear goes first to show that each player waits for its own time; the front stays
    // unpaused until its own 250 arrives.
    rear.Fire(PlayerEvent::Time(250));
    host.Pump();
    EXPECT_EQ(Calls("rear.Pause").size(), 1u);
    EXPECT_TRUE(Calls("front.Pause").empty());
    front.Fire(PlayerEvent::Time(250));
    host.Pump();
    EXPECT_EQ(Calls("front.Pause").size(), 1u);
    EXPECT_EQ(front.rate, 1.2f);
    EXPECT_EQ(rear.rate, 1.2f);
    // The held front stays at the start on the slider.
    EXPECT_EQ(host.slider, 0);
    // Once only.
    front.Fire(PlayerEvent::Time(500));
    rear.Fire(PlayerEvent::Time(500));
    host.Pump();
    EXPECT_EQ(Calls("front.Pause").size(), 1u);
    EXPECT_EQ(Calls("rear.Pause").size(), 1u);
}

TEST_F(EndOfClipTest, AClipWithoutRearKeepsTheRearAtTheChosenSpeed)
{
    Clip("MOVIE/MOVI0003.AVI", 50);
    Clip("MOVIE/MOVI0004F.MOV", 55);
    Clip("MOVIE/MOVI0004R.MOV", 55);
    // The lists are filled when a source is opened, so the card is opened again to pick up the
    // three new files: four old entries plus three make seven.
    host.sourceAnswer = MediaSourceChoice{SourceKind::Disk, card.Root()};
    control.OpenSource();
    ASSERT_EQ(library.Clips().size(), 7u);
    for (int i = 0; i < 10; ++i)
        control.Faster();
    End();  // 1F -> 2F
    End();  // 2F -> 3.AVI, no rear
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0003.AVI")});
    EXPECT_EQ(Calls("rear.Recreate").size(), 1u);
    // The rear player was just re-created, so the chosen speed has to be set on it again, although
    // it has no file to play. Otherwise the next pair would start with the rear slower than the
    // front.
    EXPECT_EQ(rear.rate, 4.0f);
    End();  // 3.AVI -> 4F
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI0004R.MOV")});
    EXPECT_EQ(rear.rate, 4.0f);
    EXPECT_EQ(rear.volume, 0);
}

// The rear's end is posted to the window like the front's, but its handling calls no player and
// keeps the current clip. Moving on is left to the front, so a rear file that ends earlier does
// not cut the front short.
TEST_F(EndOfClipTest, TheRearEndChangesNothing)
{
    log.clear();
    rear.Fire(PlayerEvent::EndReached());
    host.Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(library.CurrentClip(), 0);
}

} // namespace
