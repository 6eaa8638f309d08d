// The route and figures of a recording: the demo card's three drives against numbers computed
// apart from the viewer (from `velmor-clips gps` CSV of the front files, with a short Python
// haversine sum using the same 3 km/h standing rule), and hand-made tracks for the rules.
#include "ClipEntries.h"

#include "library/RecordingFigures.h"
#include "library/RecordingTrack.h"
#include "support/CameraClip.h"
#include "support/DemoCard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// One degree of latitude in raw ddmm.mmmm form is 100; 0.01 raw minutes north is about 18.5 m.
fixture::GpsRecord Fix(double rawLatitude, uint16_t speed, uint8_t status = 1)
{
    return fixture::GpsRecord{.latitude = rawLatitude, .longitude = 1622.0, .speed = speed,
                              .status = status};
}

struct HandMadeRecording {
    std::vector<ClipEntry> clips;
    std::map<int32_t, fixture::Bytes> blocks;

    void Add(const std::string& name, int64_t start, uint32_t durationMs,
             const std::vector<fixture::GpsRecord>& fixes)
    {
        ClipEntry entry = MakeEntry(name, start, durationMs);
        fixture::Bytes block = fixture::GpsBlock(fixes);
        entry.info.gpsOffset = fixes.empty() ? 0 : 100;
        entry.info.gpsSize = static_cast<uint32_t>(block.size());
        blocks[static_cast<int32_t>(clips.size())] = block;
        clips.push_back(entry);
    }

    RecordingTrack Track() const
    {
        const ClipGroup group{.number = 0, .firstClip = 0,
                              .clipCount = static_cast<int32_t>(clips.size())};
        return ReadRecordingTrack(clips, group, [this](int32_t clip) {
            const fixture::Bytes& b = blocks.at(clip);
            return std::vector<uint8_t>(b.begin(), b.end());
        });
    }
};

TEST(RecordingTrack, DemoCardDrivesMatchAnIndependentSum)
{
    fixture::TempDir card;
    CopyDemoCard(card.path());
    CClipLibrary library;
    ASSERT_EQ(library.LoadSource(card.path().string(), ""), 1);
    ASSERT_EQ(library.Groups().size(), 3u);
    struct Expected {
        size_t clipsRead;
        size_t fixes;
        double meters;
        double maxKmh;
    };
    // Front and rear files of a pair count once; the tunnel's invalid fixes of G1 are skipped.
    const Expected expected[] = {{3, 48, 521.7, 52}, {3, 435, 1329.2, 110}, {2, 32, 202.2, 33}};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const RecordingTrack track = library.GroupTrack(g);
        const RecordingFigures f = ComputeRecordingFigures(track);
        EXPECT_EQ(track.clips.size(), expected[g].clipsRead);
        EXPECT_EQ(track.points.size(), expected[g].fixes);
        ASSERT_TRUE(f.distanceMeters);
        EXPECT_NEAR(*f.distanceMeters, expected[g].meters, 1.0);
        EXPECT_EQ(f.maxSpeedKmh, expected[g].maxKmh);
        EXPECT_LE(*f.drivingSeconds, f.totalSeconds);
        EXPECT_NEAR(*f.averageMovingSpeedKmh, *f.distanceMeters / *f.drivingSeconds * 3.6, 1e-9);
        EXPECT_EQ(std::count_if(track.points.begin(), track.points.end(),
                                [](const TrackPoint& p) { return p.startsSegment; }), 1);
    }
    // G0 ends standing after the hard brake of its locked clip: 43 of its 48 s are driven.
    EXPECT_NEAR(*ComputeRecordingFigures(library.GroupTrack(0)).drivingSeconds, 43.0, 0.01);
}

