#pragma once

#include "library/RecordingFigures.h"

#include <optional>
#include <string>

// The recording's figures as the group list shows them, in kilometres and km/h or in miles and
// mph (unitKmh false). Numbers always use "." as the decimal mark.

// The distance with one decimal: "1.3 km" or "0.8 mi"; empty for a recording without a fix.
std::string DistanceText(const std::optional<double>& meters, bool unitKmh);

// How the start and end lines give their clock: date and time (the group row's tooltip), or the
// time of day alone, with the end's date only where the drive ran past midnight (the figures
// panel, whose narrow column the date would overflow; the group list shows it).
enum class FiguresClock { DateAndTime, TimeOfDay };

// The recording's figures in the interface language, one short line each: distance, driving
// time, total time, top speed, average moving speed, start and end (local time and place).
// A recording without a fix has its total time and a line that says so.
std::string RecordingFiguresText(const RecordingFigures& figures, bool unitKmh,
                                 FiguresClock clock = FiguresClock::DateAndTime);
