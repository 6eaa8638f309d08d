#pragma once

#include "library/RecordingTrack.h"

#include <cstdint>
#include <optional>

// Where and when a recording starts or ends, from its first or last fix.
struct TrackEnd {
    int64_t time = 0; // the fix's own clock; 0 = none
    double latitude = 0;
    double longitude = 0;
};

// What a driver asks of a drive: how far, how long, how fast, from where to where. Figures that
// need a fix are empty for a recording without one.
struct RecordingFigures {
    double totalSeconds = 0;
    std::optional<double> distanceMeters;
    std::optional<double> drivingSeconds;
    std::optional<double> maxSpeedKmh;
    std::optional<double> averageMovingSpeedKmh;
    std::optional<TrackEnd> start;
    std::optional<TrackEnd> end;
};

// A fix whose reported speed is below this is standing: its position wanders by a few metres
// with the receiver's noise, and summing those steps would add distance never driven.
inline constexpr double kMovingSpeedKmh = 3.0;

// Distance: the great-circle steps between consecutive fixes of a segment whose later fix is
// moving. Driving time: those steps' durations. Average moving speed: distance / driving time.
RecordingFigures ComputeRecordingFigures(const RecordingTrack& track);
