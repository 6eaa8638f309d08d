/*
 * Builds the script statements that hand a recording's route, current clip and driven part to the
 * map page. The route goes over as points, while the other two refer to those points by index or
 * count, so they have meaning only after the route has been sent.
 */
#include "library/RecordingRouteScript.h"

#include "parser/TextFormat.h"

#include <algorithm>

std::vector<std::string> RecordingRouteStatements(const RecordingTrack& track, RouteColour colour,
                                                  const std::string& speedUnit)
{
    std::vector<std::string> statements = {"recording_clear()"};
    for (size_t first = 0; first < track.points.size(); first += kRoutePointsPerStatement) {
        // With 4000 points per statement, 10000 points go out as 4000, 4000 and 2000.
        const size_t end = std::min(track.points.size(), first + kRoutePointsPerStatement);
        std::string array = "recording_add([";
        for (size_t i = first; i < end; ++i) {
            const TrackPoint& p = track.points[i];
            // Four numbers per point in one flat array, so the page must read them in this order
            // and in fours.
            array += FormatC("%s%.6f,%.6f,%u,%d", i == first ? "" : ",", p.latitude, p.longitude,
                             static_cast<unsigned>(p.speedKmh), p.startsSegment ? 1 : 0);
        }
        statements.push_back(array + "])");
    }
    const bool bySpeed = colour == RouteColour::BySpeed;
    const std::string unit = speedUnit == "mph" ? "mph" : "km/h";
    statements.push_back(FormatC("recording_show(%s,true,\"%s\")", bySpeed ? "true" : "false",
                                 unit.c_str()));
    return statements;
}

std::string CurrentClipStatement(const RecordingTrack& track, int32_t clip)
{
    // Gives a half-open index range. A clip without points yields the point count twice, which is
    // an empty range.
    const auto inClip = [clip](const TrackPoint& p) { return p.clip == clip; };
    const auto first = std::find_if(track.points.begin(), track.points.end(), inClip);
    const auto end = std::find_if_not(first, track.points.end(), inClip);
    return FormatC("recording_current(%td,%td)", first - track.points.begin(),
                   end - track.points.begin());
}

size_t DrivenPointCount(const RecordingTrack& track, double offsetSeconds)
{
    // The binary search needs points sorted by offsetSeconds. With offsets 0, 1 and 2, a time of
    // 1.0 gives 2 and 0.5 gives 1.
    const auto after = std::upper_bound(
        track.points.begin(), track.points.end(), offsetSeconds,
        [](double t, const TrackPoint& p) { return t < p.offsetSeconds; });
    return static_cast<size_t>(after - track.points.begin());
}

std::string DrivenStatement(size_t count)
{
    return FormatC("recording_driven(%zu)", count);
}
