#pragma once

#include "settings/ClockOffset.h"

#include <string>
#include <vector>

// Exit statuses of velmor-clips.
enum CliExit { kExitOk = 0, kExitFileError = 1, kExitUsage = 2 };

// One sub-command of velmor-clips: its name, its usage line, what it prints (for --help) and
// the function that runs it with the arguments that follow the name (without --clock-offset)
// and the clock correction they gave.
struct CliCommand {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args, const ClockOffset& clock);
};

// The table of sub-commands, in the order the usage text lists them.
const std::vector<CliCommand>& CliCommands();
