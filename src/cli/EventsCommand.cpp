/*
 * Loads a source into a clip library, finds the events of its recordings and prints them as one
 * JSON object or a tab-separated table. The arguments are split in two passes: the threshold is
 * taken out first and the rest goes to the parser shared with other sub-commands. The output is
 * gathered in one string and written at the end, so a failed load leaves standard output empty.
 */
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/LibraryCommands.h"
#include "cli/SourceLoad.h"

#include "library/RecordingEvents.h"
#include "parser/TextFormat.h"

#include <charconv>
#include <cstdio>

namespace {

// The event's clip index isn't checked, so the event must come from this library's own lists.
std::string ClipName(const CClipLibrary& library, const RecordingEvent& e)
{
    const ClipEntry& clip = library.Clips()[static_cast<size_t>(e.clip)];
    return clip.subPath + clip.name;
}

// Every object carries the same keys: a missing strength or place is written as null, not left
// out.
std::string EventJson(const CClipLibrary& library, const RecordingEvent& e)
{
    std::string out = FormatC("{\"group\": %d, \"clip\": ", e.group) +
                      JsonString(ClipName(library, e)) +
                      FormatC(", \"timeMs\": %lld, \"kind\": \"%s\", \"strength\": ",
                              static_cast<long long>(e.timeMs), EventKindName(e.kind));
    out += e.strengthG ? FormatC("%.2f", *e.strengthG) : "null";
    out += e.locked ? ", \"locked\": true" : ", \"locked\": false";
    out += e.place ? FormatC(", \"latitude\": %.6f, \"longitude\": %.6f}", e.place->latitude,
                             e.place->longitude)
                   : ", \"latitude\": null, \"longitude\": null}";
    return out;
}

// Seven columns in the order of the header line, with "-" for a missing strength or place. A time
// of 12340 ms shows as 12.3 s.
std::string EventRow(const CClipLibrary& library, const RecordingEvent& e)
{
    return FormatC("G%d\t", e.group) + SafeText(ClipName(library, e)) +
           FormatC("\t%.1f s\t%s\t", e.timeMs / 1000.0, EventKindName(e.kind)) +
           (e.strengthG ? FormatC("%.2f G", *e.strengthG) : "-") + (e.locked ? "\tyes\t" : "\tno\t") +
           (e.place ? FormatC("%.6f,%.6f", e.place->latitude, e.place->longitude) : "-") + "\n";
}

// One of the thresholds the viewer offers, 0 for none.
bool ParseThreshold(const std::string& text, double& threshold)
{
    // Any number from 0 to 10 passes. The whole text must be used up, so "1.5" is taken and "1.5g"
    // is not; "nan" fails both comparisons.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, threshold);
    return error == std::errc() && at == end && threshold >= 0 && threshold <= 10;
}

bool ParseArgs(const std::vector<std::string>& args, bool& json, double& threshold,
               std::string& path)
{
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--threshold") {
            rest.push_back(args[i]);
            continue;
        }
        // The step moves on to the value. When the option stands last, i reaches the size and the
        // test ends before args[i] is read.
        if (++i == args.size() || !ParseThreshold(args[i], threshold))
            return false;
    }
    return ParseJsonAndPath(rest, json, path);
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips events [--json] [--threshold G] PATH\n");
    return kExitUsage;
}

} // namespace

int RunEventsCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    bool json = false;
    double threshold = kDefaultShockThresholdG;
    std::string path;
    if (!ParseArgs(args, json, threshold, path))
        return Usage();
    CClipLibrary library;
    // The clock correction is set before the source is loaded.
    library.SetClock(clock);
    int filesSeen = 0;
    if (const int exit = LoadSourceLikeViewer(path, library, filesSeen); exit != kExitOk)
        return exit;

    const std::vector<RecordingEvent> events =
        FindListEvents(library.Clips(), library.Groups(), threshold);
    std::string out = json ? "{\"events\": [" : "Group\tClip\tTime\tKind\tStrength\tLocked\tPosition\n";
    // In JSON the separator goes before each event but the first, so an empty list gives a valid
    // "[]".
    for (size_t i = 0; i < events.size(); ++i) {
        if (json)
            out += (i ? ", " : "") + EventJson(library, events[i]);
        else
            out += EventRow(library, events[i]);
    }
    if (json)
        out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return kExitOk;
}
