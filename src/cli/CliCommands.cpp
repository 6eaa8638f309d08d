#include "cli/CliCommand.h"
#include "cli/LibraryCommands.h"

const std::vector<CliCommand>& CliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"scan", "scan [--json] PATH", RunScanCommand},
        {"gps", "gps [--format csv|gpx] FILE", RunGpsCommand},
    };
    return commands;
}
