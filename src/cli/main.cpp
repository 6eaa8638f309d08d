#include "cli/CliCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int Usage(FILE* out)
{
    std::fprintf(out, "usage: velmor-clips COMMAND [ARGS]\n\ncommands:\n");
    for (const CliCommand& c : CliCommands())
        std::fprintf(out, "  %s\n", c.usage);
    return out == stdout ? kExitOk : kExitUsage;
}

// Every command's output is complete only once standard output has been flushed: a full disk
// or a closed pipe is an error like any other, with its reason.
int FinishOutput(int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    std::fprintf(stderr, "velmor-clips: cannot write the output: %s\n", std::strerror(errno));
    return kExitFileError;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return Usage(stderr);
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)
        return Usage(stdout);
    for (const CliCommand& c : CliCommands()) {
        if (std::strcmp(argv[1], c.name) == 0)
            return FinishOutput(c.run(std::vector<std::string>(argv + 2, argv + argc)));
    }
    std::fprintf(stderr, "velmor-clips: unknown command '%s'\n", argv[1]);
    return Usage(stderr);
}
