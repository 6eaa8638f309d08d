#include "cli/CliCommand.h"
#include "cli/CliText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void Help()
{
    std::printf("usage: velmor-clips COMMAND [ARGS]\n"
                "       velmor-clips --help | --version\n\n"
                "Reads the clips a dash camera writes, by the rules of the Velmor PC Viewer.\n\n"
                "commands:\n");
    for (const CliCommand& c : CliCommands())
        std::printf("  %-30s %s\n", c.usage, c.summary);
    std::printf("\noptions:\n"
                "  %-30s %s\n  %-30s %s\n\n", "-h, --help",
                "this text; after a command, that command's usage", "--version",
                "the program's version");
    std::printf("Exit status: 0 on success, 1 when a file could not be used, 2 on a usage "
                "error.\nSee velmor-clips(1).\n");
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips COMMAND [ARGS]\ncommands:\n");
    for (const CliCommand& c : CliCommands())
        std::fprintf(stderr, "  %s\n", c.usage);
    std::fprintf(stderr, "Try 'velmor-clips --help' for more information.\n");
    return kExitUsage;
}

bool IsHelp(const char* arg)
{
    return std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0;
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
        return Usage();
    if (IsHelp(argv[1])) {
        Help();
        return FinishOutput(kExitOk);
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmor-clips %s\n", VELMOR_VERSION);
        return FinishOutput(kExitOk);
    }
    for (const CliCommand& c : CliCommands()) {
        if (std::strcmp(argv[1], c.name) != 0)
            continue;
        if (argc > 2 && IsHelp(argv[2])) {
            std::printf("usage: velmor-clips %s\n", c.usage);
            return FinishOutput(kExitOk);
        }
        return FinishOutput(c.run(std::vector<std::string>(argv + 2, argv + argc)));
    }
    std::fprintf(stderr, "velmor-clips: unknown command '%s'\n", SafeText(argv[1]).c_str());
    return Usage();
}
