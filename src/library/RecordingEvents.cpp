/*
 * Finds the events of a recording from shocks in the G-sensor data, speed changes along the route
 * and locks on the clips. MomentsOf first gathers the files filmed together. The detections are
 * then brought onto the recording's timeline and merged, and EventAt turns each offset back into a
 * clip, a time within it and a place. Locks come last, as they add an event only where a moment
 * has none. FindListEvents repeats this for each group with readers over the clips' files, and
 * EventJumpTarget searches a finished list, relying on its time order.
 */
#include "library/RecordingEvents.h"

#include "library/ClipLibrary.h"
#include "parser/DecodingRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

struct Moment {
    int32_t shown = -1;   // the clip events are listed on: the first file of the moment
    int32_t read = -1;    // the clip the route was read from
    double offset = 0;    // on the recording's timeline
    bool locked = false;  // any file of the moment carries a lock
};

bool SameMoment(const ClipEntry& a, const ClipEntry& b)
{
    // A start time of 0 matches nothing; otherwise two clips without a time would differ by 0 and
    // pass as one moment.
    return a.info.startTime != 0 && b.info.startTime != 0 &&
           std::llabs(a.info.startTime - b.info.startTime) <= kSameMomentSeconds;
}

// The track's moments with the files filmed at them. A lock on either file of a pair locks the
// moment: the camera locks both, and a user may have unlocked only one.
std::vector<Moment> MomentsOf(const std::vector<ClipEntry>& clips, const ClipGroup& group,
                              const RecordingTrack& track)
{
    std::vector<Moment> moments;
    // Limited to the list's size, so a group reaching past the end cannot index outside clips.
    const int32_t end = std::min<int32_t>(group.firstClip + group.clipCount,
                                          static_cast<int32_t>(clips.size()));
    for (size_t i = 0; i < track.clips.size(); ++i) {
        Moment m{track.clips[i], track.clips[i], track.clipOffsets[i], false};
        const ClipEntry& read = clips[static_cast<size_t>(m.read)];
        for (int32_t c = group.firstClip; c < end; ++c) {
            const ClipEntry& other = clips[static_cast<size_t>(c)];
            // The clip that was read belongs to its moment even when its start time is 0 and
            // SameMoment would refuse it.
            if (c != m.read && !SameMoment(read, other))
                continue;
            // The lowest list index becomes the listed clip, which may differ from the one the
            // data is read from.
            m.shown = std::min(m.shown, c);
            m.locked = m.locked || other.flags != 0;
        }
        moments.push_back(m);
    }
    return moments;
}

// The rate byte counts double: 5 means 10 samples per second. Without it the rate follows from the
// clip's length, 600 samples in 60000 ms giving 10 as well. 0 means that neither is known.
double SamplesPerSecond(const ClipInfo& info, size_t count)
{
    if (info.GSensorRateByte() != 0)
        return info.GSensorRateByte() * 1000.0 / 500.0;
    return info.durationMs > 0 ? static_cast<double>(count) * 1000.0 / info.durationMs : 0.0;
}

std::vector<EventDetection> ShocksOf(const std::vector<ClipEntry>& clips, const Moment& m,
                                     const GSensorBlockReader& read, double thresholdG)
{
    // Returns before the read, so a threshold of 0 also saves loading the block.
    if (thresholdG <= 0)
        return {};
    const std::vector<uint8_t> block = read(m.read);
    std::vector<GSensorSample> samples(block.size() / GSensorSample::kSize);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = GSensorSampleAt(block, static_cast<uint32_t>(i));
    const ClipInfo& info = clips[static_cast<size_t>(m.read)].info;
    std::vector<EventDetection> found =
        FindShocks(samples, SamplesPerSecond(info, samples.size()), thresholdG);
    // FindShocks sees only this clip's samples and counts from its start; the moment's offset
    // moves the result onto the recording's timeline, where the speed changes already are.
    for (EventDetection& d : found)
        d.seconds += m.offset;
    return found;
}

// The moment whose clip holds offset on the recording's timeline.
const Moment& MomentAt(const std::vector<Moment>& moments, double offset)
{
    // moments must not be empty and must be in time order. An offset before the first moment gives
    // the first. The tiny tolerance lets an offset equal to a clip's start, apart from rounding,
    // fall into that clip and not the one before.
    size_t at = 0;
    while (at + 1 < moments.size() && moments[at + 1].offset <= offset + 1e-9)
        ++at;
    return moments[at];
}

std::optional<EventPlace> PlaceAt(const std::vector<TrackPoint>& points, double offset)
{
    auto next = std::lower_bound(points.begin(), points.end(), offset,
                                 [](const TrackPoint& p, double t) { return p.offsetSeconds < t; });
    // Compares the fixes on both sides of offset; on a tie the earlier one is taken. Having no fix
    // at all, or none close enough, leaves the event without a place.
    const TrackPoint* best = nullptr;
    if (next != points.end())
        best = &*next;
    if (next != points.begin()) {
        const TrackPoint& before = *std::prev(next);
        if (!best || offset - before.offsetSeconds <= best->offsetSeconds - offset)
            best = &before;
    }
    if (!best || std::abs(best->offsetSeconds - offset) > kEventPlaceSeconds + 1e-9)
        return std::nullopt;
    return EventPlace{best->latitude, best->longitude};
}

