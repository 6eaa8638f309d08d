// Opening a source, starts from the lists and the open guard.

#include "PlaybackFixture.h"

#include "playback/MediaProbe.h"
#include "settings/AppText.h"
#include "strings/AppStrings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Log = std::vector<std::string>;

class OpenSourceTest : public PlaybackFixture {};

TEST_F(OpenSourceTest, StopsAndResetsTheSpeedBeforeTheDialogAndACancelKeepsItSo)
{
    TwoPairs();
    OpenCard();
    control.Faster();
    log.clear();
    host.sourceAnswer.reset();
    FirstTime();
    control.OpenSource();
    EXPECT_EQ(log, (Log{"front.Stop", "rear.Stop", "front.SetRate 1.0", "rear.SetRate 1.0"}));
    EXPECT_EQ(control.RateIndex(), 7);
    EXPECT_EQ(host.sourceDialogs, 2);
}

struct SourceCase {
    const char* name;
    SourceKind kind;
    const char* path;  // relative to the card
    bool guard;        // the open guard is set by the open
    int ticksBeforeStart;
};

class OpenSourceKindTest : public PlaybackFixture, public testing::WithParamInterface<SourceCase> {};

TEST_P(OpenSourceKindTest, OpensTheChosenSourceAndPlaysItsFirstPair)
{
    const SourceCase& c = GetParam();
    TwoPairs();
    host.sourceAnswer = MediaSourceChoice{c.kind, P(c.path)};
    log.clear();
    control.OpenSource();
    EXPECT_EQ(control.OpenedSourceKind(), c.kind);
    EXPECT_EQ(control.OpenPending(), c.guard);
    EXPECT_EQ(host.TimerRunning(CPlaybackControl::kOpenGuardTimer), c.guard);
    for (int tick = 0; tick < c.ticksBeforeStart; ++tick) {
        EXPECT_TRUE(Calls("front.Open").empty()) << "tick " << tick;
        host.Advance(100);
    }
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0001F.MOV")});
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI0001R.MOV")});
    EXPECT_EQ(Calls("front.Play").size(), 1u);
    EXPECT_EQ(Calls("rear.Play").size(), 1u);
    EXPECT_EQ(Calls("rear.SetWindow"), Log{"rear.SetWindow 12"});
    EXPECT_TRUE(host.frontShown);
    EXPECT_TRUE(host.rearShown);
    EXPECT_EQ(library.CurrentClip(), 0);
    // The guard stays until the first time event of the new media.
    FirstTime();
    EXPECT_FALSE(control.OpenPending());
}

