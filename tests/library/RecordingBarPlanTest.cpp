// The recording bar's arithmetic: columns for offsets and back, the speed colours of the map's
// route, the ticks at clip starts and the grey where no fix is near.
#include "library/RecordingBarPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingBar, SpeedColoursStepEvery20Kmh)
{
    const struct {
        double kmh;
        uint32_t colour;
    } cases[] = {
        {0, 0x2c7bb6},   {19.9, 0x2c7bb6}, {20, 0x00a6ca},  {39, 0x00a6ca},
        {40, 0x00ccbc},  {60, 0x90eb9d},   {80, 0xf9d057},  {99.5, 0xf9d057},
        {100, 0xf29e2e}, {119, 0xf29e2e},  {120, 0xd7191c}, {250, 0xd7191c},
        {-5, 0x2c7bb6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedColour(c.kmh), c.colour) << c.kmh;
}

TEST(RecordingBar, OffsetsAndColumnsMapBothWays)
{
    const struct {
        double offset, total;
        int width, x;
    } cases[] = {
        {0, 48, 480, 0},       {33.6, 48, 480, 336},  {47.99, 48, 480, 479},
        {48, 48, 480, 479},    // the end stays on the bar
        {-3, 48, 480, 0},      {60, 48, 480, 479},
        {10, 0, 480, 0},       // no recording
        {10, 48, 0, 0},        // no bar
        {24, 48, 101, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordingBarX(c.offset, c.total, c.width), c.x) << c.offset << " " << c.width;

    EXPECT_DOUBLE_EQ(RecordingBarOffset(336, 48, 480), 33.6);
    EXPECT_DOUBLE_EQ(RecordingBarOffset(0, 48, 480), 0);
    EXPECT_DOUBLE_EQ(RecordingBarOffset(-20, 48, 480), 0);
    EXPECT_DOUBLE_EQ(RecordingBarOffset(600, 48, 480), 48);
    EXPECT_DOUBLE_EQ(RecordingBarOffset(5, 0, 480), 0);
}

TrackPoint Fix(double offset, uint16_t kmh)
{
    TrackPoint p;
    p.offsetSeconds = offset;
    p.speedKmh = kmh;
    return p;
}

// Three 10 s clips on a 30-column bar (1 s a column): fixes at 1 Hz in the first clip, none in
// the second (a tunnel), one lone fix at 25 s in the third.
TEST(RecordingBar, ColumnsTakeTheNearestFixAndTicksMarkClipStarts)
{
    RecordingTrack track;
    track.clips = {0, 2, 4};
    track.clipOffsets = {0, 10, 20};
    track.totalSeconds = 30;
    for (int s = 0; s < 10; ++s)
        track.points.push_back(Fix(s, static_cast<uint16_t>(s * 15)));
    track.points.push_back(Fix(25, 130));

    const RecordingBarPlan plan = PlanRecordingBar(track, 30);
    ASSERT_EQ(plan.columns.size(), 30u);
    EXPECT_EQ(plan.ticks, (std::vector<int>{10, 20}));
    const struct {
        int x;
        uint32_t colour;
    } cases[] = {
        {0, SpeedColour(0)},    // middle 0.5 s: the fix at 0 s is as near as the one at 1 s
        {2, SpeedColour(30)},   // 2.5 s: 2 s (30 km/h)
        {9, SpeedColour(135)},  // 9.5 s: the last fix of the first clip
        {10, SpeedColour(135)}, // 10.5 s: 1.5 s from it, still within reach
        {11, kNoFixColour},     // 11.5 s: the tunnel
        {19, kNoFixColour},
        {23, SpeedColour(130)}, // 23.5 s: the lone fix 1.5 s away
        {24, SpeedColour(130)},
        {26, SpeedColour(130)},
        {27, kNoFixColour},     // 27.5 s: 2.5 s away
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan.columns[static_cast<size_t>(c.x)], c.colour) << c.x;
}

TEST(RecordingBar, NarrowBarsReachHalfAColumnAndEmptyTracksStayGrey)
{
    RecordingTrack track;
    track.clips = {0};
    track.clipOffsets = {0};
    track.totalSeconds = 600;
    track.points.push_back(Fix(290, 50));
    // 60 s a column: the fix 10 s from the middle of column 4 (270 .. 330 s) colours it.
    const RecordingBarPlan plan = PlanRecordingBar(track, 10);
    EXPECT_EQ(plan.columns[4], SpeedColour(50));
    EXPECT_EQ(plan.columns[3], kNoFixColour);
    EXPECT_TRUE(plan.ticks.empty());

    track.points.clear();
    const RecordingBarPlan grey = PlanRecordingBar(track, 5);
    EXPECT_EQ(grey.columns, std::vector<uint32_t>(5, kNoFixColour));
    EXPECT_TRUE(PlanRecordingBar(RecordingTrack{}, 100).columns.empty());
    EXPECT_TRUE(PlanRecordingBar(track, 0).columns.empty());
}

} // namespace
