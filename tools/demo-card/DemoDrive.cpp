#include "DemoDrive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kGravity = 9.81;
constexpr double kMetresPerDegreeLat = 111'195.0;
constexpr double kKnockG = 1.55;

double SpeedAt(const std::vector<SpeedKey>& keys, double t)
{
    if (t <= keys.front().t)
        return keys.front().kmh;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const SpeedKey& a = keys[i - 1];
            const SpeedKey& b = keys[i];
            return a.kmh + (b.kmh - a.kmh) * (t - a.t) / (b.t - a.t);
        }
    }
    return keys.back().kmh;
}

// Metres driven from the start of the recording to t: the exact integral of the linear speed.
double DistanceAt(const std::vector<SpeedKey>& keys, double t)
{
    double metres = 0;
    double from = 0;
    while (from < t) {
        auto next = std::upper_bound(keys.begin(), keys.end(), from,
                                     [](double v, const SpeedKey& k) { return v < k.t; });
        const double to = next == keys.end() ? t : std::min(t, next->t);
        metres += (SpeedAt(keys, from) + SpeedAt(keys, to)) / 2.0 / 3.6 * (to - from);
        from = to;
    }
    return metres;
}

struct Local {
    double east = 0, north = 0; // metres from the first path point
};

Local ToLocal(const LatLon& origin, const LatLon& p)
{
    const double cosLat = std::cos(origin.lat * std::numbers::pi / 180.0);
    return {(p.lon - origin.lon) * kMetresPerDegreeLat * cosLat,
            (p.lat - origin.lat) * kMetresPerDegreeLat};
}

// Position and course after the given distance along the path (held at its end).
void PlaceOnPath(const std::vector<LatLon>& path, double metres, LatLon& position, double& heading)
{
    const LatLon& origin = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
        const Local a = ToLocal(origin, path[i - 1]);
        const Local b = ToLocal(origin, path[i]);
        const double length = std::hypot(b.east - a.east, b.north - a.north);
        heading = std::atan2(b.east - a.east, b.north - a.north) * 180.0 / std::numbers::pi;
        if (heading < 0)
            heading += 360.0;
        if (metres <= length || i + 1 == path.size()) {
            const double f = std::min(1.0, metres / length);
            position = {path[i - 1].lat + (path[i].lat - path[i - 1].lat) * f,
                        path[i - 1].lon + (path[i].lon - path[i - 1].lon) * f};
            return;
        }
        metres -= length;
    }
}

double HeadingDifference(double from, double to)
{
    double d = to - from;
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}

} // namespace

DriveState DriveAt(const Drive& drive, double t)
{
    DriveState s;
    s.speedKmh = SpeedAt(drive.speed, t);
    const double metres = DistanceAt(drive.speed, t);
    PlaceOnPath(drive.path, metres, s.position, s.headingDeg);
    s.altitude = drive.altitude + 4.0 * std::sin(metres / 350.0);
    s.fix = !(t >= drive.noFixFrom && t < drive.noFixTo);

    constexpr double dt = 0.25;
    const double dv = (SpeedAt(drive.speed, t + dt) - SpeedAt(drive.speed, t - dt)) / 3.6;
    s.forwardG = dv / (2 * dt) / kGravity;

    // Turning: speed times the rate of turn, over a second around t so that the corners of the
    // path give a smooth pulse instead of a spike.
    LatLon p;
    double before = 0, after = 0;
    PlaceOnPath(drive.path, DistanceAt(drive.speed, std::max(0.0, t - 0.5)), p, before);
    PlaceOnPath(drive.path, DistanceAt(drive.speed, t + 0.5), p, after);
    const double yawRate = HeadingDifference(before, after) * std::numbers::pi / 180.0;
    s.lateralG = std::clamp(s.speedKmh / 3.6 * yawRate / kGravity, -0.6, 0.6);

    if (drive.bumpAt >= 0) {
        const double since = t - drive.bumpAt;
        if (since >= 0 && since < 0.6)
            s.verticalG += 1.4 * std::exp(-since * 8.0) * std::cos(since * 2 * std::numbers::pi * 5);
    }
    // Shorter than the sample step at 10 samples a second: the sample at knockAt alone holds it.
    if (drive.knockAt >= 0 && std::abs(t - drive.knockAt) < 0.04)
        s.lateralG += kKnockG;
    return s;
}