// The dialog is given the source open now, however it was opened, so that it can show it.
TEST_F(OpenSourceTest, TheDialogIsGivenTheSourceOpenNow)
{
    TwoPairs();
    host.sourceAnswer.reset();
    control.OpenSource();
    EXPECT_TRUE(host.sourceShown.path.empty()) << "nothing open yet";
    for (const MediaSourceChoice& opened :
         {MediaSourceChoice{SourceKind::Folder, P("MOVIE")},
          MediaSourceChoice{SourceKind::File, P("MOVIE/MOVI0001F.MOV")}}) {
        control.OpenSource(opened);  // as the command line or a drop opens it
        host.Advance(1000);
        FirstTime();
        control.OpenSource();
        EXPECT_EQ(host.sourceShown.kind, opened.kind);
        EXPECT_EQ(host.sourceShown.path, opened.path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OpenSourceKindTest,
    testing::Values(SourceCase{"Disk", SourceKind::Disk, "", true, 0},
                    // A single rear file still plays its front file in front.
                    SourceCase{"File", SourceKind::File, "MOVIE/MOVI0001R.MOV", false, 0},
                    // The folder's first clip starts after exactly five ticks of timer 105.
                    SourceCase{"Folder", SourceKind::Folder, "MOVIE", true, 5}),
    [](const auto& run) { return std::string(run.param.name); });

TEST_F(OpenSourceTest, ANewOpenCancelsTheDelayedStartOfAFolder)
{
    // Without a front player no open guard holds the second OPEN back.
    front.loaded = false;
    TwoPairs();
    host.sourceAnswer = MediaSourceChoice{SourceKind::Folder, P("MOVIE")};
    control.OpenSource();
    host.Advance(300);
    host.sourceAnswer.reset();
    control.OpenSource();
    host.Advance(1000);
    EXPECT_TRUE(Calls("front.Open").empty());
}

// Re-opening a source: what showed the old clip is cleared in the call that switches the source,
// before the new one loads, and not only when its first clip starts. A folder choice without a
// folder switches nothing and clears nothing.
TEST_F(OpenSourceTest, ANewSourceClearsTheOldClipsViewsBeforeItLoads)
{
    TwoPairs();
    OpenCard();
    FirstTime();
    front.Fire(PlayerEvent::Time(5000));
    host.Pump();
    ASSERT_EQ(LastView("speed.SetSpeed"), "speed.SetSpeed 1 42");
    ASSERT_GT(host.slider, 0);
    views.log.clear();
    host.sourceAnswer = MediaSourceChoice{SourceKind::Folder, ""};
    control.OpenSource();
    EXPECT_TRUE(views.Calls("map.").empty());
    EXPECT_TRUE(views.Calls("speed.").empty());
    EXPECT_FALSE(library.Empty());

    log.clear();
    views.log.clear();
    host.deferScans = true;
    host.sourceAnswer = MediaSourceChoice{SourceKind::Folder, P("MOVIE")};
    control.OpenSource();

    // While the new source is still being read, nothing of the old one shows.
    const Log beforeLoad = views.log;
    for (const char* cleared : {"map.recording_clear()", "map.marker_hide()",
                                "curve.ClearData", "compass.SetFrame 0", "speed.SetSpeed 0 0"})
        EXPECT_NE(std::find(beforeLoad.begin(), beforeLoad.end(), cleared), beforeLoad.end())
            << cleared;
    EXPECT_EQ(host.slider, 0);
    EXPECT_EQ(host.gpsInColour, false);
    host.FinishScans();
    EXPECT_TRUE(Calls("front.Open").empty()) << "the folder's first clip is still waiting";

    // The new clip's fixes show from its first time on, also at the index the old clip showed
    // last.
    host.Advance(500);
    ASSERT_EQ(Calls("front.Open").size(), 1u);
    views.log.clear();
    front.Fire(PlayerEvent::Time(5000));
    host.Pump();
    EXPECT_EQ(LastView("speed.SetSpeed"), "speed.SetSpeed 1 42");
    EXPECT_EQ(views.Calls("compass.SetHeading").size(), 1u);
    EXPECT_EQ(views.Calls("map.ShowPosition").size(), 1u);
}

// The tree is scanned where the window runs it (its background thread): until the scan comes
// back the lists stay empty, the front surface shows the busy count, nothing plays and the open
// guard holds; then the clips are listed and the first pair starts.
TEST_F(OpenSourceTest, ATreeIsListedAndStartedOnlyOnceItsScanComesBack)
{
    TwoPairs();
    host.deferScans = true;
    host.sourceAnswer = MediaSourceChoice{SourceKind::Disk, card.Root()};
    control.OpenSource();
    EXPECT_TRUE(library.Empty());
    EXPECT_EQ(host.busy, (std::vector<bool>{true}));
    EXPECT_TRUE(host.frontShown);
    EXPECT_TRUE(control.OpenPending());
    host.Advance(1000);
    EXPECT_TRUE(Calls("front.Open").empty());

    host.FinishScans();
    EXPECT_EQ(library.ClipCount(), 4);
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0001F.MOV")});
    EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI0001R.MOV")});
}

// Only a source that listed clips is reported as opened (and so remembered as a recent source),
// in the kind it was opened as.
TEST_F(OpenSourceTest, ASourceThatListsClipsIsReportedOpened)
{
    TwoPairs();
    card.Write("notes.txt");
    const MediaSourceChoice opened[] = {{SourceKind::Disk, card.Root()},
                                        {SourceKind::Folder, card.Root() + "MOVIE"},
                                        {SourceKind::File, P("MOVIE/MOVI0001F.MOV")}};
    const MediaSourceChoice refused[] = {{SourceKind::File, P("notes.txt")},
                                         {SourceKind::Folder, card.Root() + "nothing"},
                                         {SourceKind::Disk, ""}};
    for (const auto& list : {std::vector(std::begin(refused), std::end(refused)),
                             std::vector(std::begin(opened), std::end(opened))}) {
        for (const MediaSourceChoice& source : list) {
            host.sourceAnswer = source;
            control.OpenSource();
            // The delayed start of a folder, and its first time event, which ends the guard.
            host.Advance(1000);
            FirstTime();
        }
    }
    EXPECT_EQ(host.opened, std::vector(std::begin(opened), std::end(opened)));
}

TEST_F(OpenSourceTest, AnEmptySourceOpensNothingAndReleasesTheGuard)
{
    card.Write("notes.txt");
    for (const std::string& path : {card.Root(), std::string()}) {
        host.sourceAnswer = MediaSourceChoice{SourceKind::Disk, path};
        control.OpenSource();
        EXPECT_FALSE(control.OpenPending());
        EXPECT_FALSE(host.TimerRunning(CPlaybackControl::kOpenGuardTimer));
    }
    host.sourceAnswer = MediaSourceChoice{SourceKind::File, card.Root() + "notes.txt"};
    control.OpenSource();
    host.Advance(1000);
    EXPECT_TRUE(Calls("front.Open").empty());
    EXPECT_TRUE(Calls("rear.Open").empty());
}

TEST_F(OpenSourceTest, AClipWithoutCompanionPlaysItsOwnFile)
{
    Clip("MOVIE/MOVI0003.AVI", 40);
    OpenCard();
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0003.AVI")});
    // No rear file: the rear player is re-created so that it shows nothing.
    EXPECT_TRUE(Calls("rear.Open").empty());
    EXPECT_EQ(Calls("rear.Recreate").size(), 1u);
}

TEST_F(OpenSourceTest, AFileWithoutAFrontWindowLoadsButPlaysNothing)
{
    TwoPairs();
    host.frontWindow = false;
    host.sourceAnswer = MediaSourceChoice{SourceKind::File, P("MOVIE/MOVI0001F.MOV")};
    control.OpenSource();
    EXPECT_EQ(library.Clips().size(), 1u);
    EXPECT_TRUE(Calls("front.Open").empty());
}

// Says yes, with the given facts, for the paths it was told of.
class FakeProbe : public IMediaProbe {
public:
    bool Probe(const std::string& path, MediaFacts& facts) override
    {
        asked.push_back(path);
        const auto it = playable.find(path);
        if (it == playable.end())
            return false;
        facts = it->second;
        return true;
    }

    std::map<std::string, MediaFacts> playable;
    std::vector<std::string> asked;
};

class FileSourceTest : public PlaybackFixture {
protected:
    FileSourceTest() { control.SetMediaProbe(&probe); }

    void OpenFile(const std::string& path)
    {
        host.sourceAnswer = MediaSourceChoice{SourceKind::File, path};
        control.OpenSource();
    }

    FakeProbe probe;
};

// A video that is no camera clip plays alone, without telemetry; a clip is never probed.
TEST_F(FileSourceTest, AVideoThatIsNoCameraClipPlaysWithoutTelemetry)
{
    card.Write("holiday.mp4", "any bytes the player reads");
    probe.playable[P("holiday.mp4")] = MediaFacts{12500, 640, 360};
    OpenFile(P("holiday.mp4"));
    ASSERT_EQ(library.Clips().size(), 1u);
    const ClipEntry& entry = library.Clips()[0];
    EXPECT_EQ(entry.name, "holiday.mp4");
    EXPECT_EQ(library.ClipPath(0), P("holiday.mp4"));
    EXPECT_EQ(entry.info.durationMs, 12500u);
    EXPECT_EQ(entry.info.width, 640);
    EXPECT_EQ(entry.info.fileSize, 26u);
    EXPECT_NE(entry.info.startTime, 0) << "the file's time in the list";
    EXPECT_FALSE(entry.info.HasGps());
    EXPECT_EQ(library.Groups().size(), 1u);
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("holiday.mp4")});
    EXPECT_EQ(Calls("front.Play").size(), 1u);
    EXPECT_TRUE(library.GpsBlock().empty());
    EXPECT_TRUE(library.GSensorBlock().empty());
    EXPECT_TRUE(host.messages.empty());

    Clip("MOVIE/MOVI0001F.MOV", 30);
    OpenFile(P("MOVIE/MOVI0001F.MOV"));
    EXPECT_EQ(probe.asked, std::vector<std::string>{P("holiday.mp4")});
    EXPECT_TRUE(library.Clips()[0].info.HasGps());
}

