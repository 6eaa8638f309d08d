/*
 * Checks the geometry of the G-sensor plot without a window: each test passes plain sizes, samples
 * and timelines to free functions and compares pixels and texts. The plot area computed from the
 * client size feeds the tick, curve and marker functions, while scale labels and legend work
 * without it. Curves and marker also need a span in milliseconds, normally the return value of
 * BeginPaint, which switches the timeline from its limited window span to the full drawing span.
 * Many cases use a 400 x 80 client, whose plot has 374 columns from x = 24 and its centre line at
 * y = 46.
 */
#include "telemetry/GSensorPlot.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

CGSensorTimeline Timeline(size_t count, double rate, int32_t playMs)
{
    CGSensorTimeline timeline;
    timeline.SetSampleCount(count);
    timeline.SetSampleRate(rate);
    // The play time goes in last: it is clamped to the clip length and places the window, and both
    // depend on the count and rate set before.
    timeline.SetPlayTime(playMs);
    return timeline;
}

TEST(GSensorPlot, PlotAreaAndRowsFollowTheClientSize)
{
    const GSensorPlotArea area = GSensorPlotAreaFor(400, 80);
    EXPECT_EQ(area.rect, (PixelRect{24, 20, 398, 72}));
    EXPECT_EQ(area.Mid(), 46);
    EXPECT_DOUBLE_EQ(GSensorCountToG(127), 2.9765625);
    EXPECT_EQ(GSensorRowFor(area, 127), 20) << "trunc(46 - 2.9765625 x 52 / 6)";
    EXPECT_EQ(GSensorRowFor(area, -128), 72) << "-3 G lies on the bottom line";
    EXPECT_EQ(GSensorRowFor(area, 0), 46);
    EXPECT_EQ(GSensorRowFor(area, 64), 33);
}

// Every tick stroked one by one, as a reference: the longest stroke per column is the picture.
std::map<int, int> EveryTickStroked(const GSensorPlotArea& area, double spanMs)
{
    std::map<int, int> columns;
    const int64_t width = area.rect.Width();
    const double n = spanMs / 200;
    // n may be fractional, and a begun interval still gets its tick: 437 ms / 200 = 2.185 gives
    // the three ticks 0, 1 and 2.
    for (int64_t e = 0; e < n; ++e) {
        const int x = static_cast<int>(std::trunc((e * width) / n + area.rect.left));
        const int length = e % 10 == 0 ? 6 : e % 10 == 5 ? 4 : 2;
        // Several ticks can truncate to the same column; the maximum keeps a later short stroke
        // from replacing a longer one.
        columns[x] = std::max(columns[x], length);
    }
    return columns;
}

TEST(GSensorPlot, TicksDrawTheSamePictureAsEveryTickStroked)
{
    // Width 27 leaves a plot of one column, so all ticks fall together there; 1922 leaves 1896
    // columns, more than the ticks of the short spans.
    for (const int width : {27, 100, 398, 1922}) {
        for (const double span : {1000.0, 1234.5, 60000.0, 437.0, 3600000.0, 7200000.0}) {
            const GSensorPlotArea area = GSensorPlotAreaFor(width, 200);
            std::map<int, int> columns;
            for (const GSensorTick& tick : GSensorTicks(area, span, 200)) {
                // Checked before the assignment, because the map would silently merge a second
                // entry for the same column.
                EXPECT_FALSE(columns.contains(tick.x)) << "one entry per column";
                columns[tick.x] = tick.length;
            }
            EXPECT_EQ(columns, EveryTickStroked(area, span)) << width << " px, " << span << " ms";
        }
    }
}

TEST(GSensorPlot, AMinuteHasThreeHundredTicksWithALongOneEveryTenth)
{
    // 60000 / 200 = 300 ticks over 374 columns lie more than one pixel apart, so none share a
    // column and none are merged. Tick 5 lands on 24 + 1870 / 300 = 30.
    const auto ticks = GSensorTicks(GSensorPlotAreaFor(400, 80), 60000, 200);
    ASSERT_EQ(ticks.size(), 300u);
    EXPECT_EQ(ticks[0], (GSensorTick{24, 6}));
    EXPECT_EQ(ticks[5], (GSensorTick{24 + 5 * 374 / 300, 4}));
    EXPECT_EQ(ticks[7].length, 2);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(), [](auto t) { return t.length == 6; }), 30);
}

