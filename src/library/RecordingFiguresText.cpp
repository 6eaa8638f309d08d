/*
 * Turns computed figures into display text. RecordingFiguresText goes through them in a fixed
 * order, formats each value with the helper for its kind and sets it into a label from the
 * application's strings. The figures stay metric until this point; miles and mph are worked out
 * while formatting.
 */
#include "library/RecordingFiguresText.h"

#include "library/ListCells.h"
#include "parser/TextFormat.h"
#include "settings/AppText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerMile = 1609.344;

std::string SpeedText(double kmh, bool unitKmh, const char* number)
{
    // For example, 100 km/h is 100000 / 1609.344, about 62.1 mph.
    const double value = unitKmh ? kmh : kmh * 1000 / kMetresPerMile;
    return FormatC(number, value) + (unitKmh ? " km/h" : " mph");
}

// Whole seconds as h:mm:ss.
std::string DurationText(double seconds)
{
    // Rounding before the split lets the parts carry: 3599.6 s becomes 3600 and reads 1:00:00, not
    // 0:59:60.
    const long long s = std::llround(std::max(0.0, seconds));
    return FormatC("%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
}

std::string ClockText(int64_t time, FiguresClock clock, int64_t startTime)
{
    if (!time)
        return {};
    const std::string dated = GroupStartText(time);
    // The first ten characters are the date, as in 2026-03-01. Without a start time the days can't
    // be compared, so the date stays in the text.
    const bool sameDay = startTime && GroupStartText(startTime).substr(0, 10) == dated.substr(0, 10);
    return clock == FiguresClock::TimeOfDay && sameDay ? ClipTimeText(time) : dated;
}

// startTime: the recording's start, whose day the time of day alone belongs to.
std::string PlaceText(const TrackEnd& end, FiguresClock clock, int64_t startTime)
{
    const std::string place = FormatC("%.5f, %.5f", end.latitude, end.longitude);
    const std::string time = ClockText(end.time, clock, startTime);
    return time.empty() ? place : time + ", " + place;
}

std::string Line(int labelId, const std::string& value)
{
    // The loaded string is itself the format, so a label in any language must hold one %s and no
    // other conversion.
    return FormatC(LoadAppString(labelId).c_str(), value.c_str()) + "\n";
}

} // namespace

std::string DistanceText(const std::optional<double>& meters, bool unitKmh)
{
    if (!meters)
        return {};
    return unitKmh ? FormatC("%.1f km", *meters / 1000) : FormatC("%.1f mi", *meters / kMetresPerMile);
}

std::string RecordingFiguresText(const RecordingFigures& f, bool unitKmh, FiguresClock clock)
{
    const int64_t startTime = f.start ? f.start->time : 0;
    std::string text;
    if (f.distanceMeters)
        text += Line(281, DistanceText(f.distanceMeters, unitKmh));
    if (f.drivingSeconds)
        text += Line(282, DurationText(*f.drivingSeconds));
    text += Line(283, DurationText(f.totalSeconds));
    if (f.maxSpeedKmh)
        text += Line(284, SpeedText(*f.maxSpeedKmh, unitKmh, "%.0f"));
    if (f.averageMovingSpeedKmh)
        text += Line(285, SpeedText(*f.averageMovingSpeedKmh, unitKmh, "%.1f"));
    if (f.start)
        text += Line(286, PlaceText(*f.start, clock, startTime));
    if (f.end)
        text += Line(287, PlaceText(*f.end, clock, startTime));
    if (!f.distanceMeters)
        text += LoadAppString(288) + "\n";
    // Line ends its text with a newline, so the last one is taken off here.
    if (!text.empty())
        text.pop_back();
    return text;
}