// Anything else is refused with a message that names the file and the reason; folder scans
// still skip such files without a word.
TEST_F(FileSourceTest, WhatCannotBePlayedGetsAMessageNamingTheFileAndTheReason)
{
    card.Write("notes.txt", "text");
    card.Write("locked.mov", "text");
    chmod(P("locked.mov").c_str(), 0);
    // The message's pattern with the file and the reason put in.
    const auto text = [](int id, const std::string& path, const std::string& reason = "") {
        std::string pattern = LoadAppString(id);
        pattern.replace(pattern.find("%s"), 2, path);
        if (!reason.empty())
            pattern.replace(pattern.find("%s", pattern.find(path) + path.size()), 2, reason);
        return pattern;
    };
    struct Case {
        std::string path;
        std::string text;
    } cases[] = {
        {P("notes.txt"), text(231, P("notes.txt"))},
        {P("missing.mp4"), text(230, P("missing.mp4"), std::strerror(ENOENT))},
        // Root reads any file.
        {P("locked.mov"), geteuid() == 0 ? text(231, P("locked.mov"))
                                         : text(230, P("locked.mov"), std::strerror(EACCES))},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        OpenFile(c.path);
        EXPECT_TRUE(library.Empty()) << c.path;
        EXPECT_TRUE(Calls("front.Open").empty()) << c.path;
        ASSERT_EQ(host.messages.size(), 1u) << c.path;
        EXPECT_EQ(host.messages[0].first, c.text);
        EXPECT_EQ(host.messages[0].second, LoadAppString(131));
    }

    host.messages.clear();
    probe.playable[P("notes.txt")] = MediaFacts{};
    host.sourceAnswer = MediaSourceChoice{SourceKind::Folder, card.Root()};
    control.OpenSource();
    EXPECT_TRUE(library.Empty());
    EXPECT_TRUE(host.messages.empty());
}

