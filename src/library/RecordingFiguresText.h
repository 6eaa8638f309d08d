#pragma once

#include "library/RecordingFigures.h"

#include <optional>
#include <string>

// The recording's figures as the group list shows them, in kilometres and km/h or in miles and
// mph (unitKmh false). Numbers always use "." as the decimal mark.

// The distance with one decimal: "1.3 km" or "0.8 mi"; empty for a recording without a fix.
std::string DistanceText(const std::optional<double>& meters, bool unitKmh);

// The group row's tooltip in the interface language, one short line each: distance, driving
// time, total time, top speed, average moving speed, start and end (local time and place).
// A recording without a fix has its total time and a line that says so.
std::string RecordingFiguresText(const RecordingFigures& figures, bool unitKmh);
