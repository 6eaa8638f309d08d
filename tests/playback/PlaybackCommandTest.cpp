// Play, stop, speed, volume, snapshots and the unlock's renames.

#include "PlaybackFixture.h"

#include "settings/AppText.h"

#include <filesystem>
#include <functional>

namespace {

using Log = std::vector<std::string>;

// Starts each test with the first of two pairs playing and the open guard released. The log is
// emptied last, so a test sees just the player calls it causes itself; the view log and the host's
// counters keep what the setup wrote.
class PlaybackCommandTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        TwoPairs();
        OpenCard();
        FirstTime();
        log.clear();
    }
};

TEST_F(PlaybackCommandTest, SpeedRowsClampAndReachBothPlayersAndTheLabel)
{
    // Playback starts at row 7 (1.0), so ten steps reach the last row, 17, and the other two are
    // clamped there. They still send the rate, hence 12 calls.
    for (int i = 0; i < 12; ++i)
        control.Faster();
    EXPECT_EQ(control.RateIndex(), 17);
    EXPECT_EQ(Calls("front.SetRate").back(), "front.SetRate 4.0");
    EXPECT_EQ(Calls("rear.SetRate").back(), "rear.SetRate 4.0");
    EXPECT_EQ(Calls("front.SetRate").size(), 12u) << "the top row re-sends its rate";
    EXPECT_EQ(front.marqueeText, "4.0 X");
    EXPECT_TRUE(front.marqueeShown);
    EXPECT_EQ(front.marqueeSize, 108);
    EXPECT_EQ(rear.marqueeText, "4.0 X");
    // Twenty steps down from row 17 end at row 0, and seven up from there land on row 7 again,
    // where the label is hidden because the speed is normal.
    for (int i = 0; i < 20; ++i)
        control.Slower();
    EXPECT_EQ(control.RateIndex(), 0);
    EXPECT_EQ(rear.marqueeText, "0.3 X");
    for (int i = 0; i < 7; ++i)
        control.Faster();
    EXPECT_EQ(front.marqueeText, "1.0 X");
    EXPECT_FALSE(front.marqueeShown);
    EXPECT_FALSE(rear.marqueeShown);
}

TEST_F(PlaybackCommandTest, EveryStartWritesTheLabelTwelveTimesPerPlayer)
{
    // Clip 2 belongs to the other pair and clip 0 leads back to the first, so both rounds change
    // the pair. The clock runs through the list start's 200 ms and then 10 s, by which time the
    // label timer must be gone.
    for (int clip : {2, 0}) {
        control.OnFileActivate(clip);
        const int frontBefore = front.marqueeWrites;
        const int rearBefore = rear.marqueeWrites;
        host.Advance(200 + 10000);
        EXPECT_EQ(front.marqueeWrites - frontBefore, 12);
        EXPECT_EQ(rear.marqueeWrites - rearBefore, 12);
        EXPECT_FALSE(host.TimerRunning(CPlaybackControl::kMarqueeTimer));
        // Without a time event from the new media the open guard would still be held when the next
        // clip is activated.
        FirstTime();
    }
}

TEST_F(PlaybackCommandTest, LabelSizeFollowsTheClipsPictureHeight)
{
    // The fake players report a picture height of 360, which would give 36, so a size of 72 shows
    // that the height is taken from the clip.
    Clip("OTHER/MOVI0009F.MOV", 40, false, 720);
    host.sourceAnswer = MediaSourceChoice{SourceKind::File, P("OTHER/MOVI0009F.MOV")};
    control.OpenSource();
    control.Faster();
    EXPECT_EQ(front.marqueeSize, 72);
    EXPECT_EQ(rear.marqueeSize, 72);
}

TEST_F(PlaybackCommandTest, TogglePlayPausesAndResumesBoth)
{
    control.TogglePlay();
    EXPECT_EQ(log, (Log{"front.Pause", "rear.Pause"}));
    log.clear();
    control.TogglePlay();
    EXPECT_EQ(log, (Log{"front.Play", "rear.Play"}));
    EXPECT_TRUE(host.TimerRunning(CPlaybackControl::kMarqueeTimer));
}

TEST_F(PlaybackCommandTest, TogglePlayOnAnEmptyListOnlyClearsThePlayButton)
{
    library.Clear();
    // Both flags start as the opposite of what is expected, so the test fails if the button isn't
    // written at all.
    host.playAltShown = true;
    host.playGreyed = true;
    control.TogglePlay();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(host.playAltShown);
    EXPECT_FALSE(host.playGreyed);
}

