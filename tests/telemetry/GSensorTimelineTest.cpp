#include "telemetry/GSensorTimeline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

CGSensorTimeline Loaded(size_t count, double rate)
{
    CGSensorTimeline timeline;
    timeline.SetSampleCount(count);
    timeline.UpdateTimeScale();
    timeline.SetSampleRate(rate);
    return timeline;
}

// The window as SetPlayTime places it, the span a paint then draws with, and the span the next
// SetPlayTime limits again.
struct ScaleCase {
    const char* name;
    size_t count;
    double rate;
    int32_t playMs;
    double clipLengthMs;
    double limitedSpanMs;
    double windowStartMs;
    double playTimeMs;
    double paintSpanMs;
};

class TimelineScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(TimelineScale, PlacesTheWindowThenPaintsWithTheUnlimitedSpan)
{
    const ScaleCase& c = GetParam();
    CGSensorTimeline timeline = Loaded(c.count, c.rate);
    timeline.SetPlayTime(c.playMs);
    EXPECT_DOUBLE_EQ(timeline.ClipLengthMs(), c.clipLengthMs);
    EXPECT_DOUBLE_EQ(timeline.SpanMs(), c.limitedSpanMs);
    EXPECT_DOUBLE_EQ(timeline.WindowStartMs(), c.windowStartMs);
    EXPECT_DOUBLE_EQ(timeline.PlayTimeMs(), c.playTimeMs);

    EXPECT_DOUBLE_EQ(timeline.BeginPaint(), c.paintSpanMs);
    EXPECT_DOUBLE_EQ(timeline.SpanMs(), c.paintSpanMs);
    EXPECT_DOUBLE_EQ(timeline.WindowStartMs(), c.windowStartMs) << "the paint moves no window";

    timeline.SetPlayTime(c.playMs);
    EXPECT_DOUBLE_EQ(timeline.SpanMs(), c.limitedSpanMs);
    EXPECT_DOUBLE_EQ(timeline.WindowStartMs(), c.windowStartMs);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, TimelineScale,
    testing::Values(
        // 960 samples at the default rate: a minute, shown whole.
        ScaleCase{"minute", 960, 0.016, 30000, 60000, 60000, 0, 30000, 60000},
        // Under a second: the window is at least 1 s, the paint draws the clip's own 500 ms.
        ScaleCase{"half_second", 8, 0.016, 300, 500, 1000, 0, 300, 500},
        ScaleCase{"fractional_length", 7, 0.016, 0, 437.5, 1000, 0, 0, 437},
        // Two hours: the window is one hour, at the start, centred, then pinned to the end;
        // the paint draws two hours from that window's start.
        ScaleCase{"two_hours_start", 115200, 0.016, 100000, 7200000, 3600000, 0, 100000, 7200000},
        ScaleCase{"two_hours_middle", 115200, 0.016, 4000000, 7200000, 3600000, 2200000, 4000000,
                  7200000},
        ScaleCase{"two_hours_end", 115200, 0.016, 7000000, 7200000, 3600000, 3600000, 7000000,
                  7200000},
        // Play times outside the clip are clamped.
        ScaleCase{"negative_time", 960, 0.016, -5, 60000, 60000, 0, 0, 60000},
        ScaleCase{"time_beyond_end", 960, 0.016, 2000000000, 60000, 60000, 0, 60000, 60000},
        // No samples, or no usable rate: length 0, a 1 s window, a 20 s drawing span.
        ScaleCase{"no_samples", 0, 0.016, 500, 0, 1000, 0, 0, 20000},
        ScaleCase{"zero_rate", 960, 0.0, 500, 0, 1000, 0, 0, 20000},
        ScaleCase{"nan_rate", 960, std::numeric_limits<double>::quiet_NaN(), 500, 0, 1000, 0, 0,
                  20000},
        ScaleCase{"infinite_rate", 960, std::numeric_limits<double>::infinity(), 500, 0, 1000, 0,
                  0, 20000},
        ScaleCase{"negative_rate", 960, -0.016, 500, 0, 1000, 0, 0, 20000},
        // A rate so small that the length overflows: treated as no usable length.
        ScaleCase{"denormal_rate", 960, 1e-320, 500, 0, 1000, 0, 0, 20000}),
    [](const testing::TestParamInfo<ScaleCase>& run) { return run.param.name; });

TEST(GSensorTimeline, DefaultsBeforeAnyClip)
{
    CGSensorTimeline timeline;
    EXPECT_DOUBLE_EQ(timeline.SampleRate(), 0.016);
    EXPECT_DOUBLE_EQ(timeline.ClipLengthMs(), 0);
    EXPECT_DOUBLE_EQ(timeline.SpanMs(), 1000);
    EXPECT_DOUBLE_EQ(timeline.WindowStartMs(), 0);
    EXPECT_DOUBLE_EQ(timeline.PlayTimeMs(), 0);
}

TEST(GSensorTimeline, ChangingTheSampleCountRecomputesNothing)
{
    CGSensorTimeline timeline = Loaded(960, 0.016);
    timeline.SetPlayTime(30000);
    timeline.SetSampleCount(0);
    EXPECT_DOUBLE_EQ(timeline.ClipLengthMs(), 60000);
    timeline.ResetPlayTime();
    EXPECT_DOUBLE_EQ(timeline.PlayTimeMs(), 0);
    EXPECT_DOUBLE_EQ(timeline.ClipLengthMs(), 60000);
    timeline.UpdateTimeScale();
    EXPECT_DOUBLE_EQ(timeline.ClipLengthMs(), 0);
}

TEST(GSensorTimeline, SampleIndexTruncatesAndStopsAtTheLastSample)
{
    const CGSensorTimeline timeline = Loaded(960, 0.016);
    EXPECT_EQ(timeline.SampleIndexAt(0), 0);
    EXPECT_EQ(timeline.SampleIndexAt(62.4), 0);
    EXPECT_EQ(timeline.SampleIndexAt(62.5), 1);
    EXPECT_EQ(timeline.SampleIndexAt(59999), 959);
    EXPECT_EQ(timeline.SampleIndexAt(60000), -1);
    EXPECT_EQ(timeline.SampleIndexAt(std::nan("")), -1);
    EXPECT_EQ(Loaded(960, 0).SampleIndexAt(0), -1) << "no rate, no sample on the time axis";
}

} // namespace
