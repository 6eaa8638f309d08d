#pragma once

#include "library/ClipEntry.h"
#include "settings/ClockOffset.h"

#include <cstdint>
#include <functional>
#include <vector>

// One valid GPS fix of a recording, in decimal degrees, placed on the recording's timeline.
struct TrackPoint {
    double latitude = 0;
    double longitude = 0;
    int32_t altitude = 0;      // metres
    uint16_t speedKmh = 0;
    int64_t time = 0;          // the fix's own clock (local, seconds since 1970); 0 = none
    double offsetSeconds = 0;  // from the start of the recording's first clip
    int32_t clip = 0;          // the listed clip the fix was read from
    bool startsSegment = false; // not joined to the point before (first point, or after a gap)
};

// The route of a recording: the valid fixes of its clips in time order, front and rear files of
// one moment counted once.
struct RecordingTrack {
    int32_t group = -1;
    std::vector<int32_t> clips;  // the clips read, one per moment, in time order
    std::vector<double> clipOffsets; // where each of them starts on the recording's timeline
    std::vector<TrackPoint> points;
    double totalSeconds = 0;     // from the first clip's start to the last clip's end
    int64_t startTime = 0;       // the first clip's start time

    bool Empty() const { return points.empty(); }
    // The clip that holds offsetSeconds of the recording and the offset inside it in ms; -1
    // when the recording has no clips.
    int32_t ClipAt(double offsetSeconds, const std::vector<ClipEntry>& listed,
                   int64_t* offsetInClipMs) const;
    // Where listed clip starts on the recording's timeline: its own start, or that of the clip
    // read for its moment (the other file of its pair); 0 for a clip not in the recording.
    double OffsetOfClip(int32_t clip, const std::vector<ClipEntry>& listed) const;
    // The clip read for the moment of listed clip (itself when it was read); -1 when none.
    int32_t ReadClipFor(int32_t clip, const std::vector<ClipEntry>& listed) const;
};

// Clips of one recording that start within 2 s of each other were filmed at the same time (the
// front and rear files of a pair).
inline constexpr int64_t kSameMomentSeconds = 2;

// Consecutive fixes further apart than this are not joined by a line: a straight line over a
// gap would draw a road that was never driven.
inline constexpr double kMaxJoinedGapSeconds = 30.0;
inline constexpr double kMaxJoinedGapMeters = 200.0;

// The GPS block of a listed clip (empty when it cannot be read).
using GpsBlockReader = std::function<std::vector<uint8_t>(int32_t clip)>;

// The track of group: per moment (clips starting within 2 s of each other, the front and rear
// files of a pair) the first clip whose block holds a fix is read; invalid fixes and fixes
// without a position on the earth are skipped.
RecordingTrack ReadRecordingTrack(const std::vector<ClipEntry>& clips, const ClipGroup& group,
                                  const GpsBlockReader& readBlock);

// The track's start time and the times of its fixes moved by clock; its timeline stays.
void ApplyClockOffset(RecordingTrack& track, const ClockOffset& clock);

// Great-circle distance in metres between two positions in decimal degrees.
double DistanceMeters(double lat1, double lon1, double lat2, double lon2);