class ListStartTest : public PlaybackFixture {
protected:
    void SetUp() override
    {
        TwoPairs();
        OpenCard();
        FirstTime();
        log.clear();
    }
};

TEST_F(ListStartTest, EitherEntryOfAPairPlaysFrontInFrontAndRearBehind)
{
    for (int entry : {1, 0, 3}) {
        control.OnFileActivate(entry);
        EXPECT_EQ(log, (Log{"front.Stop", "rear.Stop"})) << "the wait comes first";
        host.Advance(199);
        EXPECT_EQ(Calls("front.Open").size(), 0u);
        host.Advance(1);
        const std::string pair = entry < 2 ? "1" : "2";
        EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI000" + pair + "F.MOV")});
        EXPECT_EQ(Calls("rear.Open"), Log{"rear.Open " + P("MOVIE/MOVI000" + pair + "R.MOV")});
        EXPECT_EQ(library.CurrentClip(), entry);
        FirstTime();
        log.clear();
    }
}

TEST_F(ListStartTest, AGroupStartsItsFirstClip)
{
    ASSERT_EQ(library.Groups().size(), 2u);
    control.OnGroupActivate(1);
    host.Advance(200);
    EXPECT_EQ(library.CurrentClip(), library.Groups()[1].firstClip);
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0002F.MOV")});
}

