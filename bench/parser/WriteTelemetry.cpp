// Writes the camera's telemetry elements for a clip of the given length, as the camera appends
// them: an AVI tail (top-level chunks after "idx1") and a MOV tail (boxes after the movie).
// One GPS fix per second (the first one dated), ten G-sensor samples per second, no date text.
//   write-telemetry SECONDS AVI_TAIL MOV_TAIL
#include "support/CameraClip.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: write-telemetry SECONDS AVI_TAIL MOV_TAIL\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    fixture::CameraClip clip;
    for (int i = 0; i < seconds; ++i) {
        fixture::GpsRecord r{.latitude = 2502.5 + i * 0.01, .longitude = 12130.0, .speed = 50, .status = 1};
        if (i == 0)
            r = {.latitude = 2502.5, .longitude = 12130.0, .speed = 50, .year = 24, .month = 5, .day = 1,
                 .hour = 12, .minute = 30, .second = 0, .status = 1};
        clip.gps.push_back(r);
    }
    clip.gsensor.assign(static_cast<size_t>(seconds) * 10, {1, -1, 42});
    clip.gpsRate = 1;
    clip.gsensorRate = 5; // 5 / 500 samples per millisecond
    clip.container = fixture::CameraClip::Avi;
    fixture::WriteBytes(argv[2], clip.TelemetryElements());
    clip.container = fixture::CameraClip::Mov;
    fixture::WriteBytes(argv[3], clip.TelemetryElements());
    return 0;
}
