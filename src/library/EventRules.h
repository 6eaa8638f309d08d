#pragma once

#include "library/RecordingTrack.h"
#include "parser/ClipInfo.h"

#include <span>
#include <vector>

// What makes a moment of a drive an event, each rule on its own data: the G-sensor samples of one
// clip, the fixes of one recording. Times are seconds on the timeline the input uses.

enum class EventKind { Shock, HardBraking, HardAcceleration, Locked };

// "shock", "hard-braking", "hard-acceleration", "locked": the kind in files and scripts.
const char* EventKindName(EventKind kind);

struct EventDetection {
    EventKind kind = EventKind::Shock;
    double seconds = 0;
    double strengthG = 0; // magnitude: change from the baseline, or mean speed change
};

// Shock thresholds the viewer offers; 0 finds no shocks.
inline constexpr double kShockThresholdsG[] = {0.0, 0.5, 1.0, 1.5, 2.0};
inline constexpr double kDefaultShockThresholdG = 1.0;

// The G-sensor's baseline is the mean of the samples of this many seconds before each sample: it
// follows gravity, the camera's tilt and slow manoeuvres, so that only a change stands out.
inline constexpr double kShockBaselineSeconds = 2.0;

// A speed change counts when its mean over at least this long is beyond the limits below: a
// single fix's speed jitters, a real brake or start lasts.
inline constexpr double kSustainSeconds = 1.0;
inline constexpr double kHardBrakingG = -0.4;
inline constexpr double kHardAccelerationG = 0.35;
// Fixes further apart than this do not form a speed change: across a tunnel neither the moment
// nor the rate of a change is known.
inline constexpr double kMaxFixStepSeconds = 2.0;

// Detections of one kind this close merge into one event: a knock rings for a while, a brake is
// seen by every window that overlaps it.
inline constexpr double kMergeSeconds = 3.0;

// Shocks in one clip's samples (samplesPerSecond > 0): per run of samples whose change from the
// baseline exceeds thresholdG, one detection at the run's peak. None for a threshold of 0.
std::vector<EventDetection> FindShocks(std::span<const GSensorSample> samples,
                                       double samplesPerSecond, double thresholdG);

// Hard braking and hard acceleration in a recording's fixes (time order, offsetSeconds).
std::vector<EventDetection> FindSpeedChanges(std::span<const TrackPoint> points);

// Detections sorted by time with those of one kind within kMergeSeconds of the previous one
// merged into the first: its time, the strongest strength.
std::vector<EventDetection> MergeDetections(std::vector<EventDetection> detections);
