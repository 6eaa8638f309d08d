#include "cli/CliCommand.h"
#include "cli/InfoCommand.h"

const std::vector<CliCommand>& CliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"info", "info [--json] FILE...", RunInfoCommand},
    };
    return commands;
}
