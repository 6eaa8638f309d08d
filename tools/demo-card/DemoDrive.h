#pragma once

#include <vector>

// A made-up but plausible drive: a path of real street positions and a speed profile over the
// recording's time line. Everything is computed from time, so any clip of the recording can be
// generated on its own.

struct LatLon {
    double lat = 0;
    double lon = 0;
};

struct SpeedKey {
    double t = 0;   // seconds from the start of the recording
    double kmh = 0;
};

struct Drive {
    std::vector<LatLon> path;      // the street the car follows, in driving order
    std::vector<SpeedKey> speed;   // linear between keys, held after the last one
    double altitude = 0;           // metres, around which the road rises and falls
    double noFixFrom = -1, noFixTo = -1; // a tunnel: no valid fix while t is in [from, to)
    double bumpAt = -1;            // a pothole: a short vertical jolt at this time
    double knockAt = -1;           // a knock from the side: one sharp lateral sample at this time
};

// The state of the car at a time of the recording.
struct DriveState {
    LatLon position;
    double speedKmh = 0;
    double headingDeg = 0;     // course over ground, 0 = north, clockwise
    double altitude = 0;
    bool fix = true;
    double forwardG = 0;       // along the car: positive when speeding up
    double lateralG = 0;       // positive to the right
    double verticalG = 1;      // gravity plus jolts
};

DriveState DriveAt(const Drive& drive, double t);