TEST(GSensorPlot, TicksStayWithinThePlotWhateverTheSpan)
{
    const GSensorPlotArea area = GSensorPlotAreaFor(1922, 200);
    // The result must be bounded by the columns, not the ticks: 1e300 ms would mean 5e297 ticks,
    // too many to loop over or to count in an integer.
    for (const double span : {3.6e6, 3.6e9, 1e300}) {
        const auto ticks = GSensorTicks(area, span, 200);
        ASSERT_FALSE(ticks.empty());
        EXPECT_LE(ticks.size(), 1896u);
        EXPECT_EQ(ticks.front().x, 24);
        EXPECT_LT(ticks.back().x, area.rect.right);
    }
    EXPECT_TRUE(GSensorTicks(GSensorPlotAreaFor(20, 200), 60000, 200).empty()) << "no width";
}

// 374 columns over 374 samples: one sample per column.
struct CurveFixture : testing::Test {
    GSensorPlotArea area = GSensorPlotAreaFor(400, 80);
    std::vector<GSensorSample> samples;
    CGSensorTimeline timeline;

    void Load(double spanMs)
    {
        // The count is set first because setting it recomputes nothing by itself. The rate is in
        // samples per millisecond, so count / spanMs makes the clip exactly spanMs long.
        timeline.SetSampleCount(samples.size());
        timeline.SetSampleRate(samples.size() / spanMs);
        timeline.SetPlayTime(0);
    }
};

TEST_F(CurveFixture, EachChannelGetsOnePointPerColumnOnItsRow)
{
    samples.assign(374, GSensorSample{127, 64, -128});
    Load(374);
    const auto curves = GSensorCurves(area, timeline, timeline.BeginPaint(), samples,
                                      {true, true, true});
    for (int c = 0; c < kChannelCount; ++c) {
        // One starting point on the centre line plus 374 columns; column c is therefore at index c
        // + 1.
        ASSERT_EQ(curves[c].size(), 375u);
        EXPECT_EQ(curves[c].front(), (PixelPoint{24, 46})) << "starts on the centre line";
        EXPECT_EQ(curves[c][1].x, 24);
        EXPECT_EQ(curves[c].back().x, 24 + 373);
    }
    EXPECT_EQ(curves[kChannelX][10].y, 20);
    EXPECT_EQ(curves[kChannelY][10].y, 33);
    EXPECT_EQ(curves[kChannelZ][10].y, 72);
}

TEST_F(CurveFixture, AZeroRunIsBridgedOnItsOwnAxisOnly)
{
    samples.assign(374, GSensorSample{10, 20, 30});
    for (int i = 100; i < 150; ++i)
        samples[i].y = 0;
    Load(374);
    const auto curves = GSensorCurves(area, timeline, timeline.BeginPaint(), samples,
                                      {true, true, true});
    EXPECT_EQ(curves[kChannelX].size(), 375u);
    EXPECT_EQ(curves[kChannelZ].size(), 375u);
    // A zero counts as no reading for that axis alone, so the 50 zero samples of Y add no points
    // while X and Z keep theirs.
    ASSERT_EQ(curves[kChannelY].size(), 375u - 50);
    // The point after column 99 is column 150: one straight line across the run.
    EXPECT_EQ(curves[kChannelY][100].x, 24 + 99);
    EXPECT_EQ(curves[kChannelY][101].x, 24 + 150);
}

TEST_F(CurveFixture, HiddenChannelsAndMissingSamplesDrawNothing)
{
    samples.assign(100, GSensorSample{10, 20, 30});
    Load(374);
    // The span is passed by hand here: column c stands for 2c ms, and the clip ends at 374 ms, so
    // column 186 is the last one with a sample. A hidden channel lacks even the starting point.
    const auto curves = GSensorCurves(area, timeline, 748, samples, {true, false, true});
    EXPECT_TRUE(curves[kChannelY].empty());
    // Twice the clip's length across the plot: the samples end halfway.
    EXPECT_EQ(curves[kChannelX].back().x, 24 + 186);

    CGSensorTimeline noRate;
    noRate.SetSampleCount(samples.size());
    noRate.SetSampleRate(0);
    const auto none = GSensorCurves(area, noRate, noRate.BeginPaint(), samples, {true, true, true});
    EXPECT_EQ(none[kChannelX].size(), 1u) << "a clip without a rate has no time axis";
}