TEST_F(PlaybackCommandTest, StopResetsSpeedSliderAndCurveAndHidesBothSurfaces)
{
    // A raised speed and a seek target give the stop something to undo; without them the checks
    // for row 7 and target 0 would pass by themselves.
    control.Faster();
    control.OnSeek(500, false);
    log.clear();
    views.log.clear();
    control.StopPlayback();
    EXPECT_EQ(log, (Log{"front.Stop", "rear.Stop", "front.SetRate 1.0", "rear.SetRate 1.0"}));
    EXPECT_EQ(control.RateIndex(), 7);
    EXPECT_EQ(control.SeekTargetMs(), 0);
    EXPECT_EQ(host.slider, 0);
    EXPECT_EQ(views.log, (Log{"curve.SetPlayTime 0", "curve.SetStopped 1", "curve.RepaintNow"}));
    EXPECT_FALSE(host.frontShown);
    EXPECT_FALSE(host.rearShown);
    // Play after stop plays the same pair again.
    log.clear();
    // The stop left the media in the players, so this start sends Play without a new Open.
    control.TogglePlay();
    EXPECT_EQ(log, (Log{"front.Play", "rear.Play"}));
    EXPECT_TRUE(host.frontShown);
    EXPECT_TRUE(host.rearShown);
}

// Whatever stops both players (an open, a file command, a list start) greys the curve as the
// stop button does.
TEST_F(PlaybackCommandTest, EveryStopOfBothPlayersGreysTheCurve)
{
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"cancelled open", [&] { control.OpenSource(); }},
        {"save as or delete", [&] { control.StopPlayers(); }},
        {"list start", [&] { control.OnFileActivate(2); }},
    };
    // With no answer the source dialog counts as cancelled, and the players are stopped all the
    // same.
    host.sourceAnswer.reset();
    for (const auto& [name, stop] : stops) {
        // In the first round this pauses the playing pair, and the 0 found below dates from its
        // start. In later rounds the view log begins with the previous stop's 1, so the toggle
        // itself must have written the 0.
        control.TogglePlay();
        ASSERT_EQ(LastView("curve.SetStopped"), "curve.SetStopped 0") << name;
        views.log.clear();
        stop();
        EXPECT_EQ(views.Calls("curve.SetStopped"), Log{"curve.SetStopped 1"}) << name;
        EXPECT_EQ(views.log.back(), "curve.RepaintNow") << name;
    }
}

TEST_F(PlaybackCommandTest, VolumeIsTwiceTheSliderInFrontAndZeroBehindAfterEveryOpen)
{
    control.SetVolumeFromSlider(30);
    EXPECT_EQ(front.volume, 60);
    control.ToggleMute(true);
    EXPECT_TRUE(front.muted);
    front.volume = rear.volume = 200;  // as a new media or a new player might have it
    front.muted = false;
    // Opening the second pair must send volume and mute again, over the values put into the
    // players above: 30 on the slider is 60 in front.
    control.OnFileActivate(2);
    host.Advance(200);
    EXPECT_EQ(front.volume, 60);
    EXPECT_TRUE(front.muted);
    EXPECT_EQ(rear.volume, 0);
}

class SnapshotTest : public PlaybackCommandTest {
protected:
    std::string Read(const std::string& path) { return fixture::ReadAll(path); }
};

TEST_F(SnapshotTest, WritesFrontAndRearFilesAndNeverTheChosenName)
{
    // The marks go before the extension. The flag tells whether the player's PNG data must pass
    // through the host's conversion, which the extension decides regardless of its case.
    const struct {
        const char* chosen;
        const char* front;
        const char* rear;
        bool jpeg;
    } cases[] = {{"shots/a.png", "shots/a_f.png", "shots/a_r.png", false},
                 {"shots/b.JPG", "shots/b_f.JPG", "shots/b_r.JPG", true},
                 {"sh.ots/c.jpeg", "sh.ots/c_f.jpeg", "sh.ots/c_r.jpeg", true}};
    for (const auto& c : cases) {
        std::filesystem::create_directories(std::filesystem::path(P(c.chosen)).parent_path());
        host.snapshotAnswer = P(c.chosen);
        host.messages.clear();
        log.clear();
        control.Snapshot();
        EXPECT_EQ(host.messages, (std::vector<std::pair<std::string, std::string>>{{P(c.chosen), ""}}));
        EXPECT_EQ(Read(P(c.front)), c.jpeg ? "JPEG from PNG" : "PNG") << c.chosen;
        EXPECT_EQ(Read(P(c.rear)), c.jpeg ? "JPEG from PNG" : "PNG") << c.chosen;
        EXPECT_FALSE(std::filesystem::exists(P(c.chosen)));
        const auto folder = std::filesystem::path(P(c.chosen)).parent_path();
        // The two files are the marked ones; a third would be an intermediate PNG left behind by
        // the conversion.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no file left aside";
        EXPECT_EQ(Calls("front.Pause").size(), 1u);
        EXPECT_EQ(log.back(), "rear.Play") << "both play on";
        // The first two cases share the folder shots, so files kept from the first would raise the
        // second's count to 4.
        std::filesystem::remove_all(folder);
    }
}

