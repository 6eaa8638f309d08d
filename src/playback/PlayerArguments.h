#pragma once

#include <string>
#include <vector>

// Extra libVLC arguments for both players, from $VELMOR_VLC_ARGS split at blanks (for example
// "--aout=dummy" on a machine without a sound card, as the tests run). Empty when unset.
std::vector<std::string> ExtraPlayerArguments();
