#include "library/ClipEntries.h"
#include "library/RecordingViews.h"
#include "library/TelemetryAt.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

using fixture::GpsRecord;

namespace {

GpsRecord Fix(double lat, double lon, uint16_t speed = 50, uint8_t heading = 45)
{
    GpsRecord r;
    r.latitude = lat;
    r.longitude = lon;
    r.speed = speed;
    r.heading = heading;
    r.status = 1;
    return r;
}

// n valid fixes whose speed is their index.
std::vector<GpsRecord> Track(int n)
{
    std::vector<GpsRecord> records;
    for (int i = 0; i < n; ++i)
        records.push_back(Fix(2502.5 + i, 12130.0, static_cast<uint16_t>(i), 10));
    return records;
}

// A clip file made of a 100-byte head, then the GPS block, then the G-sensor block, with the
// ClipInfo a parser would give for it.
class Telemetry : public testing::Test {
protected:
    void SetUp() override { library.Attach(&views.groupList, &views.clipList, &views, &views, &views); }

    // Writes the clip file and lists it.
    ClipEntry AddClip(const std::string& name, const std::vector<GpsRecord>& gps,
                      const std::vector<fixture::GSensorRecord>& gsensor, uint8_t gpsRate = 1)
    {
        const ClipEntry entry = WriteClip(name, gps, gsensor, gpsRate);
        library.AddClip(entry);
        return entry;
    }

    // Writes the clip file; the entry is not listed.
    ClipEntry WriteClip(const std::string& name, const std::vector<GpsRecord>& gps,
                        const std::vector<fixture::GSensorRecord>& gsensor, uint8_t gpsRate = 1)
    {
        const fixture::Bytes gpsBytes = fixture::GpsBlock(gps);
        const fixture::Bytes gsensorBytes = fixture::GSensorBlock(gsensor);
        fixture::Bytes file(100, 0);
        file.insert(file.end(), gpsBytes.begin(), gpsBytes.end());
        file.insert(file.end(), gsensorBytes.begin(), gsensorBytes.end());
        temp.Write(name, file);
        ClipEntry entry = MakeEntry(name, At(10, 0, 0), 60000);
        entry.rootFolder = temp.Root();
        entry.info.gpsOffset = gps.empty() ? 0 : 100;
        entry.info.gpsSize = static_cast<uint32_t>(gpsBytes.size());
        entry.info.gsensorOffset = gsensor.empty() ? 0 : 100 + gpsBytes.size();
        entry.info.gsensorSize = static_cast<uint32_t>(gsensorBytes.size());
        entry.info.gpsRate = 0x0100u | gpsRate;
        entry.info.gsensorRate = 10;
        entry.info.fileSize = file.size();
        return entry;
    }

    // The telemetry at t computed from the loaded blocks and shown on the views as the window
    // shows it, the GPS index shown last carried from call to call as the playback logic
    // carries it; 1 when the GPS indicator is in colour.
    int ShowAt(int64_t t, bool updateCurve, bool moveMap)
    {
        const TelemetryAt at = library.TelemetryAtTime(t, {updateCurve, moveMap}, gpsIndexShownLast);
        gpsIndexShownLast = at.gpsIndexShownLast;
        ShowTelemetryOn(at, {&views, &views, &views, &views});
        return at.GpsInColour() ? 1 : 0;
    }

    fixture::TempDir temp;
    RecordingViews views;
    CClipLibrary library;
    int32_t gpsIndexShownLast = 0;
};

} // namespace

TEST_F(Telemetry, SelectClipLoadsBothBlocksAndDrawsItsRecordingsRoute)
{
    std::vector<GpsRecord> gps = {Fix(2502.5, 12130.0), Fix(2503.0, 12130.0), Fix(2504.0, 12130.0),
                                  Fix(20000.0, 12130.0), Fix(-3352.2, -7015.6), Fix(2505.0, 12130.0),
                                  Fix(19980.0, 12130.0)}; // raw / 100 below 200, degrees above
    gps[2].status = 0;
    gps[5].longitude = NAN;
    AddClip("FILE0001.AVI", gps, {{5, -2, 43}, {0, 0, 42}});
    views.log.clear();

    EXPECT_TRUE(library.SelectClip(0));
    EXPECT_EQ(library.CurrentClip(), 0);
    EXPECT_EQ(library.GpsBlockLength(), 7u * 32u);
    EXPECT_EQ(library.GSensorBlockLength(), 6u);
    EXPECT_EQ(library.GpsRate(), 1.0);
    EXPECT_TRUE(library.BlocksBelongTo(0));
    // Only valid fixes on the earth are drawn (a raw 19980 converts to 200.33 degrees); fixes
    // more than 200 m apart are not joined.
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "curve.ClearData",
                             "curve.ClearData",
                             "curve.AddData 2 first 5",
                             "curve.UpdateTimeScale",
                             "curve.SetSampleRate 0.02",
                             "map.recording_clear()",
                             "map.recording_add([25.041667,121.500000,50,1,25.050000,121.500000,50,1,"
                             "-33.870000,-70.260000,50,1])",
                             "map.recording_show(true,true,\"km/h\")",
                             "map.recording_current(0,3)",
                         }));
}

