// Real libVLC playing real clips, headless: video to libVLC's dummy output, sound to ALSA's null
// device (which applies libVLC's software volume, so the volume can be read back).
#include "playback/PlayerEventQueue.h"
#include "playback/TestClips.h"
#include "playback/VlcMediaProbe.h"
#include "playback/VlcPlayer.h"
#include "playback/VlcTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Gives each test its own loaded player, with the event queue attached before anything is opened,
// so that no early event is missed.
class VlcPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on a player that has no library.
        ASSERT_TRUE(player.IsLoaded());
        player.AttachEvents(&events, &PlayerEventQueue::Handler);
    }

    // Uses up the events until the play time reaches ms, so later waits see only what came after.
    // A failed ASSERT leaves just this helper: the calling test runs on, already marked as failed.
    void StartAndReach(const TestClip& clip, std::int64_t ms)
    {
        player.Open(clip.path);
        player.Play();
        ASSERT_TRUE(events.WaitForTimeAtLeast(ms)) << clip.path << " never reached " << ms << " ms";
    }

    std::optional<PlayerEvent> NextTime()
    {
        return events.WaitForTime();
    }

    // VLC_FUNCTION gives null unless the library is already open in this process, so this relies
    // on the loaded player that SetUp checked.
    int LibVlcVolume() const { return VLC_FUNCTION(libvlc_audio_get_volume)(player.MediaPlayer()); }
    libvlc_state_t LibVlcState() const
    {
        return VLC_FUNCTION(libvlc_media_player_get_state)(player.MediaPlayer());
    }

    const TestClips& clips = GetTestClips();
    PlayerEventQueue events;  // outlives the player, whose release ends its callbacks
    CVlcPlayer player{CVlcPlayer::DefaultLibraryFile(),
                      {"--aout=alsa", "--alsa-audio-device=null", "--vout=dummy"}};
};

// Holds a pointer to member, so the list of cases can name a clip without making it; ffmpeg runs
// only once a fixture asks for the clips.
struct ClipCase {
    const char* name;
    TestClip TestClips::*clip;
};

void PrintTo(const ClipCase& clipCase, std::ostream* out)
{
    *out << clipCase.name;
}

class VlcPlayerClipTest : public VlcPlayerTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(VlcPlayerClipTest, PlaysWithGrowingTimeAndTheClipsLength)
{
    const TestClip& clip = clips.*GetParam().clip;
    player.Open(clip.path);
    player.Play();
    // Play counts as playing at once, before libVLC has reported any state.
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Opening)));
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Playing)));

    std::vector<std::int64_t> times;
    for (int i = 0; i < 3; ++i) {
        const auto event = NextTime();
        ASSERT_TRUE(event);
        times.push_back(event->timeMs);
    }
    // Equal neighbours count as sorted, so the next check asks for real progress: 0, 0, 250 passes
    // both, 0, 0, 0 only the first.
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_LT(times.front(), times.back());
    EXPECT_NEAR(player.GetLength(), clip.durationMs, 100);
    EXPECT_GE(player.GetTime(), times.front());
}

INSTANTIATE_TEST_SUITE_P(Clips, VlcPlayerClipTest,
                         testing::Values(ClipCase{"AviWithSound", &TestClips::avi},
                                         ClipCase{"MovSilent", &TestClips::mov},
                                         ClipCase{"NonAsciiName", &TestClips::movNonAsciiName}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(VlcPlayerTest, SetTimeSeeksBack)
{
    StartAndReach(clips.avi, 2500);
    player.SetTime(500);
    // Playing on never goes back, so an earlier time proves the seek.
    const auto event = events.WaitFor([](const PlayerEvent& e) {
        // From 2500 ms on, a time below 1500 can only come from the seek to 500. EndReached also
        // stops the wait, so a seek without effect fails at the end of the clip and not after the
        // full timeout.
        return (e.kind == PlayerEvent::Kind::TimeChanged && e.timeMs < 1500) ||
               e.kind == PlayerEvent::Kind::EndReached;
    });
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, PlayerEvent::Kind::TimeChanged);
}

TEST_F(VlcPlayerTest, RateReachesLibVlcAndTheEndIsReportedOnce)
{
    player.Open(clips.mov.path);
    player.Play();
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Playing)));
    // At four times the speed the 4 s clip ends after about one second.
    player.SetRate(4.0f);
    EXPECT_FLOAT_EQ(VLC_FUNCTION(libvlc_media_player_get_rate)(player.MediaPlayer()), 4.0f);

    ASSERT_TRUE(events.WaitFor(PlayerEvent::EndReached()));
    player.Stop();
    // Waiting for Stopped first lets a repeated EndReached from before the stop reach the queue;
    // Count then looks at all stored events, used up or not.
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Stopped)));
    EXPECT_EQ(events.Count(PlayerEvent::EndReached()), 1);
}

