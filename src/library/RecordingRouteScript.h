#pragma once

#include "library/RecordingTrack.h"

#include <cstddef>
#include <string>
#include <vector>

// The statements that draw a recording's route on a map page (the page's recording_* functions).
// A route goes as flat arrays of kRoutePointsPerStatement points, a few statements even for a
// 2-hour drive at 10 fixes a second, instead of one statement per fix.
inline constexpr size_t kRoutePointsPerStatement = 4000;

enum class RouteColour { BySpeed, Single };

// Clears the page's recording, adds every point and shows the route (fitted into view).
// speedUnit names the legend's unit: "km/h" or "mph".
std::vector<std::string> RecordingRouteStatements(const RecordingTrack& track, RouteColour colour,
                                                  const std::string& speedUnit);

// The current clip's part: the track's points read from clip.
std::string CurrentClipStatement(const RecordingTrack& track, int32_t clip);

// How many of the track's points lie at or before offsetSeconds of the recording.
size_t DrivenPointCount(const RecordingTrack& track, double offsetSeconds);

std::string DrivenStatement(size_t count);