TEST_F(SnapshotTest, APlayerThatShowsAPictureButWritesNoFileGetsString201)
{
    host.snapshotAnswer = P("shot.png");
    front.snapshotResult = -1;
    control.Snapshot();
    // One message gives the chosen name and the next reports the front file; the rear file was
    // written and adds none.
    ASSERT_EQ(host.messages.size(), 2u);
    std::string text = LoadAppString(201);
    text.replace(text.find("%s"), 2, P("shot_f.png"));
    EXPECT_EQ(host.messages[1].first, text);
    // A stopped pair shows no picture: nothing to report.
    control.StopPlayback();
    host.messages.clear();
    rear.snapshotResult = -1;
    control.Snapshot();
    EXPECT_EQ(host.messages.size(), 1u);
    // A JPEG conversion that fails is a snapshot that was not saved.
    control.TogglePlay();
    front.snapshotResult = 0;
    rear.snapshotResult = 0;
    host.convertWorks = false;
    host.snapshotAnswer = P("shot.jpg");
    host.messages.clear();
    control.Snapshot();
    // The chosen name plus one failure for each of the two files: the players delivered their PNG
    // data, but neither file could be converted.
    EXPECT_EQ(host.messages.size(), 3u);
}

TEST_F(SnapshotTest, EmptyListOrCancel)
{
    host.snapshotAnswer.reset();
    control.Snapshot();
    EXPECT_TRUE(Calls("front.TakeSnapshot").empty());
    // A cancelled dialog still costs a pause, so the pair has to be started again afterwards. With
    // an empty list the players aren't touched at all.
    EXPECT_EQ(log, (Log{"front.Pause", "rear.Pause", "front.Play", "rear.Play"}));
    library.Clear();
    log.clear();
    control.Snapshot();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.messages, (std::vector<std::pair<std::string, std::string>>{
                                 {LoadAppString(136), LoadAppString(145)}}));
}

class UnlockTest : public PlaybackFixture {};

TEST_F(UnlockTest, TheRememberedPathsFollowTheNewNames)
{
    // A locked pair ("G" as the 4th character) and a second pair.
    Clip("MOVIE/MOVG0001F.MOV", 30);
    Clip("MOVIE/MOVG0001R.MOV", 30);
    Clip("MOVIE/MOVI0002F.MOV", 35);
    Clip("MOVIE/MOVI0002R.MOV", 35);
    OpenCard();
    FirstTime();
    views.checkedGroups = {0};
    control.StopPlayback();
    FileOutcome outcome;
    // The result is 1 although both files of the ticked pair are renamed, the G giving way to an
    // underscore.
    EXPECT_EQ(control.UnlockChecked(&outcome), 1);
    EXPECT_EQ(outcome.Failed(), 0);
    ASSERT_TRUE(std::filesystem::exists(P("MOVIE/MOV_0001F.MOV")));
    EXPECT_EQ(control.LastFrontPath(), P("MOVIE/MOV_0001F.MOV"));
    // Play after stop opens the renamed files.
    log.clear();
    // Unlike a plain stop and play this must send Open, because the players still hold the old
    // names.
    control.TogglePlay();
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOV_0001F.MOV")});
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOV_0001R.MOV")});
    // The pair skip still knows the pair.
    FirstTime();
    log.clear();
    // The event is only queued until Pump delivers it; the next pair then opens without the clock
    // moving, unlike a list start with its 200 ms.
    front.Fire(PlayerEvent::EndReached());
    host.Pump();
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0002F.MOV")});
}

} // namespace
