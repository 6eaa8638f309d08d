#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/LibraryCommands.h"

#include "library/ClipLibrary.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"

#include <cstdio>
#include <ctime>

namespace {

// The record's calendar fields as seconds since 1970, taken as local time like the viewer does.
bool RecordTime(const GpsSample& s, int64_t& time)
{
    if (s.year == 0 || !IsValidClock(s.month, s.day, s.hour, s.minute, s.second))
        return false;
    time = MakeLocalTime(2000 + s.year, s.month, s.day, s.hour, s.minute, s.second);
    return true;
}

std::string UtcText(int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    char text[64];
    if (!gmtime_r(&t, &fields))
        return {};
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields));
}

std::string CsvRow(uint32_t index, const GpsSample& s)
{
    double lat = s.latitude;
    double lon = s.longitude;
    const bool position = IsUsableRawPosition(lat, lon) && ConvertPosition(lat, lon);
    std::string row = FormatC("%u,%d,", index, s.IsValidFix() ? 1 : 0);
    row += position ? FormatC("%.6f,%.6f,", lat, lon) : ",,";
    row += FormatC("%d,%u,%d,", s.altitude, s.speed, s.HeadingDegrees());
    if (s.year != 0 && IsValidClock(s.month, s.day, s.hour, s.minute, s.second))
        row += FormatC("%04d-%02d-%02d %02d:%02d:%02d", 2000 + s.year, s.month, s.day, s.hour,
                       s.minute, s.second);
    return row + "\n";
}

std::string GpxPoint(const GpsSample& s)
{
    double lat = s.latitude;
    double lon = s.longitude;
    if (!s.IsValidFix() || !IsUsableRawPosition(lat, lon) || !ConvertPosition(lat, lon) ||
        !IsGeographicPosition(lat, lon))
        return {};
    std::string point = FormatC("      <trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele>", lat, lon,
                                s.altitude);
    int64_t time = 0;
    if (RecordTime(s, time))
        point += "<time>" + UtcText(time) + "</time>";
    return point + "</trkpt>\n";
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips gps [--format csv|gpx] FILE\n");
    return kExitUsage;
}

} // namespace

int RunGpsCommand(const std::vector<std::string>& args)
{
    std::string format = "csv";
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format" && i + 1 < args.size())
            format = args[++i];
        else if (args[i].rfind("--format=", 0) == 0)
            format = args[i].substr(9);
        else if (args[i].empty() || args[i][0] == '-' || !path.empty())
            return Usage();
        else
            path = args[i];
    }
    if (path.empty() || (format != "csv" && format != "gpx"))
        return Usage();

    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    ClipInfo info;
    const ClipReadFailure failure = ParseClipFile(path, info);
    if (failure.Failed())
        return ReportFailure(path, failure.Text());
    const std::vector<uint8_t> block = ReadTelemetryBlock(path, info.gpsOffset, info.gpsSize);
    const uint32_t count = static_cast<uint32_t>(block.size() / GpsSample::kSize);

    std::string out;
    if (format == "csv") {
        out = "index,valid,latitude,longitude,altitude,speed_kmh,heading_deg,datetime\n";
        for (uint32_t i = 0; i < count; ++i)
            out += CsvRow(i, GpsSampleAt(block, i));
    } else {
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"velmor-clips\" "
              "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              "  <trk>\n    <name>" + XmlText(name) + "</name>\n    <trkseg>\n";
        for (uint32_t i = 0; i < count; ++i)
            out += GpxPoint(GpsSampleAt(block, i));
        out += "    </trkseg>\n  </trk>\n</gpx>\n";
    }
    std::fputs(out.c_str(), stdout);
    return kExitOk;
}
