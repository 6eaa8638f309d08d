/*
 * Turns samples, times and window sizes into the pixel positions the G-sensor plot is drawn at,
 * without drawing or keeping state. GSensorPlotAreaFor gives the rectangle that the ticks, curves
 * and marker are measured against, and the timeline supplies the window start and the sample for a
 * time. The span is passed in separately, so one paint must hand the same value to ticks, curves
 * and marker or they drift apart. The legend is laid out apart from the plot, from measured text
 * sizes.
 */
#include "telemetry/GSensorPlot.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <cmath>

GSensorPlotArea GSensorPlotAreaFor(int clientWidth, int clientHeight)
{
    return {{24, 20, clientWidth - 2, clientHeight - 8}};
}

double GSensorCountToG(int count)
{
    return std::clamp(count * 3 * (1.0 / 128), -3.0, 3.0);
}

int GSensorRowFor(const GSensorPlotArea& area, int count)
{
    // With a height of 120 and the middle at row 80, count 64 is 1.5 G and lands 30 pixels up, on
    // row 50.
    return TruncToPixel(area.Mid() - GSensorCountToG(count) * (area.rect.Height() / 6.0));
}

static int TickLength(int64_t e)
{
    if (e % 10 == 0)
        return 6;
    return e % 10 == 5 ? 4 : 2;
}

std::vector<GSensorTick> GSensorTicks(const GSensorPlotArea& area, double spanMs,
                                      int tickIntervalMs)
{
    const int64_t width = area.rect.Width();
    const double n = tickIntervalMs > 0 ? spanMs / tickIntervalMs : 0.0;
    std::vector<GSensorTick> ticks;
    if (width <= 0 || !std::isfinite(n) || n <= 0)
        return ticks;
    // With twelve or more ticks per column every column holds ten consecutive ticks, so one of
    // them is a long one.
    if (n >= 12.0 * static_cast<double>(width)) {
        for (int x = area.rect.left; x < area.rect.right; ++x)
            ticks.push_back({x, 6});
        return ticks;
    }
    // At most 12 x width ticks reach this loop, because denser ones were handled above.
    for (int64_t e = 0; static_cast<double>(e) < n; ++e) {
        const int x = TruncToPixel(static_cast<double>(e * width) / n + area.rect.left);
        const int length = TickLength(e);
        // Columns never decrease as e grows, so comparing with the last entry is enough to find a
        // tick on the same column.
        if (!ticks.empty() && ticks.back().x == x)
            ticks.back().length = std::max(ticks.back().length, length);
        else
            ticks.push_back({x, length});
    }
    return ticks;
}

std::array<GSensorPolyline, kChannelCount>
GSensorCurves(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs,
              std::span<const GSensorSample> samples,
              const std::array<bool, kChannelCount>& visible)
{
    std::array<GSensorPolyline, kChannelCount> curves;
    const int width = area.rect.Width();
    for (int c = 0; c < kChannelCount; ++c) {
        if (visible[c])
            curves[c].push_back({area.rect.left, area.Mid()});
    }
    for (int i = 0; i < width; ++i) {
        // With a span of 20000 ms on 400 columns, column 10 stands for 500 ms after the window
        // start; whole milliseconds match the legend's rule.
        const double t = std::trunc(i * spanMs / width + timeline.WindowStartMs());
        const int64_t index = timeline.SampleIndexAt(t);
        // Column times only rise, so past the last sample no later column can have one. The size
        // is checked too because the timeline's count is set separately from samples.
        if (index < 0 || static_cast<size_t>(index) >= samples.size())
            break;
        const GSensorSample& s = samples[static_cast<size_t>(index)];
        const std::array<int, kChannelCount> raw{s.x, s.y, s.z};
        for (int c = 0; c < kChannelCount; ++c) {
            if (visible[c] && raw[c] != 0)
                curves[c].push_back({area.rect.left + i, GSensorRowFor(area, raw[c])});
        }
    }
    return curves;
}

int GSensorMarkerX(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs)
{
    const double offset = (timeline.PlayTimeMs() - timeline.WindowStartMs()) * area.rect.Width();
    return TruncToPixel(offset / spanMs) + area.rect.left;
}

int GSensorTimeX(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs,
                 double timeMs)
{
    const double from = timeline.WindowStartMs();
    // The negated test also turns away a NaN span. Both ends of the window count as inside, so its
    // end maps to the plot's right edge.
    if (!(spanMs > 0) || timeMs < from || timeMs > from + spanMs)
        return -1;
    return TruncToPixel((timeMs - from) * area.rect.Width() / spanMs) + area.rect.left;
}

std::array<GSensorScaleLabel, 3> GSensorScaleLabels(int clientHeight)
{
    constexpr int kCellHeight = 10;
    const int a = (clientHeight - 20) / 6;
    return {{{FormatC(" %1.0fG", 3.0), {4, a - kCellHeight + 20}},
             {FormatC(" %0.0fG", 0.0), {4, 3 * a - kCellHeight + 20}},
             {FormatC("-%1.0fG", 3.0), {4, 5 * a - kCellHeight + 20}}}};
}

std::array<double, kChannelCount> GSensorLegendValues(const CGSensorTimeline& timeline,
                                                      std::span<const GSensorSample> samples)
{
    const int64_t index = timeline.SampleIndexAt(std::trunc(timeline.PlayTimeMs()));
    if (index < 0 || static_cast<size_t>(index) >= samples.size())
        return {0, 0, 0};
    const GSensorSample& s = samples[static_cast<size_t>(index)];
    // Not limited to 3 G as the curve is: count 200 reads 4.6875 here while its row stays at the
    // top.
    return {s.x * 3 / 128.0, s.y * 3 / 128.0, s.z * 3 / 128.0};
}

std::string GSensorLegendText(GSensorChannel channel, double valueG)
{
    static constexpr const char* kNames[kChannelCount] = {"X", "Y", "Z"};
    return FormatC("%s: %0.4f G    ", kNames[channel], valueG);
}

std::array<GSensorLegendEntry, kChannelCount>
GSensorLegendLayout(const std::array<PixelSize, kChannelCount>& textSizes,
                    const std::array<bool, kChannelCount>& active)
{
    std::array<GSensorLegendEntry, kChannelCount> entries;
    int x = 40;
    for (int c = 0; c < kChannelCount; ++c) {
        const auto [cx, cy] = textSizes[c];
        const int d = active[c] ? 1 : 0;
        GSensorLegendEntry& entry = entries[c];
        entry.active = active[c];
        entry.frame = PixelRect{x, 2, x + cx, cy + 2}.Inflated(1).Offset(d, d);
        entry.textAt = {x + d, d + 2};
        entry.hitBox = {x + d, d + 2, x + d + cx, d + 2 + cy};
        // The step ignores the pressed shift, so toggling one channel does not move the next.
        x += cx + 8;
    }
    return entries;
}

int GSensorLegendHit(const std::array<PixelRect, kChannelCount>& hitBoxes, int x, int y)
{
    for (int c = 0; c < kChannelCount; ++c) {
        if (hitBoxes[c].Contains(x, y))
            return c;
    }
    return -1;
}
