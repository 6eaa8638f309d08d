/*
 * Builds a recording's route on one timeline and answers questions about that timeline.
 * ReadRecordingTrack groups the clips into moments, places each moment in seconds from the
 * recording's start, reads fixes from one clip per moment and finally marks where the line breaks.
 * The lookup methods map between a recording offset and a clip; they take the clip list as an
 * argument because the track stores indices into it, so it must be the list the track was read
 * from.
 */
#include "library/RecordingTrack.h"

#include "parser/DecodingRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A half-open range of indices into the clip list, first up to but not including end.
struct Moment {
    size_t first = 0;
    size_t end = 0;
};

// Needs the group's clips next to each other in the list, in time order. A clip is compared with
// the first clip of the moment, not the one before it, so a moment cannot grow step by step:
// starts of 100, 102 and 104 give {100, 102} and {104}. A clip with an unknown start (0) gets a
// moment of its own.
std::vector<Moment> MomentsOf(const std::vector<ClipEntry>& clips, const ClipGroup& group)
{
    std::vector<Moment> moments;
    const size_t end = static_cast<size_t>(group.firstClip + group.clipCount);
    for (size_t i = static_cast<size_t>(group.firstClip); i < end && i < clips.size(); ++i) {
        const int64_t start = clips[i].info.startTime;
        if (!moments.empty()) {
            const int64_t momentStart = clips[moments.back().first].info.startTime;
            if (start != 0 && momentStart != 0 && std::llabs(start - momentStart) <= kSameMomentSeconds) {
                moments.back().end = i + 1;
                continue;
            }
        }
        moments.push_back({i, i + 1});
    }
    return moments;
}

bool FixTime(const GpsSample& s, int64_t& time)
{
    // The year is counted from 2000, so 26 means 2026, and 0 stands for no date. On failure time
    // is left untouched.
    if (s.year == 0 || !IsValidClock(s.month, s.day, s.hour, s.minute, s.second))
        return false;
    time = MakeLocalTime(2000 + s.year, s.month, s.day, s.hour, s.minute, s.second);
    return true;
}

// The block's valid fixes placed at clipOffset + index / rate on the recording's timeline.
std::vector<TrackPoint> FixesOf(std::span<const uint8_t> block, const ClipEntry& clip,
                                int32_t clipIndex, double clipOffset)
{
    std::vector<TrackPoint> points;
    const double rate = clip.info.GpsRateByte() == 0 ? 1.0 : clip.info.GpsRateByte();
    const uint32_t count = static_cast<uint32_t>(block.size() / GpsSample::kSize);
    for (uint32_t i = 0; i < count; ++i) {
        const GpsSample s = GpsSampleAt(block, i);
        double lat = s.latitude;
        double lon = s.longitude;
        // The order matters: the raw check needs the stored numbers, the conversion works on lat
        // and lon themselves, and the last check needs the degrees that come out.
        if (!s.IsValidFix() || !IsUsableRawPosition(lat, lon) || !ConvertPosition(lat, lon) ||
            !IsGeographicPosition(lat, lon))
            continue;
        TrackPoint p;
        p.latitude = lat;
        p.longitude = lon;
        p.altitude = s.altitude;
        p.speedKmh = s.speed;
        if (!FixTime(s, p.time))
            p.time = 0;
        // The index counts skipped fixes too, so a lost fix leaves a gap and does not pull later
        // ones forward. At 10 fixes a second and a clip offset of 60, index 25 lies at 62.5 s.
        p.offsetSeconds = clipOffset + i / rate;
        p.clip = clipIndex;
        points.push_back(p);
    }
    return points;
}

// Runs once over the whole track, after the points of all moments are joined, so that the step
// from one clip to the next is judged like any other. Too long a time or too great a distance is
// enough to break the line.
void MarkSegments(std::vector<TrackPoint>& points)
{
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            points[i].startsSegment = true;
            continue;
        }
        const TrackPoint& a = points[i - 1];
        const TrackPoint& b = points[i];
        points[i].startsSegment =
            b.offsetSeconds - a.offsetSeconds > kMaxJoinedGapSeconds ||
            DistanceMeters(a.latitude, a.longitude, b.latitude, b.longitude) > kMaxJoinedGapMeters;
    }
}

} // namespace

