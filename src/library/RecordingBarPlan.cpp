/*
 * Maps a recording's timeline onto pixel columns and back, and colours each column by speed.
 * PlanRecordingBar walks the columns, has NearestFix find the closest fix by binary search and
 * passes its speed to SpeedColour, so the track's points must be sorted by offset.
 */
#include "library/RecordingBarPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<uint32_t, 7> kSpeedColours = {
    0x2c7bb6, 0x00a6ca, 0x00ccbc, 0x90eb9d, 0xf9d057, 0xf29e2e, 0xd7191c,
};
constexpr double kSpeedStepKmh = 20.0;

// The fix nearest offset in points sorted by offset; nullptr when there is none.
const TrackPoint* NearestFix(const std::vector<TrackPoint>& points, double offset)
{
    if (points.empty())
        return nullptr;
    const auto after = std::lower_bound(
        points.begin(), points.end(), offset,
        [](const TrackPoint& p, double value) { return p.offsetSeconds < value; });
    if (after == points.begin())
        return &*after;
    if (after == points.end())
        return &points.back();
    const auto before = std::prev(after);
    // A fix before and one after at equal distance: the earlier one wins.
    return offset - before->offsetSeconds <= after->offsetSeconds - offset ? &*before : &*after;
}

} // namespace

uint32_t SpeedColour(double kmh)
{
    const double step = std::floor(std::max(kmh, 0.0) / kSpeedStepKmh);
    // 47 km/h gives step 2, the third colour; 300 km/h gives 15, capped at the last index, 6.
    const size_t index = static_cast<size_t>(std::min(step, double(kSpeedColours.size() - 1)));
    return kSpeedColours[index];
}

int RecordingBarX(double offsetSeconds, double totalSeconds, int width)
{
    if (totalSeconds <= 0 || width <= 0)
        return 0;
    const double x = std::floor(offsetSeconds / totalSeconds * width);
    // An offset equal to totalSeconds gives x = width, one past the last column, and is pulled
    // back to width - 1.
    return static_cast<int>(std::clamp(x, 0.0, double(width - 1)));
}

double RecordingBarOffset(int x, double totalSeconds, int width)
{
    if (totalSeconds <= 0 || width <= 0)
        return 0;
    return std::clamp(double(x) / width * totalSeconds, 0.0, totalSeconds);
}

RecordingBarPlan PlanRecordingBar(const RecordingTrack& track, int width)
{
    RecordingBarPlan plan;
    if (width <= 0 || track.totalSeconds <= 0)
        return plan;
    const double columnSeconds = track.totalSeconds / width;
    // One hour on 800 pixels has 4.5 s per column, so the reach is 2.25 s; ten minutes has 0.75 s
    // per column and keeps 1.5 s.
    const double reach = std::max(kBarFixReachSeconds, columnSeconds / 2);
    plan.columns.resize(static_cast<size_t>(width), kNoFixColour);
    for (int x = 0; x < width; ++x) {
        const double middle = (x + 0.5) * columnSeconds;
        const TrackPoint* fix = NearestFix(track.points, middle);
        if (fix && std::abs(fix->offsetSeconds - middle) <= reach)
            plan.columns[static_cast<size_t>(x)] = SpeedColour(fix->speedKmh);
    }
    for (size_t i = 1; i < track.clipOffsets.size(); ++i)
        plan.ticks.push_back(RecordingBarX(track.clipOffsets[i], track.totalSeconds, width));
    return plan;
}
