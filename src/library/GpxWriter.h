#pragma once

#include "library/RecordingTrack.h"

#include <string>

// A GPX 1.1 document of a track: one <trk> named name, a new <trkseg> at each clip and at each
// gap the track does not join. Each point has its elevation, its time in UTC when the fix has a
// clock, and its speed in metres per second as the extension element velmor:speed
// (namespace urn:velmor:gpx:1; GPX 1.1 has no speed of its own).
std::string GpxDocument(const std::string& name, const RecordingTrack& track);