TEST_F(Telemetry, SelectClipReadsNoBlockBeyondTheEndOfTheFile)
{
    ClipEntry clip = WriteClip("FILE0001.AVI", Track(3), {{1, 2, 3}}, 10);
    clip.info.gpsOffset = clip.info.fileSize - clip.info.gpsSize + 1; // ends after the file
    library.AddClip(clip);
    views.log.clear();
    EXPECT_TRUE(library.SelectClip(0));
    EXPECT_EQ(library.GpsBlockLength(), 0u);
    EXPECT_EQ(library.GSensorBlockLength(), 3u);
    EXPECT_EQ(library.GpsRate(), 1.0); // kept from before
    EXPECT_TRUE(views.Calls("map.recording_add").empty());
    EXPECT_EQ(views.Calls("map."), (std::vector<std::string>{"map.recording_clear()",
                                                            "map.recording_show(true,true,\"km/h\")",
                                                            "map.recording_current(0,0)"}));

    // Without G-sensor data the curve is only cleared.
    AddClip("FILE0002.AVI", Track(3), {}, 10);
    views.log.clear();
    EXPECT_TRUE(library.SelectClip(1));
    EXPECT_EQ(library.GpsRate(), 10.0);
    EXPECT_EQ(views.Calls("curve."), std::vector<std::string>{"curve.ClearData"});
    EXPECT_EQ(views.Calls("map.recording_add").size(), 1u);
}

TEST_F(Telemetry, SelectClipOutOfRangeOrOnAMissingFile)
{
    AddClip("FILE0001.AVI", Track(3), {{1, 2, 3}});
    ASSERT_TRUE(library.SelectClip(0));
    views.log.clear();
    EXPECT_FALSE(library.SelectClip(-1));
    EXPECT_FALSE(library.SelectClip(1));
    EXPECT_TRUE(views.log.empty());
    EXPECT_EQ(library.GpsBlockLength(), 96u);

    std::filesystem::rename(temp.Root() + "FILE0001.AVI", temp.Root() + "GONE0001.AVI");
    EXPECT_FALSE(library.SelectClip(0));
    EXPECT_TRUE(views.log.empty());
    EXPECT_EQ(library.GpsBlockLength(), 0u);
    EXPECT_EQ(library.GSensorBlockLength(), 0u);
    EXPECT_FALSE(library.BlocksBelongTo(0));
}

TEST_F(Telemetry, RedrawDrivenPathSendsTheCountOfFixesUpToThePlayTime)
{
    std::vector<GpsRecord> gps = Track(30);
    gps[1].status = 0;
    AddClip("FILE0001.AVI", gps, {});
    AddClip("FILE0002.AVI", gps, {}, 10);
    const struct {
        int clip;
        uint32_t t;
        const char* statement;
    } cases[] = {
        {0, 2500, "map.recording_driven(2)"},   // records 0 to 2; record 1 is no fix
        {0, 999, "map.recording_driven(1)"},    // the fix at 0 s
        {1, 2500, "map.recording_driven(25)"},  // 26 records at 10 a second, one of them no fix
        {1, 100000, "map.recording_driven(29)"}, // beyond the track: every fix
    };
    for (const auto& c : cases) {
        library.SelectClip(c.clip);
        views.log.clear();
        library.RedrawDrivenPath(c.t);
        EXPECT_EQ(views.Calls("map."), std::vector<std::string>{c.statement}) << c.clip << " " << c.t;
        views.log.clear();
        library.RedrawDrivenPath(c.t);
        EXPECT_TRUE(views.log.empty()) << "the same count is not sent again";
    }
}

