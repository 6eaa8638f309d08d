#pragma once

#include "library/ClipEntry.h"
#include "library/EventRules.h"
#include "library/RecordingTrack.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where an event happened: the fix nearest to it in time.
struct EventPlace {
    double latitude = 0;
    double longitude = 0;
};

// One event of a recording, on the clip that shows it (a pair's front file).
struct RecordingEvent {
    EventKind kind = EventKind::Shock;
    int32_t group = -1;
    int32_t clip = -1;            // listed clip
    int64_t timeMs = 0;           // from the clip's start
    double offsetSeconds = 0;     // on the recording's timeline
    std::optional<double> strengthG; // none for EventKind::Locked
    bool locked = false;          // its clip carries the name lock or the read-only lock
    std::optional<EventPlace> place;

    bool operator==(const RecordingEvent&) const = default;
};

// A fix further than this from an event in time does not say where it happened.
inline constexpr double kEventPlaceSeconds = 1.0;

// The G-sensor block of a listed clip (empty when it cannot be read).
using GSensorBlockReader = std::function<std::vector<uint8_t>(int32_t clip)>;

// The events of group, whose route is track: shocks in the G-sensor samples of each moment's
// clip (none for thresholdG 0), hard braking and acceleration in the fixes, merged per kind, and
// the locks of its clips. In time order.
std::vector<RecordingEvent> FindRecordingEvents(const std::vector<ClipEntry>& clips,
                                                const ClipGroup& group,
                                                const RecordingTrack& track,
                                                const GSensorBlockReader& readGSensor,
                                                double thresholdG);

// The events of every group, read from the clips' files; groups in order. stop, when given, is
// asked before each group: true gives up (what was found so far is returned).
std::vector<RecordingEvent> FindListEvents(const std::vector<ClipEntry>& clips,
                                           const std::vector<ClipGroup>& groups,
                                           double thresholdG,
                                           const std::function<bool()>& stop = {});

// The events of group (in the order found); empty when it has none.
std::vector<RecordingEvent> EventsOfGroup(const std::vector<RecordingEvent>& events, int group);

// N and P play a recording from this long before an event, to show what led to it.
inline constexpr double kEventLeadSeconds = 5.0;

// Where N (forward) or P plays from, at now on the recording's timeline: kEventLeadSeconds before
// the next or previous event of events (one recording's, in time order), never before 0. An event
// whose lead-in holds now is the one just jumped to: N passes it, P goes to the one before.
// Before the first event P goes to the recording's start; after the last N finds none.
std::optional<double> EventJumpTarget(const std::vector<RecordingEvent>& events, double now,
                                      bool forward);
