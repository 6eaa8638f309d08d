#pragma once

#include <string>
#include <vector>

// Extra libVLC arguments for both players: "--quiet" (libVLC's log off) unless the log is wanted,
// then $VELMOR_VLC_ARGS split at blanks (for example "--aout=dummy" on a machine without a sound
// card, as the tests run).
std::vector<std::string> ExtraPlayerArguments();

// Whether the libraries' logs (libVLC's, the web engine's start report) go to standard error:
// $VELMOR_VERBOSE set to anything but "" or "0".
bool LibraryLogsWanted();
// Asks for those logs for the rest of this process (the viewer's --verbose).
void ShowLibraryLogs();
