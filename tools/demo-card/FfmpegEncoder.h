#pragma once

#include "DemoPlan.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// The ffmpeg command line that encodes the picture (and, for front cameras, the tone) of a clip
// into the given output file. Fixed encoder settings and no metadata, so that the same clip
// always gives the same bytes.
std::vector<std::string> EncodeArguments(const std::string& ffmpeg, const DemoClip& clip,
                                         const ClockTime& start,
                                         const std::filesystem::path& output);

// Starts a program with the arguments (argv[0] looked up in PATH), standard input from
// /dev/null. Returns its process id; throws std::runtime_error when it cannot be started.
pid_t StartProgram(const std::vector<std::string>& arguments);
