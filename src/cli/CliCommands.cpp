#include "cli/CliCommand.h"
#include "cli/InfoCommand.h"
#include "cli/LibraryCommands.h"

const std::vector<CliCommand>& CliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"info", "info [--json] FILE...", RunInfoCommand},
        {"scan", "scan [--json] PATH", RunScanCommand},
        {"gps", "gps [--format csv|gpx] FILE", RunGpsCommand},
    };
    return commands;
}
