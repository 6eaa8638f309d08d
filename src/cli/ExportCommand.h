#pragma once

#include "settings/ClockOffset.h"

#include <string>
#include <vector>

// velmor-clips export --from TIME --to TIME [--layout front|rear|side-by-side|pip]
// [--overlay time,speed,position,g] [--inset] [--mirror-rear] [--crf N] OUT.mp4 PATH: the
// stretch of the recording of PATH that holds both times as one video, with its GPX beside it;
// progress on standard error. TIME and what is burnt in are the camera's clock corrected by clock.
int RunExportCommand(const std::vector<std::string>& args, const ClockOffset& clock);