TEST(RecordingTrack, StandingJitterAddsNoDistance)
{
    HandMadeRecording r;
    // Four standing fixes wander about 18 m each; then two moving steps of about 18.5 m.
    r.Add("MOVI0001F.MOV", At(10, 0, 0), 6000,
          {Fix(4812.00, 0), Fix(4812.01, 1), Fix(4812.00, 2), Fix(4812.01, 0), Fix(4812.02, 40),
           Fix(4812.03, 40)});
    const RecordingFigures f = ComputeRecordingFigures(r.Track());
    EXPECT_NEAR(*f.distanceMeters, 2 * 18.53, 0.1);
    EXPECT_DOUBLE_EQ(*f.drivingSeconds, 2.0);
    EXPECT_NEAR(*f.averageMovingSpeedKmh, 2 * 18.53 / 2.0 * 3.6, 0.5);
}

TEST(RecordingTrack, GapsBreakTheLineAndAddNoDistance)
{
    HandMadeRecording r;
    r.Add("MOVI0001F.MOV", At(10, 0, 0), 3000, {Fix(4812.00, 50), Fix(4812.01, 50), Fix(4812.02, 50)});
    r.Add("MOVI0001R.MOV", At(10, 0, 0), 3000, {Fix(4812.00, 50), Fix(4812.01, 50), Fix(4812.02, 50)});
    // 40 s without a fix (a clip without GPS), then a jump of about 1.8 km within 1 s.
    r.Add("MOVI0002F.MOV", At(10, 0, 3), 40000, {});
    r.Add("MOVI0003F.MOV", At(10, 0, 43), 3000, {Fix(4812.03, 50), Fix(4813.03, 50), Fix(4813.04, 50)});
    const RecordingTrack track = r.Track();
    ASSERT_EQ(track.points.size(), 6u);
    EXPECT_EQ(track.clips, (std::vector<int32_t>{0, 2, 3}));
    const std::vector<bool> starts = {true, false, false, true, true, false};
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(track.points[i].startsSegment, starts[i]) << i;
    EXPECT_DOUBLE_EQ(track.points[3].offsetSeconds, 43.0);
    EXPECT_DOUBLE_EQ(track.totalSeconds, 46.0);
    EXPECT_NEAR(*ComputeRecordingFigures(track).distanceMeters, 3 * 18.53, 0.1);
}

TEST(RecordingTrack, RecordingsWithoutAFixHaveNoFigures)
{
    HandMadeRecording r;
    r.Add("FILE0001.AVI", At(10, 0, 0), 60000, {Fix(4812.00, 50, 0), Fix(99999.0, 50)});
    const RecordingTrack track = r.Track();
    const RecordingFigures f = ComputeRecordingFigures(track);
    EXPECT_TRUE(track.Empty());
    EXPECT_DOUBLE_EQ(f.totalSeconds, 60.0);
    EXPECT_FALSE(f.distanceMeters || f.drivingSeconds || f.maxSpeedKmh || f.start || f.end);
    EXPECT_TRUE(ComputeRecordingFigures(CClipLibrary().GroupTrack(0)).totalSeconds == 0);
}

TEST(RecordingTrack, AnOffsetOfTheRecordingNamesItsClip)
{
    HandMadeRecording r;
    for (int i = 0; i < 3; ++i) {
        r.Add("MOVI000" + std::to_string(i) + "F.MOV", At(10, 0, 16 * i), 16000, {Fix(4812.0, 9)});
        r.Add("MOVI000" + std::to_string(i) + "R.MOV", At(10, 0, 16 * i), 16000, {Fix(4812.0, 9)});
    }
    const RecordingTrack track = r.Track();
    struct Case {
        double offset;
        int32_t clip;
        int64_t inClipMs;
    };
    const Case cases[] = {{0, 0, 0}, {15.9, 0, 15900}, {16.0, 2, 0}, {33.6, 4, 1600},
                          {47.9, 4, 15900}, {60.0, 4, 16000}, {-5, 0, 0}};
    for (const Case& c : cases) {
        int64_t inClip = -1;
        EXPECT_EQ(track.ClipAt(c.offset, r.clips, &inClip), c.clip) << c.offset;
        EXPECT_EQ(inClip, c.inClipMs) << c.offset;
    }
    EXPECT_EQ(RecordingTrack{}.ClipAt(1.0, r.clips, nullptr), -1);
}

} // namespace
