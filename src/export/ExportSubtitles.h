#pragma once

#include "export/ExportChoices.h"
#include "export/ExportSource.h"

#include <string>

// A fix is shown until the next one, but no longer than this: past it the overlay says that
// there is no fix (a tunnel), with the clock going on.
inline constexpr double kFixHoldSeconds = 1.0;

// The overlay of a stretch as an ASS subtitle script for a picture width x height, times from
// the stretch's start: one event per GPS fix (its clock, speed in the chosen unit, position and
// the G values at its time, each as overlay chooses), and where the track has no fix one event
// per second with the camera's clock and no speed or position. The text is white on a dark box
// in the bottom left corner, in Liberation Sans.
std::string ExportSubtitles(const ExportSource& source, ExportStretch stretch,
                            const ExportOverlay& overlay, bool speedInKmh, int width, int height);