TEST(GSensorPlot, MarkerFollowsThePlayTime)
{
    const GSensorPlotArea area = GSensorPlotAreaFor(400, 80);
    CGSensorTimeline timeline = Timeline(960, 0.016, 30000);
    EXPECT_EQ(GSensorMarkerX(area, timeline, timeline.BeginPaint()), 24 + 187);
    timeline.SetPlayTime(0);
    EXPECT_EQ(GSensorMarkerX(area, timeline, timeline.BeginPaint()), 24);
    timeline.SetPlayTime(60000);
    EXPECT_EQ(GSensorMarkerX(area, timeline, timeline.BeginPaint()), 24 + 374);

    // Two hours, centred window: the paint's two-hour span puts the marker a quarter in.
    CGSensorTimeline longClip = Timeline(115200, 0.016, 4000000);
    // The window starts at 2200000 ms, so the marker is at (4000000 - 2200000) / 7200000 = 0.25 of
    // the width, or 93 whole pixels.
    EXPECT_EQ(GSensorMarkerX(area, longClip, longClip.BeginPaint()), 24 + 374 / 4);
}

TEST(GSensorPlot, ScaleLabelsFollowTheHeight)
{
    // The positions fit a step of (height - 20) / 6, with labels at 10 plus one, three and five
    // steps: a height of 80 gives steps of 10, a height of 200 steps of 30.
    const auto labels = GSensorScaleLabels(80);
    EXPECT_EQ(labels[0].text, " 3G");
    EXPECT_EQ(labels[1].text, " 0G");
    EXPECT_EQ(labels[2].text, "-3G");
    EXPECT_EQ(labels[0].topLeft, (PixelPoint{4, 20}));
    EXPECT_EQ(labels[1].topLeft, (PixelPoint{4, 40}));
    EXPECT_EQ(labels[2].topLeft, (PixelPoint{4, 60}));
    EXPECT_EQ(GSensorScaleLabels(200)[2].topLeft.y, 5 * 30 + 10);
}

TEST(GSensorPlot, LegendShowsTheSampleAtThePlayTime)
{
    const std::vector<GSensorSample> samples(960, GSensorSample{127, -128, 1});
    // 59999 x 0.016 = 959.98 truncates to 959, the last sample; at 60000 ms there would be none.
    const CGSensorTimeline timeline = Timeline(960, 0.016, 59999);
    const auto values = GSensorLegendValues(timeline, samples);
    EXPECT_EQ(GSensorLegendText(kChannelX, values[0]), "X: 2.9766 G    ");
    EXPECT_EQ(GSensorLegendText(kChannelY, values[1]), "Y: -3.0000 G    ");
    EXPECT_EQ(GSensorLegendText(kChannelZ, values[2]), "Z: 0.0234 G    ");

    // Without samples the legend reads zero on each axis instead of indexing an empty list.
    EXPECT_EQ(GSensorLegendValues(Timeline(0, 0.016, 0), {}), (std::array<double, 3>{0, 0, 0}));
}

TEST(GSensorPlot, LegendEntriesSitSideBySideAndActiveOnesArePushed)
{
    // The frame lies one pixel outside the text box, and an active entry is shifted by one pixel
    // right and down. Entry 1 is inactive and starts at 40 + 90 + 8 = 138, measured from the
    // unshifted place of entry 0.
    const auto entries = GSensorLegendLayout({{{90, 15}, {95, 15}, {90, 15}}}, {true, false, true});
    EXPECT_EQ(entries[0].frame, (PixelRect{40, 2, 132, 19}));
    EXPECT_EQ(entries[0].textAt, (PixelPoint{41, 3}));
    EXPECT_EQ(entries[0].hitBox, (PixelRect{41, 3, 131, 18}));
    EXPECT_EQ(entries[1].frame, (PixelRect{137, 1, 234, 18}));
    EXPECT_EQ(entries[1].hitBox, (PixelRect{138, 2, 233, 17}));
    EXPECT_FALSE(entries[1].active);
    EXPECT_EQ(entries[2].hitBox.left, 138 + 95 + 8 + 1);

    // The hit boxes are half open, so the gap and the right edge belong to no entry and give -1.
    const std::array<PixelRect, 3> boxes{entries[0].hitBox, entries[1].hitBox, entries[2].hitBox};
    EXPECT_EQ(GSensorLegendHit(boxes, 41, 3), 0);
    EXPECT_EQ(GSensorLegendHit(boxes, 131, 10), -1) << "right edge is outside";
    EXPECT_EQ(GSensorLegendHit(boxes, 135, 10), -1) << "between entries";
    EXPECT_EQ(GSensorLegendHit(boxes, 200, 16), 1);
    EXPECT_EQ(GSensorLegendHit(boxes, 250, 10), 2);
    EXPECT_EQ(GSensorLegendHit(boxes, 250, 30), -1);
}

} // namespace
