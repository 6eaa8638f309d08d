/*
 * Prints GPS data as CSV or GPX in two ways. Without a recording number the path is one clip file,
 * whose telemetry block is read directly, and CSV then lists invalid records too. With a number
 * the path is loaded as a source and the chosen recording's joined track is printed. Both ways
 * build the whole text before writing it, so a failure leaves standard output empty.
 */
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/LibraryCommands.h"
#include "cli/SourceLoad.h"

#include "library/ClipLibrary.h"
#include "library/GpxWriter.h"
#include "library/RecordingTrack.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"

#include <charconv>
#include <cstdio>

namespace {

// An unusable position or clock leaves its fields empty but keeps the commas, so each row has the
// header's eight columns.
std::string CsvRow(uint32_t index, const GpsSample& s, const ClockOffset& clock)
{
    double lat = s.latitude;
    double lon = s.longitude;
    // The raw values are tested before they are converted; both steps must succeed for the
    // position to be printed.
    const bool position = IsUsableRawPosition(lat, lon) && ConvertPosition(lat, lon);
    std::string row = FormatC("%u,%d,", index, s.IsValidFix() ? 1 : 0);
    row += position ? FormatC("%.6f,%.6f,", lat, lon) : ",,";
    row += FormatC("%d,%u,%d,", s.altitude, s.speed, s.HeadingDegrees());
    // A year of 0 counts as no clock. Otherwise it is an offset from 2000, so 24 becomes 2024
    // before the correction is applied.
    if (s.year != 0 && IsValidClock(s.month, s.day, s.hour, s.minute, s.second)) {
        const CivilTime t = clock.Apply(
            CivilTime{2000 + s.year, s.month, s.day, s.hour, s.minute, s.second});
        row += FormatC("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
    }
    return row + "\n";
}

// A recording's track as CSV: one row per valid fix, with the clip it was read from and its
// offset from the recording's start.
std::string TrackCsv(const RecordingTrack& track, const std::vector<ClipEntry>& clips)
{
    std::string out = "clip,offset_s,latitude,longitude,altitude,speed_kmh,datetime\n";
    for (const TrackPoint& p : track.points) {
        out += SafeText(clips[static_cast<size_t>(p.clip)].name);
        out += FormatC(",%.1f,%.6f,%.6f,%d,%u,", p.offsetSeconds, p.latitude, p.longitude,
                       p.altitude, static_cast<unsigned>(p.speedKmh));
        // A point without a time gets an empty last field.
        out += (p.time ? LocalClockText(p.time) : std::string()) + "\n";
    }
    return out;
}

// One clip's records: CSV lists every record, GPX the clip's valid fixes as a track.
int PrintClip(const std::string& path, const std::string& format, const ClockOffset& clock)
{
    const size_t slash = path.rfind('/');
    ClipEntry clip;
    clip.name = slash == std::string::npos ? path : path.substr(slash + 1);
    const ClipReadFailure failure = ParseClipFile(path, clip.info);
    if (failure.Failed())
        return ReportFailure(path, failure.Text());
    // Possible only after a successful parse, which supplies the block's offset and size.
    const std::vector<uint8_t> block = ReadTelemetryBlock(path, clip.info.gpsOffset, clip.info.gpsSize);
    std::string out;
    if (format == "csv") {
        out = "index,valid,latitude,longitude,altitude,speed_kmh,heading_deg,datetime\n";
        // Whole records only: the division drops an incomplete one at the end of the block.
        const uint32_t count = static_cast<uint32_t>(block.size() / GpsSample::kSize);
        for (uint32_t i = 0; i < count; ++i)
            out += CsvRow(i, GpsSampleAt(block, i), clock);
    } else {
        // The clip is wrapped as a recording of one, so the same track reader serves it. The
        // reader callback can ignore the clip index because there is just one block.
        const ClipGroup group{.number = 0, .firstClip = 0, .clipCount = 1};
        RecordingTrack track = ReadRecordingTrack({clip}, group, [&block](int32_t) { return block; });
        // No clip library takes part here, so the correction has to be applied to the track
        // directly.
        ApplyClockOffset(track, clock);
        out = GpxDocument(clip.name, track);
    }
    std::fputs(out.c_str(), stdout);
    return kExitOk;
}

// Recording number of a card or folder as one track.
int PrintRecording(const std::string& path, int number, const std::string& format,
                   const ClockOffset& clock)
{
    CClipLibrary library;
    library.SetClock(clock);
    int filesSeen = 0;
    if (const int exit = LoadSourceLikeViewer(path, library, filesSeen); exit != kExitOk)
        return exit;
    // Recordings are numbered from 0: a source with three has 0 to 2, and 3 is reported as a
    // failure. A source without recordings fails for every number, so the lookups below stay in
    // range.
    if (number >= static_cast<int>(library.Groups().size()))
        return ReportFailure(path, FormatC("no recording %d (the source has %zu)", number,
                                           library.Groups().size()));
    const RecordingTrack track = library.GroupTrack(number);
    const ClipEntry& first = library.Clips()[static_cast<size_t>(
        library.Groups()[static_cast<size_t>(number)].firstClip)];
    const std::string out = format == "csv" ? TrackCsv(track, library.Clips())
                                            : GpxDocument(FormatC("G%d ", number) + first.name, track);
    std::fputs(out.c_str(), stdout);
    return kExitOk;
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips gps [--format csv|gpx] [--group N] PATH\n");
    return kExitUsage;
}

// Takes the whole text or nothing: "2" passes, "2x" and "+2" do not. Negative numbers are refused,
// as the caller uses -1 for "no recording chosen".
bool ParseGroupNumber(const std::string& text, int& number)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end && number >= 0;
}

} // namespace

int RunGpsCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    std::string format = "csv";
    std::string path;
    int group = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        // The format is accepted as a separate argument or after "=", where the nine characters of
        // "--format=" are cut off. Its value is checked only after the loop, so the last one given
        // counts.
        if (args[i] == "--format" && i + 1 < args.size())
            format = args[++i];
        else if (args[i].rfind("--format=", 0) == 0)
            format = args[i].substr(9);
        else if (args[i] == "--group" && i + 1 < args.size()) {
            if (!ParseGroupNumber(args[++i], group))
                return Usage();
        } else if (args[i].empty() || args[i][0] == '-' || !path.empty())
            return Usage();
        else
            path = args[i];
    }
    if (path.empty() || (format != "csv" && format != "gpx"))
        return Usage();
    return group < 0 ? PrintClip(path, format, clock) : PrintRecording(path, group, format, clock);
}