TEST_F(ListStartTest, ActivationsThatStartNothing)
{
    const struct {
        const char* name;
        unsigned message;
        int index;
    } cases[] = {{"no row", UM_FILE_ACTIVATE, -1}, {"no group row", UM_GROUP_ACTIVATE, -1},
                 {"clip beyond the list", UM_FILE_ACTIVATE, 4}};
    for (const auto& c : cases) {
        if (c.message == UM_FILE_ACTIVATE)
            control.OnFileActivate(c.index);
        else
            control.OnGroupActivate(c.index);
        host.Advance(1000);
        EXPECT_TRUE(Calls("front.Open").empty()) << c.name;
        EXPECT_FALSE(control.OpenPending()) << c.name;
    }
}

TEST_F(ListStartTest, ASecondActivationOrOpenDuringTheWaitStartsNoSecondClip)
{
    control.OnFileActivate(2);
    host.Advance(100);
    control.OnFileActivate(0);
    host.sourceAnswer = MediaSourceChoice{SourceKind::Disk, card.Root()};
    control.OpenSource();
    EXPECT_EQ(host.sourceDialogs, 1) << "OPEN is ignored while a start is under way";
    host.Advance(1000);
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0002F.MOV")});
    EXPECT_EQ(library.CurrentClip(), 2);
}

TEST_F(ListStartTest, TheGuardHoldsUntilTheFirstTimeEventOrOneHundredSeconds)
{
    control.OnFileActivate(2);
    host.Advance(200);
    control.OnFileActivate(0);
    host.Advance(200);
    EXPECT_EQ(Calls("front.Open").size(), 1u) << "ignored while the start has no time event";
    host.Advance(100000 - 400);
    control.OnFileActivate(0);
    host.Advance(200);
    EXPECT_EQ(Calls("front.Open").size(), 1u);
    host.Advance(200);  // timer 106 has fired by now
    EXPECT_FALSE(control.OpenPending());
    control.OnFileActivate(0);
    host.Advance(200);
    EXPECT_EQ(Calls("front.Open").size(), 2u);
}

TEST_F(ListStartTest, APlayerErrorReleasesTheGuardAndShowsItsBox)
{
    control.OnFileActivate(2);
    host.Advance(200);
    front.Fire(PlayerEvent::Error());
    host.Pump();
    EXPECT_FALSE(control.OpenPending());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, LoadPlatformString(102));
    control.OnFileActivate(0);
    host.Advance(200);
    EXPECT_EQ(Calls("front.Open").size(), 2u);
}

TEST_F(ListStartTest, WithoutAFrontPlayerNoGuardIsSet)
{
    front.loaded = false;
    control.OnFileActivate(2);
    EXPECT_FALSE(control.OpenPending());
    host.Advance(200);
    control.OnFileActivate(0);
    host.Advance(200);
    EXPECT_FALSE(control.OpenPending());
    EXPECT_EQ(library.CurrentClip(), 0);
    // OPEN during a wait cancels the start it would otherwise race with.
    control.OnFileActivate(3);
    host.sourceAnswer.reset();
    control.OpenSource();
    host.Advance(1000);
    EXPECT_EQ(library.CurrentClip(), 0);
}

TEST_F(ListStartTest, AnOldEndOfClipDoesNotSkipTheChosenClip)
{
    // The end of the playing clip is raised just before the user picks another one.
    front.Fire(PlayerEvent::EndReached());
    control.OnFileActivate(2);
    host.Advance(200);
    host.Pump();
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(Calls("front.Open"), Log{"front.Open " + P("MOVIE/MOVI0002F.MOV")});
}

TEST_F(ListStartTest, StopDuringTheWaitStartsNothing)
{
    control.OnFileActivate(2);
    control.StopPlayback();
    host.Advance(1000);
    EXPECT_TRUE(Calls("front.Open").empty());
    EXPECT_FALSE(control.OpenPending());
}

} // namespace
