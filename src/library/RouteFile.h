#pragma once

#include "library/RecordingTrack.h"

#include <cstdint>
#include <string>

// A recording's route saved as a file of its own.
enum class RouteFormat { Gpx, Kml };

// The suggested name of a recording's route file: the first clip's name without its extension
// and the recording's local start time, "FILE0001_2026-03-01_10-00-00.gpx". A ":" becomes "-";
// other characters than letters, digits, "-", "_" and "." become "_", and so does a leading ".".
// Without a start time the clip's name alone, without a clip name "route".
std::string RouteFileName(const std::string& firstClipName, int64_t startTime, RouteFormat format);

// Writes the track as a GPX or KML document named name to path, replacing a file there whole or
// leaving it as it was. False with the reason in error otherwise.
bool WriteRouteFile(const std::string& path, RouteFormat format, const std::string& name,
                    const RecordingTrack& track, std::string& error);
