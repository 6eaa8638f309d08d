#pragma once

#include "settings/ClockOffset.h"

#include <string>
#include <vector>

// velmor-clips info [--json] FILE...: the clip record of each file, parsed by the viewer's
// rules (a name ending in ".AVI", in any case, takes the AVI parser, any other the MOV parser).
int RunInfoCommand(const std::vector<std::string>& args, const ClockOffset& clock);