TEST_F(VlcPlayerTest, PauseHoldsUntilPlayResumes)
{
    StartAndReach(clips.avi, 1000);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Paused)));
    const std::int64_t pausedAt = player.GetTime();

    // libVLC's pause toggles; a second Pause must not resume playback.
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    // Asks libVLC itself, since the player's own answer alone would not show that playback had
    // resumed underneath.
    EXPECT_EQ(LibVlcState(), libvlc_Paused);

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Playing)));
    const auto resumed = NextTime();
    ASSERT_TRUE(resumed);
    EXPECT_GE(resumed->timeMs, pausedAt);
}

TEST_F(VlcPlayerTest, PlayAfterStopStartsTheMediaAgain)
{
    StartAndReach(clips.avi, 3000);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Stopped)));

    // No new Open is needed: the media outlives Stop.
    player.Play();
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Playing)));
    const auto restarted = NextTime();
    ASSERT_TRUE(restarted);
    // Going on from the old place would report 3000 ms or more, so a smaller time proves a start
    // from the beginning.
    EXPECT_LT(restarted->timeMs, 3000);
}

TEST_F(VlcPlayerTest, VolumeAndMuteReachLibVlc)
{
    // No volume has been set yet, so 200 is the player's own starting value.
    EXPECT_EQ(LibVlcVolume(), 200);
    player.SetVolume(120);
    EXPECT_EQ(LibVlcVolume(), 120);

    // The result is an int that is -1 when the mute state is undefined, hence the comparison with
    // 1 and 0 and not a plain truth check.
    auto isMuted = VLC_FUNCTION(libvlc_audio_get_mute);
    player.SetMute(true);
    EXPECT_EQ(isMuted(player.MediaPlayer()), 1);
    player.SetMute(false);
    EXPECT_EQ(isMuted(player.MediaPlayer()), 0);
}

TEST_F(VlcPlayerTest, RecreateWithoutMediaKeepsThePlayer)
{
    libvlc_media_player_t* before = player.MediaPlayer();
    // With nothing opened there is nothing to renew: the result is 0 and the libVLC handle stays
    // the same.
    EXPECT_EQ(player.Recreate(), 0);
    EXPECT_TRUE(player.IsLoaded());
    EXPECT_EQ(player.MediaPlayer(), before);
}

TEST_F(VlcPlayerTest, RecreateKeepsCallbackAndVolume)
{
    // Differs from the starting volume of 200, so finding 37 later shows that it was carried over.
    player.SetVolume(37);
    StartAndReach(clips.mov, 250);

    EXPECT_EQ(player.Recreate(), 1);
    // The state of a libVLC player that has not played yet, although the clip was running just
    // before.
    EXPECT_EQ(LibVlcState(), libvlc_NothingSpecial);
    EXPECT_EQ(LibVlcVolume(), 37);

    // The first clip's Playing event has been consumed: this one comes from the new player.
    player.Open(clips.avi.path);
    player.Play();
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Playing)));
    // AttachEvents was not called again, so these events arrive only because Recreate passed the
    // callback on.
    ASSERT_TRUE(NextTime());
    EXPECT_NEAR(player.GetLength(), clips.avi.durationMs, 100);
}

// The probe tells the videos libVLC can play, with their length and picture size, from files it
// cannot play.
TEST(VlcMediaProbe, TellsPlayableVideosFromOtherFiles)
{
    const TestClips& clips = GetTestClips();
    CVlcMediaProbe probe(CVlcPlayer::DefaultLibraryFile(), {"--aout=dummy", "--vout=dummy"});
    for (const TestClip* clip : {&clips.avi, &clips.mov, &clips.movNonAsciiName}) {
        MediaFacts facts;
        ASSERT_TRUE(probe.Probe(clip->path, facts)) << clip->path;
        EXPECT_EQ(facts.width, static_cast<unsigned>(clip->width)) << clip->path;
        EXPECT_EQ(facts.height, static_cast<unsigned>(clip->height)) << clip->path;
        EXPECT_NEAR(facts.durationMs, clip->durationMs, 100) << clip->path;
    }
    const std::string folder = std::filesystem::path(clips.avi.path).parent_path().string();
    const std::string text = folder + "/notes.txt";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the probe opens the file.
    std::ofstream(text) << "no video in here\n";
    // Starts with non-zero values, so the 0 checked below shows that a failed probe clears the
    // duration.
    MediaFacts facts{1, 2, 3};
    EXPECT_FALSE(probe.Probe(text, facts));
    EXPECT_FALSE(probe.Probe(folder + "/missing.mp4", facts));
    EXPECT_EQ(facts.durationMs, 0);

    MediaFacts none;
    // Without its library the probe refuses even a clip that can be played.
    EXPECT_FALSE(CVlcMediaProbe("velmor-no-such-library").Probe(clips.avi.path, none));
}

} // namespace
