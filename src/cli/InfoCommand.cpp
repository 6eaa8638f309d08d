/*
 * Prints the parsed record of each named clip, as one JSON object per line or as an indented text
 * block. The arguments are sorted out first, so a usage error ends the run before a file is
 * parsed. Each file is then handled on its own: it is parsed, its start time is moved by the clock
 * offset, and one record goes to standard output whether or not the parsing worked. A failed file
 * also goes to ReportFailure, whose result becomes the exit status while the loop carries on with
 * the next file.
 */
#include "cli/InfoCommand.h"

#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/JsonText.h"
#include "parser/TextFormat.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace {

// A null c stands for a file that could not be parsed. Its record holds just the path and "ok":
// false, so a reader has to test ok before looking for the other keys.
std::string JsonRecord(const std::string& path, const ClipInfo* c)
{
    std::string out = "{\"path\": " + JsonString(path);
    if (!c)
        return out + ", \"ok\": false}";
    out += FormatC(", \"ok\": true, \"gpsOffset\": %" PRIu64 ", \"gpsSize\": %" PRIu32
                   ", \"gsensorOffset\": %" PRIu64 ", \"gsensorSize\": %" PRIu32
                   ", \"width\": %u, \"height\": %u, \"startTime\": %" PRId64 ", \"duration\": %" PRId64
                   ", \"durationMs\": %" PRIu32 ", \"fileSize\": %" PRIu64 ", \"gpsRate\": %" PRIu32
                   ", \"gsensorRate\": %" PRIu32 "}",
                   c->gpsOffset, c->gpsSize, c->gsensorOffset, c->gsensorSize, unsigned{c->width},
                   unsigned{c->height}, c->startTime, c->duration, c->durationMs, c->fileSize, c->gpsRate,
                   c->gsensorRate);
    return out;
}

// Zero counts as no start time. If LocalClockText returns an empty string, the bare number is
// printed, so the value is not lost.
std::string LocalTimeText(int64_t seconds)
{
    if (seconds == 0)
        return "unknown";
    const std::string text = LocalClockText(seconds);
    if (text.empty())
        return FormatC("%" PRId64, seconds);
    return FormatC("%s (%" PRId64 ")", text.c_str(), seconds);
}

std::string TextBlock(const std::string& path, const ClipInfo& c)
{
    std::string out = SafeText(path);
    out += '\n';
    out += FormatC("  picture     %ux%u\n", unsigned{c.width}, unsigned{c.height});
    out += "  start       " + LocalTimeText(c.startTime) + "\n";
    out += FormatC("  length      %" PRId64 " s (%" PRIu32 " ms)\n", c.duration, c.durationMs);
    out += FormatC("  file size   %" PRIu64 " bytes\n", c.fileSize);
    out += FormatC("  GPS         offset %" PRIu64 ", %" PRIu32 " bytes (%" PRIu32 " records), rate word 0x%08" PRIx32
                   " (%u per second)\n",
                   c.gpsOffset, c.gpsSize, c.GpsRecordCount(), c.gpsRate, unsigned{c.GpsRateByte()});
    out += FormatC("  G-sensor    offset %" PRIu64 ", %" PRIu32 " bytes (%" PRIu32 " samples), rate word 0x%08" PRIx32
                   "\n",
                   c.gsensorOffset, c.gsensorSize, c.GSensorSampleCount(), c.gsensorRate);
    return out;
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips info [--json] FILE...\n");
    return kExitUsage;
}

} // namespace

int RunInfoCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    bool json = false;
    std::vector<std::string> files;
    // Set by "--", after which each argument is a file, even one that starts with a dash. A lone
    // "-" is a file name too, since the option test wants more than one character.
    bool optionsDone = false;
    for (const std::string& arg : args) {
        if (!optionsDone && arg == "--json")
            json = true;
        else if (!optionsDone && arg == "--")
            optionsDone = true;
        else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
            return Usage();
        else
            files.push_back(arg);
    }
    if (files.empty())
        return Usage();

    // Not set back to kExitOk inside the loop, so one bad file among good ones still shows in the
    // status.
    int exit = kExitOk;
    for (const std::string& file : files) {
        ClipInfo info;
        const ClipReadFailure failure = ParseClipFile(file, info);
        info.startTime = clock.Apply(info.startTime);
        if (failure.Failed())
            exit = ReportFailure(file, failure.Text());
        std::string text;
        if (json)
            text = JsonRecord(file, failure.Failed() ? nullptr : &info) + "\n";
        else if (failure.Failed())
            text = SafeText(file) + "\n  error       " + failure.Text() + "\n";
        else
            text = TextBlock(file, info);
        std::fputs(text.c_str(), stdout);
    }
    return exit;
}