// A freshly loaded map page gets the route, the part driven up to the play time and the marker
// at it: a stopped player (no time) gets the route only; blocks of another clip draw nothing.
TEST_F(Telemetry, RedrawMapSendsRouteDrivenPartAndMarkerAtThePlayTime)
{
    AddClip("FILE0001.AVI", Track(30), {});
    AddClip("FILE0002.AVI", Track(30), {});
    library.SelectClip(0);
    using Log = std::vector<std::string>;
    const struct {
        int64_t t;
        const char* driven; // the last driven count sent, if any
        Log marker;
    } cases[] = {
        {-1, nullptr, {}},
        {0, nullptr, {}},
        {2500, "map.recording_driven(3)", {"map.ShowPosition 25.0450 121.3000"}},
        {100000, "map.recording_driven(30)", {}},  // beyond the track: no fix at the play time
    };
    for (const auto& c : cases) {
        views.log.clear();
        library.RedrawMap(c.t);
        ASSERT_FALSE(views.log.empty()) << c.t;
        EXPECT_EQ(views.log.front(), "map.recording_clear()") << c.t;
        EXPECT_EQ(views.Calls("map.recording_add").size(), 1u) << c.t;
        const Log driven = views.Calls("map.recording_driven");
        EXPECT_EQ(driven.empty() ? std::string() : driven.back(), c.driven ? c.driven : "") << c.t;
        EXPECT_EQ(views.Calls("map.ShowPosition"), c.marker) << c.t;
        EXPECT_TRUE(views.Calls("curve.").empty()) << "the curve keeps what it shows";
    }
    library.SetCurrentClip(1);
    views.log.clear();
    library.RedrawMap(2500);
    EXPECT_TRUE(views.log.empty());
}

TEST_F(Telemetry, TheIndexShownLastIsSkippedExceptZero)
{
    AddClip("FILE0001.AVI", Track(60), {{1, 2, 3}});
    library.SelectClip(0);
    views.log.clear();

    EXPECT_EQ(ShowAt(0, true, true), 1);
    EXPECT_EQ(ShowAt(999, true, true), 1);
    EXPECT_EQ(ShowAt(1000, false, true), 1);
    EXPECT_EQ(ShowAt(1999, false, true), 1);
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "curve.SetStopped 0", "curve.SetPlayTime 0",
                             "compass.SetHeading 20", "speed.SetSpeed 1 0",
                             "map.ShowPosition 25.0250 121.3000",
                             "curve.SetStopped 0", "curve.SetPlayTime 999",
                             "compass.SetHeading 20", "speed.SetSpeed 1 0",
                             "map.ShowPosition 25.0250 121.3000",
                             "compass.SetHeading 20", "speed.SetSpeed 1 1",
                             "map.ShowPosition 25.0350 121.3000",
                         }));

    // Beyond the block: the grey rose and no speed.
    views.log.clear();
    EXPECT_EQ(ShowAt(61000, false, true), 0);
    EXPECT_EQ(ShowAt(-5000, false, true), 0);
    EXPECT_EQ(views.log, (std::vector<std::string>{"compass.SetFrame 0", "speed.SetSpeed 0 0",
                                                   "compass.SetFrame 0", "speed.SetSpeed 0 0"}));
}

TEST_F(Telemetry, WithoutAFixOrAPosition)
{
    std::vector<GpsRecord> gps = Track(5);
    gps[1].status = 0;
    gps[2].latitude = 20000.0;
    gps[3].longitude = INFINITY;
    AddClip("FILE0001.AVI", gps, {});
    library.SelectClip(0);
    views.log.clear();

    EXPECT_EQ(ShowAt(1500, true, true), 0); // no fix; curve has no data
    EXPECT_EQ(ShowAt(2500, true, true), 0); // fix without a usable position
    EXPECT_EQ(ShowAt(3500, true, true), 0);
    EXPECT_EQ(ShowAt(4500, true, false), 1); // map switched off
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "compass.SetFrame 0", "speed.SetSpeed 0 0",
                             "compass.SetHeading 20", "speed.SetSpeed 1 2",
                             "compass.SetHeading 20", "speed.SetSpeed 1 3",
                             "compass.SetHeading 20", "speed.SetSpeed 1 4",
                         }));
}

