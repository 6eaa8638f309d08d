/*
 * Runs the command named by the first argument, after answering the help and version options
 * itself. The table from CliCommands feeds both the help texts and the dispatch, so they list the
 * same commands. Clock offset options ahead of a "--" are removed from the arguments and handed to
 * the command as a separate value. Results pass through FinishOutput, which can turn a success
 * into a file error if standard output could not be written.
 */
#include "cli/CliCommand.h"
#include "cli/CliText.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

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
                "  %-30s %s\n  %-30s %s\n  %-30s %s\n\n", "-h, --help",
                "this text; after a command, that command's usage", "--version",
                "the program's version", "--clock-offset +HH:MM|-HH:MM",
                "after a command: every time moved by the camera clock's error");
    std::printf("Exit status: 0 on success, 1 when a file could not be used, 2 on a usage "
                "error.\nSee velmor-clips(1).\n");
}

// Takes every --clock-offset VALUE and --clock-offset=VALUE before a "--" out of args; the last
// one counts. False with a message when a value is missing or malformed.
bool TakeClockOffset(std::vector<std::string>& args, ClockOffset& clock)
{
    constexpr std::string_view kOption = "--clock-offset";
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The "--" is copied along with what follows it, so the command still meets it and can
            // end its own options there.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // Stays empty for arguments that are not this option, which are passed on in their order.
        // "--clock-offset=+01:30" gives "+01:30", while "--clock-offsets" matches neither form.
        // The separate form takes the next argument whatever it is; with none left, the value is
        // an empty string and is judged by Parse like any other.
        std::optional<std::string> value;
        if (arg == kOption)
            value = i + 1 < args.size() ? args[++i] : std::string();
        else if (arg.starts_with(std::string(kOption) + "="))
            value = arg.substr(kOption.size() + 1);
        if (!value) {
            rest.push_back(arg);
            continue;
        }
        const std::optional<ClockOffset> parsed = ClockOffset::Parse(*value);
        if (!parsed) {
            std::fprintf(stderr, "velmor-clips: invalid clock offset '%s': expected +HH:MM or -HH:MM\n",
                         SafeText(*value).c_str());
            return false;
        }
        clock = *parsed;
    }
    // args is replaced only after each offset has parsed, so a failure leaves the caller's list as
    // it was.
    args = std::move(rest);
    return true;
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
    // Both tests are needed: fflush reports on what was still buffered, while ferror remembers a
    // write that failed earlier.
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
        // Help is recognised only directly after the command name. Further along, "-h" goes to the
        // command as an ordinary argument.
        if (argc > 2 && IsHelp(argv[2])) {
            std::printf("usage: velmor-clips %s\n", c.usage);
            return FinishOutput(kExitOk);
        }
        // Program and command names are left out. argc is at least 2 here, so the range is valid
        // and may be empty.
        std::vector<std::string> args(argv + 2, argv + argc);
        ClockOffset clock;
        // The message has been printed by TakeClockOffset, so no usage text follows.
        if (!TakeClockOffset(args, clock))
            return kExitUsage;
        return FinishOutput(c.run(args, clock));
    }
    std::fprintf(stderr, "velmor-clips: unknown command '%s'\n", SafeText(argv[1]).c_str());
    return Usage();
}
