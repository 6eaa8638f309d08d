#pragma once

#include "cli/JsonText.h"
#include "library/XmlText.h"
#include "settings/ClockOffset.h"

#include <string>
#include <vector>

// velmor-clips scan [--json] PATH: a folder tree or one file, loaded as the viewer loads it,
// printed with the columns of the group list and the clip list.
int RunScanCommand(const std::vector<std::string>& args, const ClockOffset& clock);

// velmor-clips gps [--format csv|gpx] [--group N] PATH: the decoded GPS records of one clip, or
// recording N of a card or folder as one track.
int RunGpsCommand(const std::vector<std::string>& args, const ClockOffset& clock);

// velmor-clips trip [--json] PATH: each recording's distance, times, speeds, start and end.
int RunTripCommand(const std::vector<std::string>& args, const ClockOffset& clock);
