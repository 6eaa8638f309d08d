#pragma once

#include "library/ClipEntry.h"
#include "library/RecordingFigures.h"
#include "library/RecordingTrack.h"
#include "settings/ClockOffset.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The recordings' figures read off the clips' GPS blocks away from the window's thread: what the
// reading needs (the listed clips, their paths, the groups) copied when the lists were filled,
// tagged with the number of that filling so that a result for an earlier one can be told apart.
struct FiguresJob {
    uint64_t filling = 0;
    std::vector<ClipEntry> clips;
    std::vector<std::string> paths; // paths[i] is clips[i]'s file
    std::vector<ClipGroup> groups;
    ClockOffset clock; // the correction of the camera's clock the tracks get
};

// One recording's figures and the track they were computed from.
struct GroupFigures {
    uint64_t filling = 0;
    int32_t group = -1;
    RecordingFigures figures;
    RecordingTrack track;
};

// Reads the groups' tracks one after the other and hands each result to deliver, on the caller's
// thread. Once stop is set no further block is read and nothing more is delivered.
void RunFiguresJob(const FiguresJob& job, const std::atomic<bool>& stop,
                   const std::function<void(GroupFigures)>& deliver);
