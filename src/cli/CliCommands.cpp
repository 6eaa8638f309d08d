/*
 * Ties each sub-command's name, usage line and summary to the function that runs it. A row fills
 * the fields of CliCommand by position, so its three texts must keep their order: swapped texts
 * would still compile.
 */
#include "cli/CliCommand.h"
#include "cli/ExportCommand.h"
#include "cli/InfoCommand.h"
#include "cli/KmlCommand.h"
#include "cli/LibraryCommands.h"

const std::vector<CliCommand>& CliCommands()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<CliCommand> commands = {
        {"info", "info [--json] FILE...", "the clip record of each file", RunInfoCommand},
        {"scan", "scan [--json] PATH", "a card, folder or clip loaded as the viewer loads it",
         RunScanCommand},
        {"gps", "gps [--format csv|gpx] [--group N] PATH",
         "the decoded GPS records of a clip, or recording N of a card or folder", RunGpsCommand},
        {"trip", "trip [--json] PATH", "each recording's distance, driving time and speeds",
         RunTripCommand},
        {"events", "events [--json] [--threshold G] PATH",
         "each recording's shocks, hard braking and acceleration, and locked clips",
         RunEventsCommand},
        {"kml", "kml [--out DIR] FILE", "the clip's track as a KML file; prints its path",
         RunKmlCommand},
        {"export", "export --from TIME --to TIME [--layout L] [--overlay LIST] [--inset] [--mirror-rear] [--crf N] OUT.mp4 PATH",
         "a stretch of a recording as one video, with its GPX beside it", RunExportCommand},
    };
    return commands;
}