RecordingEvent EventAt(const std::vector<Moment>& moments, const RecordingTrack& track,
                       int32_t group, EventKind kind, double offset)
{
    const Moment& m = MomentAt(moments, offset);
    RecordingEvent e;
    e.kind = kind;
    e.group = group;
    e.clip = m.shown;
    e.offsetSeconds = offset;
    // Offset 125.5 in a moment starting at 120 gives 5500 ms. The lower limit covers an offset
    // slightly before the moment's start, which MomentAt can return.
    e.timeMs = std::max<int64_t>(0, std::llround((offset - m.offset) * 1000.0));
    e.locked = m.locked;
    e.place = PlaceAt(track.points, offset);
    return e;
}

std::string PathOf(const ClipEntry& clip)
{
    return (std::filesystem::path(clip.rootFolder) / clip.subPath / clip.name).string();
}

} // namespace

std::vector<RecordingEvent> FindRecordingEvents(const std::vector<ClipEntry>& clips,
                                                const ClipGroup& group,
                                                const RecordingTrack& track,
                                                const GSensorBlockReader& readGSensor,
                                                double thresholdG)
{
    const std::vector<Moment> moments = MomentsOf(clips, group, track);
    // MomentAt needs at least one moment, and this return guarantees it for the EventAt calls
    // below.
    if (moments.empty())
        return {};
    std::vector<EventDetection> detections = FindSpeedChanges(track.points);
    for (const Moment& m : moments) {
        const std::vector<EventDetection> shocks = ShocksOf(clips, m, readGSensor, thresholdG);
        detections.insert(detections.end(), shocks.begin(), shocks.end());
    }
    std::vector<RecordingEvent> events;
    // Merging waits until each moment has added its shocks, so detections on both sides of a clip
    // boundary are seen together.
    for (const EventDetection& d : MergeDetections(std::move(detections))) {
        events.push_back(EventAt(moments, track, group.number, d.kind, d.seconds));
        events.back().strengthG = d.strengthG;
    }
    // A locked clip without an event of its own is one at its start: the camera locked it for a
    // reason the data does not show, or the user did.
    for (const Moment& m : moments) {
        // events grows during this loop, so two moments listed on the same clip give a single lock
        // event.
        const bool holdsEvent = std::any_of(events.begin(), events.end(), [&m](const auto& e) {
            return e.clip == m.shown;
        });
        if (m.locked && !holdsEvent)
            events.push_back(EventAt(moments, track, group.number, EventKind::Locked, m.offset));
    }
    // Lock events were appended at the end and have to be moved to their time. The stable sort
    // keeps a detected event ahead of a lock event at the same offset.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.offsetSeconds < b.offsetSeconds;
    });
    return events;
}

std::vector<RecordingEvent> FindListEvents(const std::vector<ClipEntry>& clips,
                                           const std::vector<ClipGroup>& groups,
                                           double thresholdG, const std::function<bool()>& stop)
{
    // Both readers hold clips by reference and are used only within this call.
    auto gps = [&clips](int32_t c) {
        const ClipEntry& clip = clips[static_cast<size_t>(c)];
        return ReadTelemetryBlock(PathOf(clip), clip.info.gpsOffset, clip.info.gpsSize);
    };
    auto gsensor = [&clips](int32_t c) {
        const ClipEntry& clip = clips[static_cast<size_t>(c)];
        return ReadTelemetryBlock(PathOf(clip), clip.info.gsensorOffset, clip.info.gsensorSize);
    };
    std::vector<RecordingEvent> events;
    for (const ClipGroup& group : groups) {
        if (stop && stop())
            break;
        const RecordingTrack track = ReadRecordingTrack(clips, group, gps);
        const std::vector<RecordingEvent> found =
            FindRecordingEvents(clips, group, track, gsensor, thresholdG);
        events.insert(events.end(), found.begin(), found.end());
    }
    return events;
}

std::vector<RecordingEvent> EventsOfGroup(const std::vector<RecordingEvent>& events, int group)
{
    std::vector<RecordingEvent> of;
    std::copy_if(events.begin(), events.end(), std::back_inserter(of),
                 [group](const RecordingEvent& e) { return e.group == group; });
    return of;
}

std::optional<double> EventJumpTarget(const std::vector<RecordingEvent>& events, double now,
                                      bool forward)
{
    // Half a second of slack for the play time that passed since a jump; two seconds back, so
    // that P right after a jump does not land on the same event again.
    constexpr double kAhead = 0.5;
    constexpr double kBack = 2.0;
    auto target = [](const RecordingEvent& e) {
        // An event in the first seconds has its target at 0, not before the recording.
        return std::max(0.0, e.offsetSeconds - kEventLeadSeconds);
    };
    if (forward) {
        for (const RecordingEvent& e : events) {
            // At 100 with events at 105.3 and 130, the targets are 100.3 and 125; the first is not
            // past 100.5, so the jump goes to 125.
            if (target(e) > now + kAhead)
                return target(e);
        }
        return std::nullopt;
    }
    // Searched from the latest event back. At 101 with events at 65 and 105, the target 100 is not
    // below 99, so the jump goes to 60.
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (target(*e) < now - kBack)
            return target(*e);
    }
    return 0.0;
}
