#pragma once

#include "settings/ClockOffset.h"

#include <string>
#include <vector>

// velmor-clips kml [--out DIR] FILE: loads the file as the file source does, makes it the
// current clip and writes its KML file as the viewer's KML command does (by default into the
// viewer's KML folder); prints the path of the file.
int RunKmlCommand(const std::vector<std::string>& args, const ClockOffset& clock);