// The haversine formula, which stays accurate for the few metres between neighbouring fixes.
double DistanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kEarthRadius = 6371008.8; // mean radius, metres
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * toRad;
    const double dLon = (lon2 - lon1) * toRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * toRad) * std::cos(lat2 * toRad) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    // Rounding can push the root just above 1 for points on opposite sides of the earth, where
    // asin would return NaN.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

RecordingTrack ReadRecordingTrack(const std::vector<ClipEntry>& clips, const ClipGroup& group,
                                  const GpsBlockReader& readBlock)
{
    RecordingTrack track;
    track.group = group.number;
    const std::vector<Moment> moments = MomentsOf(clips, group);
    if (moments.empty())
        return track;
    track.startTime = clips[moments.front().first].info.startTime;
    double lastEnd = 0;
    for (const Moment& m : moments) {
        const ClipInfo& first = clips[m.first].info;
        // Without both start times the moment is put right after the previous one. Starts of 1000,
        // 1060 and unknown, with clips of 60 s, give offsets 0, 60 and 120.
        const double clipOffset =
            track.startTime != 0 && first.startTime != 0
                ? static_cast<double>(first.startTime - track.startTime)
                : lastEnd;
        // If no clip of the moment yields a fix, its first one still stands for it, so the
        // timeline keeps that stretch.
        int32_t chosen = static_cast<int32_t>(m.first);
        std::vector<TrackPoint> fixes;
        for (size_t i = m.first; i < m.end && fixes.empty(); ++i) {
            if (!clips[i].info.HasGps())
                continue;
            fixes = FixesOf(readBlock(static_cast<int32_t>(i)), clips[i], static_cast<int32_t>(i),
                            clipOffset);
            if (!fixes.empty())
                chosen = static_cast<int32_t>(i);
        }
        track.clips.push_back(chosen);
        track.clipOffsets.push_back(clipOffset);
        track.points.insert(track.points.end(), fixes.begin(), fixes.end());
        lastEnd = clipOffset + clips[static_cast<size_t>(chosen)].info.durationMs / 1000.0;
        // The maximum, because a moment may end before an earlier, longer one does.
        track.totalSeconds = std::max(track.totalSeconds, lastEnd);
    }
    MarkSegments(track.points);
    return track;
}

// Picks the first clip that ends after the offset and clamps the offset into it. With clips at 0
// to 60 s and 70 to 130 s, 65 falls in the gap and gives the second clip at 0 ms, while 200 gives
// the second clip at its end, 60000 ms.
int32_t RecordingTrack::ClipAt(double offsetSeconds, const std::vector<ClipEntry>& listed,
                               int64_t* offsetInClipMs) const
{
    for (size_t i = 0; i < clips.size(); ++i) {
        const double length = listed[static_cast<size_t>(clips[i])].info.durationMs / 1000.0;
        if (offsetSeconds < clipOffsets[i] + length || i + 1 == clips.size()) {
            const double inClip = std::clamp(offsetSeconds - clipOffsets[i], 0.0, length);
            if (offsetInClipMs)
                *offsetInClipMs = static_cast<int64_t>(std::llround(inClip * 1000.0));
            return clips[i];
        }
    }
    return -1;
}

int32_t RecordingTrack::ReadClipFor(int32_t clip, const std::vector<ClipEntry>& listed) const
{
    if (clip < 0 || static_cast<size_t>(clip) >= listed.size())
        return -1;
    const int64_t start = listed[static_cast<size_t>(clip)].info.startTime;
    for (const int32_t read : clips) {
        const int64_t readStart = listed[static_cast<size_t>(read)].info.startTime;
        if (read == clip || (start != 0 && readStart != 0 &&
                             std::llabs(start - readStart) <= kSameMomentSeconds))
            return read;
    }
    return -1;
}

double RecordingTrack::OffsetOfClip(int32_t clip, const std::vector<ClipEntry>& listed) const
{
    // A result of -1 matches no entry of clips, so an unknown clip falls through to 0.
    const int32_t read = ReadClipFor(clip, listed);
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i] == read)
            return clipOffsets[i];
    }
    return 0;
}

void ApplyClockOffset(RecordingTrack& track, const ClockOffset& clock)
{
    track.startTime = clock.Apply(track.startTime);
    for (TrackPoint& p : track.points)
        p.time = clock.Apply(p.time);
}
