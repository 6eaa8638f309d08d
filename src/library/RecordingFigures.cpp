/*
 * Makes one pass over a recording's points, adding up length and duration for the steps that count
 * as driving, then derives the average speed from the two sums.
 */
#include "library/RecordingFigures.h"

#include <algorithm>

namespace {

TrackEnd EndOf(const TrackPoint& p)
{
    return TrackEnd{p.time, p.latitude, p.longitude};
}

} // namespace

RecordingFigures ComputeRecordingFigures(const RecordingTrack& track)
{
    RecordingFigures figures;
    figures.totalSeconds = track.totalSeconds;
    if (track.points.empty())
        return figures;
    double distance = 0;
    double driving = 0;
    double maxSpeed = 0;
    for (size_t i = 0; i < track.points.size(); ++i) {
        const TrackPoint& b = track.points[i];
        // Taken before the skip below, so a segment's first point still counts towards the top
        // speed.
        maxSpeed = std::max(maxSpeed, static_cast<double>(b.speedKmh));
        if (i == 0 || b.startsSegment || b.speedKmh < kMovingSpeedKmh)
            continue;
        const TrackPoint& a = track.points[i - 1];
        distance += DistanceMeters(a.latitude, a.longitude, b.latitude, b.longitude);
        driving += b.offsetSeconds - a.offsetSeconds;
    }
    figures.distanceMeters = distance;
    figures.drivingSeconds = driving;
    figures.maxSpeedKmh = maxSpeed;
    // Metres per second times 3.6 is km/h: 1000 m in 100 s gives 36. Zero driving time gives 0,
    // not a division by zero.
    figures.averageMovingSpeedKmh = driving > 0 ? distance / driving * 3.6 : 0.0;
    figures.start = EndOf(track.points.front());
    figures.end = EndOf(track.points.back());
    return figures;
}
