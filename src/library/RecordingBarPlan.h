#pragma once

#include "library/RecordingTrack.h"

#include <cstdint>
#include <vector>

// The recording bar under the position slider: the whole recording from x = 0 to width - 1,
// clip boundaries as ticks, each pixel column coloured by the speed driven there.

// Colour of a column without a fix near it (0xRRGGBB).
inline constexpr uint32_t kNoFixColour = 0x5a5a5a;

// The map's route colours: 20 km/h steps from below 20 to 120 and more.
uint32_t SpeedColour(double kmh);

// The column of offsetSeconds on a bar width pixels wide for a recording totalSeconds long,
// within 0 .. width - 1; 0 when the recording or the bar has no length.
int RecordingBarX(double offsetSeconds, double totalSeconds, int width);
// The offset a click at column x stands for (the column's start), within 0 .. totalSeconds.
double RecordingBarOffset(int x, double totalSeconds, int width);

struct RecordingBarPlan {
    std::vector<uint32_t> columns; // one colour per pixel column
    std::vector<int> ticks;        // the column where each clip after the first starts
};

// A column takes the speed of the fix nearest its middle, when that fix lies within
// kBarFixReachSeconds (or half a column, on a narrow bar) of it; else the no-fix colour.
inline constexpr double kBarFixReachSeconds = 1.5;
RecordingBarPlan PlanRecordingBar(const RecordingTrack& track, int width);