TEST_F(Telemetry, TheIndexShownLastSurvivesAClipChange)
{
    AddClip("FILE0001.AVI", Track(10), {});
    AddClip("FILE0002.AVI", Track(10), {});
    library.SelectClip(0);
    ShowAt(3000, false, true);
    library.SelectClip(1);
    views.log.clear();
    EXPECT_EQ(ShowAt(3200, false, true), 1);
    EXPECT_TRUE(views.log.empty());
    EXPECT_EQ(ShowAt(4000, false, true), 1);
    EXPECT_EQ(views.log.size(), 3u);
}

TEST_F(Telemetry, TheComputationTellsNoViewAndSaysWhatEachShows)
{
    AddClip("FILE0001.AVI", Track(60), {{1, 2, 3}});
    library.SelectClip(0);
    views.log.clear();

    const TelemetryAt at = library.TelemetryAtTime(1500, {true, true}, 0);
    EXPECT_TRUE(views.log.empty());
    EXPECT_EQ(at.timeMs, 1500);
    EXPECT_FALSE(at.sliderPosition);
    ASSERT_TRUE(at.gps);
    EXPECT_EQ(at.gps->index, 1);
    EXPECT_EQ(at.gps->speedKmh, 1);
    EXPECT_EQ(at.gps->headingDegrees, 20);
    ASSERT_TRUE(at.gps->position);
    EXPECT_DOUBLE_EQ(at.gps->position->latitude, 25.035);
    EXPECT_DOUBLE_EQ(at.gps->position->longitude, 121.3);
    EXPECT_FALSE(at.gpsShownAlready);
    EXPECT_EQ(at.gpsIndexShownLast, 1);
    EXPECT_EQ(at.curveTimeMs, 1500);
    EXPECT_TRUE(at.GpsInColour());
    ASSERT_TRUE(at.MapMarker());

    // The same record again: shown already, the indicator stays in colour, the marker stays.
    const TelemetryAt again = library.TelemetryAtTime(1900, {true, true}, at.gpsIndexShownLast);
    EXPECT_TRUE(again.gpsShownAlready);
    EXPECT_EQ(again.gpsIndexShownLast, 1);
    EXPECT_TRUE(again.GpsInColour());
    EXPECT_FALSE(again.MapMarker());

    // Switched off: no curve time, no marker.
    const TelemetryAt off = library.TelemetryAtTime(2500, {false, false}, 0);
    EXPECT_FALSE(off.curveTimeMs);
    EXPECT_FALSE(off.MapMarker());
    EXPECT_TRUE(off.GpsInColour());

    // Beyond the block: no fix; the index shown last is kept.
    const TelemetryAt beyond = library.TelemetryAtTime(61000, {true, true}, 7);
    EXPECT_FALSE(beyond.gps);
    EXPECT_FALSE(beyond.GpsInColour());
    EXPECT_EQ(beyond.gpsIndexShownLast, 7);
}

TEST_F(Telemetry, NoGpsBlockShowsNoHeadingAndNoSpeed)
{
    AddClip("FILE0001.AVI", {}, {{1, 1, 1}});
    library.SelectClip(0);
    views.log.clear();
    EXPECT_EQ(ShowAt(0, true, true), 0);
    EXPECT_EQ(views.log, (std::vector<std::string>{"curve.SetStopped 0", "curve.SetPlayTime 0",
                                                   "compass.SetFrame 0", "speed.SetSpeed 0 0"}));
}

TEST_F(Telemetry, CurrentClipSizeMovesTheCurrentClipIntoRange)
{
    int width = 0;
    int height = 0;
    EXPECT_EQ(library.CurrentClipSize(&width, &height), 0);
    for (int i = 0; i < 5; ++i) {
        ClipEntry clip = WriteClip("FILE000" + std::to_string(i) + ".AVI", {}, {});
        clip.info.width = static_cast<uint16_t>(100 + i);
        library.AddClip(clip);
    }
    EXPECT_EQ(library.CurrentClipSize(&width, nullptr), 0); // no current clip yet
    library.SetCurrentClip(7);
    EXPECT_EQ(library.CurrentClipSize(&width, &height), 1);
    EXPECT_EQ(library.CurrentClip(), 4);
    EXPECT_EQ(width, 104);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(library.CurrentClipSize(nullptr, nullptr), 1);
    EXPECT_EQ(library.CurrentClipPath(), temp.Root() + "FILE0004.AVI");
}
