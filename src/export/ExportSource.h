#pragma once

#include "library/RecordingTrack.h"

#include <algorithm>
#include <string>
#include <vector>

// What an export reads: the recording's moments (the front and rear files filmed at one time),
// its GPS track and its G-sensor samples, all on the recording's timeline.

// One video file of a moment; an empty path when the moment has no such file.
struct ExportFile {
    std::string path;
    int width = 0;
    int height = 0;
    bool hasAudio = false;

    bool Present() const { return !path.empty(); }
};

struct ExportMoment {
    double offsetSeconds = 0; // where the moment starts on the recording's timeline
    double seconds = 0;       // its length
    ExportFile front;         // the single camera's file counts as the front file
    ExportFile rear;
};

// One G-sensor sample in G, placed on the recording's timeline.
struct ExportGSample {
    double offsetSeconds = 0;
    double x = 0;
    double y = 0;
    double z = 0;
};

struct ExportSource {
    std::string name;                   // the recording's first clip, for names and titles
    std::vector<ExportMoment> moments;  // in time order
    RecordingTrack track;
    std::vector<ExportGSample> gSamples; // in time order
};

// A stretch of a recording: from and to on its timeline, in seconds.
struct ExportStretch {
    double from = 0;
    double to = 0;

    double Seconds() const { return to - from; }
};

// The stretch an event is exported with: 10 s before it to 10 s after, kept inside the recording
// (an event near either end gets a shorter stretch rather than one that runs off the timeline).
inline ExportStretch EventStretch(double eventSeconds, double recordingSeconds)
{
    constexpr double kAroundSeconds = 10;
    return {std::max(0.0, eventSeconds - kAroundSeconds),
            std::min(recordingSeconds, eventSeconds + kAroundSeconds)};
}
