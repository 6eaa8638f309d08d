/*
 * Prints the driving figures of each recording found under a path, as a tab-separated row or a
 * JSON object apiece. The library is loaded without list views; each group's track then goes to
 * ComputeRecordingFigures, and the result to RecordingJson or RecordingRow. The text is gathered
 * in one string and written after the last group, so a failed load prints no heading.
 */
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/LibraryCommands.h"
#include "cli/SourceLoad.h"

#include "library/RecordingFigures.h"
#include "parser/TextFormat.h"

#include <cstdio>

namespace {

// format must take exactly one double. A missing figure becomes null in the table as well as in
// the JSON, which keeps it apart from a measured zero.
std::string NumberOrNull(const std::optional<double>& value, const char* format)
{
    return value ? FormatC(format, *value) : "null";
}

std::string EndJson(const std::optional<TrackEnd>& end)
{
    if (!end)
        return "null";
    // Six decimals of a degree of latitude are about 0.1 m on the ground.
    return FormatC("{\"time\": %lld, \"latitude\": %.6f, \"longitude\": %.6f}",
                   static_cast<long long>(end->time), end->latitude, end->longitude);
}

std::string RecordingJson(const ClipGroup& group, const RecordingFigures& f)
{
    return FormatC("{\"number\": %d, \"clipCount\": %d, ", group.number, group.clipCount) +
           "\"distanceMeters\": " + NumberOrNull(f.distanceMeters, "%.1f") +
           ", \"drivingSeconds\": " + NumberOrNull(f.drivingSeconds, "%.1f") +
           FormatC(", \"totalSeconds\": %.1f", f.totalSeconds) +
           ", \"maxSpeedKmh\": " + NumberOrNull(f.maxSpeedKmh, "%.0f") +
           ", \"averageMovingSpeedKmh\": " + NumberOrNull(f.averageMovingSpeedKmh, "%.1f") +
           ", \"start\": " + EndJson(f.start) + ", \"end\": " + EndJson(f.end) + "}";
}

std::string EndText(const std::optional<TrackEnd>& end)
{
    // An end with a position but a zero time still shows the position, as in "-
    // 48.100000,11.500000". With no end at all the cell is a single "-".
    return end ? (end->time ? LocalClockText(end->time) : "-") + FormatC(" %.6f,%.6f", end->latitude, end->longitude) : "-";
}

std::string RecordingRow(const ClipGroup& group, const RecordingFigures& f)
{
    // Metres become kilometres only if there is a distance, and the optional is rebuilt so that an
    // empty one stays empty: 12345.6 m prints as "12.346 km". The cells follow the order of the
    // heading in RunTripCommand.
    return FormatC("G%d\t%d\t", group.number, group.clipCount) +
           NumberOrNull(f.distanceMeters ? std::optional(*f.distanceMeters / 1000) : std::nullopt,
                        "%.3f km") +
           "\t" + NumberOrNull(f.drivingSeconds, "%.0f s") + FormatC("\t%.0f s\t", f.totalSeconds) +
           NumberOrNull(f.maxSpeedKmh, "%.0f km/h") + "\t" +
           NumberOrNull(f.averageMovingSpeedKmh, "%.1f km/h") + "\t" + EndText(f.start) + "\t" +
           EndText(f.end) + "\n";
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips trip [--json] PATH\n");
    return kExitUsage;
}

} // namespace

int RunTripCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    bool json = false;
    std::string path;
    if (!ParseJsonAndPath(args, json, path))
        return Usage();
    CClipLibrary library;
    library.SetClock(clock);
    int filesSeen = 0;
    if (const int exit = LoadSourceLikeViewer(path, library, filesSeen); exit != kExitOk)
        return exit;

    std::string out = json ? "{\"recordings\": [" :
                             "Group\tClips\tDistance\tDriving\tTotal\tMax Speed\tAverage Speed\t"
                             "Start\tEnd\n";
    for (const ClipGroup& group : library.Groups()) {
        const RecordingFigures figures = ComputeRecordingFigures(library.GroupTrack(group.number));
        // The comma depends on the group number: group 0 opens the array without one and a group
        // with any other number puts one in front. This relies on the numbering starting at 0.
        if (json)
            out += (group.number ? ", " : "") + RecordingJson(group, figures);
        else
            out += RecordingRow(group, figures);
    }
    if (json)
        out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return kExitOk;
}
