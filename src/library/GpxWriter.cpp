/*
 * Builds a GPX text in memory: GpxDocument writes the head, walks the points once to open and
 * close segments, and takes each point's line from PointText, which gets its time from UtcText.
 */
#include "library/GpxWriter.h"

#include "library/XmlText.h"
#include "parser/TextFormat.h"

#include <ctime>

namespace {

std::string UtcText(int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    char text[64];
    if (!gmtime_r(&t, &fields))
        return {};
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields));
}

std::string PointText(const TrackPoint& p)
{
    std::string point = FormatC("      <trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele>", p.latitude,
                                p.longitude, p.altitude);
    if (p.time != 0)
        point += "<time>" + UtcText(p.time) + "</time>";
    // The speed goes out in metres per second, so km/h is divided by 3.6: 90 becomes 25.00.
    point += FormatC("<extensions><velmor:speed>%.2f</velmor:speed></extensions>",
                     p.speedKmh / 3.6);
    return point + "</trkpt>\n";
}

} // namespace

std::string GpxDocument(const std::string& name, const RecordingTrack& track)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"Velmor PC Viewer\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                      "xmlns:velmor=\"urn:velmor:gpx:1\">\n"
                      "  <trk>\n    <name>" + XmlText(name) + "</name>\n";
    for (size_t i = 0; i < track.points.size(); ++i) {
        const TrackPoint& p = track.points[i];
        // i == 0 is tested first, so points[i - 1] is never read before the start. With clips 0,
        // 0, 1 and no gap, the third point closes the first segment and opens a second.
        const bool newSegment = i == 0 || p.startsSegment || p.clip != track.points[i - 1].clip;
        if (newSegment)
            out += i == 0 ? "    <trkseg>\n" : "    </trkseg>\n    <trkseg>\n";
        out += PointText(p);
    }
    // The loop opens no segment for an empty track, so a whole empty one is written here.
    out += track.points.empty() ? "    <trkseg>\n    </trkseg>\n" : "    </trkseg>\n";
    return out + "  </trk>\n</gpx>\n";
}
