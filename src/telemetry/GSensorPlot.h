#pragma once

#include "parser/ClipInfo.h"
#include "telemetry/GSensorTimeline.h"
#include "window/PixelGeometry.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// What the G-sensor curve paints, computed without a widget: the plot rectangle, the ticks, the
// three curves, the play-position marker, the scale labels and the legend layout. The widget
// only draws these.

enum GSensorChannel { kChannelX = 0, kChannelY = 1, kChannelZ = 2, kChannelCount = 3 };

// The plot area inside a client area of width x height: (24, 20, width - 2, height - 8).
struct GSensorPlotArea {
    PixelRect rect;
    int Mid() const { return rect.top + rect.Height() / 2; }
};
GSensorPlotArea GSensorPlotAreaFor(int clientWidth, int clientHeight);

// A raw count (3/128 G per count) in G, limited to [-3, +3].
double GSensorCountToG(int count);
// The row of a raw count: trunc(mid - g x (H / 6)).
int GSensorRowFor(const GSensorPlotArea& area, int count);

// One tick column: three strokes of `length` pixels ending at the top, the centre line and the
// bottom of the plot.
struct GSensorTick {
    int x = 0;
    int length = 0;
    bool operator==(const GSensorTick&) const = default;
};

// Ticks every tickIntervalMs from the plot's left edge: e = 0, 1, ... while e < span / interval,
// at x = trunc(e x W / n) + left, 6 pixels long at every 10th, 4 at every 5th, else 2.
// Ticks that land on the same column draw one picture, that of the longest: the result has one
// entry per column that holds a tick, in increasing x, so it never has more than W entries
// however long the span is. Empty when the plot has no width.
std::vector<GSensorTick> GSensorTicks(const GSensorPlotArea& area, double spanMs,
                                      int tickIntervalMs);

// The polyline of one channel: starts at (left, mid) and gets one point per pixel column whose
// sample is not 0 (zero samples are bridged by the line to the next non-zero one). Empty when
// the channel is hidden.
using GSensorPolyline = std::vector<PixelPoint>;
std::array<GSensorPolyline, kChannelCount>
GSensorCurves(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs,
              std::span<const GSensorSample> samples,
              const std::array<bool, kChannelCount>& visible);

// The marker's column: trunc((play - windowStart) x W / span) + left.
int GSensorMarkerX(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs);
// The column of time timeMs of the clip by the same rule; -1 when it lies outside the window.
int GSensorTimeX(const GSensorPlotArea& area, const CGSensorTimeline& timeline, double spanMs,
                 double timeMs);

// The scale labels " 3G", " 0G", "-3G" and their tops: a - 10 + 20, 3a - 10 + 20, 5a - 10 + 20
// with a = (clientHeight - 20) / 6.
struct GSensorScaleLabel {
    std::string text;
    PixelPoint topLeft;
};
std::array<GSensorScaleLabel, 3> GSensorScaleLabels(int clientHeight);

// The values shown in the legend: the sample at trunc(trunc(play) x rate) in G, or zeros when
// there is none.
std::array<double, kChannelCount> GSensorLegendValues(const CGSensorTimeline& timeline,
                                                      std::span<const GSensorSample> samples);
// "X: 2.9766 G    " (four trailing blanks).
std::string GSensorLegendText(GSensorChannel channel, double valueG);

// One legend entry laid out from its measured text size.
struct GSensorLegendEntry {
    PixelRect frame;     // the 3-D frame (outer rectangle)
    PixelPoint textAt;   // top-left of the text
    PixelRect hitBox;    // the area a click release toggles
    bool active = false; // coloured text, bright frame, pushed by one pixel
};
struct PixelSize {
    int width = 0;
    int height = 0;
};
std::array<GSensorLegendEntry, kChannelCount>
GSensorLegendLayout(const std::array<PixelSize, kChannelCount>& textSizes,
                    const std::array<bool, kChannelCount>& active);

// The first entry whose hit box holds (x, y), or -1.
int GSensorLegendHit(const std::array<PixelRect, kChannelCount>& hitBoxes, int x, int y);
